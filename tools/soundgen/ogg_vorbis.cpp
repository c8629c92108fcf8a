/*
 * Converts PCM to OGG Vorbis bytes and back, all in memory. Encoding goes through Encoder: Start
 * sets up libvorbis and writes the headers, Write feeds the samples and marks the end, Drain turns
 * finished blocks into pages appended to a string, and Take hands the string over. Decoding reads
 * through vorbisfile callbacks over a MemorySource, which holds a view of the bytes and a read
 * position.
 */
#include "soundgen/ogg_vorbis.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace gemrake::soundgen {

namespace {

// The libvorbis and libogg state of one encoding, released in reverse order.
class Encoder {
  public:
    Encoder() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    // Clears in the reverse order of Start, and only the states Start actually reached, so a Start
    // that failed early releases only what it set up; info and comment are always set up by the
    // constructor.
    ~Encoder() {
        if (streamReady_) {
            ogg_stream_clear(&stream_);
        }
        if (blockReady_) {
            vorbis_block_clear(&block_);
        }
        if (dspReady_) {
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Call once, before Write. Returns false when libvorbisenc rejects the channel count, rate and
    // quality or when analysis setup fails.
    bool Start(int channels, int rate, float quality, const std::string& title) {
        if (vorbis_encode_init_vbr(&info_, channels, rate, quality) != 0) {
            return false;
        }
        if (!title.empty()) {
            vorbis_comment_add_tag(&comment_, "TITLE", title.c_str());
        }
        if (vorbis_analysis_init(&dsp_, &info_) != 0) {
            return false;
        }
        dspReady_ = true;
        vorbis_block_init(&dsp_, &block_);
        blockReady_ = true;
        ogg_stream_init(&stream_, kStreamSerial);
        streamReady_ = true;

        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &commentHeader);
        ogg_stream_packetin(&stream_, &codeHeader);
        // The audio starts on a fresh page, as players expect.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) {
            Append(page);
        }
        return true;
    }

    void Write(const PcmSound& pcm) {
        constexpr std::size_t kChunk = 4096;
        std::size_t frames = pcm.FrameCount();
        for (std::size_t at = 0; at < frames; at += kChunk) {
            std::size_t n = std::min(kChunk, frames - at);
            // Each chunk holds at most 4096 frames, and libvorbis gives one buffer per channel to
            // copy into. For example, 10000 frames go in as 4096, 4096 and 1808.
            float** buffer = vorbis_analysis_buffer(&dsp_, int(n));
            for (std::size_t c = 0; c < pcm.channels.size(); ++c) {
                std::memcpy(buffer[c], pcm.channels[c].data() + at, n * sizeof(float));
            }
            vorbis_analysis_wrote(&dsp_, int(n));
            Drain();
        }
        // Writing zero frames ends the input, so the last packet carries the end-of-stream mark
        // and Drain flushes the final page.
        vorbis_analysis_wrote(&dsp_, 0);
        Drain();
    }

    // Moves the bytes out, so it yields the whole file only once, after Write.
    std::string Take() { return std::move(bytes_); }

  private:
    // Encodes every block libvorbis can complete and feeds its packets to the stream. pageout
    // returns only full pages, so a partly filled page waits for the end-of-stream flush below.
    void Drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    Append(page);
                }
            }
        }
        ogg_page page;
        if (ogg_stream_eos(&stream_)) {
            while (ogg_stream_flush(&stream_, &page) != 0) {
                Append(page);
            }
        }
    }

    void Append(const ogg_page& page) {
        bytes_.append(reinterpret_cast<const char*>(page.header), std::size_t(page.header_len));
        bytes_.append(reinterpret_cast<const char*>(page.body), std::size_t(page.body_len));
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    bool dspReady_ = false, blockReady_ = false, streamReady_ = false;
    std::string bytes_;
};

// Does not own the bytes, so they must outlive the decoder reading them.
struct MemorySource {
    std::string_view bytes;
    std::size_t pos = 0;
};

// Returns whole items only, in the manner of fread. For example, size 4 and count 10 with 7 bytes
// left copies 4 bytes and returns 1.
size_t ReadMemory(void* ptr, size_t size, size_t count, void* source) {
    auto* src = static_cast<MemorySource*>(source);
    if (size == 0) {
        return 0;
    }
    std::size_t want = size * count;
    std::size_t left = src->bytes.size() - src->pos;
    std::size_t n = std::min(want, left) / size * size;
    std::memcpy(ptr, src->bytes.data() + src->pos, n);
    src->pos += n;
    return n / size;
}

// Seeking to exactly the end is allowed. A target before the start or past the end returns -1 and
// leaves the position unchanged.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* src = static_cast<MemorySource*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(src->pos)
                                            : ogg_int64_t(src->bytes.size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(src->bytes.size())) {
        return -1;
    }
    src->pos = std::size_t(to);
    return 0;
}

long TellMemory(void* source) {
    return long(static_cast<MemorySource*>(source)->pos);
}

}  // namespace

std::optional<std::string> EncodeVorbis(const PcmSound& pcm, float quality,
                                        std::string_view title) {
    // Only mono or stereo with equally long channels is accepted, and this is checked before
    // libvorbis is touched.
    if (pcm.channels.empty() || pcm.channels.size() > 2) {
        return std::nullopt;
    }
    for (const auto& c : pcm.channels) {
        if (c.size() != pcm.FrameCount()) {
            return std::nullopt;
        }
    }
    Encoder encoder;
    if (!encoder.Start(int(pcm.channels.size()), pcm.sampleRate, quality, std::string(title))) {
        return std::nullopt;
    }
    encoder.Write(pcm);
    return encoder.Take();
}

std::optional<PcmSound> DecodeVorbis(std::string_view bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<PcmSound> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    MemorySource source{bytes, 0};
    // No close callback is given because the source only borrows the bytes.
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) {
        return fail("not an OGG Vorbis stream");
    }
    PcmSound pcm;
    vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > 8) {
        ov_clear(&file);
        return fail("unsupported channel layout");
    }
    pcm.sampleRate = int(info->rate);
    pcm.channels.resize(std::size_t(info->channels));
    int section = 0;
    for (;;) {
        float** data = nullptr;
        // Gives up to 4096 frames per channel, 0 at the end of the stream and a negative code on
        // damaged data.
        long n = ov_read_float(&file, &data, 4096, &section);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            ov_clear(&file);
            return fail("damaged audio data");
        }
        // A chained stream may change layout between links, but pcm keeps the channel count of the
        // first link, so a change is refused.
        if (ov_info(&file, -1)->channels != int(pcm.channels.size())) {
            ov_clear(&file);
            return fail("channel count changes inside the stream");
        }
        for (std::size_t c = 0; c < pcm.channels.size(); ++c) {
            pcm.channels[c].insert(pcm.channels[c].end(), data[c], data[c] + n);
        }
    }
    ov_clear(&file);
    return pcm;
}

}  // namespace gemrake::soundgen
