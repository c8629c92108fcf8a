#include "render/graphics_device.h"

#include <string>

#include "platform/types.h"

namespace gemrake {

namespace {
constexpr const char* kRule = "-----------------------------------------------\n";
// The system font: a small bold sans-serif face.
constexpr int kSystemFontHeight = 12;
}  // namespace

GraphicsDevice::~GraphicsDevice() = default;

void GraphicsDevice::ShowError(std::string_view text) {
    lastError_ = text;
    messages_.Show(kWindowTitle, text);
}

int GraphicsDevice::InitD3D(int width, int height, int depth, int vsync) {
    screenWidth_ = width;
    screenHeight_ = height;
    depth_ = depth;
    log_.Write("\n%s", kRule);
    log_.Write("InitD3D\n");
    log_.Write("%s", kRule);
    if (!window_) {
        log_.Write("InitD3D -> ERROR_NODIRECTX8\n");
        ShowError(std::string("ERROR_NODIRECTX8\nGame requires OpenGL 3.3 or better installed.\n"
                              "Please, update the graphics drivers from:\n") +
                  kRuntimeDownloadPage);
        return kGenericFailure;
    }
    log_.Write("DirectX 8 or better installed\n\n");
    runtimeReady_ = true;
    log_.Write("InitD3D -> Direct3DCreate8   OK\n");
    return Create("InitD3D", width, height, depth, vsync, true);
}

int GraphicsDevice::ReInitD3D(int width, int height, int depth, int vsync) {
    // The context stays alive across the rebuild so every loaded texture stays valid.
    Release(/*keepContext=*/true);
    screenWidth_ = width;
    screenHeight_ = height;
    depth_ = depth;
    log_.Write("\n%s", kRule);
    log_.Write("ReInitD3D\n");
    log_.Write("%s", kRule);
    if (!runtimeReady_ || !window_) {
        log_.Write("ReInitD3D -> ERROR_NODIRECT3D\n");
        ShowError("ERROR_NODIRECT3D");
        reinitFailed_ = true;
        return kGenericFailure;
    }
    log_.Write("\nReInitD3D -> Direct3DCreate8   OK\n");
    int result = Create("ReInitD3D", width, height, depth, vsync, false);
    reinitFailed_ = result < 0;
    return result;
}

int GraphicsDevice::Create(const char* prefix, int width, int height, int depth, int vsync,
                           bool logCaps) {
    int desktopFormat = window_->DesktopFormatCode();
    if (desktopFormat == 0) {
        return kGenericFailure;  // the display mode cannot be read
    }
    int format = 0;
    if (!window_->IsFullScreen()) {
        log_.Write("%s -> Windowed = TRUE\n", prefix);
        format = desktopFormat;
        log_.Write("%s -> BackBufferFormat =  %d\n", prefix, format);
    } else {
        log_.Write("%s -> Windowed = FALSE\n", prefix);
        log_.Write("%s -> Screen Width = %d\n", prefix, width);
        log_.Write("%s -> Screen Height = %d\n", prefix, height);
        log_.Write("%s -> Depth = %d\n", prefix, depth);
        log_.Write("%s -> VSync = %d\n", prefix, vsync);
        format = depth == 16   ? GlDevice::kFormatR5G6B5
                 : depth == 32 ? GlDevice::kFormatX8R8G8B8
                               : 0;
        log_.Write("%s -> BackBufferFormat =  %d\n\n", prefix, format);
    }
    // A windowed game draws at the desktop's depth; the render target is 32-bit there.
    if (!window_->IsFullScreen()) {
        format = format == GlDevice::kFormatR5G6B5 ? format : GlDevice::kFormatX8R8G8B8;
    }

    if (!device_) {
        device_ = std::make_unique<GlDevice>(*window_);
    }
    std::string error;
    if (!device_->CreateTarget(width, height, format, vsync != 0, &error)) {
        log_.Write("%s -> ERROR_NOD3DDEVICE\n", prefix);
        ShowError("ERROR_NOD3DDEVICE");
        return kGenericFailure;
    }
    log_.Write("%s -> pD3D-> CreateDevice   OK\n\n", prefix);

    if (logCaps) {
        int maxSize = device_->MaxTextureSize();
        log_.Write("Device capabilities:\n");
        log_.Write("MaxTextureSize: %d x %d\n", maxSize, maxSize);
        log_.Write("MaxTextureAspectRatio: %d\n\n", maxSize);
    }

    InitScene(width, height);
    log_.Write("%s -> InitScene   OK\n", prefix);

    if (CreateVertexBuffers() < 0) {
        log_.Write("%s -> ERROR_CANTCREATEVB\n", prefix);
        ShowError("ERROR_CANTCREATEVB");
        return kGenericFailure;
    }
    log_.Write("%s -> CreateVB   OK\n", prefix);

    CreateSystemFont();
    log_.Write("%s -> CreateSystemFont   OK\n\n", prefix);
    return 0;
}

void GraphicsDevice::InitScene(int width, int height) {
    // The orthographic projection, blending and alpha test are fixed in the device's
    // shader program and states; here the drawing surface is bound at its size.
    screenWidth_ = width;
    screenHeight_ = height;
}

int GraphicsDevice::CreateVertexBuffers() {
    std::string error;
    if (!device_ || !device_->CreateBuffers(&error)) {
        return kGenericFailure;
    }
    return 0;
}

void GraphicsDevice::CreateSystemFont() {
    systemFont_.Load(kSystemFontHeight);
}

void GraphicsDevice::Cleanup() {
    Release(/*keepContext=*/false);
}

void GraphicsDevice::Release(bool keepContext) {
    if (!device_ || !device_->HasTarget()) {
        if (device_ && !keepContext) {
            device_.reset();
        }
        return;
    }
    log_.Write("\n%s", kRule);
    log_.Write("Cleanup\n");
    log_.Write("%s", kRule);
    systemFont_.Release();
    log_.Write("pSystemFont -> Release\n");
    device_->ReleaseTarget();
    log_.Write("pSpriteVB -> Release\n");
    log_.Write("pViewportVB -> Release\n");
    if (!keepContext) {
        device_.reset();
    }
    log_.Write("pd3dDevice -> Release\n");
    log_.Write("pD3D -> Release\n");
}

int GraphicsDevice::DeviceLostCheck() {
    // An OpenGL context is never lost; only a failed re-creation leaves no device, and
    // then every frame is skipped.
    return reinitFailed_ || !DeviceExists() ? 1 : 0;
}

int GraphicsDevice::ModeSupported(int /*width*/, int /*height*/, int format) const {
    // Both depths are drawn into a render target of their own, whatever the display.
    return format == GlDevice::kFormatX8R8G8B8 || format == GlDevice::kFormatR5G6B5 ? 1 : 0;
}

}  // namespace gemrake
