// logodata and logosize: the start-up logo, a JPEG file carried in the program's data.
#include "runtime/graphics.h"
#include "runtime/logo/logo_bytes.h"

const unsigned char* logodata() {
    return logo_jpeg;
}

unsigned logosize() {
    return logo_jpeg_size;
}
