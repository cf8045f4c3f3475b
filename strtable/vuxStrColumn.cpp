/*
 * Implements TvuxStrColumn with one 32-bit handle per entry: 0 for the empty text, slot |
 * kLongFlag for a long text in longTexts_, or block index << 16 | offset for a short text in the
 * byte arena. Store picks the kind of handle, and Release either frees a long slot or counts the
 * short text's arena bytes as waste. CompactIfWasteful then repacks the arena after Put or Delete.
 * Arena blocks come from, and go back to, a process-wide pool through NewBlock and TBlockRelease.
 * Every mutating call bumps changes_.
 */
#include "vuxStrColumn.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "Exceptions.h"

namespace vux {

namespace {

// Counts 7-bit groups: a length of 127 needs 1 byte, 300 needs 2 and 20000 needs 3.
std::size_t LengthPrefixSize(std::size_t length) {
    std::size_t size = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++size;
    }
    return size;
}

// Writes the lowest 7 bits first, with the high bit set on all but the last byte: 300 is written
// as 0xAC, 0x02.
char* WriteLengthPrefix(char* out, std::size_t length) {
    while (length >= 0x80) {
        *out++ = static_cast<char>((length & 0x7F) | 0x80);
        length >>= 7;
    }
    *out++ = static_cast<char>(length);
    return out;
}

// Reverses WriteLengthPrefix: 0xAC, 0x02 gives 0x2C | 2 << 7 = 300; in must point at a prefix
// written by it.
const char* ReadLengthPrefix(const char* in, std::size_t& length) {
    length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return in;
    }
}

// Each column's count of changes starts far from every other column's, so that a column made
// where another was freed never repeats the other's count.
std::uint64_t FirstChangeCount() {
    static std::atomic<std::uint64_t> columns{0};
    // Atomic, so columns built on different threads still get distinct starts; the nth column made
    // starts at n << 32.
    return ++columns << 32;
}

// Blocks given back by columns, for the next columns to fill. Never destroyed, so that columns
// freed at exit can still give their blocks back.
struct TKeptBlocks {
    static constexpr std::size_t kMaxKept = 512; // 32 MiB of 64 KiB blocks
    std::mutex lock;
    std::vector<char*> blocks;
};

TKeptBlocks& KeptBlocks() {
    // Allocated and never deleted, so the pool outlives static destruction.
    static auto* kept = new TKeptBlocks;
    return *kept;
}

} // namespace

void TvuxStrColumn::TBlockRelease::operator()(char* block) const {
    TKeptBlocks& kept = KeptBlocks();
    {
        const std::lock_guard<std::mutex> guard(kept.lock);
        // Once 512 blocks are kept, further blocks are freed, outside the lock.
        if (kept.blocks.size() < TKeptBlocks::kMaxKept) {
            kept.blocks.push_back(block);
            return;
        }
    }
    delete[] block;
}

TvuxStrColumn::TBlock TvuxStrColumn::NewBlock() {
    TKeptBlocks& kept = KeptBlocks();
    {
        const std::lock_guard<std::mutex> guard(kept.lock);
        if (!kept.blocks.empty()) {
            // A reused block still holds its previous column's bytes; only bytes that StoreShort
            // writes are ever read through a handle.
            TBlock block(kept.blocks.back());
            kept.blocks.pop_back();
            return block;
        }
    }
    return TBlock(new char[kBlockSize]);
}

TvuxStrColumn::TvuxStrColumn() : changes_(FirstChangeCount()) {}

TvuxStrColumn::TvuxStrColumn(const TvuxStrColumn& other) : changes_(FirstChangeCount()) { Assign(other); }

TvuxStrColumn& TvuxStrColumn::operator=(const TvuxStrColumn& other) {
    if (this != &other) Assign(other);
    return *this;
}

void TvuxStrColumn::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

std::string_view TvuxStrColumn::View(int index) const {
    CheckIndex(index);
    const std::uint32_t handle = entries_[index];
    if (handle == kEmpty) return {};
    // The low 31 bits of a long handle index longTexts_.
    if (handle & kLongFlag) return longTexts_[handle & ~kLongFlag];
    std::size_t length;
    const char* text = ReadLengthPrefix(At(handle), length);
    return {text, length};
}

std::uint32_t TvuxStrColumn::Store(std::string_view text) {
    if (text.empty()) return kEmpty;
    textBytes_ += text.size();
    // Texts of 4096 bytes and more become their own string. A 4095-byte text goes to the arena
    // with a 2-byte prefix, 4097 bytes in all, which always fits in a fresh 64 KiB block.
    return text.size() >= kLongText ? StoreLong(text) : StoreShort(text);
}

std::uint32_t TvuxStrColumn::StoreShort(std::string_view text) {
    const std::size_t need = (text.size() < 0x80 ? 1 : LengthPrefixSize(text.size())) + text.size();
    // The initial blockUsed_ of kBlockSize forces the first short text to take a block; the unused
    // tail of a full block is left behind.
    if (blockUsed_ + need > kBlockSize) {
        // kMaxBlocks is kLongFlag >> 16, so block index << 16 never reaches kLongFlag and short
        // handles never collide with long ones.
        if (blocks_.size() >= kMaxBlocks) throw EListError("Column storage exhausted");
        blocks_.push_back(NewBlock());
        // Handle 0 means the empty text, so the first block starts one byte in.
        blockUsed_ = blocks_.size() == 1 ? 1 : 0;
    }
    // Block 2 at offset 100, for instance, gives handle 0x20064.
    const auto handle = static_cast<std::uint32_t>(((blocks_.size() - 1) << kBlockBits) | blockUsed_);
    char* out = blocks_.back().get() + blockUsed_;
    if (text.size() < 0x80) *out++ = static_cast<char>(text.size()); // the common one-byte prefix
    else out = WriteLengthPrefix(out, text.size());
    std::memcpy(out, text.data(), text.size());
    blockUsed_ += need;
    return handle;
}

std::uint32_t TvuxStrColumn::StoreLong(std::string_view text) {
    if (!freeLongSlots_.empty()) {
        const std::uint32_t slot = freeLongSlots_.back();
        freeLongSlots_.pop_back();
        longTexts_[slot].assign(text);
        return slot | kLongFlag;
    }
    longTexts_.emplace_back(text);
    return static_cast<std::uint32_t>(longTexts_.size() - 1) | kLongFlag;
}

char* TvuxStrColumn::At(std::uint32_t handle) const {
    // Masking with kBlockSize - 1 keeps the low 16 bits, the offset inside the block.
    return blocks_[handle >> kBlockBits].get() + (handle & (kBlockSize - 1));
}

// A short text no longer than the short text it replaces takes its place.
bool TvuxStrColumn::OverwriteInPlace(std::uint32_t handle, std::string_view text) {
    // Empty and long handles, and the empty text, take the normal store path instead.
    if (handle == kEmpty || (handle & kLongFlag) || text.empty()) return false;
    char* at = At(handle);
    std::size_t oldLength;
    ReadLengthPrefix(at, oldLength);
    if (text.size() > oldLength) return false;
    // memmove because text may view this entry's own bytes. The new prefix is never longer than
    // the old, so writing it cannot overwrite the source before the move.
    std::memmove(WriteLengthPrefix(at, text.size()), text.data(), text.size());
    // Replacing "hello" (6 bytes with its prefix) by "hi" (3 bytes) adds 3 to the waste and takes
    // 3 from the text bytes.
    wasteBytes_ += LengthPrefixSize(oldLength) + oldLength - LengthPrefixSize(text.size()) - text.size();
    textBytes_ -= oldLength - text.size();
    return true;
}

void TvuxStrColumn::Release(std::uint32_t handle) {
    if (handle == kEmpty) return;
    if (handle & kLongFlag) {
        const std::uint32_t slot = handle & ~kLongFlag;
        textBytes_ -= longTexts_[slot].size();
        // Swapping with an empty string frees the long text's memory, and the slot goes on the
        // list that StoreLong reuses.
        std::string().swap(longTexts_[slot]);
        freeLongSlots_.push_back(slot);
        return;
    }
    std::size_t length;
    ReadLengthPrefix(At(handle), length);
    // A short text's bytes stay in the arena, counted as waste until compaction.
    wasteBytes_ += LengthPrefixSize(length) + length;
    textBytes_ -= length;
}

// Rewrites the short texts into fresh blocks once the room no entry uses outweighs the texts.
void TvuxStrColumn::CompactIfWasteful() {
    // Compacts only past 16 blocks (1 MiB) of waste, and only when the waste exceeds the live
    // text: for example 2 MiB of waste over 1.5 MiB of text.
    if (wasteBytes_ < 16 * kBlockSize || wasteBytes_ <= textBytes_) return;
    std::vector<TBlock> oldBlocks;
    oldBlocks.swap(blocks_);
    // Forces StoreShort to start a fresh first block, which begins at offset 1.
    blockUsed_ = kBlockSize;
    for (std::uint32_t& handle : entries_) {
        if (handle == kEmpty || (handle & kLongFlag)) continue;
        std::size_t length;
        const char* text = ReadLengthPrefix(oldBlocks[handle >> kBlockBits].get() + (handle & (kBlockSize - 1)), length);
        // StoreShort rather than Store, so textBytes_ is not counted twice; long entries keep
        // their handles. The old blocks return to the pool when oldBlocks goes out of scope.
        handle = StoreShort({text, length});
    }
    wasteBytes_ = 0;
}

void TvuxStrColumn::Put(int index, std::string_view text) {
    CheckIndex(index);
    ++changes_;
    std::uint32_t& handle = entries_[index];
    if (OverwriteInPlace(handle, text)) return;
    // Store before releasing: text may be a view of this very entry.
    const std::uint32_t stored = Store(text);
    Release(handle);
    handle = stored;
    // Compaction may move every short text, which is why views end at the next change.
    CompactIfWasteful();
}

void TvuxStrColumn::Add(std::string_view text) {
    ++changes_;
    entries_.push_back(Store(text));
}

void TvuxStrColumn::Insert(int index, std::string_view text) {
    // An index equal to Count() is allowed and appends.
    if (index != Count()) CheckIndex(index);
    ++changes_;
    const std::uint32_t stored = Store(text);
    entries_.insert(entries_.begin() + index, stored);
}

void TvuxStrColumn::Delete(int index) {
    CheckIndex(index);
    ++changes_;
    Release(entries_[index]);
    entries_.erase(entries_.begin() + index);
    CompactIfWasteful();
}

void TvuxStrColumn::Move(int from, int to) {
    CheckIndex(from);
    CheckIndex(to);
    ++changes_;
    // On a, b, c, d, Move(0, 2) gives b, c, a, d and Move(3, 1) gives a, d, b, c.
    if (from < to) std::rotate(entries_.begin() + from, entries_.begin() + from + 1, entries_.begin() + to + 1);
    else std::rotate(entries_.begin() + to, entries_.begin() + from, entries_.begin() + from + 1);
}

void TvuxStrColumn::Pad(int count) {
    if (count <= Count()) return;
    ++changes_;
    // Empty handles need no arena room.
    entries_.resize(count, kEmpty);
}

void TvuxStrColumn::Clear() {
    ++changes_;
    entries_.clear();
    // Dropping the blocks returns them to the pool; resetting blockUsed_ to kBlockSize makes the
    // next short text take a fresh block.
    blocks_.clear();
    blockUsed_ = kBlockSize;
    longTexts_.clear();
    freeLongSlots_.clear();
    textBytes_ = 0;
    wasteBytes_ = 0;
}

void TvuxStrColumn::Reserve(int count) {
    // Only the handle vector is reserved; the arena still grows on demand.
    if (count > 0) entries_.reserve(count);
}

void TvuxStrColumn::Assign(const TvuxStrColumn& other) {
    if (this == &other) return;
    Clear();
    Reserve(other.Count());
    // Copying text by text repacks the arena, so the copy starts with no waste.
    for (int index = 0; index < other.Count(); ++index) Add(other.View(index));
}

void TvuxStrColumn::Assign(const TStringList& lines) {
    Clear();
    Reserve(lines.Count());
    for (int index = 0; index < lines.Count(); ++index) Add(lines[index]);
}

void TvuxStrColumn::AssignTo(TStringList& lines) const {
    lines.Clear();
    // Strings copies each view into its own AnsiString.
    for (int index = 0; index < Count(); ++index) lines.Add(Strings(index));
}

} // namespace vux
