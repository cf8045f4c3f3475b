/*
 * Tests the data stores of TvuxStrTable on the StrTableTest fixture, whose table has the stores
 * Name and Qty. They check cell reads and writes by index, by name and through the row map, and
 * the errors for cells outside the stores or rows. They also check the rules for store captions,
 * types, sizes and counts, the limits on columns and rows, the default settings, and what Assign
 * and SetData copy. Warnings go to the fixture's prompt, and the tests inspect the texts it has
 * shown.
 */
#include "DataSource.h"
#include "StrTableFixture.h"

namespace vux {
namespace {

using test::ExpectError;
using test::StrTableTest;

TEST_F(StrTableTest, DataRowCountIsTheLongestStore) {
    for (int row = 0; row < 3; ++row) table.SetCell(0, row, "n" + std::to_string(row));
    for (int row = 0; row < 5; ++row) table.SetCell(1, row, std::to_string(row));
    // The row count comes from the longest store, five from Qty, and Name's rows 3 and 4 read
    // empty even though Name holds only three entries.
    EXPECT_EQ(table.DataRowCount(), 5);
    EXPECT_EQ(table.GetCell(0, 3), "");
    EXPECT_EQ(table.GetCell(0, 4), "");
    EXPECT_EQ(table.DataStores()[0].Data().Count(), 3);
    TvuxStrTable bare;
    EXPECT_EQ(bare.DataRowCount(), 0);
}

TEST_F(StrTableTest, EmptyTextBeyondAStoreIsNotWrittenOtherTextPads) {
    // Empty text past a store's end is dropped, while other text pads the store with empties up to
    // its row, here to 5 entries.
    table.SetCell(0, 4, "");
    EXPECT_EQ(table.DataStores()[0].Data().Count(), 0);
    table.SetCell(0, 4, "x");
    EXPECT_EQ(table.DataStores()[0].Data().Count(), 5);
    EXPECT_EQ(table.GetCell(0, 4), "x");
    EXPECT_EQ(table.GetCell(0, 2), "");
    table.SetCell(0, 2, "y");
    table.SetCell(0, 4, "");
    EXPECT_EQ(table.GetCell(0, 2), "y");
    EXPECT_EQ(table.GetCell(0, 4), "");
}

TEST_F(StrTableTest, CellAccessOutsideStoresOrRowsFails) {
    // With the default of 1000 rows, row 1000 is outside. An unknown name is reported as store -1,
    // and SetCell's messages carry no indexes.
    ExpectError([&] { table.GetCell(0, 1000); }, "Cell index [0,1000] out of bounds");
    ExpectError([&] { table.GetCell(2, 0); }, "Cell index [2,0] out of bounds");
    ExpectError([&] { table.GetCell(0, -1); }, "Cell index [0,-1] out of bounds");
    ExpectError([&] { table.GetCellByName("Nope", 3); }, "Cell index [-1,3] out of bounds");
    ExpectError([&] { table.SetCell(0, 1000, "x"); }, "Cell index out of bounds");
    ExpectError([&] { table.SetCellByName("Nope", 0, "x"); }, "Cell index out of bounds");
    table.SetMaxRows(2000);
    EXPECT_EQ(table.GetCell(0, 1000), "");
}

TEST_F(StrTableTest, CellsByNameIgnoreCase) {
    table.SetCellByName("qty", 1, "7");
    EXPECT_EQ(table.GetCellByName("QTY", 1), "7");
    EXPECT_EQ(table.GetCell(1, 1), "7");
    EXPECT_EQ(table.StoreIndexOf("QtY"), 1);
    EXPECT_EQ(table.StoreIndexOf("Other"), -1);
    EXPECT_EQ(TvuxStrTable().StoreIndexOf("x"), -1);
}

TEST_F(StrTableTest, RedirectedCellsGoThroughTheRowMap) {
    Fill({"a", "b", "c"});
    EXPECT_EQ(table.GetRedirectedCell(0, 2), "c");
    table.SetRedirectedCell(1, 0, "10");
    EXPECT_EQ(table.GetCell(1, 0), "10");
    // Only three records exist, so position 3 is outside the row map.
    ExpectError([&] { table.GetRedirectedCell(1, 3); }, "Redirected cell index [1,3] out of bounds");
    ExpectError([&] { table.SetRedirectedCell(0, -1, "x"); }, "Redirected cell index [0,-1] out of bounds");
}

TEST_F(StrTableTest, CellErrorsAreSilentInDesignMode) {
    table.SetDesigning(true);
    // In design mode reads give empty text and writes are dropped, so nothing is stored.
    EXPECT_EQ(table.GetCell(9, 9999), "");
    table.SetCell(9, 9999, "x");
    EXPECT_EQ(table.GetRedirectedCell(0, 50), "");
    table.SetRedirectedCell(0, 50, "x");
    EXPECT_EQ(table.DataRowCount(), 0);
}

TEST_F(StrTableTest, AddDataStoreFindsAFreeCaptionAndAddsItsDefinition) {
    TvuxStrTable fresh;
    EXPECT_EQ(fresh.AddDataStore("_Field", sgString, 40), "_Field");
    // Captions compare without case, so _field is taken and gets 1. The third _Field finds _Field
    // and _Field1 taken and gets 2.
    EXPECT_EQ(fresh.AddDataStore("_field", sgString, 40), "_field1");
    EXPECT_EQ(fresh.AddDataStore("_Field", sgString, 40), "_Field2");
    ASSERT_EQ(fresh.FieldDefs().Count(), 3);
    EXPECT_EQ(fresh.FieldDefs()[1].Name(), "_field1");
    EXPECT_EQ(fresh.FieldDefs()[2].Size(), 40);
    EXPECT_FALSE(fresh.Active());
    // Sizes stay as given even for other types; the definitions follow the store types.
    fresh.AddDataStore("Flag", sgBoolean, 5);
    EXPECT_EQ(fresh.DataStores()[3].Size(), 5);
    EXPECT_EQ(fresh.FieldDefs()[3].DataType(), ftBoolean);
}

TEST_F(StrTableTest, AddDataStoreOnAnOpenTableKeepsItsCellsAndReopens) {
    Fill({"a", "b"});
    table.Next();
    int closes = 0;
    // Counting AfterClose calls shows that the open table is closed once and reopened, with its
    // cells and records kept.
    table.SetAfterClose([&](TDataSet*) { ++closes; });
    table.AddDataStore("Extra", sgMemo, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(table.Active());
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.GetCell(0, 1), "b");
    EXPECT_NE(table.FindField("Extra"), nullptr);
}

TEST_F(StrTableTest, NewStoresAreNamedByTheirIndexPastCaptionsInUse) {
    TvuxStrTable fresh;
    TvuxStrDataStore* first = fresh.DataStores().AddStore();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Caption(), "Store0");
    first->SetCaption("store1");
    // The second store would be Store1, which matches store1 without case, so it gets Store2.
    EXPECT_EQ(fresh.DataStores().AddStore()->Caption(), "Store2");
    const TvuxStrDataStore& store = fresh.DataStores()[1];
    EXPECT_EQ(store.SGType(), sgString);
    EXPECT_EQ(store.Size(), 0);
    EXPECT_EQ(store.Tag(), 0);
    EXPECT_EQ(store.Data().Count(), 0);
    EXPECT_EQ(store.Index(), 1);
}

TEST_F(StrTableTest, CaptionRules) {
    TvuxStrDataStore& name = table.DataStores()[0];
    name.SetCaption("NAME");
    // A duplicate caption, even in other case, shows a warning and keeps the old caption.
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"Duplicate store name"});
    EXPECT_EQ(name.Caption(), "Name");
    name.SetCaption("QTY");
    EXPECT_EQ(prompt->shown.size(), 2u);
    name.SetCaption("");
    name.SetCaption("Name");
    // Neither the empty caption nor setting the same caption adds a warning.
    EXPECT_EQ(prompt->shown.size(), 2u);
    // A space or byte 0xE9 raises EDatabaseError naming the character in braces.
    ExpectError<EDatabaseError>([&] { name.SetCaption("First Name"); }, "Invalid character in store name: { }");
    ExpectError<EDatabaseError>([&] { name.SetCaption("Caf\xE9"); }, "Invalid character in store name: {\xE9}");
    EXPECT_EQ(name.Caption(), "Name");
    name.SetCaption("First_Name2");
    EXPECT_EQ(name.Caption(), "First_Name2");
    EXPECT_EQ(name.DisplayName(), "First_Name2");
}

TEST_F(StrTableTest, TypeAndSizeRules) {
    TvuxStrDataStore& store = table.DataStores()[0];
    EXPECT_EQ(store.Size(), 20);
    // A memo store drops its size to 0 and ignores SetSize, while a string store takes the size.
    store.SetSGType(sgMemo);
    EXPECT_EQ(store.Size(), 0);
    store.SetSize(30);
    EXPECT_EQ(store.Size(), 0);
    store.SetSGType(sgString);
    store.SetSize(30);
    EXPECT_EQ(store.Size(), 30);
}

TEST_F(StrTableTest, TooManyStoresShowTheWarningAndAddNothing) {
    table.SetMaxColumns(2);
    // With two stores already at the limit of 2, AddStore returns null after the warning.
    // AddDataStore returns an empty caption and adds no definition.
    EXPECT_EQ(table.DataStores().AddStore(), nullptr);
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"Maximum column count exceeded"});
    EXPECT_EQ(table.AddDataStore("More", sgString, 1), "");
    EXPECT_EQ(table.DataStores().Count(), 2);
    EXPECT_EQ(table.FieldDefs().Count(), 2);
}

TEST_F(StrTableTest, MaxColumnsAcceptsAtMost254) {
    table.SetMaxColumns(254);
    EXPECT_EQ(table.MaxColumns(), 254);
    // 255 is refused with the warning, and the limit stays 254.
    table.SetMaxColumns(255);
    EXPECT_EQ(table.MaxColumns(), 254);
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"Maximum number of datastores / columns allowed is 254"});
    table.SetMaxColumns(1); // lowering keeps the stores
    EXPECT_EQ(table.DataStores().Count(), 2);
}

TEST_F(StrTableTest, MaxRowsBoundsTheRowMapAndInitialCapacityReservesIt) {
    TvuxStrTable fresh;
    EXPECT_EQ(fresh.MaxRows(), 1000);
    // The row map is unbounded until SetMaxRows sets its maximum capacity, even though the table's
    // default is 1000 rows.
    EXPECT_EQ(fresh.RowMap().MaxCapacity(), 2147483647);
    fresh.SetMaxRows(50);
    EXPECT_EQ(fresh.RowMap().MaxCapacity(), 50);
    fresh.SetInitialCapacity(40);
    EXPECT_EQ(fresh.RowMap().Capacity(), 40);
    // Reserving more than MaxRows fails with the row map's own error and leaves the initial
    // capacity at 40.
    ExpectError<EListError>([&] { fresh.SetInitialCapacity(60); }, "Unable to alter integer list capacity");
    EXPECT_EQ(fresh.InitialCapacity(), 40);
}

TEST_F(StrTableTest, DefaultSettings) {
    TvuxStrTable fresh;
    EXPECT_EQ(fresh.MaxColumns(), 20);
    EXPECT_EQ(fresh.InitialCapacity(), 1000);
    EXPECT_FALSE(fresh.ReadOnly());
    EXPECT_TRUE(fresh.AllowAutoOpen());
    EXPECT_TRUE(fresh.EmptyOnClose());
    EXPECT_TRUE(fresh.EmptyStringIsNull());
    EXPECT_FALSE(fresh.UniqueStoreZero());
    EXPECT_TRUE(fresh.FilterOptions() == (TFilterOptions{foCaseInsensitive, foNoPartialCompare}));
    EXPECT_EQ(fresh.Delimiters().RecordMark(), '\xAC');
    EXPECT_EQ(fresh.Delimiters().CRLFAlias(), '\xA7');
    EXPECT_EQ(fresh.Delimiters().FieldNameStart(), '{');
    EXPECT_EQ(fresh.Delimiters().FieldNameEnd(), '}');
}

TEST_F(StrTableTest, AssigningATableCopiesStoresAndSettingsOnly) {
    Fill({"a", "b"});
    table.SetReadOnly(true);
    table.SetMaxRows(77);
    table.SetSort("  Name DESC ");
    table.SetSorted(true);
    table.SetLiveFiltering(true);
    table.SetFilter("Qty > 1");
    table.DataStores()[1].SetTag(9);
    TvuxStrTable copy;
    // The sort text is kept trimmed and the filter is not copied. The cells are copied, so later
    // changes to the source do not reach the copy.
    copy.Assign(table);
    EXPECT_TRUE(copy.ReadOnly());
    EXPECT_EQ(copy.MaxRows(), 77);
    EXPECT_EQ(copy.Sort(), "Name DESC");
    EXPECT_TRUE(copy.Sorted());
    EXPECT_TRUE(copy.LiveFiltering());
    EXPECT_EQ(copy.Filter(), "");
    ASSERT_EQ(copy.DataStores().Count(), 2);
    EXPECT_EQ(copy.DataStores()[1].Caption(), "Qty");
    EXPECT_EQ(copy.DataStores()[1].Tag(), 9);
    EXPECT_EQ(copy.GetCell(0, 1), "b");
    table.SetCell(0, 1, "changed");
    EXPECT_EQ(copy.GetCell(0, 1), "b");
    TDataSource notATable;
    // Assigning from a TDataSource raises EConvertError.
    EXPECT_THROW(copy.Assign(notATable), EConvertError);
}

TEST_F(StrTableTest, StoreDataCanBeSetFromLines) {
    TStringList lines;
    lines.Add("x");
    lines.Add("y");
    table.DataStores()[0].SetData(lines);
    // SetData copies the lines, so changing them afterwards leaves the cells as they were.
    lines.Put(0, "changed");
    EXPECT_EQ(table.GetCell(0, 0), "x");
    EXPECT_EQ(table.GetCell(0, 1), "y");
}

} // namespace
} // namespace vux
