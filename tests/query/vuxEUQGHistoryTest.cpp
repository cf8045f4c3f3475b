// Undo and redo of a generator's rows: every kind of change is one step, and stepping back and
// on again passes through every earlier state.
#include <gtest/gtest.h>

#include <functional>

#include "DemoDefinitions.h"
#include "EngineFixture.h"
#include "RecordingPrompt.h"
#include "vuxEUQGCore.h"

namespace vux::test {
namespace {

// Each test starts from demo definitions on an SQL generator, with dates read day first and
// prompts answered by TScopedPrompt.
class History : public testing::Test {
protected:
    void SetUp() override {
        FormatSettings() = TFormatSettings::DayFirst();
        LoadDemoDefinitions(defs);
        core.SeteuqgType(euqgSQL);
        core.SetDefinitions(&defs);
    }
    TvuxStrTable& Table(TvuxEUQGTable kind) { return core.Table(kind); }
    // Snapshots the four grids' rows, so a state can be compared after each edit, undo or redo.
    TvuxEUQGSnapshot Now() {
        return TakeSnapshot({&Table(tkCriteria), &Table(tkSelect), &Table(tkSort), &Table(tkGroup)});
    }

    TDemoDatabase demo;
    TScopedPrompt prompt;
    TvuxEUQGDefs defs;
    TvuxEUQGCore core;
};

TEST_F(History, UndoAndRedoPassThroughEveryEarlierStateOfAMixedSequence) {
    TvuxStrTable& criteria = Table(tkCriteria);
    // Each lambda is one kind of change: choosing, typing, adding, moving, deleting, clearing,
    // loading.
    const std::vector<std::function<void()>> edits = {
        [&] { core.ChooseField("Name (companies)"); criteria.Post(); },                        // choosing
        [&] { core.ChooseTest("starts with"); criteria.Post(); },
        [&] { criteria.Edit(); criteria.FieldByName("_UICriteria")->SetAsString("Acme"); criteria.Post(); }, // typing
        [&] { core.SetCurrentTable(tkCriteria); core.RunCommand(cmdAddRow); },                 // adding
        [&] { core.ChooseField("Town (sites)"); criteria.Post(); },
        [&] { criteria.MoveRow(1, 0); core.NoteChange(); },                                      // moving
        [&] { Table(tkSelect).Edit(); core.ChooseSelectField("Name (companies)"); Table(tkSelect).Post(); },
        [&] { criteria.First(); criteria.Delete(); },                                            // deleting
        [&] { core.SetCurrentTable(tkSelect); core.RunCommand(cmdClearGrid); },                  // clearing
        [&] { core.LoadPlainText("<WHERE>\r\n{_Field}\r\nID (companies)\r\n</WHERE>\r\n", "x.eufr"); }, // loading
        [&] { core.RunCommand(cmdClearAll); },
    };
    // states[i] is the state after i edits. Each edit must change the rows, or undo would have no
    // step to record.
    std::vector<TvuxEUQGSnapshot> states = {Now()};
    for (const auto& edit : edits) {
        edit();
        states.push_back(Now());
        ASSERT_FALSE(states.back().SameRows(states[states.size() - 2])) << "edit " << states.size() - 1 << " changed nothing";
    }
    // Undo walks back from the last edit, so after undoing the edit with index step the rows must
    // equal states[step], ending at the starting state.
    for (size_t step = edits.size(); step-- > 0;) {
        ASSERT_TRUE(core.Undo()) << step;
        EXPECT_TRUE(Now().SameRows(states[step])) << "undone to " << step;
    }
    EXPECT_FALSE(core.Undo());
    for (size_t step = 1; step <= edits.size(); ++step) {
        ASSERT_TRUE(core.Redo()) << step;
        EXPECT_TRUE(Now().SameRows(states[step])) << "redone to " << step;
    }
    EXPECT_FALSE(core.Redo());

    // A change after undoing drops the steps that could have been redone.
    core.Undo();
    core.Undo();
    core.SetCurrentTable(tkSort);
    core.RunCommand(cmdAddRow);
    EXPECT_FALSE(core.CanRedo());
    ASSERT_TRUE(core.Undo());
    EXPECT_TRUE(Now().SameRows(states[edits.size() - 2]));
}

// Choosing a field and a test without posting leaves an edit open. Undo posts it and removes both
// choices as one step, leaving the grid browsing; Redo restores the chosen test.
TEST_F(History, APendingChangeIsPostedAndIsTheStepUndone) {
    TvuxStrTable& criteria = Table(tkCriteria);
    const TvuxEUQGSnapshot before = Now();
    core.ChooseField("Name (companies)");
    core.ChooseTest("is exactly");
    ASSERT_TRUE(core.Undo());
    EXPECT_TRUE(Now().SameRows(before));
    EXPECT_EQ(criteria.State(), dsBrowse);
    ASSERT_TRUE(core.Redo());
    EXPECT_EQ(criteria.FieldByName("_Test")->AsString(), "is exactly");
}

// 150 posted edits; every undo must match the state one further back, and at least 100 undos must
// succeed before Undo returns false.
TEST_F(History, KeepsAtLeastAHundredSteps) {
    TvuxStrTable& criteria = Table(tkCriteria);
    std::vector<TvuxEUQGSnapshot> states = {Now()};
    for (int step = 1; step <= 150; ++step) {
        criteria.Edit();
        criteria.FieldByName("_UICriteria")->SetAsString(std::to_string(step));
        criteria.Post();
        states.push_back(Now());
    }
    int undone = 0;
    while (core.Undo()) {
        ++undone;
        ASSERT_TRUE(Now().SameRows(states[150 - undone])) << undone;
    }
    EXPECT_GE(undone, 100);
}

// Setting other definitions clears both the undo and the redo history.
TEST_F(History, NewDefinitionsStartAFreshHistory) {
    core.ChooseField("Name (companies)");
    Table(tkCriteria).Post();
    EXPECT_TRUE(core.CanUndo());
    TvuxEUQGDefs other;
    LoadDemoDefinitions(other);
    core.SetDefinitions(&other);
    EXPECT_FALSE(core.CanUndo());
    EXPECT_FALSE(core.CanRedo());
}

} // namespace
} // namespace vux::test
