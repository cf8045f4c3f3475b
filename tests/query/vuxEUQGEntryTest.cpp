// Building criteria, a select list, a sort order and a grouping with real clicks and keys only,
// as a user does: the fields and tests chosen in the cells' pick lists, values typed into their
// editors. What the generator then produces runs on the demonstration database and gives the
// rows SQLite gives for the same request written by hand.
#include <algorithm>

#include "EUQGFixture.h"
#include "EngineTable.h"
#include "ListValuesForm.h"
#include "vuxButtons.h"
#include "vuxDateTimePicker.h"
#include "vuxFileLookupForm.h"
#include "SqliteStatement.h"

namespace vux::test {
namespace {

class EUQGEntryTest : public EUQGFixture {
protected:
    // The rows of a statement run by SQLite itself, every value as text.
    std::vector<std::vector<AnsiString>> SqliteRows(const AnsiString& sql) {
        TSqliteStatement statement(database.Connection().Handle(), AnsiToUtf8(sql));
        std::vector<std::vector<AnsiString>> rows;
        while (statement.Step()) {
            std::vector<AnsiString> row;
            for (int column = 0; column < statement.ColumnCount(); ++column)
                row.push_back(statement.IsNull(column) ? AnsiString("<null>") : statement.Text(column));
            rows.push_back(row);
        }
        return rows;
    }
    // The values of a column of the companies the filter text lets through.
    std::vector<AnsiString> FilteredCompanies(const AnsiString& filter, const char* column) {
        TEngineTable companies;
        companies.SetSessionName("S1");
        companies.SetDatabaseName("DB");
        companies.SetTableName("Companies");
        companies.SetFilter(filter);
        companies.SetFiltered(true);
        companies.Open();
        std::vector<AnsiString> values;
        for (companies.First(); !companies.Eof(); companies.Next()) values.push_back(companies.FieldByName(column)->AsString());
        return values;
    }
};

// The demonstration offers ID in filter mode only after the fields of Sites; here it comes
// first, so that a filter can test a number typed into a numeric cell.
void MoveFieldFirst(TvuxEUQGDefs& defs, const AnsiString& caption) {
    TFieldData& fields = defs.FieldList();
    const int field = fields.IndexOfCaption(caption);
    for (size_t list = 0; list < TFieldData::kListCount; ++list) {
        TStringList& entries = fields.List(list);
        if (field >= entries.Count()) continue;
        const AnsiString entry = entries[field];
        entries.Delete(field);
        entries.Insert(0, entry);
    }
}

TEST_F(EUQGEntryTest, AFilterBuiltByClicksAndKeysRunsAndFindsWhatSQLiteFinds) {
    MoveFieldFirst(defs, "ID (companies)");
    Show();
    Choose(tkCriteria, gcField, 1, {"Name"});
    Choose(tkCriteria, gcTest, 1, {"is exactly"});
    TypeInto(tkCriteria, gcCriteria, 1, "Acme Automation Ltd");
    Choose(tkCriteria, gcLink, 1, {"AND"});
    // Down on the last row adds the second, entered from its first column.
    QTest::keyClick(&Grid(), Qt::Key_Down);
    EXPECT_EQ(Grid().SelectedIndex(), 0);
    Choose(tkCriteria, gcField, 2, {"ID"});
    Choose(tkCriteria, gcTest, 2, {"is exactly"});
    TypeInto(tkCriteria, gcCriteria, 2, "1980");

    const AnsiString filter = CtrlQ(tkCriteria);
    EXPECT_EQ(Column(tkCriteria, "_Field"), (std::vector<AnsiString>{"Name", "ID"}));
    const std::vector<AnsiString> names = FilteredCompanies(filter, "_Name");
    std::vector<AnsiString> expected;
    for (const auto& row : SqliteRows("SELECT _Name FROM Companies WHERE _Name = 'Acme Automation Ltd' AND _ID = 1980"))
        expected.push_back(row[0]);
    EXPECT_EQ(names, expected) << filter;
    EXPECT_EQ(names.size(), 1u) << filter;
}

TEST_F(EUQGEntryTest, AStatementBuiltByClicksAndKeysRunsAndGivesWhatSQLiteGives) {
    panel->SeteuqgType(euqgSQL);
    Show();
    // Fields of two tables, chosen under their table in two-level pick lists.
    Choose(tkSelect, 1, 1, {"Companies", "Name"});
    QTest::keyClick(&Grid(tkSelect), Qt::Key_Down);
    Choose(tkSelect, 1, 2, {"Sites", "Town"});
    Choose(tkCriteria, gcField, 1, {"Companies", "Name"});
    Choose(tkCriteria, gcTest, 1, {"starts with"});
    TypeInto(tkCriteria, gcCriteria, 1, "Acme");
    // Sorted by town, then name, both ascending; grouped by both.
    Choose(tkSort, 1, 1, {"Town"});
    Click(tkSort, 2, 1);
    QTest::keyClick(&Grid(tkSort), Qt::Key_Down);
    Choose(tkSort, 1, 2, {"Name"});
    Click(tkSort, 2, 2);
    Choose(tkGroup, 1, 1, {"Name"});
    QTest::keyClick(&Grid(tkGroup), Qt::Key_Down);
    Choose(tkGroup, 1, 2, {"Town"});

    const AnsiString statement = CtrlQ(tkSelect);
    EXPECT_EQ(Column(tkSelect, "_Field"), (std::vector<AnsiString>{"Name (companies)", "Town (sites)"}));
    EXPECT_EQ(Column(tkSelect, "_AS"), (std::vector<AnsiString>{"Name", "Town"}));
    const auto rows = database.Rows(statement);
    const auto expected = SqliteRows(
        "SELECT Companies._Name, Sites._Town FROM Companies JOIN Sites ON Sites._fkCompanies = Companies._ID "
        "WHERE Companies._Name LIKE 'Acme%' GROUP BY Companies._Name, Sites._Town "
        "ORDER BY Sites._Town, Companies._Name");
    EXPECT_EQ(rows, expected) << statement;
    EXPECT_GT(rows.size(), 5u) << statement;
}

TEST_F(EUQGEntryTest, TheKeyboardAloneBuildsACriterion) {
    Show();
    const auto key = [this](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    // Into the field cell; a key drops its list.
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    ASSERT_TRUE(WithDropDown([&] { key(Qt::Key_N); }, [](TfmDropDown& list) { ChooseByKeys(list, {"Name"}); }));
    key(Qt::Key_Right);
    ASSERT_TRUE(WithDropDown([&] { key(Qt::Key_I); }, [](TfmDropDown& list) { ChooseByKeys(list, {"starts with"}); }));
    key(Qt::Key_Right);
    QTest::keyClicks(QApplication::focusWidget(), "Acme");
    key(Qt::Key_Tab);
    EXPECT_EQ(CtrlQ(tkCriteria), " _Name  LIKE 'Acme%'  ");
}

TEST_F(EUQGEntryTest, ALetterTypedIntoAListCellStartsItsTypeAheadAndKeysMoveOnAfterTheChoice) {
    Show();
    const auto key = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    ASSERT_EQ(Grid().Col(), gcField);
    AnsiString atOpening;
    ASSERT_TRUE(WithDropDown([&] { key(Qt::Key_P); }, [&](TfmDropDown& dropDown) {
        auto& list = dynamic_cast<TvuxMLPickForm&>(dropDown);
        atOpening = list.RowRecord(list.Selections->Row())->Caption;
        QTest::keyClick(list.Selections, Qt::Key_A); // no item below Parent begins with A
        QTest::keyClick(list.Selections, Qt::Key_Return);
    }));
    EXPECT_EQ(atOpening, "Parent");
    EXPECT_EQ(Table().FieldByName("_Field")->AsString().substr(0, 6), "Parent");
    // Enter closes the cell as in any other cell, without dropping the list again.
    EXPECT_FALSE(WithDropDown([&] { key(Qt::Key_Return); }, [](TfmDropDown& list) { QTest::keyClick(&list, Qt::Key_Escape); }));
    key(Qt::Key_Right);
    EXPECT_EQ(Grid().Col(), gcTest);
    // The letter that opens the list finds its first item too.
    ASSERT_TRUE(WithDropDown([&] { key(Qt::Key_I); }, [&](TfmDropDown& dropDown) {
        auto& list = dynamic_cast<TvuxMLPickForm&>(dropDown);
        atOpening = list.RowRecord(list.Selections->Row())->Caption;
        QTest::keyClick(list.Selections, Qt::Key_Escape);
    }));
    EXPECT_EQ(atOpening, "is empty");
}

TEST_F(EUQGEntryTest, TheValueCellsEditorFollowsTheFieldAndTheTest) {
    Show();
    const auto params = [this]() -> const TvuxDBEditParams& { return Grid().CellEditor()->EditParams(); };

    // A text field compared with one value is typed into.
    Choose(tkCriteria, gcField, 1, {"Name"});
    Choose(tkCriteria, gcTest, 1, {"is exactly"});
    ClickCell(tkCriteria, gcCriteria, 1);
    EXPECT_EQ(params().CellEditor(), vuxEdAlpha);
    EXPECT_EQ(params().AllowedInput(), akpAllow);
    // "is in list" opens the list picker, although the field's editor is a text one; its items
    // become the value.
    Choose(tkCriteria, gcTest, 1, {"is in list"});
    ASSERT_TRUE(WithDropDown([&] { Click(tkCriteria, gcCriteria, 1); }, [](TfmDropDown& dropDown) {
        auto* list = dynamic_cast<TListValuesForm*>(&dropDown);
        ASSERT_NE(list, nullptr);
        QWidget* items = list->vuxDBGrid1()->EditorMode() ? static_cast<QWidget*>(list->vuxDBGrid1()->InplaceEditor())
                                                           : static_cast<QWidget*>(list->vuxDBGrid1());
        QTest::keyClicks(items, "Acme");
        QTest::keyClick(items, Qt::Key_Return);
        QTest::keyClicks(list->vuxDBGrid1(), "Zenith");
        const TvuxPGButton& tick = *list->AcceptBetween();
        QTest::mouseClick(const_cast<TvuxPGButton*>(&tick), Qt::LeftButton, {}, QPoint(tick.Width() / 2, tick.Height() / 2));
    }));
    EXPECT_EQ(params().CellEditor(), vuxEdProg);
    EXPECT_EQ(Table().FieldByName("_UICriteria")->AsString(), "Acme .or. Zenith");

    // "has all" takes a single product.
    Choose(tkCriteria, gcField, 1, {"Products"});
    Choose(tkCriteria, gcTest, 1, {"has all"});
    ClickCell(tkCriteria, gcCriteria, 1);
    EXPECT_EQ(params().CellEditor(), vuxEdLookup);
    EXPECT_FALSE(params().Lookup().MultiSelect());
    EXPECT_EQ(params().Lookup().TableName(), "Products");
    EXPECT_EQ(params().Lookup().Map(), "_Product,?,_UICriteria");
    EXPECT_EQ(params().Field()->FieldName(), "_RealCriteria");

    // A test of several values on a field that takes several: a multiple choice, showing the
    // display column.
    Choose(tkCriteria, gcField, 1, {"Main market"});
    Choose(tkCriteria, gcTest, 1, {"is exactly"});
    ClickCell(tkCriteria, gcCriteria, 1);
    EXPECT_TRUE(params().Lookup().MultiSelect());
    EXPECT_EQ(params().Lookup().Map(), "_ID,_MktDesc,_UICriteria");
    EXPECT_EQ(params().Lookup().ShowTextAs(), ludCol1);
    EXPECT_EQ(params().Lookup().SessionName(), "S1");
}

TEST_F(EUQGEntryTest, AnIdentityNumberRefusesTheMinusSignAndADateCellTakesDates) {
    panel->SeteuqgType(euqgSQL);
    Show();
    Choose(tkCriteria, gcField, 1, {"Companies", "ID"});
    Choose(tkCriteria, gcTest, 1, {"is exactly"});
    TypeInto(tkCriteria, gcCriteria, 1, "-12");
    EXPECT_EQ(Table().FieldByName("_UICriteria")->AsString(), "12");
    ClickCell(tkCriteria, gcCriteria, 1);
    const TvuxDBEditParams& params = Grid().CellEditor()->EditParams();
    EXPECT_EQ(params.CellEditor(), vuxEdNumeric);
    EXPECT_TRUE(params.Numbers().IsInteger());
    EXPECT_TRUE(params.Numbers().Positives());
    EXPECT_FALSE(params.Numbers().Negatives());

    Choose(tkCriteria, gcField, 1, {"Companies", "Date created"});
    Choose(tkCriteria, gcTest, 1, {"is exactly"});
    ClickCell(tkCriteria, gcCriteria, 1);
    EXPECT_EQ(params.CellEditor(), vuxEdDateTime);
    EXPECT_EQ(params.DateTime().Kind(), vuxkDate);
    EXPECT_TRUE(params.DateTime().SkipWeekends());
}

TEST_F(EUQGEntryTest, TestAndValueCellsWantAFieldAndATestWithoutValueClearsIt) {
    Show();
    EXPECT_FALSE(WithDropDown([&] { Click(tkCriteria, gcTest, 1); }, [](TfmDropDown&) {}));
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_EQ(prompt->shown[0].text, "A field must be defined before the test or criteria are specified.");
    ClickCell(tkCriteria, gcCriteria, 1);
    EXPECT_EQ(prompt->shown.size(), 2u);

    Choose(tkCriteria, gcField, 1, {"Name"});
    Choose(tkCriteria, gcTest, 1, {"is exactly"});
    TypeInto(tkCriteria, gcCriteria, 1, "Acme");
    Choose(tkCriteria, gcTest, 1, {"is empty"});
    ClickCell(tkCriteria, gcCriteria, 1);
    EXPECT_EQ(Table().FieldByName("_UICriteria")->AsString(), "");
    EXPECT_TRUE(Grid().CellEditor()->isReadOnly());
    EXPECT_EQ(prompt->shown.size(), 2u);
}

TEST_F(EUQGEntryTest, SortAndGroupingCellsOfferTheSelectTitlesTheirFieldsAllow) {
    panel->SeteuqgType(euqgSQL);
    Show();
    Choose(tkSelect, 1, 1, {"Companies", "Notes"});
    QTest::keyClick(&Grid(tkSelect), Qt::Key_Down);
    Choose(tkSelect, 1, 2, {"Companies", "eMail root / domain"});
    // Notes may be neither sorted nor grouped, the e-mail domain only sorted.
    std::vector<AnsiString> offered;
    EXPECT_TRUE(WithDropDown([&] { Click(tkSort, 1, 1); }, [&](TfmDropDown& list) {
        auto& form = dynamic_cast<TvuxMLPickForm&>(list);
        for (int row = 0; row < form.Selections->RowCount(); ++row)
            if (const TvuxPickRecord* record = form.RowRecord(row)) offered.push_back(record->Caption);
        ChooseByKeys(list, {"eMail root / domain"});
    }));
    EXPECT_EQ(offered, (std::vector<AnsiString>{"eMail root / domain"}));
    EXPECT_EQ(Table(tkSort).FieldByName("_Field")->AsString(), "eMail root / domain");
    EXPECT_FALSE(WithDropDown([&] { Click(tkGroup, 1, 1); }, [](TfmDropDown&) {}));
    // Without select rows there is nothing to sort by: the cell may not be edited.
    ASSERT_TRUE(ChooseFromMenu(tkSelect, 0, {"Clear grid"}));
    EXPECT_FALSE(WithDropDown([&] { Click(tkSort, 1, 1); }, [](TfmDropDown&) {}));
    EXPECT_TRUE(Grid(tkSort).CellEditor()->isReadOnly());
}

TEST_F(EUQGEntryTest, ASpecialFieldAsksTheProgramForItsValue) {
    const int notes = defs.FieldList().IndexOfCaption("Notes (companies)");
    defs.FieldList().Editor().Put(notes, "special");
    std::vector<AnsiString> asked;
    panel->SetOnSpecialProg([&](TObject*, TvuxDBEditParams&, const AnsiString& target, const AnsiString& field,
                                const AnsiString& test, const AnsiString& permissions, AnsiString& ui, AnsiString& real,
                                bool& doUpdate, bool& goOn) {
        asked = {target, field, test, permissions, ui, real, doUpdate ? "update" : "", goOn ? "go on" : ""};
        ui = "red or green";
        real = "red\ngreen";
    });
    Show();
    Choose(tkCriteria, gcField, 1, {"Notes"});
    Choose(tkCriteria, gcTest, 1, {"has some"});
    ClickCell(tkCriteria, gcCriteria, 1);
    EXPECT_EQ(asked, (std::vector<AnsiString>{"Companies", "Notes", "has some", "WS...", "", "", "update", ""}));
    EXPECT_EQ(Table().FieldByName("_UICriteria")->AsString(), "red or green");
    EXPECT_EQ(Table().FieldByName("_RealCriteria")->AsString(), "red\ngreen");
    EXPECT_TRUE(Grid().CellEditor()->isReadOnly());
}

TEST_F(EUQGEntryTest, ALookupCriterionPicksCompaniesAndFiltersByTheirKeys) {
    Show();
    Choose(tkCriteria, gcField, 1, {"Parent"});
    Choose(tkCriteria, gcTest, 1, {"is exactly"});
    // Two parent companies ticked in the record lookup.
    std::vector<AnsiString> keys, names;
    ASSERT_TRUE(WithDropDown([&] { Click(tkCriteria, gcCriteria, 1); }, [&](TfmDropDown& dropDown) {
        auto* lookup = dynamic_cast<TvuxFileLookupForm*>(&dropDown);
        ASSERT_NE(lookup, nullptr);
        ASSERT_TRUE(lookup->MultiSelect());
        ASSERT_GT(lookup->fifTable->RecordCount(), 4);
        for (int row : {2, 4}) {
            const TRect tick = lookup->Selections->CellRect(0, row);
            QTest::mouseClick(lookup->Selections, Qt::LeftButton, {}, QPoint(tick.Left + 4, tick.Top + 4));
            keys.push_back(lookup->fifTable->GetRedirectedCell(lookup->KeyColumn(), row - 1));
            names.push_back(lookup->fifTable->GetRedirectedCell(lookup->DisplayColumn(), row - 1));
        }
        const TvuxPGButton& choose = *lookup->MakeChoice;
        QTest::mouseClick(const_cast<TvuxPGButton*>(&choose), Qt::LeftButton, {}, QPoint(choose.Width() / 2, choose.Height() / 2));
    }));
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(Table().FieldByName("_RealCriteria")->AsString(), keys[0] + "\r\n" + keys[1]);
    EXPECT_EQ(Table().FieldByName("_UICriteria")->AsString(), names[0] + AnsiString(1, kSectionSign) + names[1]);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(names[i], SqliteRows("SELECT _Name FROM Companies WHERE _ID = " + keys[i]).at(0).at(0));

    const AnsiString filter = CtrlQ(tkCriteria);
    std::vector<AnsiString> found = FilteredCompanies(filter, "_ID");
    std::sort(found.begin(), found.end());
    std::vector<AnsiString> expected;
    for (const auto& row : SqliteRows("SELECT _ID FROM Companies WHERE _fkCompanies_Parent IN (" + keys[0] + "," +
                                      keys[1] + ")"))
        expected.push_back(row[0]);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << filter;
    EXPECT_GT(found.size(), 1u) << filter;
}

// A date picked for a criterion shows in the cell's editor as the date, not as the placeholder
// of the memo column that holds it; "+3d" typed into the picker is kept as the expression.
TEST_F(EUQGEntryTest, APickedDateShowsInTheEditedCellAndARelativeOneStaysAnExpression) {
    const TClock previous = SetClock([] { return EncodeDate(2024, 5, 10) + EncodeTime(14, 35, 0, 0); });
    panel->SeteuqgType(euqgSQL);
    Show();
    Choose(tkCriteria, gcField, 1, {"Companies", "Date created"});
    Choose(tkCriteria, gcTest, 1, {"is after"});
    const auto pick = [&](const std::function<void(TvuxDateTimePickerForm&)>& action) {
        ASSERT_TRUE(WithDropDown([&] { Click(tkCriteria, gcCriteria, 1); }, [&](TfmDropDown& dropped) {
            auto* picker = dynamic_cast<TvuxDateTimePickerForm*>(&dropped);
            ASSERT_NE(picker, nullptr);
            action(*picker);
        }));
    };
    pick([](TvuxDateTimePickerForm& picker) {
        QTest::mouseClick(picker.goToday, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(picker.SetDate, Qt::LeftButton, {}, QPoint(5, 5));
    });
    ASSERT_NE(Grid().CellEditor(), nullptr);
    EXPECT_EQ(Grid().CellEditor()->Text(), "10/05/2024");
    EXPECT_EQ(Table().FieldByName("_UICriteria")->AsString(), "10/05/2024");
    // Opened again, the picker starts at the stored date; "+3d" typed there stays "+3d".
    SetClock([] { return EncodeDate(2024, 6, 3) + EncodeTime(9, 0, 0, 0); });
    pick([](TvuxDateTimePickerForm& picker) {
        EXPECT_EQ(picker.Month(), 5);
        EXPECT_EQ(picker.Day(), 10);
        QWidget* typed = picker.ShowDate->focusProxy() ? picker.ShowDate->focusProxy() : picker.ShowDate;
        QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(typed, "+3d");
        QTest::keyClick(typed, Qt::Key_Return);
        EXPECT_EQ(picker.Day(), 6);
        QTest::mouseClick(picker.SetDate, Qt::LeftButton, {}, QPoint(5, 5));
    });
    EXPECT_EQ(Table().FieldByName("_UICriteria")->AsString(), "+3d");
    SetClock(previous);
}

// A relative date criterion shows with the date it means today, and the statement holds the
// date of the day it is produced.
TEST_F(EUQGEntryTest, ARelativeDateStaysAnExpressionShownWithTheDateItMeansToday) {
    const TClock previous = SetClock([] { return EncodeDate(2024, 5, 10) + EncodeTime(14, 35, 0, 0); }); // a Friday
    panel->SeteuqgType(euqgSQL);
    Show();
    Choose(tkCriteria, gcField, 1, {"Companies", "Date created"});
    Choose(tkCriteria, gcTest, 1, {"is after"});
    Table().FieldByName("_UICriteria")->SetAsString("+3d");
    Table().Post();

    const auto shown = [&] {
        TDBCellProperties props;
        TField* field = Table().FieldByName("_UICriteria");
        props.Text = field->AsString();
        Grid().OnGetCellParams()(&Grid(), field, gcCriteria, 1, props);
        return props.Text;
    };
    EXPECT_EQ(shown(), "+3d (13/05/2024)");
    EXPECT_NE(panel->GetSQLText(3).find("DATE '2024-05-13'"), AnsiString::npos) << panel->GetSQLText(3);
    SetClock([] { return EncodeDate(2024, 6, 3) + EncodeTime(9, 0, 0, 0); }); // a Monday
    EXPECT_EQ(shown(), "+3d (06/06/2024)");
    EXPECT_NE(panel->GetSQLText(3).find("DATE '2024-06-06'"), AnsiString::npos) << panel->GetSQLText(3);
    // A date shows as it is.
    Table().Edit();
    Table().FieldByName("_UICriteria")->SetAsString("01/05/2024");
    Table().Post();
    EXPECT_EQ(shown(), "01/05/2024");
    SetClock(previous);
}

} // namespace
} // namespace vux::test
