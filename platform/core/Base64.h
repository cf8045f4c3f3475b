#pragma once
// Base64 of RFC 4648 (alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks).

#include <string>
#include <string_view>

namespace vux {

std::string Base64Encode(std::string_view bytes);
// Decodes standard Base64; line breaks and spaces between characters are skipped. Any other
// character outside the alphabet, a misplaced "=" or a length that is not a whole number of
// characters raises EConvertError "Invalid Base64 text".
std::string Base64Decode(std::string_view text);

} // namespace vux
