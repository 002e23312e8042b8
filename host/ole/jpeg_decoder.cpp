// JPEG through libjpeg-turbo, decoded a few rows at a time and copied into the surface as B, G, R
// and 0 bytes; CMYK and YCCK pictures come out as C, M, Y, K and are turned to RGB here. Errors and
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
constexpr int kRowsPerRead = 8;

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
void copy_opaque(uint32_t* to, const uint32_t* from, int width) {
    int x = 0;
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= width; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_and_si128(four, colour));
    }
#endif
    for (; x < width; ++x) to[x] = from[x] & 0x00FFFFFFu;
}

// Four-colour pictures: Adobe's files (those with its marker, as Photoshop writes them) store
// every ink inverted, 255 for none; others store the ink itself. Each colour is what the ink and
// the black leave of white.
void copy_cmyk(uint32_t* to, const uint32_t* from, int width, bool inverted) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(from);
    for (int x = 0; x < width; ++x, bytes += 4) {
        const unsigned flip = inverted ? 0 : 255;
        const unsigned k = bytes[3] ^ flip;
        const auto colour = [&](uint8_t ink) { return ((ink ^ flip) * k + 127) / 255; };
        to[x] = (colour(bytes[0]) << 16) | (colour(bytes[1]) << 8) | colour(bytes[2]);
    }
}

bool four_colour(const jpeg_decompress_struct& info) {
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// Rows of the batch buffer: each starts one word past a 32-byte boundary.
struct RowBuffer {
    uint32_t* first;
    size_t stride;  // words
};

// libjpeg-turbo writes a row that starts on a vector boundary with stores that bypass the cache,
// so the rows would have to come back from memory to have their alpha cleared. Rows one word off
// that boundary are written through the cache; the alpha pass then copies them to the surface.
RowBuffer rowbuffer(jpeg_decompress_struct& info, int width) {
    constexpr size_t kBoundaryWords = 8;
    const size_t stride =
        (static_cast<size_t>(width) + kBoundaryWords - 1) / kBoundaryWords * kBoundaryWords +
        kBoundaryWords;
    const size_t bytes = (stride * kRowsPerRead + kBoundaryWords) * sizeof(uint32_t);
    // From the decoder's own pool: it is freed with the decoder, also when a failure jumps out.
    void* block =
        (*info.mem->alloc_large)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, bytes);
    const auto address = reinterpret_cast<uintptr_t>(block);
    const uintptr_t boundary = (address + 31) & ~uintptr_t{31};
    return {reinterpret_cast<uint32_t*>(boundary) + 1, stride};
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
    const bool cmyk = four_colour(info);
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    // Every row is written before success is reported.
    uint32_t* pixels = sink.surface(width, height, PixelSink::Start::anything);
    if (pixels == nullptr) return false;
    const RowBuffer buffer = rowbuffer(info, width);
    JSAMPROW rows[kRowsPerRead];
    for (int i = 0; i < kRowsPerRead; ++i)
        rows[i] = reinterpret_cast<JSAMPROW>(buffer.first + i * buffer.stride);
    while (info.output_scanline < info.output_height) {
        const int first = static_cast<int>(info.output_scanline);
        const int count = std::min(kRowsPerRead, height - first);
        int read = 0;
        while (read < count) {
            const auto got = jpeg_read_scanlines(&info, rows + read, count - read);
            if (got == 0) break;
            read += static_cast<int>(got);
        }
        for (int i = 0; i < read; ++i) {
            uint32_t* to = pixels + static_cast<size_t>(first + i) * width;
            if (cmyk)
                copy_cmyk(to, buffer.first + i * buffer.stride, width, info.saw_Adobe_marker);
            else
                copy_opaque(to, buffer.first + i * buffer.stride, width);
        }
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
