#pragma once
// The graphics device: creates the 800 x 600 drawing surface on the window, sets the
// states every 2D draw relies on, rebuilds it all when the colour depth or vertical
// sync changes, and writes each step to the log.

#include <memory>
#include <string>
#include <string_view>

#include "platform/gl_device.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/system_font.h"
#include "platform/window.h"

namespace gemrake {

class GraphicsDevice {
  public:
    // Address shown when the graphics runtime is missing.
    static constexpr const char* kRuntimeDownloadPage = "https://www.mesa3d.org/";

    GraphicsDevice(LogFile& log, MessageBoxService& messages) : log_(log), messages_(messages) {}
    virtual ~GraphicsDevice();

    // The window drawn into; must be set before InitD3D.
    void AttachWindow(Window* window) { window_ = window; }

    // 0 = ready; negative = failed (the reason has been logged and shown).
    int InitD3D(int width, int height, int depth, int vsync);
    // The same for a display change while running: Cleanup, then creation again.
    int ReInitD3D(int width, int height, int depth, int vsync);
    // Releases everything; does nothing when no device exists.
    void Cleanup();
    void InitScene(int width, int height);
    int CreateVertexBuffers();
    void CreateSystemFont();
    // 1 when the caller must skip this frame.
    int DeviceLostCheck();
    // 1 when the display can show width x height in the given format (22 or 23).
    int ModeSupported(int width, int height, int format) const;
    void ShowError(std::string_view text);
    // The text of the last error shown, empty when none was.
    const std::string& LastError() const { return lastError_; }

    bool DeviceExists() const { return device_ && device_->HasTarget(); }
    RenderBackend* Backend() { return device_.get(); }
    GlDevice* Device() { return device_.get(); }
    const SystemFont& Font() const { return systemFont_; }
    LogFile& Log() { return log_; }
    MessageBoxService& Messages() { return messages_; }

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    int Depth() const { return depth_; }

  private:
    void Release(bool keepContext);
    int Create(const char* prefix, int width, int height, int depth, int vsync, bool logCaps);

    LogFile& log_;
    MessageBoxService& messages_;
    std::string lastError_;
    Window* window_ = nullptr;
    std::unique_ptr<GlDevice> device_;
    SystemFont systemFont_;
    bool runtimeReady_ = false;
    bool reinitFailed_ = false;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int depth_ = 0;
};

}  // namespace gemrake
