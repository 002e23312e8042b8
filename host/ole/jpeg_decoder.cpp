// JPEG through libjpeg-turbo, decoded straight into the surface as B, G, R, X bytes. Errors and
// warnings about corrupt or missing data end the decode: a truncated file is no picture.
#include <algorithm>
#include <csetjmp>
#include <cstdio>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include <jpeglib.h>
#include <jerror.h>

#include "host/ole/picture_decoders.h"

namespace host {
namespace {

// With Huffman coding every 8 x 8 block of every component costs at least one bit, so one byte
// of file can stand for at most 8 blocks of 64 one-component samples; raw data is counted as
// three bytes per pixel below.
constexpr unsigned kBestRatio = 8 * 64 * 3;
// Encoders write about ten scans; a file with this many is built to make decoding slow.
constexpr int kMostScans = 500;
constexpr int kRowsPerRead = 16;

struct Failure {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

[[noreturn]] void abandon(j_common_ptr info) {
    longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}

bool describes_header_only(int code) {
    return code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM;
}

void judge_message(j_common_ptr info, int level) {
    if (level < 0 && !describes_header_only(info->err->msg_code)) abandon(info);
}

void judge_progress(j_common_ptr info) {
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMostScans)
        abandon(info);
}

// The decoder leaves the fourth byte at 0xFF; a picture without alpha has 0 there, as a blit
// of an opaque bitmap leaves it. Four pixels a step where the processor allows: this pass runs
// over every pixel of the picture, and the compiler leaves the plain loop scalar.
void clear_alpha(uint32_t* row, int width) {
    int x = 0;
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= width; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        _mm_storeu_si128(at, _mm_and_si128(_mm_loadu_si128(at), colour));
    }
#endif
    for (; x < width; ++x) row[x] &= 0x00FFFFFFu;
}

// No object with a destructor lives in this frame: abandon() jumps back into it.
bool decode(jpeg_decompress_struct& info, Failure& failure, jpeg_progress_mgr& progress,
            std::span<const uint8_t> bytes, PixelSink& sink) {
    if (setjmp(failure.jump) != 0) return false;
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const uint64_t raw = uint64_t{info.image_width} * info.image_height * 3;
    if (!picture_size_justified(info.image_width, info.image_height, raw, bytes.size(), kBestRatio))
        return false;
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    uint32_t* pixels = sink.surface(width, height);
    if (pixels == nullptr) return false;
    JSAMPROW rows[kRowsPerRead];
    while (info.output_scanline < info.output_height) {
        const int first = static_cast<int>(info.output_scanline);
        const int count = std::min(kRowsPerRead, height - first);
        for (int i = 0; i < count; ++i)
            rows[i] = reinterpret_cast<JSAMPROW>(pixels + static_cast<size_t>(first + i) * width);
        // The whole batch first: the alpha pass then reads rows still in the cache, but no
        // longer on their way there.
        int read = 0;
        while (read < count) {
            const auto got = jpeg_read_scanlines(&info, rows + read, count - read);
            if (got == 0) break;
            read += static_cast<int>(got);
        }
        for (int i = 0; i < read; ++i)
            clear_alpha(pixels + static_cast<size_t>(first + i) * width, width);
        if (read < count) return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool decode_jpeg(std::span<const uint8_t> bytes, PixelSink& sink) {
    jpeg_decompress_struct info = {};
    Failure failure = {};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = abandon;
    failure.manager.emit_message = judge_message;
    jpeg_progress_mgr progress = {};
    progress.progress_monitor = judge_progress;
    const bool decoded = decode(info, failure, progress, bytes, sink);
    jpeg_destroy_decompress(&info);
    return decoded;
}

}  // namespace host
