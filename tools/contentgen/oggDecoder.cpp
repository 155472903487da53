// A whole-file Ogg Vorbis decoder on libogg and libvorbis, for the generator's own checks.
#include "formats.h"

#include <vorbis/codec.h>

#include <cstdio>
#include <fstream>
#include <iterator>

bool decodeOgg(const std::string& path, std::vector<float>& samples, int& channels, int& rate) {
    samples.clear();
    channels = rate = 0;
    std::ifstream in(path, std::ios::binary);
    // The whole file is read into memory and handed to the sync layer in one buffer. A file that
    // cannot be opened also yields no bytes and is reported the same way.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        std::fprintf(stderr, "contentgen: %s: missing or empty\n", path.c_str());
        return false;
    }

    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer);
    ogg_sync_wrote(&sync, long(bytes.size()));

    ogg_stream_state stream;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    bool streamStarted = false, decoding = false, ended = false, ok = true;
    int headers = 0;
    ogg_page page;
    int pageResult;
    while (ok && (pageResult = ogg_sync_pageout(&sync, &page)) != 0) {
        if (pageResult < 0) {
            ok = false;   // lost sync: a damaged or truncated page
            break;
        }
        if (!streamStarted) {
            // The stream follows the serial number of the first page; libogg refuses pages with
            // any other serial, which ends the decode as a failure.
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamStarted = true;
        }
        if (ogg_stream_pagein(&stream, &page) != 0) {
            ok = false;
            break;
        }
        ogg_packet packet;
        int packetResult;
        while ((packetResult = ogg_stream_packetout(&stream, &packet)) != 0) {
            if (packetResult < 0) {
                ok = false;
                break;
            }
            // The first three packets must be the Vorbis headers. Synthesis can only be set up
            // from the info they fill in, so no audio packet is decoded before them.
            if (headers < 3) {
                if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0) {
                    ok = false;
                    break;
                }
                if (++headers == 3) {
                    vorbis_synthesis_init(&dsp, &info);
                    vorbis_block_init(&dsp, &block);
                    decoding = true;
                }
                continue;
            }
            // A packet that fails to decode is skipped without ending the decode, and any samples
            // already waiting are still drained.
            if (vorbis_synthesis(&block, &packet) == 0)
                vorbis_synthesis_blockin(&dsp, &block);
            float** pcm;
            int frames;
            while ((frames = vorbis_synthesis_pcmout(&dsp, &pcm)) > 0) {
                // Samples are stored interleaved, frame by frame, one value per channel.
                for (int i = 0; i < frames; ++i)
                    for (int c = 0; c < info.channels; ++c)
                        samples.push_back(pcm[c][i]);
                vorbis_synthesis_read(&dsp, frames);
            }
            if (packet.e_o_s)
                ended = true;
        }
    }
    // The block and dsp states exist only once the headers have been read, and they are cleared
    // before the info they were made from.
    if (decoding) {
        channels = info.channels;
        rate = int(info.rate);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    if (streamStarted)
        ogg_stream_clear(&stream);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    ogg_sync_clear(&sync);
    // Success needs no read error, complete headers, and an end-of-stream packet. On failure,
    // samples may still hold whatever was decoded before the error.
    if (!ok || !decoding || !ended) {
        std::fprintf(stderr, "contentgen: %s: not one complete Ogg Vorbis stream\n", path.c_str());
        return false;
    }
    return true;
}
