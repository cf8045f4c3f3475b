/*
 * Gathers the rowids a statement yields into a struct on MarkKeys' stack. MarkKeys binds the
 * struct's address as a typed pointer and steps the statement once, and the aggregate step MarkKey
 * sets a bit for each key inside the expected span or lists the key when it lies outside. The
 * result becomes a bitmap TKeyRanks, or a sorted list once any key fell outside the span.
 */
#include "KeyMarks.h"

#include <sqlite3.h>

#include <bit>
#include <vector>

namespace vux {

namespace {

constexpr const char* kPointerType = "vux_key_marks";
// A bitmap costs a bit per key of the span; a list 64 bits per key held.
constexpr std::int64_t kBitsPerRow = 64;

struct TKeyMarks {
    std::int64_t lowest = 0;
    // With highest below lowest there is no span, so until MarkKeys sets one every key goes to
    // others.
    std::int64_t highest = -1;
    std::vector<std::uint64_t> words; // bit i: the key lowest + i
    std::vector<std::int64_t> others; // keys outside the bitmap
};

void MarkKey(sqlite3_context*, int, sqlite3_value** argv) {
    // This is null unless argument 0 is a pointer bound under this exact type name, so calls made
    // outside MarkKeys change nothing; keys that are not integers are skipped.
    auto* marks = static_cast<TKeyMarks*>(sqlite3_value_pointer(argv[0], kPointerType));
    if (!marks || sqlite3_value_type(argv[1]) != SQLITE_INTEGER) return;
    const std::int64_t key = sqlite3_value_int64(argv[1]);
    if (key < marks->lowest || key > marks->highest) {
        marks->others.push_back(key);
        return;
    }
    const auto offset = static_cast<std::uint64_t>(key - marks->lowest);
    marks->words[offset / 64] |= std::uint64_t{1} << (offset % 64);
}

void MarksDone(sqlite3_context* context) { sqlite3_result_null(context); }

} // namespace

void RegisterKeyMarks(sqlite3* db) {
    sqlite3_create_function(db, "vux_mark_keys", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr, MarkKey, MarksDone);
}

TKeyRanks MarkKeys(TSqliteStatement& statement, std::int64_t lowest, std::int64_t highest, std::int64_t tableRows) {
    TKeyMarks marks;
    // A bitmap is used only when its word count is below the row count. For example, span
    // 1..1,000,000 with 20,000 rows gives 999,999 / 64 = 15,624 < 20,000, so 15,625 words.
    if (highest >= lowest && (highest - lowest) / kBitsPerRow < tableRows) {
        marks.lowest = lowest;
        marks.highest = highest;
        marks.words.assign(static_cast<size_t>((highest - lowest) / 64 + 1), 0);
    }
    const int parameter = statement.ParameterIndex(kKeyMarksParameter);
    statement.Reset();
    // No destructor is given because marks lives on this stack, so the parameter is bound to null
    // again on both exits before marks goes.
    sqlite3_bind_pointer(statement.Handle(), parameter, &marks, kPointerType, nullptr);
    try {
        statement.Step();
    } catch (...) {
        statement.Reset();
        statement.BindNull(parameter);
        throw;
    }
    statement.Reset();
    statement.BindNull(parameter);
    if (marks.others.empty()) return marks.words.empty() ? TKeyRanks() : TKeyRanks::Bits(marks.lowest, std::move(marks.words));
    // Keys outside the span expected (rows added meanwhile): every key goes into one list.
    for (size_t word = 0; word < marks.words.size(); ++word)
        for (std::uint64_t bits = marks.words[word]; bits; bits &= bits - 1)
            marks.others.push_back(marks.lowest + static_cast<std::int64_t>(word * 64) + std::countr_zero(bits));
    return TKeyRanks::Of(std::move(marks.others));
}

} // namespace vux
