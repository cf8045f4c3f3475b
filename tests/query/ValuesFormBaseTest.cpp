/*
 * Checks that editor names map to value kinds whatever their case, unknown or empty names giving
 * text, and that SplitValues keeps empty items and matches the separator case-sensitively.
 */
#include "ValuesFormBase.h"

#include <gtest/gtest.h>

namespace vux {
namespace {

TEST(ValueKindTest, EditorKindsGiveTheirValueKindAndSplittingFollowsProduction) {
    EXPECT_EQ(ValueKindOfEditor("integer"), vkNumber);
    EXPECT_EQ(ValueKindOfEditor("Number"), vkNumber);
    EXPECT_EQ(ValueKindOfEditor("date"), vkDateTime);
    EXPECT_EQ(ValueKindOfEditor("time"), vkDateTime);
    EXPECT_EQ(ValueKindOfEditor("timestamp"), vkDateTime);
    EXPECT_EQ(ValueKindOfEditor("lookup"), vkText);
    EXPECT_EQ(ValueKindOfEditor(""), vkText);
    using Values = std::vector<AnsiString>;
    // An empty string splits into one empty item, not none.
    EXPECT_EQ(SplitValues("", " .or. "), Values{""});
    EXPECT_EQ(SplitValues("a .or. b .or. ", " .or. "), (Values{"a", "b", ""}));
    EXPECT_EQ(SplitValues("a .or.  .or. b", " .or. "), (Values{"a", "", "b"}));
    EXPECT_EQ(SplitValues("a .OR. b", " .or. "), Values{"a .OR. b"});
}

} // namespace
} // namespace vux
