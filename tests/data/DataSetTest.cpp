/*
 * Tests the dataset base class's cursor, edit states, events, bookmarks and calculated fields,
 * driving it through the in-memory test dataset. Each test gets a fresh fixture of five rows,
 * names "A" to "E" with numbers 1 to 5. Walk reads the names from First up to Eof. LogEvents hooks
 * every before, after and new-record event into one vector, so tests can compare the exact order
 * in which events fired. Tests call Open before any cursor or edit call, because a closed dataset
 * refuses them.
 */
#include <gtest/gtest.h>

#include "DataSet.h"
#include "MemoryDataSet.h"

namespace vux {
namespace {

using test::TMemoryDataSet;

// Five records "A" .. "E" with numbers 1 .. 5.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.SetName("Mem");
        // Row i holds the one-letter name 'A'+i and the number i+1, so i = 2 gives "C", 3. Rows go
        // in before Open because AddRow only touches the stored vector.
        for (int i = 0; i < 5; ++i) data.AddRow({TVariant(std::string(1, char('A' + i))), TVariant(i + 1)});
    }
    // Reads through the field, so it sees the record buffer, pending edits included, rather than
    // the stored row. FieldByName throws for an unknown name, and default fields exist only while
    // the dataset is open.
    std::string Name() { return data.FieldByName("Name")->AsString(); }
    // Every record's name from first to last, walking the cursor.
    std::string Walk() {
        std::string names;
        // Ends with Eof set and the cursor still on the last record. The test below relies on that
        // when it reads "E" right after Walk.
        for (data.First(); !data.Eof(); data.Next()) names += Name();
        return names;
    }
    // Records every event the dataset raises, in order.
    void LogEvents() {
        // The outer lambda binds a fixed event name into each handler it returns. The names are
        // string literals, so they outlive the dataset. Each handler ignores the dataset it is
        // given and only appends its name.
        auto log = [this](const char* name) { return [this, name](TDataSet*) { events.push_back(name); }; };
        data.SetBeforeOpen(log("BeforeOpen"));
        data.SetAfterOpen(log("AfterOpen"));
        data.SetBeforeClose(log("BeforeClose"));
        data.SetAfterClose(log("AfterClose"));
        data.SetBeforeInsert(log("BeforeInsert"));
        data.SetAfterInsert(log("AfterInsert"));
        data.SetBeforeEdit(log("BeforeEdit"));
        data.SetAfterEdit(log("AfterEdit"));
        data.SetBeforePost(log("BeforePost"));
        data.SetAfterPost(log("AfterPost"));
        data.SetBeforeCancel(log("BeforeCancel"));
        data.SetAfterCancel(log("AfterCancel"));
        data.SetBeforeDelete(log("BeforeDelete"));
        data.SetAfterDelete(log("AfterDelete"));
        data.SetOnNewRecord(log("OnNewRecord"));
    }

    // The columns are Name, a string of width 10, and Num, an integer. Their order gives Name
    // FieldNo 1 and Num FieldNo 2.
    TMemoryDataSet data{{{"Name", ftString, 10}, {"Num", ftInteger}}};
    std::vector<std::string> events;
};

TEST_F(DataSetTest, OpeningPutsTheCursorOnTheFirstRecord) {
    EXPECT_FALSE(data.Active());
    EXPECT_EQ(data.State(), dsInactive);
    data.Open();
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_TRUE(data.Bof());
    EXPECT_FALSE(data.Eof());
    EXPECT_EQ(Name(), "A");
    EXPECT_EQ(data.RecordCount(), 5);
    EXPECT_EQ(data.RecNo(), 1);
}

TEST_F(DataSetTest, OpeningReadsOnlyTheRecordsOfTheWindow) {
    data.Open();
    // No data link widens the window here, so it holds one record, and Open asks GetRecord exactly
    // once. FetchCount counts every GetRecord call.
    EXPECT_EQ(data.FetchCount(), 1);
}

TEST_F(DataSetTest, TheCursorMovesAndSetsTheEndFlags) {
    data.Open();
    EXPECT_EQ(Walk(), "ABCDE");
    EXPECT_TRUE(data.Eof());
    EXPECT_EQ(Name(), "E"); // the cursor stays on the last record
    data.Last();
    EXPECT_TRUE(data.Eof());
    EXPECT_FALSE(data.Bof());
    data.Prior();
    EXPECT_EQ(Name(), "D");
    // MoveBy returns the distance actually moved. From D (record 4), only three steps back reach
    // A, so -10 gives -3 and sets Bof.
    EXPECT_EQ(data.MoveBy(-10), -3);
    EXPECT_TRUE(data.Bof());
    EXPECT_EQ(Name(), "A");
    EXPECT_EQ(data.MoveBy(2), 2);
    EXPECT_EQ(Name(), "C");
    EXPECT_EQ(data.RecNo(), 3);
    data.SetRecNo(5);
    EXPECT_EQ(Name(), "E");
    // The test dataset's SetRecNo returns without moving for a number outside 1..RowCount, so 9
    // leaves the cursor on E.
    data.SetRecNo(9);
    EXPECT_EQ(Name(), "E");
}

TEST_F(DataSetTest, AnEmptyDatasetIsAtBothEnds) {
    // This dataset has no name, so its error messages carry no "Name: " prefix. That is why the
    // message below lacks the "Mem: " seen in the next test.
    TMemoryDataSet empty({{"Name", ftString, 10}});
    empty.Open();
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.FieldByName("Name")->IsNull());
    empty.Next();
    EXPECT_TRUE(empty.Eof());
    try {
        empty.Delete();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Cannot perform this operation on an empty dataset");
    }
}

TEST_F(DataSetTest, ClosedDatasetRefusesCursorMoves) {
    try {
        data.Next();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        // The prefix is the name set in SetUp. The error comes before any record is read, because
        // the dataset was never opened.
        EXPECT_EQ(e.Message(), "Mem: Cannot perform this operation on a closed dataset");
    }
}

TEST_F(DataSetTest, EditAndPostStoreTheChangeWithTheirEvents) {
    data.Open();
    LogEvents();
    data.Next();
    data.Edit();
    EXPECT_EQ(data.State(), dsEdit);
    data.FieldByName("Name")->SetAsString("b2");
    EXPECT_TRUE(data.Modified());
    EXPECT_EQ(Name(), "b2");
    // Row reads the stored vector while the field reads the record buffer. Until Post, the change
    // exists only in the buffer.
    EXPECT_EQ(data.Row(1)[0], TVariant("B")); // nothing stored before the post
    data.Post();
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.Row(1)[0], TVariant("b2"));
    EXPECT_EQ(Name(), "b2");
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}));
}

TEST_F(DataSetTest, CancelDropsThePendingChange) {
    data.Open();
    LogEvents();
    data.Edit();
    data.FieldByName("Num")->SetAsInteger(99);
    data.Cancel();
    // Cancel refills the buffer from the stored row, so Num reads 1 again rather than 99.
    EXPECT_EQ(data.FieldByName("Num")->AsInteger(), 1);
    data.Insert();
    data.FieldByName("Name")->SetAsString("X");
    data.Cancel();
    EXPECT_EQ(Walk(), "ABCDE");
    // OnNewRecord fires between BeforeInsert and AfterInsert. Both cancels raise the same pair of
    // events, whether they end an edit or an insert.
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeInsert",
                                                "OnNewRecord", "AfterInsert", "BeforeCancel", "AfterCancel"}));
}

TEST_F(DataSetTest, CancelOfAnInsertReturnsToTheRecordThatWasCurrent) {
    data.Open();
    data.MoveBy(2);
    data.Insert();
    data.Cancel();
    // The unposted record is dropped and the cursor returns to C, where MoveBy(2) from A had put
    // it.
    EXPECT_EQ(Name(), "C");
}

TEST_F(DataSetTest, InsertAddsBeforeTheCurrentRecordAndAppendAtTheEnd) {
    data.Open();
    data.MoveBy(2);
    data.Insert();
    EXPECT_EQ(data.State(), dsInsert);
    EXPECT_TRUE(data.FieldByName("Name")->IsNull());
    EXPECT_TRUE(data.GetBookmark().empty()); // a new record has no bookmark yet
    data.FieldByName("Name")->SetAsString("x");
    // The insert is stored before the record that was current. With C at index 2, "x" becomes the
    // third record.
    data.Post();
    EXPECT_EQ(Name(), "x");
    data.First();
    // Append ignores the current record (A here) and adds at the end. With six rows already, "z"
    // becomes record 7.
    data.Append();
    data.FieldByName("Name")->SetAsString("z");
    data.Post();
    EXPECT_EQ(Name(), "z");
    EXPECT_EQ(data.RecNo(), 7);
    EXPECT_EQ(Walk(), "ABxCDEz");
}

TEST_F(DataSetTest, InsertIntoAnEmptyDatasetAddsTheFirstRecord) {
    TMemoryDataSet empty({{"Name", ftString, 10}});
    empty.Open();
    // On an empty dataset, Edit switches to insert because there is no record to edit.
    empty.Edit(); // editing an empty dataset inserts
    EXPECT_EQ(empty.State(), dsInsert);
    empty.FieldByName("Name")->SetAsString("only");
    empty.Post();
    EXPECT_EQ(empty.RowCount(), 1);
    EXPECT_EQ(empty.FieldByName("Name")->AsString(), "only");
    EXPECT_FALSE(empty.Eof());
}

TEST_F(DataSetTest, OnNewRecordValuesCountAsAChange) {
    data.Open();
    data.SetOnNewRecord([](TDataSet* dataSet) { dataSet->FieldByName("Num")->SetAsInteger(7); });
    data.Append();
    EXPECT_EQ(data.FieldByName("Num")->AsInteger(), 7);
    // Moving the cursor posts a modified new record. Values set by OnNewRecord count as a
    // modification, so the row count goes from 5 to 6.
    data.First(); // leaving a modified new record posts it
    EXPECT_EQ(data.RowCount(), 6);
    // A null handler switches the event off, so the next appended record is unmodified and First
    // discards it.
    data.SetOnNewRecord(nullptr);
    data.Append();
    data.First(); // an untouched one is dropped
    EXPECT_EQ(data.RowCount(), 6);
}

TEST_F(DataSetTest, DeleteRemovesTheCurrentRecordAndShowsTheNextOne) {
    data.Open();
    LogEvents();
    data.Next();
    // Deleting B leaves the cursor's position unchanged, which now holds C. Deleting E, the last
    // row, pulls the position back to the new last row, so D shows.
    data.Delete();
    EXPECT_EQ(Name(), "C");
    data.Last();
    data.Delete();
    EXPECT_EQ(Name(), "D");
    EXPECT_EQ(Walk(), "ACD");
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeDelete", "AfterDelete", "BeforeDelete", "AfterDelete"}));
}

TEST_F(DataSetTest, PostInBrowseStateFails) {
    data.Open();
    try {
        data.Post();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Mem: Dataset not in edit or insert mode");
    }
}

TEST_F(DataSetTest, ReadOnlyDatasetRefusesChanges) {
    data.Open();
    // This is the test dataset's own switch behind CanModify. Each change method checks it and
    // throws before the state or the rows change.
    data.SetReadOnly(true);
    EXPECT_THROW(data.Edit(), EDatabaseError);
    EXPECT_THROW(data.Insert(), EDatabaseError);
    EXPECT_THROW(data.Append(), EDatabaseError);
    EXPECT_THROW(data.Delete(), EDatabaseError);
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.RowCount(), 5);
}

TEST_F(DataSetTest, RequiredFieldsMustHaveAValue) {
    // The fourth Column member marks the field required.
    TMemoryDataSet required({{"Name", ftString, 10, true}});
    required.SetName("Req");
    required.Open();
    required.Append();
    try {
        required.Post();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Req: Field 'Name' must have a value");
    }
    // A failed post keeps the insert state and stores nothing, so the field can still be filled in
    // and posted again.
    EXPECT_EQ(required.State(), dsInsert);
    EXPECT_EQ(required.RowCount(), 0);
}

TEST_F(DataSetTest, PostErrorHandlerMayAbortOrRetry) {
    TMemoryDataSet required({{"Name", ftString, 10, true}});
    required.Open();
    required.Append();
    // The handler fills the missing value and sets daRetry, so Post tries again and this time
    // stores the row.
    required.SetOnPostError([](TDataSet* dataSet, EDatabaseError&, TDataAction& action) {
        dataSet->FieldByName("Name")->SetAsString("filled");
        action = daRetry;
    });
    required.Post();
    EXPECT_EQ(required.RowCount(), 1);
    required.Append();
    // With daAbort the error becomes EAbort instead of the database error. The insert state
    // remains, as with any failed post.
    required.SetOnPostError([](TDataSet*, EDatabaseError&, TDataAction& action) { action = daAbort; });
    EXPECT_THROW(required.Post(), EAbort);
    EXPECT_EQ(required.State(), dsInsert);
}

TEST_F(DataSetTest, BookmarksReturnToARememberedRecord) {
    data.Open();
    data.MoveBy(3);
    // MoveBy(3) from A lands on D. Its bookmark is D's packed row id.
    TBookmark mark = data.GetBookmark();
    ASSERT_FALSE(mark.empty());
    EXPECT_TRUE(data.BookmarkValid(mark));
    data.First();
    data.GotoBookmark(mark);
    EXPECT_EQ(Name(), "D");
    data.First();
    const TBookmark first = data.GetBookmark();
    EXPECT_LT(data.CompareBookmarks(first, mark), 0);
    EXPECT_EQ(data.CompareBookmarks(mark, mark), 0);
    // An empty bookmark compares lower than any real one.
    EXPECT_LT(data.CompareBookmarks({}, first), 0);
    // FreeBookmark empties the bookmark it is given. GotoBookmark then has nothing to go to, so
    // the cursor stays on A.
    data.FreeBookmark(mark);
    EXPECT_TRUE(mark.empty());
    data.GotoBookmark(mark); // an empty bookmark does nothing
    EXPECT_EQ(Name(), "A");
}

TEST(BookmarkTest, NumbersPackedIntoBookmarksOrderAsNumbers) {
    // The values cover negatives, zero, the 255/256 byte boundary and 2^30. Each must survive the
    // round trip, and the packed bookmarks must compare in the same order as the numbers.
    const std::int64_t values[] = {-5, -1, 0, 1, 255, 256, 1 << 30};
    for (std::int64_t value : values) EXPECT_EQ(BookmarkToInt64(BookmarkFromInt64(value)), value);
    for (size_t i = 1; i < std::size(values); ++i) EXPECT_LT(BookmarkFromInt64(values[i - 1]), BookmarkFromInt64(values[i]));
    // The two-element bookmark {1,2} reads as -1. The test dataset numbers its ids from 1, so no
    // row matches it there.
    EXPECT_EQ(BookmarkToInt64({1, 2}), -1);
}

TEST_F(DataSetTest, CalculatedFieldsAreComputedForEveryRecordAndAfterEachChange) {
    // Once any field is created, default fields are no longer made. Both data fields are therefore
    // created explicitly, or Name and Num would not exist.
    data.InitFieldDefs();
    data.FieldDefs()[0].CreateField();
    data.FieldDefs()[1].CreateField();
    // A calculated field has no FieldNo, so GetRecord never fills it. Only OnCalcFields gives it a
    // value.
    TField* doubled = data.CreateField("Doubled", ftInteger, 0, fkCalculated);
    data.SetOnCalcFields([](TDataSet* dataSet) {
        // The handler runs in the dsCalcFields state, which is what lets it write the calculated
        // field.
        EXPECT_EQ(dataSet->State(), dsCalcFields);
        dataSet->FieldByName("Doubled")->SetAsInteger(dataSet->FieldByName("Num")->AsInteger() * 2);
    });
    data.Open();
    EXPECT_EQ(doubled->AsInteger(), 2);
    data.Last();
    EXPECT_EQ(doubled->AsInteger(), 10);
    data.Edit();
    data.FieldByName("Num")->SetAsInteger(21);
    // A change to Num in edit mode recalculates at once: 21 * 2 = 42.
    EXPECT_EQ(doubled->AsInteger(), 42);
}

TEST_F(DataSetTest, CloseDropsPendingChangesAndDefaultFields) {
    data.Open();
    LogEvents();
    data.Edit();
    data.FieldByName("Name")->SetAsString("lost");
    data.Close();
    // Close drops default fields, so the dataset has none until it is reopened.
    EXPECT_EQ(data.FieldCount(), 0);
    // The pending "lost" never reached the stored row, and Close raised no cancel events.
    EXPECT_EQ(data.Row(0)[0], TVariant("A"));
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeEdit", "AfterEdit", "BeforeClose", "AfterClose"}));
    data.Open();
    EXPECT_EQ(Name(), "A");
}

TEST_F(DataSetTest, RefreshShowsRecordsAddedBehindTheDatasetsBack) {
    data.Open();
    data.Last();
    data.AddRow({TVariant("F"), TVariant(6)});
    // Refresh re-reads the rows and keeps the cursor on E, so the row added behind the dataset's
    // back follows it as F.
    data.Refresh();
    EXPECT_EQ(Name(), "E");
    data.Next();
    EXPECT_EQ(Name(), "F");
}

TEST_F(DataSetTest, FilterSettingsAreKept) {
    // Filter settings are only stored and read back here. No test checks which records a filter
    // lets through.
    EXPECT_TRUE(data.FilterOptions().Empty());
    data.SetFilter("Num > 2");
    data.SetFiltered(true);
    data.SetFilterOptions({foCaseInsensitive});
    EXPECT_EQ(data.Filter(), "Num > 2");
    EXPECT_TRUE(data.Filtered());
    EXPECT_TRUE(data.FilterOptions().Contains(foCaseInsensitive));
}

} // namespace
} // namespace vux
