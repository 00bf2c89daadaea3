#include "controls/EditModel.h"

#include <gtest/gtest.h>

namespace kel {
namespace {

// Caret moves over UTF-8 text and line breaks, from a given position.
struct MoveCase {
  const char* text;
  std::size_t from;
  std::size_t next, prev, nextWord, prevWord;
};

class EditModelMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EditModelMoves, LandOnCodePointsAndWords) {
  const MoveCase& c = GetParam();
  EditModel model;
  model.SetText(c.text);
  EXPECT_EQ(model.NextPos(c.from), c.next);
  EXPECT_EQ(model.PrevPos(c.from), c.prev);
  EXPECT_EQ(model.NextWord(c.from), c.nextWord);
  EXPECT_EQ(model.PrevWord(c.from), c.prevWord);
}

INSTANTIATE_TEST_SUITE_P(Table, EditModelMoves,
                         ::testing::Values(MoveCase{"one two", 0, 1, 0, 4, 0},     // word and the blank after it
                                           MoveCase{"one two", 5, 6, 4, 7, 4},     // inside the second word
                                           MoveCase{"one  two", 4, 5, 3, 5, 0},    // between two blanks
                                           MoveCase{"a\xC3\xA9z", 1, 3, 0, 4, 0},  // e-acute is two bytes
                                           MoveCase{"\xE2\x82\xAC"
                                                    "x",
                                                    3, 4, 0, 4, 0},              // euro sign, three bytes
                                           MoveCase{"ab\r\ncd", 2, 4, 1, 4, 0},  // a line break is one step
                                           MoveCase{"ab\r\ncd", 4, 5, 2, 6, 2},
                                           MoveCase{"\x80z", 0, 1, 0, 2, 0}));  // a stray byte stands alone

TEST(EditModel, SelectionClampsAndSnapsToCharacters) {
  EditModel model;
  model.SetText("a\xC3\xA9z");
  model.SetSel(0, -1);
  EXPECT_EQ(model.SelStart(), 0u);
  EXPECT_EQ(model.SelEnd(), 4u);
  model.SetSel(2, 99);  // inside the e-acute, and beyond the end
  EXPECT_EQ(model.SelStart(), 1u);
  EXPECT_EQ(model.SelEnd(), 4u);
  model.SetSel(-1, 0);  // removes the selection, caret stays
  EXPECT_FALSE(model.HasSelection());
  EXPECT_EQ(model.Caret(), 4u);
}

TEST(EditModel, ReplaceSelKeepsWithinTheLimitAtCharacterBoundaries) {
  struct Case {
    const char* text;
    std::size_t limit;
    const char* insert;
    const char* expected;
    bool changed;
  };
  const Case cases[] = {
      {"ab", 4, "cd", "abcd", true},
      {"ab", 3, "cd", "abc", true},
      {"ab", 3, "\xC3\xA9", "ab", false},          // the two-byte character does not fit
      {"ab", 4, "\xC3\xA9z", "ab\xC3\xA9", true},  // whole characters only
      {"ab", 3, "\r\nx", "ab", false},             // never half a line break
      {"abcd", 4, "x", "abcd", false},
  };
  for (const Case& c : cases) {
    EditModel model;
    model.SetText(c.text);
    model.SetLimit(c.limit);
    model.MoveCaret(model.Text().size(), false);
    EXPECT_EQ(model.ReplaceSel(c.insert), c.changed) << c.text << " + " << c.insert;
    EXPECT_EQ(model.Text(), c.expected) << c.text << " + " << c.insert;
    EXPECT_EQ(model.Caret(), model.Text().size());
  }
}

TEST(EditModel, DeletingRemovesWholeCharactersAndLineBreaks) {
  EditModel model;
  model.SetText("x\xC3\xA9\r\ny");
  model.MoveCaret(5, false);  // after the line break
  EXPECT_TRUE(model.DeleteBack());
  EXPECT_EQ(model.Text(), "x\xC3\xA9y");
  EXPECT_TRUE(model.DeleteBack());
  EXPECT_EQ(model.Text(), "xy");
  model.MoveCaret(0, false);
  EXPECT_TRUE(model.DeleteForward());
  EXPECT_EQ(model.Text(), "y");
  model.MoveCaret(1, false);
  EXPECT_FALSE(model.DeleteForward());
}

TEST(EditModel, LinesSplitAtLineFeeds) {
  EditModel model;
  model.SetText("ab\r\ncde\nf");
  ASSERT_EQ(model.LineCount(), 3u);
  EXPECT_EQ(model.LineText(0), "ab");
  EXPECT_EQ(model.LineText(1), "cde");
  EXPECT_EQ(model.LineText(2), "f");
  EXPECT_EQ(model.LineStart(1), 4u);
  EXPECT_EQ(model.LineFromPos(7), 1u);
  EXPECT_EQ(model.LineFromPos(8), 2u);
}

}  // namespace
}  // namespace kel
