/*
 * Runs descriptor texts through the font parser and checks the layers they build and the popups
 * they raise. A failing command stops the descriptor and leaves mDataLoaded false, while some
 * errors are reported and loading goes on. The error tests are tables of ErrorCase entries that
 * ExpectEachFails() loads one by one, comparing the complete list of popups. Tests that load
 * without LoadData() hand their FontData to mData themselves. The last test reads the older width
 * file instead of a descriptor.
 */
#include "Support/FontTestFixture.h"

#include <string>
#include <vector>

namespace {

using Fayn::FontData;
using Fayn::FontLayer;

const std::string kPrefix = "Font Descriptor Error in fonts/test.txt\r\n";

// Names are stored in upper case, so callers pass "MAIN" for a layer created as Main. An unknown
// name gives null and adds nothing to the map.
FontLayer* LayerNamed(FontData* theData, const std::string& theName) {
  auto anItr = theData->mLayerByName.find(theName);
  return anItr != theData->mLayerByName.end() ? anItr->second : nullptr;
}

// Each case: a descriptor and the popups it shows; the last command of each fails.
struct ErrorCase {
  const char* mName;
  std::string mText;
  std::vector<std::string> mErrors;  // text before " on Line", with the failing line number and command
  int mLine;
  // The command as the popup quotes it, without the closing semicolon.
  std::string mCommand;
};

class FontDescriptorTest : public FontFolderTest {
 protected:
  void SetUp() override {
    FontFolderTest::SetUp();
    PutWhiteStrip("fonts/strip.png", 256, 16);
  }
  std::string Line(int theLine, const std::string& theCommand, const std::string& theError) {
    return kPrefix + theError + " on Line " + std::to_string(theLine) + ":\r\n\r\n" + theCommand;
  }
  // Loads each case's descriptor: it fails with exactly the case's popups, and nothing after it runs.
  void ExpectEachFails(const std::vector<ErrorCase>& theCases) {
    for (const ErrorCase& aCase : theCases) {
      SCOPED_TRACE(aCase.mName);
      // Popups pile up in the application object, so those of the case before are dropped first.
      mApp.mPopups.clear();
      Fayn::FontData* aData = LoadData(aCase.mText);
      EXPECT_FALSE(aData->mDataLoaded);
      // One command can raise several popups: an undefined layer is reported first and the refused
      // parameter second, both with the same line and command. Order and number must match.
      std::vector<std::string> anExpected;
      for (const std::string& anError : aCase.mErrors)
        anExpected.push_back(Line(aCase.mLine, aCase.mCommand, anError));
      EXPECT_EQ(mApp.mPopups, anExpected);
      // For this check to tell anything, a case has to put a CreateLayer Other after its failing
      // command, as the first one does.
      EXPECT_EQ(LayerNamed(aData, "OTHER"), nullptr) << "nothing after the failing command runs";
    }
  }
};

TEST_F(FontDescriptorTest, FailingCommandsShowTheirErrorAndStopTheDescriptor) {
  // The "count first" case has an unknown layer as well as a missing argument, and its single
  // popup shows that arguments are counted before names are looked up. In the last case the strip
  // is 256 wide, so 250 + 10 = 260 runs past its edge, although the rectangle for 'a' fits.
  const std::vector<ErrorCase> aCases = {
      {"unknown command",
       "CreateLayer Main; \nFrobnicate 1; \nCreateLayer Other; \n",
       {"Unknown Command"},
       2,
       "Frobnicate 1"},
      {"literal integers resolve no define",
       "Define Ten 10; \nCreateLayer Main; \nLayerSetAscent Main Ten; \n",
       {"Invalid Paramater Type"},
       3,
       "LayerSetAscent Main Ten"},
      {"draw mode 2",
       "CreateLayer Main; \nLayerSetDrawMode Main 2; \n",
       {"Invalid Paramater Type"},
       2,
       "LayerSetDrawMode Main 2"},
      {"undefined layer",
       "CreateLayer Main; \nLayerSetSpacing Nope 1; \n",
       {"Undefined Layer", "Invalid Paramater Type"},
       2,
       "LayerSetSpacing Nope 1"},
      {"count first",
       "CreateLayer Main; \nLayerSetSpacing Nope; \n",
       {"Invalid Number of Parameters"},
       2,
       "LayerSetSpacing Nope"},
      {"list size mismatch",
       "CreateLayer Main; \nLayerSetCharWidths Main ('a', 'b', 'c') (1, 2); \n",
       {"List Size Mismatch"},
       2,
       "LayerSetCharWidths Main ('a', 'b', 'c') (1, 2)"},
      {"image map without image",
       "CreateLayer Main; \nLayerSetImageMap Main ('a') ((0, 0, 1, 1)); \n",
       {"Layer image not set"},
       2,
       "LayerSetImageMap Main ('a') ((0, 0, 1, 1))"},
      {"image missing",
       "CreateLayer Main; \nLayerSetImage Main 'none.png'; \n",
       {"Failed to Load Image"},
       2,
       "LayerSetImage Main 'none.png'"},
      {"rectangle out of bounds",
       "CreateLayer Main; \nLayerSetImage Main 'strip.png'; \nLayerSetImageMap Main ('a', 'b') ((0, 0, 4, "
       "16), (250, 0, "
       "10, 16)); \n",
       {"Image rectangle out of bounds"},
       3,
       "LayerSetImageMap Main ('a', 'b') ((0, 0, 4, 16), (250, 0, 10, 16))"},
  };
  ExpectEachFails(aCases);
}

// Repeats theWord theCount times, separated by spaces.
std::string Repeat(const std::string& theWord, int theCount) {
  std::string aText;
  for (int i = 0; i < theCount; ++i) aText += (i == 0 ? "" : " ") + theWord;
  return aText;
}

// Small descriptors whose names would expand into gigabytes: each stops at the command that crosses a cap,
// quickly, with an error naming the file and the line.
TEST_F(FontDescriptorTest, ExpansionsPastTheCapsAreRefusedAtTheirLine) {
  // A list counts as one element besides its contents: A has 16 + 1 = 17, B has 16 * 17 + 1 = 273
  // and C has 16 * 273 + 1 = 4369. Sixteen copies of C in one value would make 69905, over the cap
  // of 65536.
  const std::string aSixteen = "Define A (" + Repeat("1", 16) + "); \nDefine B (" + Repeat("A", 16) +
                               "); \nDefine C (" + Repeat("B", 16) + "); \n";  // C holds 4369 elements
  std::string aManyCopies = aSixteen;
  for (int i = 0; i < 14; ++i) aManyCopies += "Define D" + std::to_string(i) + " C; \n";
  // One name defined again and again, each copy within the caps and the old one let go.
  std::string aRedefined = aSixteen;
  for (int i = 0; i < 100; ++i) aRedefined += "Define D C; \n";
  std::string aDeep = "Define A (1); \n";
  for (int i = 2; i <= 256; ++i) aDeep += i % 2 == 0 ? "Define B (A); \n" : "Define A (B); \n";
  // Two hundred copies of this text are few elements but 20 million characters, so the byte cap
  // has to catch them.
  const std::string aLongText = "'" + std::string(100000, 'x') + "'";
  // Each width grows into a rectangle, a list of four numbers that counts as five elements, so a
  // fifth of the cap is enough.
  const std::string aWidths = Repeat("1", Fayn::DescParser::kMaxElements / 5);

  const std::vector<ErrorCase> aCases = {
      {"one value past the element cap",
       aSixteen + "Define D (" + Repeat("C", 16) + "); \n",
       {"Too Many Elements"},
       4,
       "Define D (" + Repeat("C", 16) + ")"},
      {"definitions past the element cap together", aManyCopies, {"Too Many Elements"}, 17, "Define D13 C"},
      {"copies past the descriptor's cap, one line at a time",
       aRedefined,
       {"Too Many Elements"},
       61,
       "Define D C"},
      {"one value past the byte cap",
       "Define S " + aLongText + "; \nDefine L (" + Repeat("S", 200) + "); \n",
       {"Too Many Elements"},
       2,
       "Define L (" + Repeat("S", 200) + ")"},
      {"a list as a value",
       "Define A (1 1); \nCreateLayer Main; \nSetCharMap (" + Repeat("A", 40000) + ") (1); \n",
       {"Too Many Elements", "Invalid Paramater Type"},
       3,
       "SetCharMap (" + Repeat("A", 40000) + ") (1)"},
      {"definitions nested inside themselves", aDeep, {"Lists Nested Too Deeply"}, 256, "Define B (A)"},
      {"span lists",
       "CreateHorzSpanRectList R (0, 0, 1, 1) (" + aWidths + "); \n",
       {"Too Many Elements"},
       1,
       "CreateHorzSpanRectList R (0, 0, 1, 1) (" + aWidths + ")"},
  };
  ExpectEachFails(aCases);

  // At the caps everything loads: definitions of exactly 65536 elements together.
  mApp.mPopups.clear();
  // D holds 13 * 4369 + 14 * 273 + 15 * 17 + 2 + 1 = 60877 elements, and with the 4659 of A, B and
  // C that is exactly 65536.
  FontData* aData = LoadData(aSixteen + "Define D (" + Repeat("C", 13) + " " + Repeat("B", 14) + " " +
                             Repeat("A", 15) + " 1 1); \n");
  EXPECT_TRUE(aData->mDataLoaded);
  EXPECT_TRUE(mApp.mPopups.empty());
}

TEST_F(FontDescriptorTest, AMissingFileIsReportedWithoutALine) {
  FontData* aData = (new FontData())->Ref();
  mData.reset(aData);
  // The result only says that a load was tried; mDataLoaded says whether it worked.
  EXPECT_TRUE(aData->Load(&mApp, "fonts/test.txt")) << "loading was attempted";
  EXPECT_FALSE(aData->mDataLoaded);
  EXPECT_EQ(mApp.mPopups, std::vector<std::string>{kPrefix + "Unable to open file: fonts/test.txt"});
  EXPECT_FALSE(aData->Load(&mApp, "fonts/test.txt") && aData->mDataLoaded);
}

TEST_F(FontDescriptorTest, CommandsBuildTheLayers) {
  // Commands and layer names are written in mixed case on purpose, since case does not matter for
  // either. LayerSetAlphaCorrection accepts the define Ten, which LayerSetAscent refuses in the
  // error table above.
  FontData* aData = LoadData(
      "define Ten 10; \n"
      "createlayer Main; \n"
      "LayerSetAscent main 0x10; \n"
      "LayerSetAlphaCorrection MAIN Ten; \n"
      "LayerSetCharWidths Main ('a', 'b') (5, 6); \n"
      "LayerSetCharOffsets Main ('a') ((1, -2)); \n"
      "LayerSetColorMult Main (1.0, 0.5, 0, 1); \n"
      "LayerSetColorAdd Main 0xFF00000A; \n"
      "LayerSetOffset Main (3, 4); \n"
      "LayerRequireTags Main ('bold'); \n"
      "LayerPointRange Main 8 24; \n"
      "LayerSetExInfo Main ('k', 'k') ('first', 'second'); \n"
      "LayerSetKerningPairs Main ('AV', 'AT') (-4, -2); \n"
      "SetCharMap ('x') ('a'); \n"
      "SetDefaultPointSize 12; \n");
  EXPECT_TRUE(mApp.mPopups.empty()) << (mApp.mPopups.empty() ? "" : mApp.mPopups[0]);
  ASSERT_TRUE(aData->mDataLoaded);
  FontLayer* aLayer = LayerNamed(aData, "MAIN");
  ASSERT_NE(aLayer, nullptr);
  EXPECT_EQ(aLayer->mAscent, 16);
  EXPECT_TRUE(aLayer->mUseAlphaCorrection);
  EXPECT_EQ(aLayer->GetCharData(L'a')->mWidth, 5);
  EXPECT_EQ(aLayer->GetCharData(L'a')->mOffset.mY, -2);
  // 0.5 * 255 = 127.5 is cut to 127, not rounded up.
  EXPECT_EQ(aLayer->mColorMult.mGreen, 127);
  EXPECT_EQ(aLayer->mColorAdd.ToInt(), int(0xFF00000A));
  EXPECT_EQ(aLayer->mOffset.mX, 3);
  EXPECT_EQ(aLayer->mRequiredTags, std::vector<std::string>{"BOLD"});
  EXPECT_EQ(aLayer->mMaxPointSize, 24);
  EXPECT_EQ(aLayer->mExtraInfo[L"k"], L"first") << "a key keeps its first value";
  // Kerning under A: T first, then V, contiguous.
  ASSERT_EQ(aLayer->mKerning.size(), 2u);
  // Each kerning entry packs the second character and the offset into one value. The descriptor
  // names AV before AT, but the entries are sorted by second character, and the glyph for A keeps
  // the start and length of its run.
  EXPECT_EQ(FontLayer::KernSecond(aLayer->mKerning[0]), L'T');
  EXPECT_EQ(FontLayer::KernOffset(aLayer->mKerning[0]), -2);
  EXPECT_EQ(FontLayer::KernSecond(aLayer->mKerning[1]), L'V');
  EXPECT_EQ(FontLayer::KernOffset(aLayer->mKerning[1]), -4);
  EXPECT_EQ(aLayer->GetCharData(L'A')->mKerningFirst, 0);
  EXPECT_EQ(aLayer->GetCharData(L'A')->mKerningCount, 2);
  EXPECT_EQ(aData->mCharMap.at(L'x'), L'a');
  EXPECT_EQ(aData->mDefaultPointSize, 12);
}

TEST_F(FontDescriptorTest, PerCharacterCommandsApplyTheGoodItems) {
  // 'bc' is not a single character, so its width is dropped with one popup, while the items before
  // and after it still apply.
  FontData* aData = LoadData("CreateLayer Main; \nLayerSetCharWidths Main ('a', 'bc', 'd') (5, 6, 7); \n");
  FontLayer* aLayer = LayerNamed(aData, "MAIN");
  ASSERT_NE(aLayer, nullptr);
  EXPECT_EQ(aLayer->GetCharData(L'a')->mWidth, 5);
  EXPECT_EQ(aLayer->GetCharData(L'd')->mWidth, 7);
  EXPECT_EQ(mApp.mPopups.size(), 1u);
  EXPECT_NE(mApp.mPopups[0].find("Invalid Paramater Type"), std::string::npos);
}

// A later kerning list replaces the earlier one, also when it is empty or none of its pairs is taken.
TEST_F(FontDescriptorTest, AnEmptyOrWhollyRefusedKerningListLeavesNoKerning) {
  // 'A' is too short and 'AVX' too long for a pair, yet the two refusals together raise one popup.
  const struct {
    const char* mList;
    size_t mPopups;
  } kCases[] = {{"() ()", 0}, {"('A', 'AVX') (1, 2)", 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mList);
    mApp.mPopups.clear();
    FontData* aData = LoadData(std::string("CreateLayer Main; \nLayerSetKerningPairs Main ('AV') (-4); \n") +
                               "LayerSetKerningPairs Main " + c.mList + "; \n");
    FontLayer* aLayer = LayerNamed(aData, "MAIN");
    ASSERT_NE(aLayer, nullptr);
    EXPECT_TRUE(aLayer->mKerning.empty());
    // The first command gave A a run of one pair. Its count has to be cleared too, or it would
    // refer to entries that are gone.
    EXPECT_EQ(aLayer->GetCharData(L'A')->mKerningCount, 0);
    EXPECT_EQ(mApp.mPopups.size(), c.mPopups);
  }
}

TEST_F(FontDescriptorTest, ImageMapsAndSpanLists) {
  // The span list starts at x = 10 and places the widths side by side, giving x = 10, 14 and 19;
  // the 999 in the base rectangle is not used. In the second map 'y' lies below the 16-row strip,
  // but no popup appears because its width is negative.
  FontData* aData = LoadData(
      "CreateHorzSpanRectList Rects (10, 0, 999, 16) (4, 5, 6); \n"
      "CreateLayer Main; \n"
      "LayerSetImage Main 'strip.png'; \n"
      "LayerSetCharOffsets Main ('b') ((0, 3)); \n"
      "LayerSetImageMap Main ('a', 'b', 'c') Rects; \n"
      "LayerSetImageMap Main ('z', 'y') ((0, 0, 0, 5), (100, 100, -3, 2)); \n");
  EXPECT_TRUE(mApp.mPopups.empty()) << (mApp.mPopups.empty() ? "" : mApp.mPopups[0]);
  FontLayer* aLayer = LayerNamed(aData, "MAIN");
  ASSERT_NE(aLayer, nullptr);
  const Fayn::TRect<int>& b = aLayer->GetCharData(L'b')->mImageRect;
  EXPECT_EQ((std::vector<int>{b.mX, b.mY, b.mWidth, b.mHeight}), (std::vector<int>{14, 0, 5, 16}));
  EXPECT_EQ(aLayer->GetCharData(L'c')->mImageRect.mX, 19);
  EXPECT_EQ(aLayer->GetCharData(L'y')->mImageRect.mWidth, -3) << "no bounds test without a width";
  // 16 rows plus the offset of 3 set for 'b'. The lower rectangles of the second map do not reduce
  // it.
  EXPECT_EQ(aLayer->mDefaultHeight, 19) << "the tallest rectangle plus its offset";
  EXPECT_TRUE(aLayer->mImageIsWhite);
  ASSERT_NE(aLayer->mImage.GetMemoryImage(), nullptr);
  EXPECT_NE(aLayer->mImage->mColorTable, nullptr) << "a white strip becomes the identity palette";
}

TEST_F(FontDescriptorTest, ALayerNameTakenTwiceKeepsTheFirst) {
  // Unlike the errors in the tables, a taken name does not stop the descriptor. The second layer
  // is still added, but the name keeps pointing to the first, so the spacing of 4 goes there.
  FontData* aData = LoadData("CreateLayer Main; \nCreateLayerFrom Main Main; \nLayerSetSpacing Main 4; \n");
  EXPECT_TRUE(aData->mDataLoaded);
  ASSERT_EQ(aData->mLayers.size(), 2u);
  EXPECT_EQ(mApp.mPopups,
            std::vector<std::string>{Line(2, "CreateLayerFrom Main Main", "Layer Already Exists")});
  EXPECT_EQ(aData->mLayers.front().mSpacing, 4);
  EXPECT_EQ(aData->mLayers.back().mSpacing, 0);
  EXPECT_EQ(aData->mLayers.back().mBaseOrder, 1);
}

TEST_F(FontDescriptorTest, LegacyFontsReadTheWidthFileThroughTheFileLayer) {
  // The first line gives the width of the space and the ascent, and each further line a character
  // followed by its width. Glyphs lie side by side, so B starts at x = 5, and 5 + 6 fills the 11
  // columns of the image.
  PutText("fonts/legacy.txt", "4 12\nA5\nB6\n\n");
  Fayn::MemoryImage anImage;
  anImage.Create(11, 9);
  FontData* aData = (new FontData())->Ref();
  mData.reset(aData);
  ASSERT_TRUE(aData->LoadLegacy(&anImage, "fonts/legacy.txt"));
  FontLayer& aLayer = aData->mLayers.front();
  EXPECT_EQ(aLayer.GetCharData(L' ')->mWidth, 4);
  EXPECT_EQ(aLayer.mAscent, 12);
  EXPECT_EQ(aLayer.GetCharData(L'B')->mImageRect.mX, 5);
  EXPECT_EQ(aLayer.GetCharData(L'B')->mImageRect.mHeight, 9);
  // The file lists only capitals, so the small letters are mapped to them.
  EXPECT_EQ(aData->mCharMap.at(L'a'), L'A');
  EXPECT_EQ(aData->mCharMap.at(L'b'), L'B');
  EXPECT_EQ(aLayer.GetCharData(L'C')->mWidth, 0) << "the blank line ended the list";
  EXPECT_FALSE(aData->LoadLegacy(&anImage, "fonts/legacy.txt")) << "loaded data is not loaded again";
}

}  // namespace
