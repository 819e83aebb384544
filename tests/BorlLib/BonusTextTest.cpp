// The helper library's per-update tweens: the floating bonus text (fading, hue, bulge, being done), the
// bouncy value and the fwoosh image, stepped update by update; and a bonus text drawn through the
// recording device.
#include "BorlLib/BonusText.h"
#include "BorlLib/Bouncy.h"
#include "BorlLib/FwooshImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/FaynMatrix.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/FakeFont.h"
#include "Support/RecordingRenderDevice.h"
#include "Support/Scoped3DDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using BorlLib::BonusText;
using BorlLib::Bouncy;
using BorlLib::FwooshImage;
using Trace = std::vector<float>;

// One font is shared by the whole file. The expected numbers rely on ten units of width per
// character, a line height of 20 and an ascent of 15. Its log of drawn strings outlives a test, so
// the drawing fixture clears it.
Support::FakeFont gFont{10, 20, 15};

// Steps the text until it is done (at most theLimit updates) and answers the update it got done in.
float UpdatesUntilDone(BonusText& theText, int theLimit = 2000) {
  // Counting from 1 makes the answer the number of updates made, including the one that finished
  // the text.
  for (int i = 1; i <= theLimit; ++i) {
    theText.Update();
    if (theText.IsDone()) return float(i);
  }
  // No update has this number, so a text that never finishes fails the comparison instead of
  // hanging the test.
  return -1;
}

// The scale at each turn of a bulge, and the direction once it has stopped.
Trace BulgeTurns(float theMax, float theStep, int theBounces) {
  // With a speed of 0 the text stays at y 1000 and cannot leave the top while the bulge runs.
  BonusText aText(L"x", &gFont, 0, 1000, 0, 1000);
  aText.Bulge(theMax, theStep, theBounces);
  Trace aTurns;
  // Read after Bulge but before the first update, so that setting off is not logged as a turn.
  int aDir = aText.mBulgeDir;
  for (int i = 0; i < 200 && aText.mBulgeDir != 0; ++i) {
    aText.Update();
    // Stopping changes the direction to 0 and so counts as a turn too, which is why the last 1.0
    // is in the trace. With 1.5, 0.05 and two bounces the legs take about 10, 10, 5 and 5 updates,
    // well inside the limit of 200.
    if (aText.mBulgeDir != aDir) aTurns.push_back(aText.mScale);
    aDir = aText.mBulgeDir;
  }
  aTurns.push_back(float(aText.mBulgeDir));
  return aTurns;
}

// Samples the scale and opacity at the points where the motion changes. The scale gains 0.07 an
// update, so 18 updates reach 1.26 and three more come back to 1.05. The next would give 0.98 but
// is held at 1.0, and the fade starts in that same update.
Trace FwooshForward() {
  FwooshImage anImage;
  Trace aTrace{anImage.mScale};
  for (int i = 0; i < 18; ++i) anImage.Update();
  aTrace.insert(aTrace.end(), {anImage.mScale, anImage.mAlpha});
  for (int i = 0; i < 3; ++i) anImage.Update();
  aTrace.insert(aTrace.end(), {anImage.mScale, anImage.mAlpha});
  anImage.Update();
  aTrace.insert(aTrace.end(), {anImage.mScale, anImage.mAlpha});
  // The fade takes 2 an update, so 253 is used up after 127 of these; the rest check that the
  // opacity stays at 0.
  for (int i = 0; i < 200; ++i) anImage.Update();
  aTrace.insert(aTrace.end(), {anImage.mScale, anImage.mAlpha});
  return aTrace;
}

TEST(TweenTest, EdgeCasesStepByStep) {
  struct Case {
    const char* mName;
    std::function<Trace()> mRun;
    Trace mExpected;
  };
  const Case kCases[] = {
      {"full opacity for 99 updates, then one less each update",
       [] {
         BonusText aText(L"100", &gFont, 10, 1000, 1, 100);
         Trace anAlphas;
         for (int i = 1; i <= 101; ++i) {
           aText.Update();
           // Keeps updates 1, 99, 100 and 101, the two sides of the point where the fade sets in.
           if (i == 1 || i >= 99) anAlphas.push_back(aText.mAlpha);
         }
         return anAlphas;
       },
       {255, 255, 254, 253}},
      {"hue cycling: done once the opacity and the hue time are both out",
       [] {
         BonusText aShort(L"a", &gFont, 10, 1000, 1, 100);
         BonusText aLong(L"a", &gFont, 10, 1000, 1, 100);
         // The opacity reaches 0 on update 354 and the text is done on the next one, 355. A hue
         // time of 400 outlasts that and moves the end to update 400.
         aLong.mHueTime = 400;
         return Trace{UpdatesUntilDone(aShort), UpdatesUntilDone(aLong)};
       },
       {355, 400}},
      {"a fixed colour is done when the opacity runs out; leaving the top ends any text",
       [] {
         BonusText aFixed(L"a", &gFont, 10, 1000, 1, 100);
         aFixed.NoHSL();
         // Longer than the fade, so an end at 355 shows that the hue time no longer counts after
         // NoHSL.
         aFixed.mHueTime = 1000;
         // Rising 1 an update from 30, the text is at -20 after 50 updates, exactly its height
         // above the top, and is done only at -21.
         BonusText aRiser(L"a", &gFont, 10, 30, 1, 1000);
         // Values in braces are evaluated from left to right, so mY is read after the riser has
         // run to its end.
         return Trace{UpdatesUntilDone(aFixed), UpdatesUntilDone(aRiser), aRiser.mY};
       },
       {355, 51, -21}},
      {"hue +7 an update, wrapping at 255",
       [] {
         BonusText aText(L"a", &gFont, 10, 1000, 1, 100);
         Trace aHues;
         for (int i = 1; i <= 37; ++i) {
           aText.Update();
           // 36 steps of 7 give 252; the next gives 259, which wraps to 4 because 255 is
           // subtracted, not 256.
           if (i == 1 || i >= 36) aHues.push_back(float(aText.mHue));
         }
         return aHues;
       },
       {7, 252, 4}},
      {"Bulge(1.5, 0.05, 2) turns at 1.5, 1.0, 1.25, 1.0 and stops",
       [] { return BulgeTurns(1.5f, 0.05f, 2); },
       {1.5f, 1.0f, 1.25f, 1.0f, 0}},
      {"Bulge with no bounces counts as one", [] { return BulgeTurns(1.5f, 0.05f, 0); }, {1.5f, 1.0f, 0}},
      {"bouncy 0 -> 100 -> 80 with one bounce",
       [] {
         Bouncy aBouncy;
         aBouncy.SetPct(0, true);
         aBouncy.SetTargetPercents(50, 100, 80);
         // The rate holds up to 100; after the turn the value moves by half of it, 5 an update,
         // down to 80.
         aBouncy.SetRate(10);
         aBouncy.SetNumBounces(1);
         Trace aTrace;
         // The size limit ends a run that never finishes, and the length check then fails.
         while (!aBouncy.IsDone() && aTrace.size() < 100) {
           aBouncy.Update();
           aTrace.push_back(aBouncy.GetPct());
         }
         aBouncy.Reset();
         aTrace.insert(aTrace.end(), {aBouncy.GetPct(), float(aBouncy.GetCount()), float(aBouncy.IsDone())});
         return aTrace;
       },
       {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 95, 90, 85, 80, 0, 0, 0}},
      {"fwoosh: 0 -> 1.26 -> 1.05 -> 1.0 at alpha 253, then fades to 0",
       FwooshForward,
       {0, 1.26f, 255, 1.05f, 255, 1.0f, 253, 1.0f, 0}},
      {"reversed fwoosh grows past 1.2 and shrinks to 0 without fading",
       [] {
         FwooshImage anImage;
         anImage.Reverse();
         float aMax = 0;
         for (int i = 0; i < 100; ++i) {
           anImage.Update();
           aMax = std::max(aMax, anImage.mScale);
         }
         return Trace{aMax, anImage.mScale, anImage.mAlpha};
       },
       {1.26f, 0, 255}},
      {"fwoosh holding at full size for its hold time before fading",
       [] {
         FwooshImage anImage;
         // Full size comes at update 22, where the fade would otherwise begin; a hold of 10 moves
         // the first loss to update 32.
         anImage.mHoldTime = 10;
         Trace aTrace;
         for (int i = 1; i <= 35; ++i) {
           anImage.Update();
           if (i == 22 || i == 31 || i == 32 || i == 33)
             aTrace.insert(aTrace.end(), {anImage.mScale, anImage.mAlpha});
         }
         return aTrace;
       },
       {1.0f, 255, 1.0f, 255, 1.0f, 253, 1.0f, 251}},
  };
  for (const Case& aCase : kCases) {
    const Trace aTrace = aCase.mRun();
    // Must stop the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(aTrace.size(), aCase.mExpected.size()) << aCase.mName;
    for (size_t i = 0; i < aTrace.size(); ++i)
      EXPECT_NEAR(aTrace[i], aCase.mExpected[i], 1e-4) << aCase.mName << " at " << i;
  }
}

class TweenDrawingTest : public ::testing::Test {
 protected:
  // Declared before the images, so it is constructed first and destroyed after them.
  Support::Scoped3DDevice m3D;
  Fayn::MemoryImage mTarget;
  Fayn::MemoryImage mIcon;

  void SetUp() override {
    mTarget.Create(400, 300);
    mTarget.AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    // Taller than the font's 20, which the centring of text beside the image depends on.
    mIcon.Create(30, 40);
    gFont.mDrawn.clear();
  }
  Support::RecordingRenderDevice& Device() { return m3D.mDevice; }
  // The last image blit, whichever precision it took.
  Support::CallRecorder::Call LastBlt() const {
    for (auto anItr = m3D.mDevice.mCalls.rbegin(); anItr != m3D.mDevice.mCalls.rend(); ++anItr)
      if (anItr->mName == "Blt" || anItr->mName == "BltF") return *anItr;
    // An empty call has no arguments, so a caller must know that a blit was made before indexing
    // them.
    return {};
  }
};

TEST_F(TweenDrawingTest, ABonusTextDrawsInItsHueScaledAboutItsCentreUnwrapped) {
  BonusText aText(L"big bonus here", &gFont, 40, 100, 0, 100);
  // Three updates at 7 each bring the hue to the 21 expected below; with speed 0 the text stays at
  // y 100.
  for (int i = 0; i < 3; ++i) aText.Update();
  aText.mScale = 2.0f;
  Device().mCalls.clear();
  Device().mPushedTransforms.clear();
  Fayn::Graphics g(&mTarget);
  g.SetFont(&gFont);
  aText.Draw(&g);

  // One unwrapped line at the text's corner, its first baseline one more ascent down, in the hue colour
  // (measuring the wrapped height goes through the font too: the last line drawn is the text).
  ASSERT_FALSE(gFont.mDrawn.empty());
  const Support::FakeFont::Drawn aDrawn = gFont.mDrawn.back();
  EXPECT_EQ(aDrawn.mText, L"big bonus here");
  EXPECT_EQ(aDrawn.mX, 40);
  EXPECT_EQ(aDrawn.mY, 100 + 15 + 15);
  const uint32_t aRgb = Fayn::gFaynAppBase->HSLToRGB(21, 255, 128);
  EXPECT_EQ(aDrawn.mColor, Fayn::Color(int(aRgb & 0xFFFFFF), 255));

  // Scaled by 2 about (text x + width / 2, text y + height / 2): that point stays put.
  ASSERT_EQ(Device().mPushedTransforms.size(), 1u);
  EXPECT_EQ(Device().CallsNamed("PopTransform").size(), 1u);
  const Fayn::FaynMatrix3& m = Device().mPushedTransforms[0];
  const float aCentreX = float(40 + 140 / 2 - Fayn::gFaynAppBase->mScreenBounds.mX);
  // 115 is the text's y of 100 plus one ascent.
  const float aCentreY = float(115 + 20 / 2);
  EXPECT_FLOAT_EQ(m.m[0][0], 2.0f);
  EXPECT_FLOAT_EQ(m.m[1][1], 2.0f);
  // A point c stays put when 2c + t = c, so the translation has to be -c.
  EXPECT_FLOAT_EQ(m.m[0][0] * aCentreX + m.m[0][2], aCentreX);
  EXPECT_FLOAT_EQ(m.m[1][1] * aCentreY + m.m[1][2], aCentreY);

  // At scale 1 no transform; a done text draws nothing.
  aText.mScale = 1.0f;
  gFont.mDrawn.clear();
  aText.Draw(&g);
  // This log was not cleared, so the count of 1 is still the push from the scaled drawing.
  EXPECT_EQ(Device().mPushedTransforms.size(), 1u);
  EXPECT_EQ(gFont.mDrawn.size(), 1u);
  aText.mDone = true;
  aText.Draw(&g);
  EXPECT_EQ(gFont.mDrawn.size(), 1u);

  // Without a font the text still rises, fades and draws nothing.
  BonusText aBare(L"no font", nullptr, 10, 10, 1, 1);
  aBare.mScale = 1.5f;
  aBare.Update();
  aBare.Draw(&g);
  EXPECT_EQ(aBare.GetWidth(), 0);
}

TEST_F(TweenDrawingTest, ATintedImageFadesWithTheHueTimeOnTheFullAlphaScale) {
  BonusText aText(L"ab", &gFont, 40, 100, 0, 100);
  aText.AddImage(&mIcon, true, false, 0);
  aText.mImageColor = Fayn::Color(255, 0, 0);
  // The opacity is 255 * 9 / 18 = 127.5, cut to 127. No update follows, so the hue time stays at
  // 9.
  aText.mHueTime = 9;  // half the fade
  Device().mCalls.clear();
  Device().mBltImages.clear();
  Fayn::Graphics g(&mTarget);
  aText.Draw(&g);
  ASSERT_EQ(Device().mBltImages.size(), 1u);
  const Support::CallRecorder::Call aBlt = LastBlt();
  // Text first, then the gap; the taller image stands at the top and the text is centred on it.
  EXPECT_EQ(aBlt.mArgs[4], 40 + 20 + 5);
  EXPECT_EQ(aBlt.mArgs[5], 100);
  EXPECT_EQ(aBlt.mArgs[6], Support::CallRecorder::Packed(Fayn::Color(255, 0, 0, 127)));
  EXPECT_EQ(gFont.mDrawn.back().mX, 40);
  EXPECT_EQ(gFont.mDrawn.back().mY, 100 + (40 - 20) / 2 + 15 + 15);
  EXPECT_EQ(aText.GetWidth(), 20 + 30 + 5);

  // Taking the text's colour instead, the image is tinted like the text.
  aText.mImageOwnColor = false;
  aText.NoHSL();
  aText.mTextColor = Fayn::Color(1, 2, 3);
  // The hue time is still 9, so an image alpha of 200 shows that the text's opacity is used in
  // place of the hue fade.
  aText.mAlpha = 200;
  aText.Draw(&g);
  EXPECT_EQ(LastBlt().mArgs[6], Support::CallRecorder::Packed(Fayn::Color(1, 2, 3, 200)));
}

TEST_F(TweenDrawingTest, AFwooshDrawsNothingAtScaleZeroOrWithoutOpacity) {
  FwooshImage anImage;
  anImage.mImage = &mIcon;
  Fayn::Graphics g(&mTarget);
  Device().mBltImages.clear();
  anImage.Draw(&g);
  EXPECT_TRUE(Device().mBltImages.empty());
  // Now only the opacity is zero, so each of the two conditions is tried by itself.
  anImage.mScale = 1.0f;
  anImage.mAlpha = 0;
  anImage.Draw(&g);
  EXPECT_TRUE(Device().mBltImages.empty());
  // With both values set the same image is drawn, so the empty logs above come from the zeros and
  // not from the setup.
  anImage.mAlpha = 255;
  anImage.Draw(&g);
  EXPECT_EQ(Device().mBltImages.size(), 1u);
}

}  // namespace
