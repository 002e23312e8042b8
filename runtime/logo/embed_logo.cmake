# Writes OUTPUT, a C++ source that holds the bytes of INPUT (the logo picture) as initialised
# data. Run at build time: cmake -DINPUT=logo.jpg -DOUTPUT=logo_bytes.cpp -P embed_logo.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}"
    "// Generated at build time from runtime/logo/logo.jpg by runtime/logo/embed_logo.cmake.\n"
    "#include \"runtime/logo/logo_bytes.h\"\n\n"
    "const unsigned char logo_jpeg[${size}] = {\n    ${bytes}\n};\n"
    "const unsigned logo_jpeg_size = ${size};\n")
