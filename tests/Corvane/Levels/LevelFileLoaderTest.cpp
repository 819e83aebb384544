// The level file loader: every refusal with its exact text, the root, the element loop's rules, the
// iron-frog numbering and a reload after Reset.
#include "LevelFileFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FailCase {
  const char* mName;
  std::string mText;
  std::string mError;  // the full text, line and file included
};

TEST_F(LevelFileTest, EveryRefusalHasItsExactText) {
  // The tag is left open here: each case appends its own curve attributes and then closes it, with
  // "/>" or with a separate end tag.
  const std::string kLevel = "<Level id=\"a\" ";
  const FailCase kCases[] = {
      {"root spelled otherwise", "<CONFIG>\n<Tip text=\"x\"/>\n</CONFIG>\n", "Expecting Config tag" + At(1)},
      {"nothing before the end", "<?xml version=\"1.0\"?>\n", At(2)},
      {"unknown element", Config("<Gun x=\"1\"/>"), "Invalid Section 'Gun'" + At(2)},
      {"level child outside a level", Config("<Wall/>"), "Invalid Section 'Wall'" + At(2)},
      {"top-level element in a level", Config("<Level id=\"a\">\n<Dot num=\"1\"/>\n</Level>"),
       "Invalid Section 'Dot'" + At(3)},
      {"level in a level", Config("<Level id=\"a\">\n<Level id=\"b\"/>\n</Level>"),
       "Invalid Section 'Level'" + At(3)},
      {"text between tags", Config("<Tip text=\"x\"/>stray"), "Element Not Expected 'stray'" + At(3)},
      {"reader error", Config("<Tip text=\"x\">\n</Zone>"), "End 'Zone' Doesn't Match Start 'Tip'" + At(3)},
      {"zone without num", Config("<Zone start=\"a\" boss=\"b\" fruit=\"c\"/>"),
       "<Zone> section must contain /num/ parameter" + At(2)},
      {"zone without start", Config("<Zone num=\"1\" boss=\"b\" fruit=\"c\"/>"),
       "<Zone> section must contain /start/ parameter" + At(2)},
      {"zone without boss", Config("<Zone num=\"1\" start=\"a\" fruit=\"c\"/>"),
       "<Zone> section must contain /boss/ parameter" + At(2)},
      {"zone without fruit", Config("<Zone num=\"1\" start=\"a\" boss=\"b\"/>"),
       "<Zone> section must contain /fruit/ parameter" + At(2)},
      {"zone 0", Config("<Zone num=\"0\" start=\"a\" boss=\"b\" fruit=\"c\"/>"),
       "<Zone> section /num/ must be from 1 to 7" + At(2)},
      {"zone 8", Config("<Zone num=\"8\" start=\"a\" boss=\"b\" fruit=\"c\"/>"),
       "<Zone> section /num/ must be from 1 to 7" + At(2)},
      {"tip without text", Config("<Tip txt=\"x\"/>"),
       "<Tip> section must contain /text/ parameter only" + At(2)},
      {"score tip without text", Config("<ScoreTip minlevel=\"3\"/>"),
       "<ScoreTip> section must contain /text/ parameter only" + At(2)},
      {"tier without tier", Config("<DDS powerpct=\"1\" slowadd=\"1\"/>"),
       "Expected /tier/ tag in <DDS> section" + At(2)},
      {"tier without power", Config("<DDS tier=\"1\" slowadd=\"1\"/>"),
       "Expected /powerpct/ tag in <DDS> section" + At(2)},
      {"tier without slowadd", Config("<DDS tier=\"1\" powerpct=\"1\"/>"),
       "Expected /slowadd/ tag in <DDS> section" + At(2)},
      {"tier 2 first", Config("<DDS tier=\"2\" powerpct=\"1\" slowadd=\"1\"/>"),
       "You must add DDS tiers in order, starting with tier 1" + At(2)},
      {"tiers 1 and 3",
       Config(
           "<DDS tier=\"1\" powerpct=\"1\" slowadd=\"1\"/>\n<DDS tier=\"3\" powerpct=\"1\" slowadd=\"1\"/>"),
       "You must add DDS tiers in order, starting with tier 1" + At(3)},
      {"dot 0", Config("<Dot num=\"0\" x=\"1\" y=\"1\"/>"),
       "<Dot> section /num/ must be from 1 to 1000" + At(2)},
      {"dot without num", Config("<Dot x=\"1\" y=\"1\"/>"),
       "<Dot> section /num/ must be from 1 to 1000" + At(2)},
      {"dot 1001", Config("<Dot num=\"1001\"/>"), "<Dot> section /num/ must be from 1 to 1000" + At(2)},
      {"bare curve", Config(kLevel + "curve=\"x\"/>"),
       "Expected \"curve\" followed by a number, like \"curve1\" instead of just \"curve\"." + At(2)},
      {"curve 5", Config(kLevel + "curve5=\"x\"/>"), "Curve number must be in the range from 1-4" + At(2)},
      {"curve 0", Config(kLevel + "curve0=\"x\"/>"), "Curve number must be in the range from 1-4" + At(2)},
      {"curve without number", Config(kLevel + "curveA=\"x\"/>"),
       "Curve number must be in the range from 1-4" + At(2)},
      {"curve given twice", Config(kLevel + "curve01=\"x\" curve1=\"y\"/>"),
       "Curve number 1 is already defined" + At(2)},
      {"skull angle of curve 5", Config(kLevel + "curve1=\"x\" curve5skullangle=\"90\"/>"),
       "Curve number must be in the range from 1-4" + At(2)},
      {"curve gap", Config(kLevel + "curve2=\"x\"/>"), "Curve number 1 is missing" + At(2)},
      {"curvedata beyond the curves",
       Config(kLevel + "curve1=\"x\" curve2=\"y\" curve3=\"z\" curvedata=\"4\">\n</Level>"),
       "Invalid number set for parameter \"curvedata\": 3" + At(3)},
      {"level never closed", "<Config>\n<Level id=\"open\">\n", "Level 'open' is not closed" + At(3)},
      {"two errors, the first kept", "<Root>\n<Gun/>\n</Root>\n", "Expecting Config tag" + At(1)},
  };
  for (const FailCase& c : kCases) {
    // A new manager for each case keeps the levels, tiers or error of one case from deciding the
    // next.
    mMgr = std::make_unique<Fayn::LevelMgr>();
    EXPECT_FALSE(Load(c.mText)) << c.mName;
    EXPECT_EQ(mMgr->GetErrorText(), c.mError) << c.mName;
    EXPECT_TRUE(mMgr->HadError()) << c.mName;
    // A refused load must not leave its parser behind in the manager.
    EXPECT_EQ(mMgr->mXMLParser, nullptr) << c.mName;
  }
}

// A reader that gives up without recording why: the element "Silent" wherever it stands.
class SilentReaderMgr : public Fayn::LevelMgr {
 protected:
  // Returns before the base class can record anything, so the element loop sees a bare false with
  // no error text. Other elements go on to LevelMgr, so the tips and the level around "Silent" are
  // read as usual.
  bool DispatchStartTag(Fayn::XMLElement& theElement, ParseState& theState) override {
    if (theElement.mValue == L"Silent") return false;
    return LevelMgr::DispatchStartTag(theElement, theState);
  }
};

// A reader that returns false without recording an error still fails the load, under the element's name
// with the file and the line where the loop stopped.
TEST_F(LevelFileTest, AReaderFailingWithoutItsErrorFailsTheLoadNamingFileAndLine) {
  const FailCase kCases[] = {
      {"at the top", Config("<Tip text=\"x\"/>\n<Silent/>\n<Tip text=\"y\"/>"),
       "Could not read 'Silent'" + At(3)},
      {"inside a level", Config("<Level id=\"a\" curve1=\"x\">\n<Silent/>\n</Level>"),
       "Could not read 'Silent'" + At(3)},
  };
  for (const FailCase& c : kCases) {
    mMgr = std::make_unique<SilentReaderMgr>();
    EXPECT_FALSE(Load(c.mText)) << c.mName;
    EXPECT_EQ(mMgr->GetErrorText(), c.mError) << c.mName;
    EXPECT_EQ(mMgr->mXMLParser, nullptr) << c.mName;
  }
}

// With no file there is no line to name, so the text lacks the suffix that the same refusal
// carries for a wrong root element.
TEST_F(LevelFileTest, AMissingFileFailsWithTheBareText) {
  EXPECT_FALSE(mMgr->LoadLevels("levels/none.xml"));
  EXPECT_EQ(mMgr->GetErrorText(), "Expecting Config tag");
  EXPECT_EQ(mMgr->mXMLParser, nullptr);
}

TEST_F(LevelFileTest, CurveAttributesFailInTheElementsStoredOrder) {
  // Upper case sorts first: "ID" is read, "Curve9" is no curve at all; "curve" sorts before "curve7", so
  // its text wins.
  EXPECT_FALSE(Load(Config("<Level ID=\"a\" curve7=\"x\" curve=\"y\" Curve9=\"z\"/>")));
  // The file gives curve7 before curve, so reading in written order would have ended in the range
  // error for curve 7 instead.
  EXPECT_EQ(mMgr->GetErrorText(),
            "Expected \"curve\" followed by a number, like \"curve1\" instead of just \"curve\"." + At(2));
  // The level read so far stays.
  ASSERT_EQ(mMgr->mLevels.size(), 1u);
  EXPECT_EQ(mMgr->mLevels[0]->mId, "a");
}

TEST_F(LevelFileTest, ElementNamesIgnoreCase) {
  // Covers a level with a separate end tag, a self-closed one, and an attribute name in upper
  // case.
  ASSERT_TRUE(Load(Config("<LEVEL id=\"a\" curve1=\"x\"></LEVEL>\n<level id=\"b\"/>\n<tip TEXT=\"t\"/>")))
      << mMgr->GetErrorText();
  ASSERT_EQ(mMgr->mLevels.size(), 2u);
  EXPECT_EQ(mMgr->mTips.size(), 1u);
  EXPECT_EQ(mMgr->mLevels[1]->mIndex, 1);
  // Every level got its end processing: the default lava shader.
  for (Fayn::Level* aLevel : mMgr->mLevels) EXPECT_EQ(aLevel->mEffectNames.back(), "LavaShader");
}

TEST_F(LevelFileTest, IronFrogLevelsAreNumberedByListPosition) {
  // Positions 40, 41 and 43 of 44 levels.
  std::string aBody;
  // Level 42 is left out on purpose, to put a gap inside the iron-frog range.
  for (int i = 0; i < 44; ++i)
    aBody += "<Level id=\"l" + std::to_string(i) + "\"" +
             (i == 40 || i == 41 || i == 43 ? " ironfrog=\"true\"" : "") + "/>\n";
  ASSERT_TRUE(Load(Config(aBody))) << mMgr->GetErrorText();
  EXPECT_EQ(mMgr->GetFirstIronFrogLevel(), 40);
  EXPECT_EQ(mMgr->GetLastIronFrogLevel(), 43);
  // Zone 7 counts from the first iron-frog level: number n is list position 40 + n - 1. Number 3
  // gives position 42, which is no iron-frog level, so the answer is null rather than the next one
  // that is.
  EXPECT_EQ(mMgr->GetLevelByZone(7, 1), mMgr->mLevels[40]);
  EXPECT_EQ(mMgr->GetLevelByZone(7, 2), mMgr->mLevels[41]);
  EXPECT_EQ(mMgr->GetLevelByZone(7, 3), nullptr);
  EXPECT_EQ(mMgr->GetLevelByZone(7, 4), mMgr->mLevels[43]);

  // A single iron-frog level sets the first position only. The last is -1, so the 43 of the load
  // before must not survive.
  ASSERT_TRUE(Load(Config("<Level id=\"a\"/>\n<Level id=\"b\" ironfrog=\"1\"/>"))) << mMgr->GetErrorText();
  EXPECT_EQ(mMgr->GetFirstIronFrogLevel(), 1);
  EXPECT_EQ(mMgr->GetLastIronFrogLevel(), -1);
}

TEST_F(LevelFileTest, AReloadNeedsResetAndDoublesTheTips) {
  const std::string aText = Config(
      "<DDS tier=\"1\" powerpct=\"50\" slowadd=\"1\"/>\n<Tip text=\"t\"/>\n<Level id=\"a\" curve1=\"x\"/>");
  ASSERT_TRUE(Load(aText)) << mMgr->GetErrorText();
  // Without Reset the tiers go on from 1.
  EXPECT_FALSE(Load(aText));
  EXPECT_EQ(mMgr->GetErrorText(), "You must add DDS tiers in order, starting with tier 1" + At(2));

  // Reset clears the error, the levels and the tier count, which is what lets the same text load
  // again.
  mMgr->Reset();
  EXPECT_EQ(mMgr->GetErrorText(), "");
  EXPECT_TRUE(mMgr->mLevels.empty());
  EXPECT_EQ(mMgr->mNumDDSTiers, 0);
  ASSERT_TRUE(Load(aText)) << mMgr->GetErrorText();
  EXPECT_EQ(mMgr->mLevels.size(), 1u);
  EXPECT_EQ(mMgr->mNumDDSTiers, 1);
  // Tips outlive Reset. The first and the third load add one each; the refused second load stopped
  // before its tip, so the count is 2 and not 3.
  EXPECT_EQ(mMgr->mTips.size(), 2u);
}

// The boss counter is a global shared by all managers, so a value left by an earlier load would
// shift the numbering of the next. The file here has no boss, which shows that the load itself
// sets it to 0.
TEST_F(LevelFileTest, BossCountStartsAgainWithEveryLoad) {
  Fayn::gBossNum = 5;
  ASSERT_TRUE(Load(Config("<Tip text=\"t\"/>")));
  EXPECT_EQ(Fayn::gBossNum, 0);
  Fayn::gBossNum = 5;
  mMgr->Reset();
  EXPECT_EQ(Fayn::gBossNum, 0);
}

}  // namespace
