/*
 * Stores the set as a 64-bit mask, one bit per enumeration value, so membership and set algebra
 * are single bit operations; for example TSet<TFilterOption>{foCaseInsensitive,
 * foNoPartialCompare} holds the mask 0b11.
 */
#pragma once
// TSet<E>: a small set of values of an unscoped enumeration, as option sets are written
// (TSet<TFilterOption>{foCaseInsensitive, foNoPartialCompare}). Values must lie in 0..63.

#include <cstdint>
#include <initializer_list>

namespace vux {

template <typename E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E value : values) bits_ |= Bit(value);
    }

    constexpr bool Contains(E value) const { return (bits_ & Bit(value)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet& Include(E value) { bits_ |= Bit(value); return *this; }
    constexpr TSet& Exclude(E value) { bits_ &= ~Bit(value); return *this; }

    // Union, difference and intersection: {foCaseInsensitive, foNoPartialCompare} -
    // {foCaseInsensitive} leaves mask 0b10, only foNoPartialCompare.
    constexpr TSet operator+(TSet other) const { return FromBits(bits_ | other.bits_); }
    constexpr TSet operator-(TSet other) const { return FromBits(bits_ & ~other.bits_); }
    constexpr TSet operator*(TSet other) const { return FromBits(bits_ & other.bits_); }
    constexpr bool operator==(const TSet&) const = default;

private:
    // The shift needs a value below 64, which the 0..63 rule guarantees.
    static constexpr std::uint64_t Bit(E value) { return std::uint64_t{1} << static_cast<unsigned>(value); }
    static constexpr TSet FromBits(std::uint64_t bits) { TSet set; set.bits_ = bits; return set; }
    std::uint64_t bits_ = 0;
};

} // namespace vux
