#pragma once
// TvuxStrColumn: the cells of one string-table store, a list of texts kept compactly.
//
// Each entry is one 32-bit handle. Short texts live in a byte arena of 64 KiB blocks, each
// written as a length (7 bits per byte, high bit "more follows") followed by its bytes; long
// texts (4 KiB and more) are held one by one. The empty text needs no room at all.
//   - Reading an entry, appending and overwriting are constant time; a text that fits in the
//     room of the one it replaces is written in place, a longer one is appended to the arena.
//   - Room left behind by replaced and removed texts is reclaimed by compacting the arena once
//     it outweighs the texts in use (an occasional pass over the column, amortised).
//   - Blocks of freed columns are kept for the next columns, up to 32 MiB for the program:
//     first touching fresh memory costs a page fault per page, more than copying the texts.
//   - Inserting and deleting entries move the later handles, as a list does.
// Views returned by View() stay valid until the column is next changed.
//
// Indexes outside the list raise EListError "List index out of bounds (<index>)". A column holds
// at most 2 GiB of short texts; storing more raises EListError "Column storage exhausted".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AnsiString.h"
#include "StringList.h"

namespace vux {

class TvuxStrColumn {
public:
    TvuxStrColumn();
    TvuxStrColumn(const TvuxStrColumn& other);
    TvuxStrColumn& operator=(const TvuxStrColumn& other);

    int Count() const { return static_cast<int>(entries_.size()); }
    std::string_view View(int index) const;
    AnsiString Strings(int index) const { return AnsiString(View(index)); }
    std::string_view operator[](int index) const { return View(index); }

    void Put(int index, std::string_view text);
    void Add(std::string_view text);
    void Insert(int index, std::string_view text);
    void Delete(int index);
    // Takes the entry at from out and inserts it at to.
    void Move(int from, int to);
    // Appends empty entries until the list holds count entries.
    void Pad(int count);
    void Clear();
    // Room for count entries without growing.
    void Reserve(int count);

    void Assign(const TvuxStrColumn& other);
    void Assign(const TStringList& lines);
    void AssignTo(TStringList& lines) const;

    // Bytes of text in use (without the length prefixes); for measurements.
    std::size_t TextBytes() const { return textBytes_; }
    // A number that changes whenever an entry changes (and differs between columns), so that
    // what is known about the entries (that they are sorted) can be checked cheaply.
    std::uint64_t Changes() const { return changes_; }

private:
    static constexpr std::uint32_t kEmpty = 0;
    static constexpr std::uint32_t kLongFlag = 0x80000000u;
    static constexpr int kBlockBits = 16;
    static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
    static constexpr std::size_t kLongText = 4096;
    static constexpr std::uint32_t kMaxBlocks = kLongFlag >> kBlockBits;

    // Hands a block back to the blocks kept for reuse (or frees it when enough are kept).
    struct TBlockRelease {
        void operator()(char* block) const;
    };
    using TBlock = std::unique_ptr<char[], TBlockRelease>;
    static TBlock NewBlock();

    void CheckIndex(int index) const;
    std::uint32_t Store(std::string_view text);
    std::uint32_t StoreShort(std::string_view text);
    std::uint32_t StoreLong(std::string_view text);
    bool OverwriteInPlace(std::uint32_t handle, std::string_view text);
    void Release(std::uint32_t handle);
    char* At(std::uint32_t handle) const; // the length prefix of a short text
    void CompactIfWasteful();

    std::vector<std::uint32_t> entries_;
    std::vector<TBlock> blocks_;
    std::size_t blockUsed_ = kBlockSize; // bytes used in the last block
    std::vector<std::string> longTexts_;
    std::vector<std::uint32_t> freeLongSlots_;
    std::size_t textBytes_ = 0;  // bytes of the texts in use
    std::size_t wasteBytes_ = 0; // arena bytes no entry uses any more
    std::uint64_t changes_;
};

} // namespace vux
