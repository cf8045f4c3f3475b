#pragma once
// TIntegerList: a growable list of 32-bit signed integers whose storage never grows past a
// maximum capacity (2147483647 for a new list). The string table keeps its row map in one.
//
// Growth is linear: a full list grows by 1024 entries, or up to the maximum capacity. A slot
// freed by a deletion (also by lowering the count) is set to -1; raising the count again shows
// what the slots hold (-1 for freed or never-used slots). Failures raise EListError with the
// message alone and leave the list unchanged:
//   "Invalid index for list"                reading or writing outside 0 .. Count - 1
//   "Unable to delete item from list"       deleting outside 0 .. Count - 1
//   "Maximum capacity reached"              growing past the maximum capacity
//   "Unable to alter integer list capacity" a capacity above the maximum, or below the count
//   "Unable to alter integer list count"    a count below 0 or at or above the maximum capacity

#include <cstdint>

namespace vux {

class TIntegerList {
public:
    static constexpr int kDefaultMaxCapacity = 2147483647;
    static constexpr int kGrowth = 1024;

    TIntegerList() = default;
    ~TIntegerList();
    TIntegerList(const TIntegerList& other);
    TIntegerList& operator=(const TIntegerList& other);

    // Appends value and returns its index.
    int Add(int value);
    int Items(int index) const;
    void SetItems(int index, int value);
    // Removes the entry; the later entries move down by one.
    void Delete(int index);
    // Count 0, then capacity 0.
    void Clear();
    // The list becomes 0, 1, ..., count - 1, in the storage it has when that is large enough; it
    // may fill the list to its maximum capacity, as adding the entries one by one may.
    void SetSequence(int count);

    int Count() const { return count_; }
    // Lowering deletes entries from the last down; raising exposes the slots as they are.
    void SetCount(int count);
    int Capacity() const { return capacity_; }
    // The storage holds exactly capacity entries.
    void SetCapacity(int capacity);
    int MaxCapacity() const { return maxCapacity_; }
    // The capacity stays as it is; only later growth is bounded by the new maximum.
    void SetMaxCapacity(int maxCapacity) { maxCapacity_ = maxCapacity; }
    // A number that changes whenever an entry or the count changes, so that lookups kept
    // beside the list (where a value stands) can tell they are out of date.
    std::uint64_t Changes() const { return changes_; }

private:
    void Reallocate(int capacity);

    std::int32_t* items_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
    int maxCapacity_ = kDefaultMaxCapacity;
    std::uint64_t changes_ = 0;
};

} // namespace vux
