/*
 * Implements TIntegerList over one block of 32-bit integers held with realloc and free. Reallocate
 * is the single place the storage changes size, and it fills every new slot with -1. Add,
 * SetCount, SetSequence and SetCapacity check the count and maximum capacity before calling it, so
 * a refused call leaves the list untouched. Every change of an entry or the count bumps changes_.
 */
#include "IntegerList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Exceptions.h"

namespace vux {

TIntegerList::~TIntegerList() { std::free(items_); }

// The members start at their defaults (no storage), so the assignment reallocates from a null
// block.
TIntegerList::TIntegerList(const TIntegerList& other) { *this = other; }

TIntegerList& TIntegerList::operator=(const TIntegerList& other) {
    if (this == &other) return *this;
    // The whole capacity is copied, freed -1 slots included, so raising the count later shows the
    // same slots as in other; the change counter is bumped, not copied.
    Reallocate(other.capacity_);
    if (capacity_ > 0) std::memcpy(items_, other.items_, sizeof(std::int32_t) * capacity_);
    count_ = other.count_;
    maxCapacity_ = other.maxCapacity_;
    ++changes_;
    return *this;
}

// Resizes the storage to exactly capacity entries; new slots hold -1. realloc lets large
// blocks grow in place, which keeps linear growth cheap.
void TIntegerList::Reallocate(int capacity) {
    if (capacity == 0) {
        std::free(items_);
        items_ = nullptr;
    } else {
        auto* grown = static_cast<std::int32_t*>(std::realloc(items_, sizeof(std::int32_t) * static_cast<size_t>(capacity)));
        // realloc leaves the old block in place when it fails, so the list is unchanged when
        // bad_alloc escapes.
        if (!grown) throw std::bad_alloc();
        items_ = grown;
        if (capacity > capacity_) std::fill(items_ + capacity_, items_ + capacity, -1);
    }
    capacity_ = capacity;
}

int TIntegerList::Add(int value) {
    if (count_ == capacity_) {
        if (capacity_ >= maxCapacity_) throw EListError("Maximum capacity reached");
        // Summed in 64 bits so that a capacity near INT_MAX cannot overflow: capacity 2000 with
        // maximum 2500 gives min(3024, 2500) = 2500.
        Reallocate(static_cast<int>(std::min<std::int64_t>(std::int64_t{capacity_} + kGrowth, maxCapacity_)));
    }
    items_[count_] = value;
    ++changes_;
    return count_++;
}

int TIntegerList::Items(int index) const {
    if (index < 0 || index >= count_) throw EListError("Invalid index for list");
    return items_[index];
}

void TIntegerList::SetItems(int index, int value) {
    if (index < 0 || index >= count_) throw EListError("Invalid index for list");
    items_[index] = value;
    ++changes_;
}

void TIntegerList::Delete(int index) {
    if (index < 0 || index >= count_) throw EListError("Unable to delete item from list");
    // Moves the count - index - 1 later entries down by one; deleting the last entry moves none.
    std::memmove(items_ + index, items_ + index + 1, sizeof(std::int32_t) * static_cast<size_t>(count_ - index - 1));
    items_[--count_] = -1;
    ++changes_;
}

void TIntegerList::Clear() {
    count_ = 0;
    ++changes_;
    // Reallocate(0) frees the storage rather than keeping it for reuse.
    Reallocate(0);
}

void TIntegerList::SetSequence(int count) {
    if (count < 0) throw EListError("Unable to alter integer list count");
    // A count equal to the maximum capacity is accepted here, while SetCount rejects it.
    if (count > maxCapacity_) throw EListError("Maximum capacity reached"); // as adding them one by one
    if (capacity_ < count) SetCapacity(count);
    for (int index = 0; index < count; ++index) items_[index] = index;
    // Slots past the new count are set to -1, as deletion would leave them.
    if (count < count_) std::fill(items_ + count, items_ + count_, -1);
    count_ = count;
    ++changes_;
}

void TIntegerList::SetCount(int count) {
    if (count < 0 || count >= maxCapacity_) throw EListError("Unable to alter integer list count");
    if (capacity_ < count) SetCapacity(count);
    // Deleting from the end frees the slots one by one.
    if (count < count_) std::fill(items_ + count, items_ + count_, -1);
    count_ = count;
    ++changes_;
}

void TIntegerList::SetCapacity(int capacity) {
    if (capacity == capacity_) return;
    // Only a different capacity gets this far; SetCount and SetSequence call it only to grow.
    if (capacity < count_ || capacity > maxCapacity_) throw EListError("Unable to alter integer list capacity");
    Reallocate(capacity);
}

} // namespace vux
