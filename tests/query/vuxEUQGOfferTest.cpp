/*
 * Checks the lists the generator offers in its drop-downs, built from demo definitions loaded
 * fresh for each test. OfferedFields gives the field captions for filter and SQL mode,
 * OfferedTests gives the tests one field allows, and OfferedTitles gives the select titles that
 * sort and grouping rows may name. With its third argument false, each caption keeps its table
 * suffix.
 */
#include <gtest/gtest.h>

#include "DemoDefinitions.h"
#include "vuxEUQGOffer.h"

namespace vux::test {
namespace {

class Offers : public testing::Test {
protected:
    void SetUp() override { LoadDemoDefinitions(defs); }
    TvuxEUQGDefs defs;
};

TEST_F(Offers, FilterModeOffersAFlatListOfTargetFieldsUpToTheFirstOtherTable) {
    const TStringList fields = OfferedFields(defs, euqgFilter, true, 'W');
    ASSERT_EQ(fields.Count(), 23); // Companies fields 0..22; ID comes after a Sites field
    EXPECT_EQ(fields[0], "Change Log");
    EXPECT_EQ(fields[1], "Date created");
    EXPECT_EQ(fields[3], "eMail root / domain");
    EXPECT_EQ(fields.IndexOf("ID"), -1);
    EXPECT_EQ(OfferedFields(defs, euqgFilter, false, 'W')[0], "Change Log (companies)");
}

TEST_F(Offers, SqlModeGroupsFieldsUnderTheirTables) {
    const TStringList fields = OfferedFields(defs, euqgSQL, true, 'W');
    // In SQL mode, table names stand bare as headings and each field under them starts with
    // kNotSign, so the same caption can appear under two tables.
    const std::string n(1, kNotSign);
    EXPECT_EQ(fields[0], "Companies");
    EXPECT_EQ(fields[1], n + "Change Log");
    EXPECT_GE(fields.IndexOf(n + "ID"), 0);
    const int sites = fields.IndexOf("Sites");
    ASSERT_GT(sites, 0);
    EXPECT_EQ(fields[sites + 1], n + "Change Log");
    EXPECT_EQ(fields.IndexOf(n + "Address1"), -1); // no "W"
    EXPECT_GE(OfferedFields(defs, euqgSQL, true, 'S').IndexOf(n + "Address1"), 0);
}

TEST_F(Offers, TestsAndTitles) {
    const TStringList tests = OfferedTests(defs, defs.FieldList().IndexOfCaption("ID (companies)"));
    EXPECT_EQ(tests.Text(), "is exactly\r\nis in list\r\nis between\r\n");
    EXPECT_EQ(OfferedTests(defs, defs.FieldList().IndexOfCaption("Address1 (sites)")).Count(), 0);

    // For both 'O' and 'G' only Name and Town come back; the unknown caption "Bogus" and the row
    // with an empty title give nothing.
    const std::vector<TvuxSelectRow> select = {
        {"Name (companies)", "Name"}, {"Notes (companies)", "Notes"}, {"Town (sites)", "Town"},
        {"Bogus", "B"}, {"Website (companies)", ""}};
    EXPECT_EQ(OfferedTitles(defs, euqgSQL, select, 'O').Text(), "Name\r\nTown\r\n");
    EXPECT_EQ(OfferedTitles(defs, euqgSQL, select, 'G').Text(), "Name\r\nTown\r\n");
}

} // namespace
} // namespace vux::test
