/*
 * Tests TIntegerList through its public members: adding, reading and writing by index, deletion,
 * count and capacity changes, sequences, clearing and copying. Each test builds its own list.
 * Entries reads every entry through Count and Items, and ExpectError runs an action that must
 * throw EListError, then compares the message. Several tests raise the count again after lowering
 * it or deleting, to show that freed slots read -1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Exceptions.h"
#include "IntegerList.h"

namespace vux {
namespace {

std::vector<int> Entries(const TIntegerList& list) {
    std::vector<int> entries;
    for (int index = 0; index < list.Count(); ++index) entries.push_back(list.Items(index));
    return entries;
}

// Only EListError is caught; any other exception leaves the helper and fails the test.
void ExpectError(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

TEST(IntegerListTest, AddReturnsTheIndexAndItemsReadsAndWrites) {
    TIntegerList list;
    // The maximum capacity starts at 2147483647, and the first Add reserves 1024 slots.
    EXPECT_EQ(list.MaxCapacity(), 2147483647);
    EXPECT_EQ(list.Add(10), 0);
    EXPECT_EQ(list.Add(20), 1);
    list.SetItems(1, 25);
    EXPECT_EQ(Entries(list), (std::vector<int>{10, 25}));
    EXPECT_EQ(list.Capacity(), 1024);
}

TEST(IntegerListTest, IndexesOutsideTheEntriesFailAndChangeNothing) {
    TIntegerList list;
    list.Add(1);
    ExpectError([&] { list.Items(1); }, "Invalid index for list");
    ExpectError([&] { list.Items(-1); }, "Invalid index for list");
    ExpectError([&] { list.SetItems(1, 5); }, "Invalid index for list");
    ExpectError([&] { list.Delete(1); }, "Unable to delete item from list");
    ExpectError([&] { list.Delete(-1); }, "Unable to delete item from list");
    EXPECT_EQ(Entries(list), (std::vector<int>{1}));
}

TEST(IntegerListTest, DeleteMovesLaterEntriesDownAndFreesTheLastSlot) {
    TIntegerList list;
    for (int value : {10, 20, 30, 40}) list.Add(value);
    list.Delete(1);
    EXPECT_EQ(Entries(list), (std::vector<int>{10, 30, 40}));
    // Raising the count back to 4 shows the slot that the deletion freed, which reads -1.
    list.SetCount(4);
    EXPECT_EQ(list.Items(3), -1);
}

TEST(IntegerListTest, LoweringTheCountFreesSlotsThatRaisingItShows) {
    TIntegerList list;
    for (int value : {5, 6, 7}) list.Add(value);
    list.SetCount(2);
    EXPECT_EQ(Entries(list), (std::vector<int>{5, 6}));
    list.SetCount(3);
    EXPECT_EQ(Entries(list), (std::vector<int>{5, 6, -1}));
}

TEST(IntegerListTest, GrowthStopsAtTheMaximumCapacity) {
    TIntegerList list;
    list.SetMaxCapacity(1000);
    for (int i = 0; i < 1000; ++i) list.Add(i);
    EXPECT_EQ(list.Capacity(), 1000);
    // The 1001st Add fails and leaves the count at the limit.
    ExpectError([&] { list.Add(1000); }, "Maximum capacity reached");
    EXPECT_EQ(list.Count(), 1000);
}

TEST(IntegerListTest, CapacityGrowsInStepsOf1024UpToTheMaximum) {
    TIntegerList list;
    list.SetMaxCapacity(3000);
    std::vector<int> capacities;
    for (int i = 0; i < 3000; ++i) {
        list.Add(i);
        if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
    }
    // The first Add reserves 1024 slots and the 1025th raises that to 2048. The 2049th would reach
    // 3072, but it is clamped to 3000.
    EXPECT_EQ(capacities, (std::vector<int>{1024, 2048, 3000}));
}

TEST(IntegerListTest, SequenceReplacesTheEntriesAndFreesTheRest) {
    TIntegerList list;
    for (int value : {7, 8, 9, 10}) list.Add(value);
    const auto changes = list.Changes();
    // SetSequence(2) replaces 7, 8, 9, 10 with 0, 1 and changes the Changes value.
    list.SetSequence(2);
    EXPECT_EQ(Entries(list), (std::vector<int>{0, 1}));
    EXPECT_NE(list.Changes(), changes);
    list.SetCount(4); // the freed slots read -1
    EXPECT_EQ(Entries(list), (std::vector<int>{0, 1, -1, -1}));
    list.SetSequence(3000); // grows the storage
    EXPECT_EQ(list.Count(), 3000);
    EXPECT_EQ(list.Items(2999), 2999);
    list.SetMaxCapacity(3000);
    list.SetSequence(3000); // full, as Add may fill it
    ExpectError([&] { list.SetSequence(3001); }, "Maximum capacity reached");
    EXPECT_EQ(list.Count(), 3000);
}

TEST(IntegerListTest, CountAndCapacityLimits) {
    TIntegerList list;
    list.SetMaxCapacity(10);
    // With a maximum of 10 the count must stay below 10, so both 10 and -1 are refused.
    ExpectError([&] { list.SetCount(10); }, "Unable to alter integer list count");
    ExpectError([&] { list.SetCount(-1); }, "Unable to alter integer list count");
    ExpectError([&] { list.SetCapacity(11); }, "Unable to alter integer list capacity");
    // The capacity rises to exactly the new count, not to a step of 1024.
    list.SetCount(9); // raises the capacity first
    EXPECT_EQ(list.Capacity(), 9);
    ExpectError([&] { list.SetCapacity(8); }, "Unable to alter integer list capacity");
    list.SetCount(3);
    list.SetCapacity(3); // cut to the count
    EXPECT_EQ(list.Capacity(), 3);
    EXPECT_EQ(list.Count(), 3);
}

TEST(IntegerListTest, ClearEmptiesTheListAndItsStorage) {
    TIntegerList list;
    list.Add(1);
    // Clear also drops the storage, so the next Add starts again at index 0.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_EQ(list.Add(2), 0);
}

TEST(IntegerListTest, CopiesAreIndependent) {
    TIntegerList list;
    list.Add(1);
    TIntegerList copy(list);
    copy.SetItems(0, 9);
    EXPECT_EQ(list.Items(0), 1);
    EXPECT_EQ(copy.Items(0), 9);
}

} // namespace
} // namespace vux
