/*
 * Encodes test tones with libvorbisenc and libogg and hands them out as Ogg pages or as joined
 * bytes. tonePages does the encoding: samples go through the analysis state into blocks, blocks
 * into packets, and packets into pages. The other builders call it and only choose how the pages
 * are put together. Keeping pages apart lets a test drop, reorder or alter one, after which
 * resealPage must run if the page is to be accepted again.
 */
#include "OggFixture.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundTest {

namespace {

// The ogg_page only points into the stream's own buffers, which later calls on the stream reuse,
// so header and body are copied at once.
void appendPage(std::vector<std::vector<std::uint8_t>>& out, const ogg_page& page) {
    std::vector<std::uint8_t> bytes(page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    out.push_back(std::move(bytes));
}

std::vector<std::uint8_t> joined(const std::vector<std::vector<std::uint8_t>>& pages) {
    std::vector<std::uint8_t> out;
    for (const auto& page : pages) out.insert(out.end(), page.begin(), page.end());
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodeTone(int channels, int rate, double seconds, const std::string& title,
                                     const std::string& artist) {
    return joined(tonePages(channels, rate, seconds, 1, title, artist));
}

void resealPage(std::vector<std::uint8_t>& page) {
    // A page header is 27 fixed bytes plus a table with one byte per segment, and byte 26 holds
    // that count: 3 segments make a header of 30 bytes. The view points into the vector, so the
    // checksum lands in the page itself.
    const long header = 27 + page.at(26);
    ogg_page view{page.data(), header, page.data() + header, long(page.size()) - header};
    ogg_page_checksum_set(&view);
}

std::vector<std::uint8_t> encodeInterleavedTones(double seconds) {
    auto first = tonePages(1, 22050, seconds, 1);
    // The serial must differ from the first stream's, as it is what tells whose page is whose once
    // they alternate.
    auto second = tonePages(1, 22050, seconds, 2);
    std::vector<std::vector<std::uint8_t>> pages;
    for (std::size_t i = 0; i < std::max(first.size(), second.size()); ++i) {
        if (i < first.size()) pages.push_back(first[i]);
        if (i < second.size()) pages.push_back(second[i]);
    }
    return joined(pages);
}

std::vector<std::vector<std::uint8_t>> tonePages(int channels, int rate, double seconds, int serial,
                                                 const std::string& title, const std::string& artist) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0) throw std::runtime_error("vorbis_encode_init_vbr");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    if (!title.empty()) vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    if (!artist.empty()) vorbis_comment_add_tag(&comment, "ARTIST", artist.c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::vector<std::vector<std::uint8_t>> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // The three header packets must lead the stream in this order. Flushing right after them
    // closes their last page, so the audio starts on a fresh one.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    const long total = std::lround(seconds * rate);
    const long chunk = 1024;
    // The loop has no condition because one pass with n = 0 must still run to end the stream. For
    // 2205 samples n is 1024, 1024, 157 and then 0.
    for (long done = 0;; done += chunk) {
        long n = std::max(0L, std::min(chunk, total - done));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                // The phase comes from done + i, the position in the whole tone, so chunks join
                // without a jump.
                float v = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * (done + i) / rate));
                for (int c = 0; c < channels; ++c) buffer[c][i] = v;
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end
        // A chunk may complete no block or several, so each level is drained before more samples
        // go in. pageout hands over only pages that are full enough; the flush after the loop
        // brings out the rest.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
            }
        }
        if (n <= 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    // The info goes last, because the analysis state cleared above refers to it.
    vorbis_info_clear(&info);
    return out;
}

}  // namespace soundTest
