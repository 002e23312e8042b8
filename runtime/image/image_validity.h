// The fatal checks of image records: a record without its tag, and an image built before the
// runtime has a device context to build it from. Both end the process with code -11.
#pragma once

#include "runtime/graphics.h"

// Returns when image carries the tag; otherwise reports the damaged record and ends the process.
void checkimage(const IMAGE* image, const wchar_t* method);
// The same for an image given to a free operation, named in plain characters.
void checkimageof(const IMAGE* image, const char* operation);
[[noreturn]] void failimagebeforeinitgraph(const IMAGE* image);
