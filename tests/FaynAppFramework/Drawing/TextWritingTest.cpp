/*
 * Checks how strings are split, coloured, placed and measured on their way to a font. The
 * fixture's font records each run it is asked to draw, and the tests compare those runs with the
 * widths, heights and line breaks returned. As most characters are 10 wide, expected positions
 * follow from counting letters. Recorded runs pile up, so tests with several cases clear mDrawn
 * between them.
 */
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include "Support/FakeFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::Graphics;
using Fayn::TRect;

// What the font drew: text, x, y and packed colour.
struct TextRun {
  std::wstring mText;
  int mX;
  int mY;
  // Packed as a signed int, so opaque colours come out negative and the expected hex values need a
  // cast.
  int mColor;
  bool operator==(const TextRun&) const = default;
};

// GoogleTest finds this by its name and uses it in failure messages. Each wide character is
// narrowed to a char, so only plain ASCII text prints faithfully.
void PrintTo(const TextRun& r, std::ostream* os) {
  *os << "\"" << std::string(r.mText.begin(), r.mText.end()) << "\" at (" << r.mX << ", " << r.mY << ") 0x"
      << std::hex << uint32_t(r.mColor) << std::dec;
}

class TextWritingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mImage.Create(400, 400);
    // The context was built as a member, before Create gave the image its size, so its clip has to
    // be reset here or text would be clipped to the old size.
    g.ClearClipRect();
    g.SetFont(&mFont);
    g.SetColor(Color::White);
  }
  std::vector<TextRun> Runs() const {
    std::vector<TextRun> aRuns;
    for (const auto& d : mFont.mDrawn) aRuns.push_back({d.mText, d.mX, d.mY, d.mColor.ToInt()});
    return aRuns;
  }
  std::vector<std::wstring> Lines() const {
    std::vector<std::wstring> aLines;
    for (const auto& d : mFont.mDrawn) aLines.push_back(d.mText);
    return aLines;
  }

  Fayn::MemoryImage mImage;
  // Advance 10, height 20 and ascent 15: lines are 20 apart and the first baseline is 15 below the
  // top of the box.
  Support::FakeFont mFont{10, 20, 15};
  Graphics g{&mImage};
};

TEST_F(TextWritingTest, EscapesSwitchColourBetweenRuns) {
  const std::wstring aText = L"Match ^dfa925^3 or more^oldclr^ balls of the same color!";
  // Escapes take no width. The runs of 6, 9 and 25 letters start at 5, 5 + 60 = 65 and 65 + 90 =
  // 155, and the width returned is 400.
  EXPECT_EQ(g.WriteString(aText, 5, 30, -1, -1, true, 0, -1, -1), 10 * (6 + 9 + 25));
  const int kWhite = Color::White.ToInt();
  EXPECT_EQ(Runs(), (std::vector<TextRun>{{L"Match ", 5, 30, kWhite},
                                          {L"3 or more", 65, 30, int(0xFFDFA925)},
                                          {L" balls of the same color!", 155, 30, kWhite}}));
  EXPECT_EQ(g.GetColor().ToInt(), kWhite);
}

TEST_F(TextWritingTest, EscapeEdgeCases) {
  struct Row {
    const wchar_t* mText;
    std::vector<std::wstring> mRuns;
    int mWidth;
    int mColorAfter;  // packed, with the context at alpha 128
  };
  // A doubled caret writes one caret, and an escape cut short by the end of the text drops the
  // rest. Letters that are not hex digits give black. The new colour keeps the context's alpha, so
  // 0000FF becomes 0x800000FF. Text before an escape is written even when empty, hence the empty
  // first runs.
  const Row kRows[] = {
      {L"a^^b", {L"a^b"}, 30, int(0x80FFFFFF)},         {L"ab^12", {L"ab"}, 20, int(0x80FFFFFF)},
      {L"^zzzzzz^x", {L"", L"x"}, 10, int(0x80000000)}, {L"^oxxxxx^x", {L"", L"x"}, 10, int(0x80000000)},
      {L"^0000FF^x", {L"", L"x"}, 10, int(0x800000FF)},
  };
  for (const Row& r : kRows) {
    mFont.mDrawn.clear();
    // WriteString leaves the context in the last colour an escape chose, so it must be set again
    // for each case.
    g.SetColor(Color(255, 255, 255, 128));
    EXPECT_EQ(g.WriteString(r.mText, 0, 0, -1, -1, true, 0, -1, -1), r.mWidth) << r.mText;
    EXPECT_EQ(Lines(), r.mRuns) << r.mText;
    EXPECT_EQ(g.GetColor().ToInt(), r.mColorAfter) << r.mText;
  }
}

TEST_F(TextWritingTest, JustificationAndRanges) {
  mFont.mAdvances[L'W'] = 41;
  g.WriteString(L"W", 0, 0, 100, 0);
  g.WriteString(L"W", 0, 0, 100, 1);
  g.WriteString(L"W", 0, 0, 100, -1);
  // Justification 0 centres, (100 - 41) / 2 = 29 after truncation; 1 aligns right, 100 - 41 = 59;
  // -1 aligns left.
  EXPECT_EQ(mFont.mDrawn[0].mX, 29);
  EXPECT_EQ(mFont.mDrawn[1].mX, 59);
  EXPECT_EQ(mFont.mDrawn[2].mX, 0);
  EXPECT_EQ(g.WriteString(L"abcdef", 0, 0, -1, -1, false, 2, 3), 30);
  // The length is cut to what the text holds: from offset 4 only two letters are left, not 50.
  EXPECT_EQ(g.WriteString(L"abcdef", 0, 0, -1, -1, false, 4, 50), 20);
  // The last argument limits how far into the text characters count. A range starting at the limit
  // of 5 has nothing left and gives -1, while one starting at 2 with a limit of 4 keeps two
  // letters.
  EXPECT_EQ(Fayn::WriteWordWrappedHelper(&g, L"abcdef", 0, 0, 0, -1, false, 5, 3, -1, 5), -1);
  EXPECT_EQ(Fayn::WriteWordWrappedHelper(&g, L"abcdef", 0, 0, 0, -1, false, 2, 3, -1, 4), 20);
}

TEST_F(TextWritingTest, WordWrapBreaksLines) {
  struct Row {
    const char* mName;
    std::wstring mText;
    int mWidth;
    std::vector<std::wstring> mLines;
    int mWidest;
    int mBreaks;
  };
  // The widest value includes the character that overflowed: "abc def" is 70 wide in a box of 65,
  // although no line written is longer than 30. A newline counts as an overflow too, which gives
  // 211 in a box of 200. The break count need not be the line count minus one, as the one-letter
  // lines show.
  const Row kRows[] = {
      {"a long word splits where it overflows", L"abcdefgh", 35, {L"abc", L"def", L"gh"}, 30, 2},
      {"each line holds a character", L"abc", 5, {L"a", L"b", L"c"}, 10, 3},
      {"the widest counts the overflowing letter", L"abc def", 65, {L"abc", L"def"}, 70, 1},
      {"spaces after the break are dropped", L"abc  def", 45, {L"abc ", L"def"}, 50, 1},
      {"spaces after a newline stay", L"abc\n  def", 200, {L"abc", L"  def"}, 201 + 10, 1},
      {"two newlines make an empty line", L"a\n\nb", 200, {L"a", L"", L"b"}, 211, 2},
  };
  for (const Row& r : kRows) {
    mFont.mDrawn.clear();
    // Starting at -1 makes a result that was never written stand out.
    int aWidest = -1;
    int aBreaks = -1;
    const int aHeight = g.WriteWordWrapped(TRect<int>(10, 100, r.mWidth, 0), r.mText, -1, -1, &aWidest, -1,
                                           nullptr, &aBreaks);
    EXPECT_EQ(Lines(), r.mLines) << r.mName;
    EXPECT_EQ(aWidest, r.mWidest) << r.mName;
    EXPECT_EQ(aBreaks, r.mBreaks) << r.mName;
    EXPECT_EQ(aHeight, 20 * int(r.mLines.size())) << r.mName;
    for (size_t i = 0; i < mFont.mDrawn.size(); ++i)
      EXPECT_EQ(mFont.mDrawn[i].mY, 115 + 20 * int(i)) << r.mName;
    int aMeasuredWidest = -1;
    int aMeasuredBreaks = -1;
    // Measuring must agree with writing on height, widest line and breaks, since callers size a
    // box with one and fill it with the other.
    EXPECT_EQ(g.GetWordWrappedHeight(r.mWidth, r.mText, -1, &aMeasuredWidest, &aMeasuredBreaks), aHeight);
    EXPECT_EQ(aMeasuredWidest, aWidest) << r.mName;
    EXPECT_EQ(aMeasuredBreaks, aBreaks) << r.mName;
  }
}

TEST_F(TextWritingTest, WordWrapHeightsIndentsAndLimits) {
  mFont.mAscentPadding = 3;
  int aLastWidth = 7;
  EXPECT_EQ(g.WriteWordWrapped(TRect<int>(0, 0, 100, 0), L"", -1, -1, nullptr, -1, &aLastWidth), -3);
  EXPECT_EQ(aLastWidth, 7) << "untouched by an empty text";
  // The last width works both ways: going in, 7 indents the first line; coming out, it is the last
  // line's own width of 30, without the indent.
  EXPECT_EQ(g.WriteWordWrapped(TRect<int>(0, 0, 100, 0), L"abc", -1, -1, nullptr, -1, &aLastWidth), 17);
  EXPECT_EQ(mFont.mDrawn.back().mX, 7) << "the first line starts at the indent";
  EXPECT_EQ(aLastWidth, 30);

  // maxChars 5: only the first word shows, wrapped or not.
  for (int aWidth : {65, 200}) {
    mFont.mDrawn.clear();
    // The height stays at one line in both widths, so a word hidden by the limit adds no line even
    // where the text would wrap.
    EXPECT_EQ(g.WriteWordWrapped(TRect<int>(0, 0, aWidth, 0), L"abcde fghij", -1, -1, nullptr, 5), 17)
        << aWidth;
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"abcde"}) << aWidth;
  }
}

TEST_F(TextWritingTest, LinesAboveTheClipAreSkippedUnlessCutInsideAWord) {
  g.SetClipRect(0, 300, 400, 100);
  g.WriteWordWrapped(TRect<int>(0, 0, 65, 0), L"abc def", -1, -1);
  // Both lines lie above the clip, which starts at y 300, yet the last one still goes to the font.
  EXPECT_EQ(Lines(), std::vector<std::wstring>{L"def"}) << "the space-broken line is not written";
  mFont.mDrawn.clear();
  g.WriteWordWrapped(TRect<int>(0, 0, 35, 0), L"abcdef", -1, -1);
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"abc", L"def"})) << "lines cut in a word go to the font";
}

TEST_F(TextWritingTest, OpaqueWhiteSurvivesAsTheOldColour) {
  // White packs to 0xFFFFFFFF, which is -1 as an int. It must still be remembered as the old
  // colour and not be taken for a missing one.
  g.WriteWordWrapped(TRect<int>(0, 0, 300, 0), L"a^ff0000^b^oldclr^c", -1, -1);
  ASSERT_EQ(mFont.mDrawn.size(), 3u);
  EXPECT_EQ(mFont.mDrawn[1].mColor.ToInt(), int(0xFFFF0000));
  EXPECT_EQ(mFont.mDrawn[2].mColor.ToInt(), Color::White.ToInt());
  EXPECT_EQ(g.GetColor().ToInt(), Color::White.ToInt()) << "the colour is restored";
}

TEST_F(TextWritingTest, WithoutAFontNothingIsWritten) {
  g.SetFont(nullptr);
  EXPECT_EQ(g.WriteString(L"abc", 0, 0), 0);
  EXPECT_EQ(g.WriteWordWrapped(TRect<int>(0, 0, 100, 0), L"abc"), 0);
  EXPECT_EQ(g.DrawStringWordWrapped(L"abc", 0, 0), 0);
  EXPECT_EQ(g.GetWordWrappedHeight(100, L"abc"), 0);
}

TEST_F(TextWritingTest, DrawStringWordWrappedPutsTheFirstBaselineAtY) {
  mFont.mAscentPadding = 3;
  // Here y is the first baseline, not the top of a box as in WriteWordWrapped. Two lines of 20
  // minus the padding of 3 give 37.
  EXPECT_EQ(g.DrawStringWordWrapped(L"abc def", 10, 50, 35), 37);
  EXPECT_EQ(mFont.mDrawn.front().mY, 50);
  EXPECT_EQ(mFont.mDrawn.back().mY, 70);
}

}  // namespace
