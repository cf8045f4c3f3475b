/*
 * Checks that Base64Encode and Base64Decode agree with standard test vectors and carry every byte
 * value through intact. It also checks that decoding skips whitespace and that malformed text is
 * refused with one fixed conversion error message.
 */
#include "Base64.h"

#include <gtest/gtest.h>

#include "Exceptions.h"

namespace vux {
namespace {

TEST(Base64, MatchesTheRfc4648TestVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    // Padding fills the last group to four characters: one byte left over gives two '=', two bytes
    // give one.
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        EXPECT_EQ(Base64Decode(encoded), plain);
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    EXPECT_EQ(Base64Encode(bytes).find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
}

TEST(Base64, DecodingSkipsLineBreaksAndSpaces) {
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(Base64Decode(" Zm 9v "), "foo");
}

TEST(Base64, MalformedTextIsRefused) {
    // Covers lengths that are not a multiple of four, padding in the wrong place or followed by
    // data, and characters outside the alphabet.
    for (const char* text : {"Z", "Zg=", "Zm9", "Z===", "=Zm9", "Zg==Zg==", "Zm9v!", "Zm-v", "Zg=a", "Zm9v=", "\xC3\xA9xx"}) {
        try {
            Base64Decode(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "Invalid Base64 text");
        }
    }
}

} // namespace
} // namespace vux
