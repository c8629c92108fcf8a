/*
 * Builds INI text in memory and writes it out only when it differs from the file on disk. Each
 * IniWriter call appends complete CR LF lines to one string and returns the writer, so calls can
 * be chained. Section adds its own separating blank line. Int and Real turn numbers into text and
 * go through Key, Animation writes its keys through them, and WriteTo hands the finished text to
 * WriteFileIfChanged.
 */
#include "artkit/ini_writer.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace gemrake::art {

std::string FormatReal(double value) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), ec == std::errc() ? end : buffer.data());
    // The 'n' check keeps "inf" and "nan" as they are. For example, 6 gives "6" and then "6.0",
    // while "0.125" and "1e+300" already pass unchanged.
    if (text.find_first_of(".eEn") == std::string::npos) {
        text += ".0";
    }
    return text;
}

IniWriter& IniWriter::Comment(std::string_view text) {
    text_ += "; ";
    text_ += text;
    text_ += "\r\n";
    return *this;
}

IniWriter& IniWriter::Section(std::string_view name) {
    // A blank line separates sections, but none is added at the start of the text or after a
    // BlankLine() that already left one.
    if (!text_.empty() && !text_.ends_with("\r\n\r\n")) {
        text_ += "\r\n";
    }
    text_ += "[";
    text_ += name;
    text_ += "]\r\n";
    return *this;
}

IniWriter& IniWriter::Key(std::string_view key, std::string_view value) {
    text_ += key;
    text_ += "=";
    text_ += value;
    text_ += "\r\n";
    return *this;
}

IniWriter& IniWriter::Int(std::string_view key, int value) {
    return Key(key, std::to_string(value));
}

IniWriter& IniWriter::Real(std::string_view key, double value) {
    return Key(key, FormatReal(value));
}

IniWriter& IniWriter::Animation(const AnimationSpec& anim) {
    std::string p = anim.prefix;
    // The _NumFrames key gets frameCount - 1, so an 8-frame strip writes 7.
    Int(p + "_NumFrames", anim.NumFrames());
    Int(p + "_FramesInLine", anim.framesInLine);
    Real(p + "_Frame", anim.startFrame);
    Int(p + "_FrameWidth", anim.frameWidth);
    Int(p + "_FrameHeight", anim.frameHeight);
    Real(p + "_AnimSpeed", anim.animSpeed);
    return *this;
}

IniWriter& IniWriter::BlankLine() {
    text_ += "\r\n";
    return *this;
}

std::string IniWriter::WriteTo(const std::filesystem::path& file) const {
    return WriteFileIfChanged(file, text_);
}

std::string WriteFileIfChanged(const std::filesystem::path& file, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Comparing sizes first means only a file of the same length is read. An error from either
    // call makes the check fail, and the file is then written.
    if (fs::exists(file, ec) && fs::file_size(file, ec) == bytes.size()) {
        std::ifstream in(file, std::ios::binary);
        std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes) {
            return {};
        }
    }
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return "cannot create folder " + file.parent_path().string() + ": " + ec.message();
        }
    }
    // The bytes go to file.tmp first and are then renamed over the target, so a failed write
    // leaves the target as it was.
    fs::path temp = file;
    temp += ".tmp";
    {
        // The braces close the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            // On failure the temporary file is removed; ec is passed only so that remove reports
            // errors instead of throwing.
            fs::remove(temp, ec);
            return "cannot write " + temp.string();
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return "cannot replace " + file.string();
    }
    return {};
}

}  // namespace gemrake::art
