# cmake -DIN=<file> -DOUT=<file.cpp> -DNAME=<symbol> -P embed.cmake
# Writes a C++ source that holds the bytes of IN as `extern const std::string_view NAME`.
file(READ ${IN} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n#include <string_view>\nnamespace {\nconst char kBytes[] = {${bytes} 0};\n}\nextern const std::string_view ${NAME}(kBytes, sizeof kBytes - 1);\n")
