// Mod files and the wildcards they rename with: the pattern forms by the replacement forms, the first
// SetQamFile and the first matching rule winning, parameters rewritten by index, images recoloured and
// hue-shifted, and every fault ending in its popup (or none) and a failed load, never more.
#include "AnimationFixture.h"

#include "FaynAppFramework/Animation/TavrinAnimWildcards.h"
#include "FaynAppFramework/Images/MemoryImage.h"

namespace {

using AnimTest::AnimationTest;
using AnimTest::Frames;

TEST(Wildcards, PatternFormsByReplacementForms) {
  // The name My_Fire_Big under each pattern form, renamed by each replacement form; "-" for no match.
  const char* const kReplacements[] = {"", "*", "*X*", "*X", "X*", "X"};
  struct Case {
    const char* mPattern;
    bool mMatches;
    const char* mResults[6];
  };
  const Case aCases[] = {
      {"", false, {"-", "-", "-", "-", "-", "-"}},
      {"*", true, {"", "", "X", "X", "X", "X"}},
      {"*fire*", true, {"", "My__Big", "My_X_Big", "My_X", "X_Big", "X"}},
      {"*_big", true, {"", "My_Fire", "My_FireX", "My_FireX", "X", "X"}},
      {"my_*", true, {"", "Fire_Big", "XFire_Big", "X", "XFire_Big", "X"}},
      // A plain pattern matches the name itself only, but renames without regard to case.
      {"my_fire_big", false, {"", "My_Fire_Big", "My_Fire_BigX*", "My_Fire_BigX", "XMy_Fire_Big", "X"}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mPattern);
    EXPECT_EQ(Fayn::WildcardMatches("My_Fire_Big", aCase.mPattern), aCase.mMatches);
    for (size_t i = 0; i < 6; ++i) {
      std::string aResult = "-";
      Fayn::WildcardReplace("My_Fire_Big", aCase.mPattern, kReplacements[i], aResult);
      EXPECT_EQ(aResult, aCase.mResults[i]) << "replacement " << kReplacements[i];
    }
  }
  const std::pair<std::string, std::string> kRenames[][2] = {
      {{"fx_big", ""}, {"fx_*", "smoke_*"}},
      {{"fire_big", ""}, {"*_big", "*_small"}},
      {{"my_old_name", ""}, {"*old*", "*new*"}},
      {{"Glow", ""}, {"glow", "*2"}},
  };
  const char* const kRenamed[] = {"smoke_big", "fire_small", "my_new_name", "Glow2"};
  for (size_t i = 0; i < 4; ++i) {
    std::string aResult;
    EXPECT_TRUE(
        Fayn::WildcardReplace(kRenames[i][0].first, kRenames[i][1].first, kRenames[i][1].second, aResult));
    EXPECT_EQ(aResult, kRenamed[i]);
  }
  EXPECT_FALSE(Fayn::WildcardMatches("Glow", "glow"));
  EXPECT_TRUE(Fayn::WildcardMatches("My_Fire_Big", "My_Fire_Big"));
  // A name shorter than the literal part matches in no form.
  for (const char* aPattern : {"*abc*", "*abc", "abc*"}) {
    std::string aResult;
    EXPECT_FALSE(Fayn::WildcardMatches("ab", aPattern)) << aPattern;
    EXPECT_FALSE(Fayn::WildcardReplace("ab", aPattern, "x", aResult)) << aPattern;
  }
}

class TavrinAnimModTest : public AnimationTest {
 protected:
  // anims/base.qam: image records red.png and each of theImages, a main sprite whose frames run
  // playsample twice, and a sprite kid that runs it once more.
  void PutBase(const std::vector<std::string>& theImages = {}) {
    Qam::File aFile = OneImageFile(Frames("main", 3, 30));
    for (const std::string& anImage : theImages) aFile.mImages.push_back({anImage, 8, 4, 0, {}});
    aFile.mMain->mFrames[0].mCommands = {{"playsample", "a"}, {"custom", "c"}};
    aFile.mMain->mFrames[2].mCommands = {{"playsample", "b"}};
    aFile.mSprites.push_back(Frames("kid", 2, 30));
    aFile.mSprites[0].mFrames[1].mCommands = {{"playsample", "k"}};
    PutQam(aFile, "anims/base.qam");
  }
  // Loads anims/mod.txt of theText.
  std::unique_ptr<Fayn::TavrinAnim> LoadMod(const std::string& theText, bool* isLoaded = nullptr) {
    Write("anims/mod.txt", theText);
    auto anAnim = std::make_unique<Fayn::TavrinAnim>(7, nullptr);
    const bool aResult = anAnim->LoadFile("anims/mod.txt");
    if (isLoaded != nullptr) *isLoaded = aResult;
    return anAnim;
  }
  // The commands' parameters: the main sprite's, then the kid's.
  static std::vector<std::string> Params(const Fayn::TavrinAnim& theAnim) {
    std::vector<std::string> aParams;
    auto Collect = [&](const Fayn::TASpriteDef& theSprite) {
      for (const Fayn::TAFrame& aFrame : theSprite.mFrames)
        for (const Fayn::TACommand& aCommand : aFrame.mCommandVector) aParams.push_back(aCommand.mParam);
    };
    Collect(*theAnim.mMainAnimDef->mMainSpriteDef);
    for (const Fayn::TASpriteDef& aSprite : theAnim.mMainAnimDef->mSpriteDefVector) Collect(aSprite);
    return aParams;
  }
  static uint32_t FirstPixel(const Fayn::TAImage& theImage) {
    return theImage.mImages.front().GetMemoryImage()->GetBits()[0];
  }
  const std::string kHeader = "TavrinAnim Mod File Error in anims/mod.txt\r\n";
};

TEST_F(TavrinAnimModTest, TheFirstQamFileLoadsAndTheFirstMatchingRuleRenames) {
  PutBase({"fx_big.png", "old_gone.png", "keep.png"});
  PutPng("anims/smoke_big.png", 8, 4, 0xFF00FF00);
  PutPng("anims/keep.png", 8, 4, 0xFF0000FF);
  bool isLoaded = false;
  auto anAnim = LoadMod(
      "# the file to change, named twice\n"
      "SetQamFile base.qam\n"
      "SetQamFile 'other.qam'\n"
      "Remap fx_* smoke_*\n"
      "Remap\n"
      "  *big* *huge*\n"
      "Remap *_gone.png \"\"\n",
      &isLoaded);
  ASSERT_TRUE(isLoaded) << anAnim->mError;
  EXPECT_TRUE(mApp.mPopups.empty());
  EXPECT_EQ(anAnim->mModQamFile, "base.qam");
  EXPECT_EQ(anAnim->mLoadedQamFile, "anims/base.qam");
  ASSERT_EQ(anAnim->mImageVector.size(), 4u);
  EXPECT_EQ(anAnim->mImageVector[1].mImageName, "smoke_big.png");
  // Renamed to nothing: the white pixel.
  EXPECT_EQ(anAnim->mImageVector[2].mImageName, "");
  ASSERT_EQ(anAnim->mImageVector[2].mImages.size(), 1u);
  EXPECT_EQ(anAnim->mImageVector[2].mImages[0].GetMemoryImage()->GetWidth(), 1);
  EXPECT_EQ(anAnim->mImageVector[3].mImageName, "keep.png");
}

TEST_F(TavrinAnimModTest, SetParamRewritesEveryMatchOrTheOneItsIndexCounts) {
  PutBase();
  struct Case {
    const char* mCommand;
    std::vector<std::string> mParams;  // main: a, c, b; kid: k
  };
  const Case aCases[] = {
      {"SetParam playsample new", {"new", "c", "new", "new"}},
      {"SetParam playsample[2] new", {"a", "c", "new", "k"}},
      {"SetParam 'playsample[3]' new", {"a", "c", "b", "new"}},
      {"SetParam playsample[0] new", {"a", "c", "b", "k"}},
      {"SetParam *sample* ''", {"", "c", "", ""}},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mCommand);
    bool isLoaded = false;
    auto anAnim = LoadMod(std::string("SetQamFile base.qam\n") + aCase.mCommand + "\n", &isLoaded);
    ASSERT_TRUE(isLoaded);
    EXPECT_EQ(Params(*anAnim), aCase.mParams);
  }
  EXPECT_TRUE(mApp.mPopups.empty());
}

TEST_F(TavrinAnimModTest, ColorizeAndHueShiftChangeTheMatchingImages) {
  struct Case {
    const char* mCommand;
    uint32_t mPixel;
  };
  const Case aCases[] = {
      {"Colorize one.png (128, 256, 256)", 0xFF800000},
      {"Colorize two* (256, 256, 256, 128)", 0x80FF0000},
      // A third of a turn takes red to green.
      {"HueShift three.png 85", 0xFF00FE00},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mCommand);
    PutPng("anims/one.png", 8, 4, 0xFFFF0000);
    PutPng("anims/two.png", 8, 4, 0xFFFF0000);
    PutPng("anims/three.png", 8, 4, 0xFFFF0000);
    PutBase({"one.png", "two.png", "three.png"});
    bool isLoaded = false;
    auto anAnim = LoadMod(std::string("SetQamFile base.qam\n") + aCase.mCommand + "\n", &isLoaded);
    ASSERT_TRUE(isLoaded) << anAnim->mError;
    uint32_t aChanged = 0;
    for (size_t i = 1; i < 4; ++i)
      if (FirstPixel(anAnim->mImageVector[i]) != 0xFFFF0000) aChanged = FirstPixel(anAnim->mImageVector[i]);
    EXPECT_EQ(aChanged, aCase.mPixel);
    anAnim.reset();
    mApp.CleanSharedImages();
  }
  EXPECT_TRUE(mApp.mPopups.empty());
}

TEST_F(TavrinAnimModTest, FaultsShowTheirPopupAndFailTheLoad) {
  PutBase();
  struct Case {
    const char* mText;
    const char* mPopup;  // "" for none
    bool mLoaded;
    const char* mError;
    bool mQamLoaded;
  };
  const Case aCases[] = {
      {"SetQamFile base.qam\nBogus 1\n", "Unknown Command on Line 2:\r\n\r\nBogus 1", false,
       "Mod file loading error", false},
      {"SetQamFile base.qam other.qam\n",
       "Invalid Number of Parameters on Line 1:\r\n\r\nSetQamFile base.qam other.qam", false,
       "Mod file loading error", false},
      {"SetQamFile base.qam\nRemap a\n", "Invalid Number of Parameters on Line 2:\r\n\r\nRemap a", false,
       "Mod file loading error", false},
      {"SetQamFile base.qam\nSetParam playsample\n",
       "Invalid Number of Parameters on Line 2:\r\n\r\nSetParam playsample", false, "Mod file loading error",
       true},
      {"Remap a b\n", "", false, "No Qam file specified", false},
      {"SetQamFile missing.qam\n",
       "Failed to load Qam: missing.qam\r\n\r\nUnable to load file: anims/missing.qam", false,
       "Unable to load file: anims/missing.qam", false},
      {"SetQamFile base.qam\nHueShift none* 10\n",
       "Unable to locate specified element on Line 2:\r\n\r\nHueShift none* 10", false,
       "Mod file loading error", true},
      {"SetQamFile base.qam\nColorize red.png (1, 2)\n",
       "Invalid Paramater Type on Line 2:\r\n\r\nColorize red.png (1, 2)", false, "Mod file loading error",
       true},
      {"SetQamFile base.qam\nColorize red.png\n", "Invalid Paramater Type on Line 2:\r\n\r\nColorize red.png",
       false, "Mod file loading error", true},
      {"SetQamFile base.qam\nHueShift red.png\n", "Invalid Paramater Type on Line 2:\r\n\r\nHueShift red.png",
       false, "Mod file loading error", true},
      // Not a number: the file stops without a word.
      {"SetQamFile base.qam\nHueShift red.png ten\n", "", false, "Mod file loading error", true},
      // A list where a name belongs: the popup, then the file goes on and its next SetQamFile counts.
      {"SetQamFile (a b)\nSetQamFile base.qam\n", "Invalid Paramater Type on Line 1:\r\n\r\nSetQamFile (a b)",
       true, "", true},
      {"SetQamFile 'base.qam\n", "", false, "Mod file loading error", false},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mText);
    mApp.mPopups.clear();
    bool isLoaded = true;
    auto anAnim = LoadMod(aCase.mText, &isLoaded);
    EXPECT_EQ(isLoaded, aCase.mLoaded);
    EXPECT_EQ(anAnim->mError, aCase.mError);
    EXPECT_EQ(!anAnim->mImageVector.empty(), aCase.mQamLoaded);
    if (aCase.mPopup[0] == '\0') {
      EXPECT_TRUE(mApp.mPopups.empty());
    } else {
      ASSERT_EQ(mApp.mPopups.size(), 1u);
      // The command's text as the file holds it, line break included.
      EXPECT_EQ(mApp.mPopups[0],
                kHeader + aCase.mPopup +
                    (std::string(aCase.mPopup).find(" on Line ") != std::string::npos ? "\n" : ""));
    }
    // No fault touches an image.
    if (!anAnim->mImageVector.empty()) {
      EXPECT_EQ(FirstPixel(anAnim->mImageVector[0]), 0xFFFF0000u);
    }
  }
}

}  // namespace
