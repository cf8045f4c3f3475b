/*
 * Keeps a sorted set of rowids in one of three shapes chosen by density: a range with holes, a
 * bitmap with running counts per block, or a plain sorted list. Each query branches on shape_, and
 * RankOf and KeyAt are inverses of each other. Insert and Erase keep the current shape while it
 * stays compact and otherwise fall back to the list through ToKeyList. A list never turns back
 * into another shape, and a bitmap only grows.
 */
#include "KeyRanks.h"

#include <algorithm>
#include <bit>

namespace vux {

TKeyRanks TKeyRanks::Range(std::int64_t lowest, std::int64_t highest) {
    TKeyRanks ranks;
    if (highest >= lowest) {
        ranks.lowest_ = lowest;
        ranks.highest_ = highest;
    }
    return ranks;
}

TKeyRanks TKeyRanks::Of(std::vector<std::int64_t> keys) {
    TKeyRanks ranks;
    if (keys.empty()) return ranks;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    const std::int64_t span = keys.back() - keys.front() + 1;
    // The keys become a range when the holes in their span are no more than the keys held. For
    // example, {1, 2, 4} spans 4 with 1 hole and becomes 1..4 with holes {3}, while {1, 10} spans
    // 10 with 8 holes and stays a list.
    if (span - static_cast<std::int64_t>(keys.size()) > static_cast<std::int64_t>(keys.size())) {
        ranks.shape_ = kList;
        ranks.keys_ = std::move(keys);
        return ranks;
    }
    ranks.lowest_ = keys.front();
    ranks.highest_ = keys.back();
    for (size_t i = 1; i < keys.size(); ++i)
        for (std::int64_t hole = keys[i - 1] + 1; hole < keys[i]; ++hole) ranks.holes_.push_back(hole);
    return ranks;
}

TKeyRanks TKeyRanks::Bits(std::int64_t lowest, std::vector<std::uint64_t> words) {
    TKeyRanks ranks;
    ranks.shape_ = kBits;
    ranks.lowest_ = lowest;
    ranks.bits_ = std::move(words);
    // Pads to whole blocks of 8 words so that CountBlocks and RankOf always read a full block. The
    // padding bits are zero: 10 words become 16, spanning lowest .. lowest + 1023.
    ranks.bits_.resize((ranks.bits_.size() + kBlockWords - 1) / kBlockWords * kBlockWords);
    ranks.highest_ = lowest + static_cast<std::int64_t>(ranks.bits_.size()) * 64 - 1;
    ranks.before_.assign(ranks.bits_.size() / kBlockWords + 1, 0);
    ranks.CountBlocks(0);
    return ranks;
}

void TKeyRanks::CountBlocks(size_t fromBlock) {
    // before_[fromBlock] must already be right, since every later entry is recounted from it; a
    // change therefore costs the blocks after it.
    std::int64_t count = before_[fromBlock];
    for (size_t block = fromBlock; block + 1 < before_.size(); ++block) {
        for (size_t word = block * kBlockWords; word < (block + 1) * kBlockWords; ++word) count += std::popcount(bits_[word]);
        before_[block + 1] = count;
    }
}

// The caller must keep key within lowest_ .. highest_.
bool TKeyRanks::BitAt(std::int64_t key) const {
    const auto offset = static_cast<std::uint64_t>(key - lowest_);
    return (bits_[offset / 64] >> (offset % 64)) & 1;
}

std::int64_t TKeyRanks::Count() const {
    switch (shape_) {
    case kList: return static_cast<std::int64_t>(keys_.size());
    case kBits: return before_.back();
    case kRange: break;
    }
    if (highest_ < lowest_) return 0;
    return highest_ - lowest_ + 1 - static_cast<std::int64_t>(holes_.size());
}

std::int64_t TKeyRanks::RankOf(std::int64_t key) const {
    if (shape_ == kList) {
        const auto found = std::lower_bound(keys_.begin(), keys_.end(), key);
        return found != keys_.end() && *found == key ? found - keys_.begin() + 1 : 0;
    }
    if (key < lowest_ || key > highest_) return 0;
    if (shape_ == kBits) {
        if (!BitAt(key)) return 0;
        const auto offset = static_cast<std::uint64_t>(key - lowest_);
        const size_t word = offset / 64;
        // The rank adds the keys in earlier blocks, then the whole words before this one in its
        // block, then the bits below the key in its own word.
        std::int64_t rank = before_[word / kBlockWords];
        for (size_t w = word / kBlockWords * kBlockWords; w < word; ++w) rank += std::popcount(bits_[w]);
        // Shifting left by 64 - offset % 64 keeps only the bits below the key. Offset % 64 == 0 is
        // handled apart because a shift by 64 is undefined. For offset 70, this keeps bits 0..5 of
        // word 1.
        const std::uint64_t below = offset % 64 == 0 ? 0 : bits_[word] << (64 - offset % 64);
        return rank + std::popcount(below) + 1;
    }
    const auto hole = std::lower_bound(holes_.begin(), holes_.end(), key);
    if (hole != holes_.end() && *hole == key) return 0;
    // lower_bound counts the holes below the key: with lowest 1, holes {3} and key 5, the rank is
    // 5 - 1 + 1 - 1 = 4.
    return key - lowest_ + 1 - (hole - holes_.begin());
}

bool TKeyRanks::KeyAt(std::int64_t rank, std::int64_t& key) const {
    if (rank < 1 || rank > Count()) return false;
    if (shape_ == kList) {
        key = keys_[static_cast<size_t>(rank - 1)];
        return true;
    }
    if (shape_ == kBits) {
        // The block holding the key is the last one with fewer keys before it than the rank.
        const size_t block = static_cast<size_t>(std::lower_bound(before_.begin(), before_.end(), rank) - before_.begin()) - 1;
        std::int64_t left = rank - before_[block];
        size_t word = block * kBlockWords;
        while (std::popcount(bits_[word]) < left) left -= std::popcount(bits_[word++]);
        std::uint64_t bits = bits_[word];
        while (--left > 0) bits &= bits - 1; // drops the lowest set bits before the key's
        key = lowest_ + static_cast<std::int64_t>(word * 64) + std::countr_zero(bits);
        return true;
    }
    // Hole i has (hole - lowest - i) keys before it; the holes before the key at the rank are
    // those with fewer than rank keys before them.
    size_t low = 0, high = holes_.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (holes_[middle] - lowest_ - static_cast<std::int64_t>(middle) < rank) low = middle + 1;
        else high = middle;
    }
    // Each hole before the key shifts it up by one. With lowest 1, holes {3, 4} and rank 3, both
    // holes have 2 keys before them, so key = 1 + 3 - 1 + 2 = 5.
    key = lowest_ + rank - 1 + static_cast<std::int64_t>(low);
    return true;
}

std::vector<std::int64_t> TKeyRanks::Keys() const {
    std::vector<std::int64_t> keys;
    keys.reserve(static_cast<size_t>(Count()));
    if (shape_ == kList) return keys_;
    if (shape_ == kBits) {
        for (size_t word = 0; word < bits_.size(); ++word)
            for (std::uint64_t bits = bits_[word]; bits; bits &= bits - 1)
                keys.push_back(lowest_ + static_cast<std::int64_t>(word * 64) + std::countr_zero(bits));
        return keys;
    }
    auto hole = holes_.begin();
    for (std::int64_t key = lowest_; key <= highest_; ++key) {
        if (hole != holes_.end() && *hole == key) ++hole;
        else keys.push_back(key);
    }
    return keys;
}

void TKeyRanks::ToKeyList() {
    // Keys() reads the old shape, so it must run before shape_ changes.
    keys_ = Keys();
    shape_ = kList;
    holes_.clear();
    bits_.clear();
    before_.clear();
}

void TKeyRanks::Insert(std::int64_t key) {
    // A bitmap grows for keys above it (rows added at the table's end), at most to twice its size.
    if (shape_ == kBits && key > highest_ && static_cast<std::uint64_t>(key - lowest_) / 64 < 2 * bits_.size()) {
        // Rounds the key's word up to the end of its block. With 8 words and key = lowest + 600,
        // word 9 is below 16, so the bitmap grows to 16 words and highest_ becomes lowest + 1023.
        const size_t words = (static_cast<size_t>(key - lowest_) / 64 / kBlockWords + 1) * kBlockWords;
        const size_t blocks = before_.size() - 1;
        bits_.resize(words, 0);
        // New blocks start with the old total, which is exactly the count before the first new
        // block, where CountBlocks resumes.
        before_.resize(words / kBlockWords + 1, before_.back());
        highest_ = lowest_ + static_cast<std::int64_t>(words) * 64 - 1;
        CountBlocks(blocks);
    }
    // A key below the bitmap, or beyond twice its size, turns the bitmap into a list.
    if (shape_ == kBits && (key < lowest_ || key > highest_)) ToKeyList();
    if (shape_ == kList) {
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (at == keys_.end() || *at != key) keys_.insert(at, key);
        return;
    }
    if (shape_ == kBits) {
        if (BitAt(key)) return;
        const auto offset = static_cast<std::uint64_t>(key - lowest_);
        bits_[offset / 64] |= std::uint64_t{1} << (offset % 64);
        CountBlocks(offset / 64 / kBlockWords);
        return;
    }
    if (highest_ < lowest_) {
        lowest_ = highest_ = key;
        return;
    }
    if (key >= lowest_ && key <= highest_) {
        const auto hole = std::lower_bound(holes_.begin(), holes_.end(), key);
        if (hole != holes_.end() && *hole == key) holes_.erase(hole);
        return;
    }
    // A key outside the range adds the keys between as holes, unless they would be too many.
    const std::int64_t gap = key > highest_ ? key - highest_ - 1 : lowest_ - key - 1;
    // Count() + 1 is the count after the key is added. Range 1..10 taking 15 adds holes 11..14,
    // but taking 100 would add 89 holes, so it becomes a list.
    if (static_cast<std::int64_t>(holes_.size()) + gap > Count() + 1) {
        ToKeyList();
        Insert(key);
        return;
    }
    if (key > highest_) {
        for (std::int64_t hole = highest_ + 1; hole < key; ++hole) holes_.push_back(hole);
        highest_ = key;
    } else {
        // Holes below the old lowest are put in front so that holes_ stays ascending.
        std::vector<std::int64_t> below;
        for (std::int64_t hole = key + 1; hole < lowest_; ++hole) below.push_back(hole);
        holes_.insert(holes_.begin(), below.begin(), below.end());
        lowest_ = key;
    }
}

void TKeyRanks::Erase(std::int64_t key) {
    if (shape_ == kList) {
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (at != keys_.end() && *at == key) keys_.erase(at);
        return;
    }
    // This also rejects keys outside the span, which the code below assumes are inside it.
    if (!Contains(key)) return;
    if (shape_ == kBits) {
        const auto offset = static_cast<std::uint64_t>(key - lowest_);
        bits_[offset / 64] &= ~(std::uint64_t{1} << (offset % 64));
        CountBlocks(offset / 64 / kBlockWords);
        return;
    }
    if (Count() == 1) {
        *this = TKeyRanks();
        return;
    }
    // Count() subtracts the holes from the span, so the ends must stay held keys; removing an end
    // moves past and drops the holes next to it.
    if (key == highest_) {
        // The range ends at the highest key left; the holes above it go.
        --highest_;
        while (!holes_.empty() && holes_.back() == highest_) {
            holes_.pop_back();
            --highest_;
        }
    } else if (key == lowest_) {
        ++lowest_;
        size_t leading = 0;
        while (leading < holes_.size() && holes_[leading] == lowest_) {
            ++leading;
            ++lowest_;
        }
        holes_.erase(holes_.begin(), holes_.begin() + static_cast<std::ptrdiff_t>(leading));
    } else {
        holes_.insert(std::lower_bound(holes_.begin(), holes_.end(), key), key);
    }
    // Follows the same rule as Of: more holes than keys means a list.
    if (static_cast<std::int64_t>(holes_.size()) > Count()) ToKeyList();
}

} // namespace vux
