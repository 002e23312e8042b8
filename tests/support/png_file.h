// Pictures as PNG files: 8-bit RGB, the alpha byte of a word is not kept (it reads back as 0).
#pragma once

#include <string>

#include "tests/support/picture.h"

namespace testsupport {

// Empty on success, else what went wrong.
std::string write_png(const std::string& path, const Picture& picture);
std::string read_png(const std::string& path, Picture* picture);

}  // namespace testsupport
