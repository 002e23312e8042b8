// The logo picture's bytes, compiled in from runtime/logo/logo.jpg (see embed_logo.cmake).
#pragma once

extern const unsigned char logo_jpeg[];
extern const unsigned logo_jpeg_size;
