// JPEG through libjpeg-turbo, taking the rows as they are (B, G, R and an ignored byte) and
// handing the compressed bytes to the sink a buffer at a time.
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

#include "host/ole/picture_encoders.h"

namespace host {
namespace {

// Bytes the compressor fills before each write to the sink. An image that compresses to 150000
// bytes goes out as two full writes of 65536 bytes and then one write of 18928 bytes.
constexpr size_t kBufferBytes = size_t{1} << 16;

// manager must stay the first member. libjpeg keeps only a pointer to it in info->dest, and the
// callbacks cast that pointer back to the whole Destination. With 64 KiB of buffer, encode_jpeg
// allocates it with make_unique rather than as a local.
struct Destination {
    jpeg_destination_mgr manager;
    ByteSink* sink;
    JOCTET buffer[kBufferBytes];
};

// manager comes first for the same cast. jump is where abandon returns control to.
struct Failure {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// Stands in for libjpeg's error_exit, which must not return. It jumps to the setjmp in encode,
// which then returns false. pass_full_buffer and pass_rest also call it when the sink refuses
// bytes.
[[noreturn]] void abandon(j_common_ptr info) {
    longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}
// Warnings and trace messages are dropped.
void stay_silent(j_common_ptr, int) {}

// Runs from jpeg_start_compress, and again after each full buffer has been passed on.
void start_buffer(j_compress_ptr info) {
    auto* destination = reinterpret_cast<Destination*>(info->dest);
    destination->manager.next_output_byte = destination->buffer;
    destination->manager.free_in_buffer = kBufferBytes;
}

// libjpeg calls this only when free_in_buffer has reached 0, so all kBufferBytes are written.
// Returning TRUE tells it the buffer is empty again.
boolean pass_full_buffer(j_compress_ptr info) {
    auto* destination = reinterpret_cast<Destination*>(info->dest);
    if (!destination->sink->write(destination->buffer, kBufferBytes))
        abandon(reinterpret_cast<j_common_ptr>(info));
    start_buffer(info);
    return TRUE;
}

// Runs from jpeg_finish_compress and writes only the filled part. A count of 0 skips the write.
void pass_rest(j_compress_ptr info) {
    auto* destination = reinterpret_cast<Destination*>(info->dest);
    const size_t used = kBufferBytes - destination->manager.free_in_buffer;
    if (used != 0 && !destination->sink->write(destination->buffer, used))
        abandon(reinterpret_cast<j_common_ptr>(info));
}

// No object with a destructor lives in this frame: abandon() jumps back into it.
bool encode(jpeg_compress_struct& info, Failure& failure, Destination& destination,
            const EncoderRows& rows, int quality) {
    // A nonzero return means abandon jumped back here. jpeg_create_compress comes after this line,
    // so its errors are caught too.
    if (setjmp(failure.jump) != 0) return false;
    jpeg_create_compress(&info);
    destination.manager.init_destination = start_buffer;
    destination.manager.empty_output_buffer = pass_full_buffer;
    destination.manager.term_destination = pass_rest;
    info.dest = &destination.manager;
    info.image_width = static_cast<JDIMENSION>(rows.width);
    info.image_height = static_cast<JDIMENSION>(rows.height);
    info.input_components = 4;
    // A libjpeg-turbo colour space that reads B, G, R and skips the fourth byte, so any alpha is
    // dropped.
    info.in_color_space = JCS_EXT_BGRX;
    // Must follow in_color_space, because jpeg_set_defaults picks the JPEG colour space from it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // next_scanline counts the rows already accepted, and one row is passed per call.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.row(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

bool encode_jpeg(const EncoderRows& rows, int quality, ByteSink& sink) {
    // With its memory-manager pointer still null, jpeg_destroy_compress does nothing if creation
    // itself failed.
    jpeg_compress_struct info = {};
    Failure failure = {};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = abandon;
    failure.manager.emit_message = stay_silent;
    auto destination = std::make_unique<Destination>();
    destination->sink = &sink;
    const bool encoded = encode(info, failure, *destination, rows, quality);
    // Runs on success and on failure, and frees libjpeg's memory.
    jpeg_destroy_compress(&info);
    return encoded;
}

}  // namespace host
