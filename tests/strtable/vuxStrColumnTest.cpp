/*
 * Tests TvuxStrColumn, a list of byte strings read back through View, against expected vectors.
 * Contents copies every entry into a std::string so whole columns can be compared at once. The
 * tests cover list operations, overwriting in place, long and binary texts, index errors, and
 * copies to and from TStringList. A long random run is checked at the end against a std::vector
 * model.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "vuxStrColumn.h"

namespace vux {
namespace {

std::vector<std::string> Contents(const TvuxStrColumn& column) {
    std::vector<std::string> cells;
    for (int index = 0; index < column.Count(); ++index) cells.emplace_back(column.View(index));
    return cells;
}

TEST(StrColumnTest, ListOperationsKeepTheTexts) {
    TvuxStrColumn column;
    column.Add("alpha");
    column.Add("");
    column.Add("gamma");
    column.Insert(1, "beta");
    // Inserting at the current count, 4, appends.
    column.Insert(4, "delta");
    EXPECT_EQ(Contents(column), (std::vector<std::string>{"alpha", "beta", "", "gamma", "delta"}));
    column.Delete(2);
    // After the empty entry is deleted, moving from 0 to 3 takes alpha out and puts it after
    // delta.
    column.Move(0, 3);
    EXPECT_EQ(Contents(column), (std::vector<std::string>{"beta", "gamma", "delta", "alpha"}));
    column.Move(3, 1);
    EXPECT_EQ(Contents(column), (std::vector<std::string>{"beta", "alpha", "gamma", "delta"}));
    column.Pad(6);
    EXPECT_EQ(column.Count(), 6);
    EXPECT_EQ(column.View(5), "");
    column.Clear();
    EXPECT_EQ(column.Count(), 0);
}

TEST(StrColumnTest, OverwritingWithShorterLongerAndEmptyText) {
    TvuxStrColumn column;
    column.Add("middle");
    column.Add("next");
    column.Put(0, "mid");
    EXPECT_EQ(column.View(0), "mid");
    column.Put(0, "much longer than before");
    EXPECT_EQ(column.View(0), "much longer than before");
    column.Put(1, "");
    EXPECT_EQ(Contents(column), (std::vector<std::string>{"much longer than before", ""}));
    // The source view points into the entry being overwritten, so its text has to stay readable
    // while Put replaces it.
    column.Put(0, column.View(0).substr(5)); // a view of the entry itself
    EXPECT_EQ(column.View(0), "longer than before");
}

TEST(StrColumnTest, LongTextsAndBinaryBytesSurvive) {
    TvuxStrColumn column;
    const std::string big(100000, 'x');
    // The bytes include a NUL and bytes above 0x7F; the explicit length of 5 keeps the NUL from
    // ending the string.
    const std::string binary("a\0b\xA7\xFF", 5);
    column.Add(big);
    column.Add(binary);
    column.Add(std::string(200, 'y'));
    EXPECT_EQ(column.View(0), big);
    EXPECT_EQ(column.View(1), binary);
    column.Put(0, "small");
    column.Put(2, big);
    EXPECT_EQ(Contents(column), (std::vector<std::string>{"small", binary, big}));
}

TEST(StrColumnTest, IndexesOutsideTheListFail) {
    TvuxStrColumn column;
    column.Add("a");
    EXPECT_THROW(column.View(1), EListError);
    EXPECT_THROW(column.Put(-1, "x"), EListError);
    EXPECT_THROW(column.Delete(1), EListError);
    // Inserting at the count plus one is refused, while inserting at the count appends.
    EXPECT_THROW(column.Insert(2, "x"), EListError);
    try {
        column.View(7);
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (7)");
    }
}

TEST(StrColumnTest, CopiesAndStringListsCarryTheTexts) {
    TStringList lines;
    lines.Add("one");
    lines.Add("");
    lines.Add("three");
    TvuxStrColumn column;
    column.Assign(lines);
    TvuxStrColumn copy(column);
    column.Put(0, "changed");
    TStringList back;
    copy.AssignTo(back);
    EXPECT_EQ(back, lines);
}

// Many random changes, checked against a plain vector of strings; long runs of growing
// overwrites make the column compact itself several times.
TEST(StrColumnTest, RandomChangesMatchAPlainListThroughCompaction) {
    // The fixed seed makes the sequence of changes the same on every run.
    std::mt19937 random(12345);
    TvuxStrColumn column;
    std::vector<std::string> model;
    auto text = [&] {
        // About one text in nine is up to 5999 bytes long and the rest are under 40, so overwrites
        // often grow entries.
        const int length = static_cast<int>(random() % 9 == 0 ? random() % 6000 : random() % 40);
        return std::string(length, static_cast<char>('a' + random() % 26));
    };
    for (int step = 0; step < 60000; ++step) {
        // Actions 0 to 2 add, 3 to 7 overwrite, 8 deletes and 9 inserts. An empty model always
        // adds, since the other actions need an index.
        const int action = static_cast<int>(random() % 10);
        const int size = static_cast<int>(model.size());
        if (action < 3 || size == 0) {
            const std::string value = text();
            column.Add(value);
            model.push_back(value);
        } else if (action < 8) {
            const int index = static_cast<int>(random() % size);
            const std::string value = text();
            column.Put(index, value);
            model[index] = value;
        } else if (action == 8) {
            const int index = static_cast<int>(random() % size);
            column.Delete(index);
            model.erase(model.begin() + index);
        } else {
            // The index may equal the size, which appends.
            const int index = static_cast<int>(random() % (size + 1));
            const std::string value = text();
            column.Insert(index, value);
            model.insert(model.begin() + index, value);
        }
    }
    ASSERT_EQ(Contents(column), model);
    std::size_t bytes = 0;
    for (const std::string& value : model) bytes += value.size();
    // TextBytes must equal the lengths of the live texts only, so bytes from overwritten or
    // deleted texts are not counted.
    EXPECT_EQ(column.TextBytes(), bytes);
}

} // namespace
} // namespace vux
