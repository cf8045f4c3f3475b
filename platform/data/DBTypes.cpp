/*
 * Raises database errors with the component's name and packs 64-bit numbers into bookmarks.
 */
#include "DBTypes.h"

#include "Component.h"

namespace vux {

void DatabaseError(const AnsiString& message, const TComponent* component) {
    if (component && !component->Name().empty()) throw EDatabaseError(component->Name() + ": " + message);
    throw EDatabaseError(message);
}

// Big-endian with the sign bit flipped, so that comparing the bytes orders the numbers.
TBookmark BookmarkFromInt64(std::int64_t value) {
    // Flipping the top bit puts negatives below positives: -1 becomes 7F FF ... FF and 1 becomes
    // 80 00 ... 01, so byte comparison orders them.
    const auto bits = static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << 63);
    TBookmark bookmark(8);
    for (int i = 0; i < 8; ++i) bookmark[i] = static_cast<std::uint8_t>(bits >> (8 * (7 - i)));
    return bookmark;
}

std::int64_t BookmarkToInt64(const TBookmark& bookmark) {
    if (bookmark.size() != 8) return -1;
    std::uint64_t bits = 0;
    // Reads the bytes most significant first, undoing BookmarkFromInt64.
    for (std::uint8_t byte : bookmark) bits = (bits << 8) | byte;
    return static_cast<std::int64_t>(bits ^ (std::uint64_t{1} << 63));
}

} // namespace vux
