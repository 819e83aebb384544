// Resolution scaling: the three families in their integer, single and double forms, with either art set.
#include "Support/PlayfieldFixture.h"

namespace {

using GameAppScalingTest = PlayfieldTest;

enum Family { kScale, kDownScale, kScreenScale };

struct ScaleCase {
  bool mHighRes;
  Family mFamily;
  double mValue;
  double mAdd;
  double mExpected;  // the float and double forms
  int mExpectedInt;  // the integer form of (int)mValue, (int)mAdd
};

template <typename T>
T Convert(const Fayn::GameApp& theApp, Family theFamily, T n, T add) {
  switch (theFamily) {
    case kScale:
      return theApp.ScaleNum(n, add);
    case kDownScale:
      return theApp.DownScaleNum(n, add);
    case kScreenScale:
      return theApp.ScreenScaleNum(n, add);
  }
  return T();
}

TEST_F(GameAppScalingTest, EachFamilyConvertsOnlyOnItsBranchAndAddsTheOffsetThere) {
  const ScaleCase kCases[] = {
      {true, kScale, 80, 0, 160, 160},
      {true, kScale, -80, 0, -160, -160},
      {true, kScale, 10, 5, 25, 25},
      {true, kDownScale, 624, 7, 624, 624},  // identity: the offset is ignored
      {true, kScreenScale, 801, 0, 400.5, 400},
      {true, kScreenScale, -3, 0, -1.5, -1},  // integer halves truncate towards zero
      {true, kScreenScale, 10, 3, 8, 8},
      {false, kScale, 10, 5, 10, 10},
      {false, kDownScale, 624, 7, 319, 319},
      {false, kDownScale, -3, 0, -1.5, -1},
      {false, kDownScale, 3, 0.5, 2, 1},  // the integer offset is 0
      {false, kScreenScale, 801, 9, 801, 801},
  };
  for (const ScaleCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << (c.mHighRes ? "1200" : "600") << " family " << c.mFamily << " of "
                                      << c.mValue << " + " << c.mAdd);
    Fayn::SetGameUsesHighResArt(c.mHighRes);
    EXPECT_EQ(Convert<int>(*mGame, c.mFamily, int(c.mValue), int(c.mAdd)), c.mExpectedInt);
    EXPECT_EQ(Convert<float>(*mGame, c.mFamily, float(c.mValue), float(c.mAdd)), float(c.mExpected));
    EXPECT_EQ(Convert<double>(*mGame, c.mFamily, c.mValue, c.mAdd), c.mExpected);
  }
}

TEST_F(GameAppScalingTest, TheArtFolderFollowsTheArtSet) {
  EXPECT_EQ(mGame->GetResImagesDir(), "images/600/");
  Fayn::SetGameUsesHighResArt(true);
  EXPECT_EQ(mGame->GetResImagesDir(), "images/1200/");
}

}  // namespace
