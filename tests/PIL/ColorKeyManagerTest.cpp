#include "PIL/ColorKeyManager.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

using Fayn::Color;
using PIL::ColorKeyManager;

const Color kRed(255, 0, 0);
const Color kBlue(0, 0, 255);
const Color kGrey(7, 7, 7, 7);  // what a manager holds before a case runs

// Colours compare as text so a failure reads as channels.
std::string Text(const Color& c) {
  return std::to_string(c.mRed) + ", " + std::to_string(c.mGreen) + ", " + std::to_string(c.mBlue) + ", " +
         std::to_string(c.mAlpha);
}

TEST(ColorKey, InterpolationTruncatesTowardZeroAndStaysInRange) {
  struct Case {
    Color mFrom;
    Color mTo;
    float t;
    Color mExpected;
  };
  const Case kCases[] = {
      {Color(0, 0, 0, 255), Color(255, 255, 255, 0), 0.5f, Color(127, 127, 127, 128)},
      {Color(10, 20, 30, 40), Color(20, 10, 30, 40), 0.55f, Color(15, 15, 30, 40)},
      {Color(0, 0, 0, 0), Color(255, 255, 255, 255), 2.0f, Color(255, 255, 255, 255)},
      {Color(100, 100, 100, 100), Color(0, 0, 0, 0), 3.0f, Color(0, 0, 0, 0)},
      {Color(10, 20, 30, 40), Color(20, 10, 30, 40), 1.0f, Color(20, 10, 30, 40)},
      // Channels outside 0..255 (a damaged file's) and a t that is no number take the guarded road.
      {Color(-100, 300, 0, 255), Color(0, 0, 0, 0), 0.5f, Color(0, 150, 0, 128)},
      {kRed, kBlue, NAN, kRed},
  };
  for (const Case& c : kCases) {
    const Color aColor = PIL::ColorKey(c.mFrom).GetInterpolatedColor(PIL::ColorKey(c.mTo), c.t);
    EXPECT_EQ(Text(aColor), Text(c.mExpected)) << c.t;
  }
}

// The colour after theUpdates updates of a manager built by theSetup with life 100.
Color After(const std::function<void(ColorKeyManager&)>& theSetup, int theUpdates) {
  ColorKeyManager aKeys;
  theSetup(aKeys);
  if (aKeys.mLife == 0) aKeys.SetLife(100);
  for (int i = 0; i < theUpdates; ++i) aKeys.Update(0, 0);
  return aKeys.GetColor();
}

void Gradient(ColorKeyManager& theKeys) {
  theKeys.AddColorKey(0, kRed);
  theKeys.AddColorKey(1.0f, kBlue);
  theKeys.SetColorMode(ColorKeyManager::kGradient);
}

TEST(ColorKeyManager, EachModeDerivesTheColourAsItSays) {
  const Color kHalfway(128, 0, 127);
  struct Case {
    const char* mName;
    std::function<void(ColorKeyManager&)> mSetup;
    int mUpdates;
    Color mExpected;
  };
  const Case kCases[] = {
      {"gradient halfway", Gradient, 50, kHalfway},
      {"gradient repeated twice, first run", [](ColorKeyManager& k) { Gradient(k), k.mGradientRepeats = 2; },
       25, kHalfway},
      {"gradient repeated twice, second run", [](ColorKeyManager& k) { Gradient(k), k.mGradientRepeats = 2; },
       75, kHalfway},
      {"gradient frozen at its last update before the end of life", Gradient, 150, Color(3, 0, 252)},
      {"no mode changes nothing", [](ColorKeyManager& k) { k.AddColorKey(0, kRed), k.mColor = kGrey; }, 10,
       kGrey},
      {"random blend of one key", [](ColorKeyManager& k) { k.AddColorKey(0.3f, kBlue), k.SetColorMode(2); },
       5, kBlue},
      {"fixed colour", [](ColorKeyManager& k) { Gradient(k), k.SetFixedColor(kGrey); }, 60, kGrey},
      {"random key of one key", [](ColorKeyManager& k) { k.AddColorKey(0, kRed), k.SetColorMode(3); }, 3,
       kRed},
      // A gradient asked before its first key shows the first key.
      {"before the first key",
       [](ColorKeyManager& k) { k.AddColorKey(0.5f, kRed), k.AddColorKey(1.0f, kBlue), k.SetColorMode(1); },
       10, kRed},
      // Past a last key below 1.0 there is no span left: the last key holds.
      {"past the last key",
       [](ColorKeyManager& k) { k.AddColorKey(0, kBlue), k.AddColorKey(0.5f, kRed), k.SetColorMode(1); }, 80,
       kRed},
      {"random blend without keys", [](ColorKeyManager& k) { k.mColor = kGrey, k.SetColorMode(2); }, 1,
       Color::White},
      {"random key without keys", [](ColorKeyManager& k) { k.mColor = kGrey, k.SetColorMode(3); }, 1,
       Color::White},
      {"gradient without keys", [](ColorKeyManager& k) { k.mColor = kGrey, k.SetColorMode(1); }, 5, kGrey},
      {"no life set", [](ColorKeyManager& k) { Gradient(k), k.SetLife(-1); }, 50, kRed},
  };
  for (const Case& c : kCases) EXPECT_EQ(Text(After(c.mSetup, c.mUpdates)), Text(c.mExpected)) << c.mName;
}

TEST(ColorKeyManager, RandomBlendLiesBetweenTwoDifferentKeys) {
  for (int i = 0; i < 20; ++i) {
    const Color aColor = After(
        [](ColorKeyManager& k) {
          k.AddColorKey(0, kRed);
          k.AddColorKey(1.0f, kBlue);
          k.SetColorMode(ColorKeyManager::kRandomBlend);
        },
        1);
    EXPECT_EQ(aColor.mRed + aColor.mBlue, 255) << i;
    EXPECT_EQ(aColor.mGreen, 0);
  }
}

TEST(ColorKeyManager, KeysStaySortedAndTheFirstKeyIsCurrent) {
  ColorKeyManager aKeys;
  EXPECT_FALSE(aKeys.HasMaxIndex());
  aKeys.AddColorKey(0.5f, kRed);
  aKeys.AddColorKey(0.9999995f, kBlue);
  EXPECT_TRUE(aKeys.HasMaxIndex());
  EXPECT_EQ(Text(aKeys.GetColor()), Text(kRed));
  aKeys.AddAlphaKey(0.1f, 40);
  EXPECT_EQ(Text(aKeys.GetColor()), Text(Color(255, 255, 255, 40)));
  EXPECT_EQ(Text(aKeys.GetColorByIndex(1)), Text(kRed));
  EXPECT_EQ(Text(aKeys.GetColorByIndex(3)), Text(Color::White));

  // A forced transition runs from the current colour to the target over the new life.
  ColorKeyManager aFade;
  aFade.mColor = kRed;
  aFade.ForceTransition(10, kBlue);
  for (int i = 0; i < 5; ++i) aFade.Update(0, 0);
  EXPECT_EQ(Text(aFade.GetColor()), Text(Color(128, 0, 127)));
}

// The first few keys live in the manager itself, the rest move it all to the heap: order, copies both ways
// and a reuse after clearing must not tell the two apart.
TEST(ColorKeyManager, KeysPastTheInlineRoomKeepTheirOrderThroughCopies) {
  constexpr int kCount = int(ColorKeyManager::kInlineKeys) + 3;
  ColorKeyManager aMany;
  for (int i = kCount - 1; i >= 0; --i) aMany.AddAlphaKey(float(i) / float(kCount - 1), 10 * i);
  ASSERT_EQ(aMany.GetNumKeys(), kCount);
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(aMany.GetColorByIndex(i).mAlpha, 10 * i) << i;

  ColorKeyManager aFew;
  aFew.AddColorKey(0, kRed);
  ColorKeyManager aCopy = aFew;  // inline into a fresh one
  aCopy = aMany;                 // heap over inline
  ASSERT_EQ(aCopy.GetNumKeys(), kCount);
  EXPECT_EQ(aCopy.mKeys.back().first, 1.0f);
  EXPECT_EQ(aCopy.GetColorByIndex(kCount - 1).mAlpha, 10 * (kCount - 1));
  aCopy = aFew;  // inline over heap
  ASSERT_EQ(aCopy.GetNumKeys(), 1);
  EXPECT_EQ(Text(aCopy.GetColorByIndex(0)), Text(kRed));

  // A gradient over the copied keys follows them past the inline ones.
  aCopy = aMany;
  aCopy.SetColorMode(ColorKeyManager::kGradient);
  aCopy.SetLife(kCount - 1);
  for (int i = 0; i < kCount - 2; ++i) aCopy.Update(0, 0);
  EXPECT_EQ(aCopy.GetColor().mAlpha, 10 * (kCount - 2));
}

TEST(ColorKeyManager, ImageSampleReadsThePixelUnderThePositionScaledToTheScreen) {
  Fayn::FaynAppBase anApp;
  anApp.mWidth = 800;
  anApp.mHeight = 600;
  auto anImage = std::make_unique<Fayn::MemoryImage>();
  anImage->Create(8, 6);
  uint32_t* aBits = anImage->GetBits();
  for (int i = 0; i < 8 * 6; ++i) aBits[i] = 0xFF000000u | uint32_t(i);
  aBits[0] = 0x80102030u;
  anImage->BitsChanged();

  struct Case {
    float mX;
    float mY;
    Color mExpected;
  };
  const Case kCases[] = {
      {400, 300, Color(0, 0, 3 * 8 + 4)},
      {-50, -1, Color(0x10, 0x20, 0x30, 0x80)},
      {900, 700, Color(0, 0, 5 * 8 + 7)},  // beyond the screen: the nearest edge pixel
  };
  for (const Case& c : kCases) {
    ColorKeyManager aKeys;
    aKeys.mImage = anImage.get();
    aKeys.SetColorMode(ColorKeyManager::kImageSample);
    aKeys.SetLife(10);
    aKeys.Update(c.mX, c.mY);
    EXPECT_EQ(Text(aKeys.GetColor()), Text(c.mExpected)) << c.mX << ", " << c.mY;
    // Once only, unless asked to sample on every update.
    aKeys.Update(0, 0);
    EXPECT_EQ(Text(aKeys.GetColor()), Text(c.mExpected));
    aKeys.mSampleEveryUpdate = true;
    aKeys.Update(0, 0);
    EXPECT_EQ(Text(aKeys.GetColor()), Text(Color(0x10, 0x20, 0x30, 0x80)));
  }
}

}  // namespace
