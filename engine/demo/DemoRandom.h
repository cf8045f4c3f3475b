#pragma once
// A small deterministic random source (SplitMix64): the same seed gives the same numbers on
// every platform and compiler, unlike the standard library's distributions.

#include <cstdint>
#include <vector>

namespace vux {

class TDemoRandom {
public:
    explicit TDemoRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in low..high (both included).
    int Range(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    // True with the given chance in percent.
    bool Chance(int percent) { return Range(1, 100) <= percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Range(0, static_cast<int>(items.size()) - 1))];
    }

private:
    std::uint64_t state_;
};

} // namespace vux
