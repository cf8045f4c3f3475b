#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "KeyRanks.h"

namespace vux::test {
namespace {

// Every rank and key of the ranks agrees with the set of keys it should hold.
void ExpectSame(const TKeyRanks& ranks, const std::set<std::int64_t>& keys) {
    ASSERT_EQ(ranks.Count(), static_cast<std::int64_t>(keys.size()));
    std::int64_t rank = 0;
    for (std::int64_t key : keys) {
        ++rank;
        ASSERT_EQ(ranks.RankOf(key), rank) << key;
        std::int64_t found = 0;
        ASSERT_TRUE(ranks.KeyAt(rank, found));
        ASSERT_EQ(found, key);
    }
    std::int64_t ignored = 0;
    EXPECT_FALSE(ranks.KeyAt(0, ignored));
    EXPECT_FALSE(ranks.KeyAt(rank + 1, ignored));
    const std::int64_t outside = keys.empty() ? 5 : *keys.rbegin() + 1;
    EXPECT_EQ(ranks.RankOf(outside), 0);
}

TEST(KeyRanks, RanksAndKeysFollowInsertsAndErasesInEveryShape) {
    // A gap-free range, one with a few holes, sparse keys (which become a key list) and every
    // third key marked in a bitmap (the matches of a filter), changed first inside its span.
    struct Case {
        const char* name;
        std::int64_t lowest, highest, step;
        bool bits = false;
    };
    const Case cases[] = {{"range", 1, 400, 1}, {"holes", 10, 500, 1}, {"sparse", 1, 40000, 97}, {"bitmap", 7, 3000, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::int64_t> keys;
        for (std::int64_t key = c.lowest; key <= c.highest; key += c.step) keys.insert(key);
        if (c.name == std::string("holes"))
            for (std::int64_t hole : {11, 12, 200, 499}) keys.erase(hole);
        TKeyRanks ranks;
        if (c.bits) {
            std::vector<std::uint64_t> words(static_cast<size_t>((c.highest - c.lowest) / 64 + 1));
            for (std::int64_t key : keys) words[static_cast<size_t>((key - c.lowest) / 64)] |= std::uint64_t{1} << ((key - c.lowest) % 64);
            ranks = TKeyRanks::Bits(c.lowest, std::move(words));
        } else if (c.step == 1 && keys.size() == static_cast<size_t>(c.highest - c.lowest + 1)) {
            ranks = TKeyRanks::Range(c.lowest, c.highest);
        } else {
            ranks = TKeyRanks::Of(std::vector<std::int64_t>(keys.rbegin(), keys.rend()));
        }
        ExpectSame(ranks, keys);

        std::mt19937 random(7);
        const std::int64_t below = c.bits ? c.lowest : c.lowest - 20, above = c.bits ? c.highest : c.highest + 40;
        for (int change = 0; change < 300; ++change) {
            const std::int64_t key = std::uniform_int_distribution<std::int64_t>(below, above)(random);
            if (random() % 2) {
                ranks.Insert(key);
                keys.insert(key);
            } else {
                ranks.Erase(key);
                keys.erase(key);
            }
            if (change % 50 == 0) ExpectSame(ranks, keys);
        }
        // Keys just above the others, far above them and below them.
        for (std::int64_t key : {c.highest + 100, c.highest + 5000, c.lowest - 3}) {
            ranks.Insert(key);
            keys.insert(key);
            ExpectSame(ranks, keys);
        }
        // Emptied and filled again.
        for (std::int64_t key : std::set<std::int64_t>(keys)) ranks.Erase(key);
        keys.clear();
        ExpectSame(ranks, keys);
        for (std::int64_t key : {5, 3, 4, 100}) {
            ranks.Insert(key);
            keys.insert(key);
        }
        ExpectSame(ranks, keys);
    }
}

} // namespace
} // namespace vux::test
