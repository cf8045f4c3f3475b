#pragma once
// TKeyRanks: the keys (rowids) of a table's rows in ascending order, kept so that the rank of a
// key (its record number, from 1) and the key at a rank are found in logarithmic time.
//
// Tables whose rowids run from a lowest to a highest key with few gaps are kept as that range
// and a sorted list of the missing keys (the holes), so a table of a million rows numbered
// 1 .. 1,000,000 costs a few bytes. Keys that fill a fair part of their span (the matches of a
// filter) are kept as a bitmap over the span with the number of keys before every block of it;
// other keys as their sorted list.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vux {

class TKeyRanks {
public:
    // No keys.
    TKeyRanks() = default;
    // Every key from lowest to highest (both included); none when highest < lowest.
    static TKeyRanks Range(std::int64_t lowest, std::int64_t highest);
    // The keys given, in any order (each once).
    static TKeyRanks Of(std::vector<std::int64_t> keys);
    // The keys lowest + i for every bit i set in words (bit i is bit i % 64 of words[i / 64]).
    static TKeyRanks Bits(std::int64_t lowest, std::vector<std::uint64_t> words);

    std::int64_t Count() const;
    // The rank (from 1) of the key; 0 when the key is not held.
    std::int64_t RankOf(std::int64_t key) const;
    // The key at a rank from 1 to Count(); false when there is none.
    bool KeyAt(std::int64_t rank, std::int64_t& key) const;
    bool Contains(std::int64_t key) const { return RankOf(key) > 0; }

    // Adds a key (nothing when it is held already) / removes a key (nothing when it is not).
    void Insert(std::int64_t key);
    void Erase(std::int64_t key);

private:
    enum TShape { kRange, kBits, kList };
    static constexpr std::int64_t kBlockWords = 8; // a block of the bitmap: 512 keys

    // The holes of a range, or a bitmap that a key outside its span would have to grow, become
    // a key list.
    void ToKeyList();
    std::vector<std::int64_t> Keys() const;
    // Bitmap: the keys before each block, counted again from the block on.
    void CountBlocks(size_t fromBlock);
    bool BitAt(std::int64_t key) const;

    TShape shape_ = kRange;
    std::int64_t lowest_ = 1;
    std::int64_t highest_ = 0;
    std::vector<std::int64_t> holes_; // range: missing keys, ascending
    std::vector<std::int64_t> keys_;  // key list: every key, ascending
    std::vector<std::uint64_t> bits_; // bitmap: bit i stands for the key lowest_ + i
    std::vector<std::int64_t> before_; // bitmap: keys before each block, one more entry for the total
};

} // namespace vux
