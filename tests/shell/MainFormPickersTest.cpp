// Criteria values entered in the main window through the pickers their cells drop: the between
// picker, the list picker, the record lookup and the calculator, all with real clicks and keys.
// The window's commands then show the rows SQLite finds for the same request written by hand.
#include <QDate>

#include <algorithm>

#include "BetweenValuesForm.h"
#include "ListValuesForm.h"
#include "MainFormFixture.h"
#include "luCode.h"
#include "vuxCalc.h"
#include "vuxFileLookupForm.h"

namespace vux::test {
namespace {

// Adds helpers that reach into the dropped pickers and read the generator's criteria cells. Each
// test sets a field and a test in the first criteria row, enters a value through the picker its
// criteria cell drops, presses the page's button, and compares the rows shown with SQLite's rows
// for the same request.
class MainFormPickersTest : public MainFormFixture {
protected:
    // Keys go to the focus proxy when the control has one, since that inner widget is the one that
    // takes typed text; otherwise they go to the control itself.
    static QWidget* KeyTarget(TControl& control) { return control.focusProxy() ? control.focusProxy() : &control; }
    // Ctrl+A comes first so the typed text replaces whatever the edit already held instead of
    // being added to it.
    static void Retype(TControl& edit, const char* text) {
        QTest::keyClick(KeyTarget(edit), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(KeyTarget(edit), text);
    }
    // Clicks the middle of the control in its own coordinates; for a 100 by 40 control that is the
    // point (50, 20).
    static void ClickOn(TControl& control) {
        QTest::mouseClick(&control, Qt::LeftButton, {}, {control.Width() / 2, control.Height() / 2});
    }
    // Reads the current record of the generator's criteria table. By default it reads what the
    // cell shows; the lookup test reads "_RealCriteria" instead, to get the key stored behind the
    // name.
    AnsiString Criteria(TvuxEUQG& generator, const char* column = "_UICriteria") {
        return generator.Core().Table(tkCriteria).FieldByName(column)->AsString();
    }
    // Enters the two bounds through the between picker of the first criteria row.
    void EnterBetween(const char* first, const char* second) {
        // The click on the criteria cell drops the picker, and WithDropDown hands over the dropped
        // form. The outer assertion fails if nothing dropped. A failed assertion inside the lambda
        // only leaves the lambda.
        ASSERT_TRUE(WithDropDown([&] { Click(*form->euFilter, tkCriteria, gcCriteria, 1); }, [&](TfmDropDown& dropDown) {
            // The cast gives null when the cell dropped some other picker, and the next assertion
            // then stops before any member is used.
            auto* between = dynamic_cast<TBetweenValuesForm*>(&dropDown);
            ASSERT_NE(between, nullptr);
            Retype(*between->datetime1(), first);
            Retype(*between->datetime2(), second);
            ClickOn(*between->AcceptBetween());
        }));
    }
    // "dd/mm/yyyy .and. dd/mm/yyyy" as the ISO dates SQLite stores.
    static std::pair<std::string, std::string> IsoBounds(const AnsiString& bounds) {
        // Without the separator, the result is a pair of empty strings, which the caller's check
        // on the first bound reports.
        const size_t separator = bounds.find(" .and. ");
        if (separator == AnsiString::npos) return {};
        const auto iso = [](const AnsiString& text) {
            return QDate::fromString(QString::fromStdString(text), "dd/MM/yyyy").toString(Qt::ISODate).toStdString();
        };
        // The separator " .and. " is seven characters long. For "01/01/2008 .and. 30/06/2008" it
        // starts at index 10, so the bounds become "2008-01-01" and "2008-06-30". A text that is
        // not dd/MM/yyyy gives an invalid QDate and an empty string.
        return {iso(bounds.substr(0, separator)), iso(bounds.substr(separator + 7))};
    }
    // The companies the window's table shows, against SQLite's for the same creation dates.
    void ExpectCompaniesCreatedBetween(const std::pair<std::string, std::string>& bounds) {
        // Values walks the filtered table from First, so both the set of rows and their order are
        // checked against rowid order. BETWEEN keeps both bounds.
        const std::vector<AnsiString> ids = Values(*form->EDBTable1, "_ID");
        EXPECT_EQ(ids, Utf8ToAnsiAll(folder.Texts("SELECT _ID FROM Companies WHERE _Created BETWEEN '" + bounds.first +
                                                  "' AND '" + bounds.second + "' ORDER BY rowid")))
            << form->EDBTable1->Filter();
    }
};

TEST_F(MainFormPickersTest, DatesCreatedBetweenTwoTypedBoundsFilterCompaniesAsSqliteDoes) {
    TvuxEUQG& generator = *form->euFilter;
    Choose(generator, tkCriteria, gcField, 1, {"Date created"});
    Choose(generator, tkCriteria, gcTest, 1, {"is between"});

    // The last thirty days, counted from today.
    EnterBetween("-30d", "+0d");
    // The picker turns the relative "-30d" and "+0d" into dates, which are read back from the cell
    // and converted to ISO.
    const auto recent = IsoBounds(Criteria(generator));
    ASSERT_FALSE(recent.first.empty()) << Criteria(generator);
    const QDate today = QDate::currentDate();
    // Dates that fall on a weekend move to a weekday, so a bound may shift by two days.
    EXPECT_LE(std::abs(QDate::fromString(QString::fromStdString(recent.second), Qt::ISODate).daysTo(today)), 2);
    // The lower bound is checked against today minus thirty days.
    EXPECT_LE(std::abs(QDate::fromString(QString::fromStdString(recent.first), Qt::ISODate).daysTo(today.addDays(-30))), 2);
    Press(form->vuxButton1);
    ASSERT_TRUE(form->EDBTable1->Filtered());
    ExpectCompaniesCreatedBetween(recent);

    // The demonstration's companies are older: a range typed as dates finds some.
    EnterBetween("30/06/2008", "01/01/2008");
    // The bounds were typed latest first, and the cell holds them in ascending order.
    EXPECT_EQ(Criteria(generator), "01/01/2008 .and. 30/06/2008");
    Press(form->vuxButton1); // off
    Press(form->vuxButton1); // on with the new range
    ASSERT_TRUE(form->EDBTable1->Filtered());
    // These are the same bounds as the cell, already written as ISO dates.
    ExpectCompaniesCreatedBetween({"2008-01-01", "2008-06-30"});
    EXPECT_GT(form->EDBTable1->RecordCount(), 100);
    EXPECT_TRUE(prompt->shown.empty());
}

TEST_F(MainFormPickersTest, ThreeCountriesEnteredInTheListPickerQueryThemWithIn) {
    // The demonstration offers Country only tests of one value; here it offers lists as well.
    TFieldData& fields = form->vuxEUQGDefs1->FieldList();
    // The field is found by its caption. Its tests are one semicolon-separated text, and ";is in
    // list" adds one more choice. This has to happen before the test column is chosen below.
    const int country = fields.IndexOfCaption("Country (sites)");
    fields.Tests().Put(country, fields.Tests()[country] + ";is in list");
    ShowQueries();
    TvuxEUQG& generator = *form->euQuery;
    Choose(generator, tkCriteria, gcField, 1, {"Sites", "Country"});
    Choose(generator, tkCriteria, gcTest, 1, {"is in list"});
    // Each country is typed and confirmed with Return, which adds it as an item. Until the item
    // grid is in editor mode the keys go to the grid itself, and after that to its in-place
    // editor.
    ASSERT_TRUE(WithDropDown([&] { Click(generator, tkCriteria, gcCriteria, 1); }, [&](TfmDropDown& dropDown) {
        auto* list = dynamic_cast<TListValuesForm*>(&dropDown);
        ASSERT_NE(list, nullptr);
        TvuxDBGrid& items = *list->vuxDBGrid1();
        for (const char* country : {"Wales", "Scotland", "Northern Ireland"}) {
            QWidget* target = items.EditorMode() ? static_cast<QWidget*>(items.InplaceEditor()) : static_cast<QWidget*>(&items);
            QTest::keyClicks(target, country);
            QTest::keyClick(target, Qt::Key_Return);
        }
        ClickOn(*list->AcceptBetween());
    }));
    // The cell joins the three items with " .or. ", which the statement below turns into one IN
    // list.
    EXPECT_EQ(Criteria(generator), "Wales .or. Scotland .or. Northern Ireland");

    Press(form->vuxButton2);
    const AnsiString statement = form->EDBQuery1->SQL().Text();
    EXPECT_NE(statement.find("Sites._Country  IN ('Wales','Scotland','Northern Ireland')"), AnsiString::npos) << statement;
    ASSERT_TRUE(form->EDBQuery1->Active()) << statement;
    // The sites SQLite finds, whichever order the engine gives them in.
    std::vector<AnsiString> sites = Values(*form->EDBQuery1, "_ID_1");
    std::sort(sites.begin(), sites.end());
    EXPECT_EQ(sites, Utf8ToAnsiAll(folder.Texts("SELECT CAST(_ID AS TEXT) AS id FROM Sites WHERE _Country IN "
                                                "('Wales', 'Scotland', 'Northern Ireland') ORDER BY id")));
    // More than 900 sites, so a filter that dropped rows would show.
    EXPECT_GT(form->EDBQuery1->RecordCount(), 900);
    EXPECT_TRUE(prompt->shown.empty());
}

TEST_F(MainFormPickersTest, AParentCompanyPickedInTheRecordLookupFiltersByItsKey) {
    TvuxEUQG& generator = *form->euFilter;
    Choose(generator, tkCriteria, gcField, 1, {"Parent"});
    Choose(generator, tkCriteria, gcTest, 1, {"is exactly"});
    AnsiString key, name;
    ASSERT_TRUE(WithDropDown([&] { Click(generator, tkCriteria, gcCriteria, 1); }, [&](TfmDropDown& dropDown) {
        auto* lookup = dynamic_cast<TvuxFileLookupForm*>(&dropDown);
        ASSERT_NE(lookup, nullptr);
        // At least four records, so the record that grid row 3 maps to exists.
        ASSERT_GT(lookup->fifTable->RecordCount(), 3);
        const int row = 3;
        const TRect tick = lookup->Selections->CellRect(0, row);
        // The click lands four pixels inside the top-left of the tick cell in column 0.
        QTest::mouseClick(lookup->Selections, Qt::LeftButton, {}, QPoint(tick.Left + 4, tick.Top + 4));
        // Grid row 3 corresponds to table position 2, hence row - 1. Key and name are read before
        // MakeChoice closes the lookup.
        key = lookup->fifTable->GetRedirectedCell(lookup->KeyColumn(), row - 1);
        name = lookup->fifTable->GetRedirectedCell(lookup->DisplayColumn(), row - 1);
        ClickOn(*lookup->MakeChoice);
    }));
    ASSERT_FALSE(key.empty());
    // The key is stored behind the cell while the cell shows the company's name, and the check
    // below confirms that the two belong together.
    EXPECT_EQ(Criteria(generator, "_RealCriteria"), key);
    EXPECT_EQ(Criteria(generator), name);
    EXPECT_EQ(Utf8ToAnsiAll(folder.Texts("SELECT _Name FROM Companies WHERE _ID = " + key)), std::vector<AnsiString>{name});

    Press(form->vuxButton1);
    ASSERT_TRUE(form->EDBTable1->Filtered());
    const std::vector<AnsiString> ids = Values(*form->EDBTable1, "_ID");
    EXPECT_EQ(ids, Utf8ToAnsiAll(folder.Texts("SELECT _ID FROM Companies WHERE _fkCompanies_Parent = " + key + " ORDER BY rowid")))
        << form->EDBTable1->Filter();
    // A non-empty result shows that the chosen company really is someone's parent, so the
    // comparison above is not between two empty lists.
    EXPECT_FALSE(ids.empty());
    EXPECT_TRUE(prompt->shown.empty());
}

TEST_F(MainFormPickersTest, ANumberWorkedOutInTheCalculatorLandsAsANumberAndQueriesThatCompany) {
    ShowQueries();
    TvuxEUQG& generator = *form->euQuery;
    Choose(generator, tkCriteria, gcField, 1, {"Companies", "ID"});
    Choose(generator, tkCriteria, gcTest, 1, {"is exactly"});
    ASSERT_TRUE(WithDropDown([&] { Click(generator, tkCriteria, gcCriteria, 1); }, [&](TfmDropDown& dropDown) {
        auto* calc = dynamic_cast<TvuxCalcForm*>(&dropDown);
        ASSERT_NE(calc, nullptr);
        // The closing "=" evaluates the expression, 12*3+6 = 42, and the result lands in the cell.
        QTest::keyClicks(KeyTarget(*calc->Expression), "12*3+6=");
    }));
    EXPECT_EQ(Criteria(generator), "42");

    Press(form->vuxButton2);
    const AnsiString statement = form->EDBQuery1->SQL().Text();
    // The value reaches the statement unquoted, as a number.
    EXPECT_NE(statement.find("= 42"), AnsiString::npos) << statement;
    ASSERT_TRUE(form->EDBQuery1->Active()) << statement;
    EXPECT_EQ(Values(*form->EDBQuery1, "_ID"), Utf8ToAnsiAll(folder.Texts("SELECT _ID FROM Companies WHERE _ID = 42")));
    EXPECT_EQ(form->EDBQuery1->RecordCount(), 1);
    EXPECT_TRUE(prompt->shown.empty());
}

} // namespace
} // namespace vux::test
