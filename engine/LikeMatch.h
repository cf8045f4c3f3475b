#pragma once
// LIKE matching that respects case, for comparisons whose collation is case-sensitive (SQLite's
// own LIKE ignores the case of A-Z whatever the collation). "%" matches any run of characters,
// "_" one character; the escape character, when given, makes the next pattern character
// literal.

#include <optional>
#include <string_view>

struct sqlite3;

namespace vux {

bool LikeMatch(std::string_view text, std::string_view pattern, std::optional<char> escape = std::nullopt);

// The SQL name of the operator that the statement translator writes for a case-sensitive LIKE;
// SQLite calls the function of the same name with the pattern first.
inline constexpr const char* kCaseSensitiveLike = "REGEXP";

// Registers the case-sensitive LIKE under kCaseSensitiveLike (two arguments, or three with the
// escape character).
void RegisterLikeMatch(sqlite3* db);

} // namespace vux
