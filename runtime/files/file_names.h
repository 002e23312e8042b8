// File names as the platform takes them: UTF-8 names widened, and the format a name's
// extension asks for.
#pragma once

#include <string>

// The wide form of a UTF-8 name; empty for a null, empty or malformed name.
std::wstring widefilename(const char* path);

enum class FileFormat { unknown, png, bmp, jpeg };
// From the extension after the last dot of the last path element, in any letter case.
FileFormat formatfromname(const char* path);
