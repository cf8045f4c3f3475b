#include "RecordTexts.h"

#include <sqlite3.h>

#include <charconv>
#include <cstring>

#include "EngineValues.h"

namespace vux {

std::uint64_t TStoredTexts::Hash(int kind, std::string_view bytes) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = (static_cast<std::uint64_t>(kind) << 32 | bytes.size()) * kMultiplier;
    for (std::size_t offset = 0; offset < bytes.size(); offset += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + offset, std::min<std::size_t>(8, bytes.size() - offset));
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    // Every input bit reaches the low bits that choose the slot (numbers often differ only in
    // their high bits).
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    return hash;
}

bool TStoredTexts::Find(int kind, std::string_view bytes, std::uint64_t hash, std::string_view& text) const {
    if (slots_.empty()) return false;
    for (std::size_t place = Home(hash);; place = Next(place)) {
        const TSlot& slot = slots_[place];
        if (slot.kind == 0) return false;
        if (slot.hash == hash && slot.kind == kind && slot.bytes == bytes.size() &&
            std::memcmp(buffer_.data() + slot.start, bytes.data(), bytes.size()) == 0) {
            text = std::string_view(buffer_).substr(slot.start + slot.bytes, slot.textBytes);
            return true;
        }
    }
}

void TStoredTexts::Put(int kind, std::string_view bytes, std::uint64_t hash, std::string_view text) {
    if (count_ >= kMaxValues || bytes.size() + text.size() > kMaxBytes) return;
    // At most half full, so that a search soon meets an empty slot.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    slots_[FreePlace(hash)] = {hash, static_cast<std::uint32_t>(buffer_.size()), static_cast<std::uint32_t>(bytes.size()),
                     static_cast<std::uint32_t>(text.size()), kind};
    buffer_.append(bytes);
    buffer_.append(text);
    ++count_;
}

void TStoredTexts::Grow() {
    std::vector<TSlot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, TSlot{});
    for (const TSlot& slot : old)
        if (slot.kind != 0) slots_[FreePlace(slot.hash)] = slot;
}

std::size_t TStoredTexts::FreePlace(std::uint64_t hash) const {
    std::size_t place = Home(hash);
    while (slots_[place].kind != 0) place = Next(place);
    return place;
}

TRecordTexts::TRecordTexts(const TSqliteStatement& statement, const std::vector<TField*>& fields,
                           const std::vector<TFieldType>& storedTypes)
    : statement_(statement), columns_(fields.size()), views_(fields.size()) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        TColumn& column = columns_[i];
        column.field = fields[i];
        column.index = fields[i]->FieldNo() - 1;
        column.storedType = storedTypes[static_cast<std::size_t>(column.index)];
        const TFieldType type = fields[i]->DataType();
        column.mode = IsTextFieldType(type)                      ? TMode::text
                      : type == ftInteger || type == ftAutoInc ? TMode::integer
                                                               : TMode::other;
    }
}

const std::vector<std::string_view>& TRecordTexts::Read() {
    for (std::size_t i = 0; i < columns_.size(); ++i) views_[i] = ReadColumn(columns_[i]);
    return views_;
}

std::string_view TRecordTexts::ReadColumn(TColumn& column) {
    // One call for the column's value, whose parts are then read without the statement's
    // per-call checks; the connection is used from one thread only.
    sqlite3_value* value = sqlite3_column_value(statement_.Handle(), column.index);
    const int storage = sqlite3_value_type(value);
    if (column.mode == TMode::text && storage == SQLITE_TEXT) {
        // ASCII is the same in both code pages and is handed on where it lies.
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const std::string_view text(utf8, static_cast<std::size_t>(sqlite3_value_bytes(value)));
        if (IsAscii(text)) return text;
        Utf8ToAnsi(text, column.converted);
        return column.converted;
    }
    if (column.mode == TMode::integer && storage == SQLITE_INTEGER) {
        const auto written = std::to_chars(column.digits, column.digits + sizeof column.digits, sqlite3_value_int64(value));
        return std::string_view(column.digits, static_cast<std::size_t>(written.ptr - column.digits));
    }
    if (storage == SQLITE_NULL) return {}; // a field shows null as the empty text
    return MadeText(column, value, storage);
}

// The field's text of a value the column does not hand on as stored, remembered by the stored
// value's kind and bytes.
std::string_view TRecordTexts::MadeText(TColumn& column, sqlite3_value* value, int storage) {
    double number = 0;
    std::string_view bytes;
    if (storage == SQLITE_FLOAT) {
        number = sqlite3_value_double(value);
        bytes = std::string_view(reinterpret_cast<const char*>(&number), sizeof number);
    } else {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        bytes = std::string_view(data ? data : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
    }
    const std::uint64_t hash = TStoredTexts::Hash(storage, bytes);
    std::string_view text;
    if (column.made.Find(storage, bytes, hash, text)) return text;
    column.converted = column.field->TextFor(ReadValue(statement_, column.index, column.storedType));
    column.made.Put(storage, bytes, hash, column.converted);
    return column.converted;
}

} // namespace vux
