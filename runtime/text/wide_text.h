// UTF-8 strings of the public text calls as the wide strings the platform's text calls take.
#pragma once

#include <string>

#include "host/win32.h"

// Ill-formed sequences become U+FFFD; the conversion stops at the terminating null.
std::wstring widetext(const char* utf8);
