#include "artkit/picture_reader.h"

#include <algorithm>
#include <cctype>

namespace gemrake::art {

namespace {

std::string LowerExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

std::optional<Image> ReadPng(const std::filesystem::path& file, std::string* error) {
    SurfacePtr s(cairo_image_surface_create_from_png(file.string().c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        *error = "cannot read PNG " + file.string();
        return std::nullopt;
    }
    Canvas canvas(cairo_image_surface_get_width(s.get()), cairo_image_surface_get_height(s.get()));
    cairo_set_source_surface(canvas.Context(), s.get(), 0, 0);
    cairo_set_operator(canvas.Context(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(canvas.Context());
    return canvas.ToImage();
}

}  // namespace

std::optional<Image> ReadPicture(const std::filesystem::path& file, std::string* error) {
    std::string ext = LowerExtension(file);
    if (ext == ".png") {
        return ReadPng(file, error);
    }
    *error = "no reader for " + file.string() + " in this build";
    return std::nullopt;
}

}  // namespace gemrake::art
