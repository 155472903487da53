// Sound writers: 16-bit PCM WAV for the effects, Ogg Vorbis for the music.
#include "formats.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Checks the shape first: one or two channels, a positive rate and whole frames only. The data is
// then capped so that its byte count and the RIFF size (data + 36) both fit the 32-bit fields. The
// whole file is built in memory and written in one call.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate) {
    if ((channels != 1 && channels != 2) || rate <= 0 || samples.size() % size_t(channels) != 0 ||
        samples.size() * 2 > 0x7FFFFFF0u) {
        std::fprintf(stderr, "contentgen: %s: cannot write %zu samples of %d channels at %d Hz\n", path.c_str(),
                     samples.size(), channels, rate);
        return false;
    }
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    ByteWriter out;
    out.raw("RIFF", 4);
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt header (8) and body
    // (16), the data header (8) and the data. For example, 1000 mono samples give 2000 data bytes
    // and a size of 2036.
    out.u32(4 + 8 + 16 + 8 + dataBytes);
    out.raw("WAVE", 4);
    out.raw("fmt ", 4);
    out.u32(16);
    out.u16(1);   // PCM
    out.u16(uint16_t(channels));
    out.u32(uint32_t(rate));
    // For example, 44100 Hz stereo gives 44100 × 2 × 2 = 176400 bytes per second.
    out.u32(uint32_t(rate * channels * 2));   // bytes per second
    out.u16(uint16_t(channels * 2));          // block alignment
    out.u16(16);                              // bits per sample
    out.raw("data", 4);
    out.u32(dataBytes);
    // Each sample goes out as its two's-complement bits through the little-endian u16.
    for (int16_t s : samples)
        out.u16(uint16_t(s));
    // 16-bit data is always of even size: no pad byte.
    return writeBytes(path, out.bytes.data(), out.bytes.size());
}

namespace {

// Moves every finished Ogg page of the stream into `out`; `flush` forces out a partial page.
void takePages(ogg_stream_state& stream, ByteWriter& out, bool flush) {
    ogg_page page;
    // With `flush` false only full pages come out, so partial data waits in the stream. Each
    // page's header and body sit in separate buffers, and both are copied.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.raw(page.header, size_t(page.header_len));
        out.raw(page.body, size_t(page.body_len));
    }
}

}

// The rate is fixed at 44100 whatever the samples were made at, and `samples` is interleaved. The
// objects are set up as info, comment, dsp, block and stream, and are cleared in reverse once the
// pages are out.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels, int serial, float quality) {
    constexpr int rate = 44100;
    if ((channels != 1 && channels != 2) || samples.size() % size_t(channels) != 0) {
        std::fprintf(stderr, "contentgen: %s: cannot encode %zu samples of %d channels\n", path.c_str(),
                     samples.size(), channels);
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        // Only `info` exists yet, so it is the only thing to clear.
        vorbis_info_clear(&info);
        std::fprintf(stderr, "contentgen: %s: the Vorbis encoder refused its settings\n", path.c_str());
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Quelvane");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ByteWriter out;
    ogg_packet header, headerComment, headerCode;
    // The identification, comment and codebook headers must enter the stream before any audio
    // packet.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    takePages(stream, out, true);   // the audio starts on a fresh page

    const size_t frames = samples.size() / size_t(channels);
    constexpr size_t chunk = 4096;
    size_t done = 0;
    bool closed = false;
    while (!closed) {
        // The audio is fed in chunks of at most 4096 frames. For example, 10000 frames go in as
        // 4096, 4096 and 1808, and then n is 0, which takes the end-of-stream branch. Empty input
        // goes straight there, which leaves a file of headers only.
        const size_t n = std::min(chunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * size_t(channels) + size_t(c)];
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);   // end of stream: the loop drains the rest once more
            closed = true;
        }
        // Every block the analysis has ready is encoded and its packets are paged out before more
        // audio is added, so the stream does not build up in memory.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                takePages(stream, out, false);
            }
        }
    }
    // This pushes out the last partial page, which pageout would hold back.
    takePages(stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return writeBytes(path, out.bytes.data(), out.bytes.size());
}
