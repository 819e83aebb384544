// Drawing a playing effect on a recording image: one transformed image per visible particle with its
// colour and blending, the dark pass of intense particles, tints, sizes from the cel, blockers,
// deflector bands and hidden layers; and the strip grid and identity helpers.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Support/PIEffectBuilder.h"
#include "Support/PlayingEffect.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Fayn::PIParticleInstance;
using Support::CallRecorder;
using TestSupport::Constant;
using TestSupport::PlayingEffect;

// Shares one playing effect, a canvas that records the calls made on it, and a graphics context
// drawing to that canvas. Tests set up the definition, place particles, draw, and then read the
// recorded calls. The canvas must stay declared ahead of the context, which is built from its
// address.
class PIEffectDrawTest : public ::testing::Test {
 protected:
  PlayingEffect mEffect;
  Support::RecordingImage mCanvas{100, 100};
  Fayn::Graphics mGraphics{&mCanvas};

  // Particles placed by hand at the emitter and updated once, so each has its transform.
  std::vector<PIParticleInstance*> Place(int theCount) {
    Fayn::PIEffectBuilder(mEffect.mEffect).AddParticles(0, 0, theCount);
    for (PIParticleInstance* r = mEffect.Group().mHead; r != nullptr; r = r->mNext) {
      // These fields are set before the update below, because the transform is worked out from
      // them there.
      r->mLifetime = 10;
      r->mSizeX = r->mSizeY = 16;
      r->mZoom = 1;
    }
    mEffect.Run(1);
    // The list is walked again after the update, so the result holds the records that are in the
    // group now, in list order.
    std::vector<PIParticleInstance*> aRecords;
    for (PIParticleInstance* r = mEffect.Group().mHead; r != nullptr; r = r->mNext) aRecords.push_back(r);
    return aRecords;
  }
  std::vector<CallRecorder::Call> Draws() {
    // Both records are emptied first, so a test that draws several times sees only the latest
    // draw, and matrix 0 belongs to its first image.
    mCanvas.mCalls.clear();
    mCanvas.mMatrices.clear();
    mEffect.mEffect.Draw(&mGraphics);
    // Only the transformed images are returned; the other calls of the draw stay in mCanvas for
    // tests that check order, fills or lines.
    return mCanvas.CallsNamed("BltMatrix");
  }
  // The colour is recorded as a packed alpha, red, green, blue number. A double holds any 32-bit
  // value exactly, so comparing for equality is sound.
  static double ColorOf(const CallRecorder::Call& theDraw) { return theDraw.mArgs[6]; }
  // 0 is normal blending and 1 is additive.
  static double ModeOf(const CallRecorder::Call& theDraw) { return theDraw.mArgs[7]; }
};

TEST_F(PIEffectDrawTest, EachVisibleParticleIsOneTransformedImageInItsColour) {
  mEffect.Particle().mColor = Fayn::MakeInterpolator({{0xFFFF0000u, 0}});
  std::vector<PIParticleInstance*> aRecords = Place(3);
  std::vector<CallRecorder::Call> aDraws = Draws();
  ASSERT_EQ(aDraws.size(), 3u);
  for (const CallRecorder::Call& aDraw : aDraws) {
    EXPECT_EQ(ColorOf(aDraw), double(0xFFFF0000u));
    EXPECT_EQ(ModeOf(aDraw), 0);
  }
  for (PIParticleInstance* r : aRecords) EXPECT_TRUE(r->mHasDrawn);
  // The context is left as it was found.
  EXPECT_EQ(mCanvas.CallNames().front(), "PushState");
  EXPECT_EQ(mCanvas.CallNames().back(), "PopState");
}

TEST_F(PIEffectDrawTest, AVisibilityAboveOneHoldsTheAlphaAtOpaque) {
  // Twice an opaque alpha of 255 would be 510, which doesn't fit the alpha byte; the expected
  // colour shows it held at 255.
  mEffect.Particle().mValues[Fayn::PARTICLE_VISIBILITY] = Constant(2);
  Place(1);
  EXPECT_EQ(ColorOf(Draws().at(0)), double(0xFFFFFFFFu));
}

TEST_F(PIEffectDrawTest, AParticleWithoutAlphaIsNotDrawnNorMarked) {
  mEffect.Particle().mAlpha = Fayn::MakeInterpolator({{0, 0}});
  std::vector<PIParticleInstance*> aRecords = Place(2);
  EXPECT_TRUE(Draws().empty());
  // The mark is set by actual drawing, so a particle skipped for its zero alpha must not carry it.
  EXPECT_FALSE(aRecords[0]->mHasDrawn);
}

TEST_F(PIEffectDrawTest, IntenseParticlesAreAddedAndThosePreservingColourDarkenFirst) {
  struct Case {
    const char* mName;
    bool mIntense;
    bool mPreserve;
    std::vector<double> mModes;
    std::vector<double> mColors;
  };
  // The modes and colours list the expected images in drawing order. Preserving colour takes two:
  // black with normal blending darkens what lies beneath, then the particle's own colour is added
  // on top.
  const Case kCases[] = {
      {"normal", false, false, {0}, {double(0xFF20C040u)}},
      {"intense", true, false, {1}, {double(0xFF20C040u)}},
      {"intense preserving colour", true, true, {0, 1}, {double(0xFF000000u), double(0xFF20C040u)}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    mEffect.Particle().mColor = Fayn::MakeInterpolator({{0xFF20C040u, 0}});
    mEffect.Particle().mIntense = aCase.mIntense;
    mEffect.Particle().mPreserveColor = aCase.mPreserve;
    // Particles are placed for the first case only. Later cases redraw the same one without an
    // update, so the changed flags must take effect at draw time.
    if (mEffect.Group().mHead == nullptr) Place(1);
    std::vector<double> aModes;
    std::vector<double> aColors;
    for (const CallRecorder::Call& aDraw : Draws()) {
      aModes.push_back(ModeOf(aDraw));
      aColors.push_back(ColorOf(aDraw));
    }
    EXPECT_EQ(aModes, aCase.mModes);
    EXPECT_EQ(aColors, aCase.mColors);
  }
}

TEST_F(PIEffectDrawTest, TheEffectsAndLayersColoursTintEveryParticle) {
  mEffect.Particle().mColor = Fayn::MakeInterpolator({{0xFF8040C0u, 0}});
  Place(1);
  mEffect.mEffect.mColor = Fayn::Color(255, 255, 255, 128);
  // An effect alpha of 128 out of 255 turns the opaque 0xFF into 0x80 and leaves the white-tinted
  // colour channels alone.
  EXPECT_EQ(ColorOf(Draws().at(0)), double(0x808040C0u));
  // The effect goes back to white so that the layer's colour acts alone; its green of 0 then
  // removes the particle's 0x40.
  mEffect.mEffect.mColor = Fayn::Color::White;
  mEffect.mEffect.mLayerVector[0].mColor = Fayn::Color(255, 0, 255, 255);
  EXPECT_EQ(ColorOf(Draws().at(0)), double(0xFF8000C0u));
}

TEST_F(PIEffectDrawTest, ColourKeysArePickedByNumberOrByTheStartDraw) {
  Fayn::PIParticleDef& aParticle = mEffect.Particle();
  aParticle.mColor = Fayn::MakeInterpolator({{0xFF0000FFu, 0}, {0xFF00FF00u, 0.5f}, {0xFFFF0000u, 1}});
  aParticle.mColorByNumber = true;
  aParticle.mParticlesPerColor = 2;
  Place(8);
  const double kBlue = double(0xFF0000FFu), kGreen = double(0xFF00FF00u), kRed = double(0xFFFF0000u);
  std::vector<double> aColors;
  for (const CallRecorder::Call& aDraw : Draws()) aColors.push_back(ColorOf(aDraw));
  // With two particles a colour and three keys, particle n takes key (n / 2) % 3, so particles 6
  // and 7 wrap round to blue.
  EXPECT_EQ(aColors, (std::vector<double>{kBlue, kBlue, kGreen, kGreen, kRed, kRed, kBlue, kBlue}));
  // No particles a colour count as one.
  aParticle.mParticlesPerColor = 0;
  aColors.clear();
  for (const CallRecorder::Call& aDraw : Draws()) aColors.push_back(ColorOf(aDraw));
  EXPECT_EQ(aColors, (std::vector<double>{kBlue, kGreen, kRed, kBlue, kGreen, kRed, kBlue, kGreen}));
  // A start draw of 0.999 over four keys takes the last.
  aParticle.mColorByNumber = false;
  aParticle.mRandomStartColor = true;
  aParticle.mPickColorKey = true;
  // A fourth key is added at the end: 0.999 * 4 is 3.996, which is cut to index 3, the white key.
  aParticle.mColor.mInterpolatorPointVector.push_back({0xFFFFFFFFu, 1});
  for (PIParticleInstance* r = mEffect.Group().mHead; r != nullptr; r = r->mNext) r->mColorRand = 0.999f;
  EXPECT_EQ(ColorOf(Draws().at(0)), double(0xFFFFFFFFu));
}

TEST_F(PIEffectDrawTest, TintStrengthMixesTowardsTheEmittersTint) {
  mEffect.Particle().mColor = Fayn::MakeInterpolator({{0xFF204060u, 0}});
  mEffect.Instance().mTintColor = Fayn::Color(200, 100, 0, 255);
  Place(1);
  // Strength 0 keeps the particle's colour, and strength 1 gives the tint (200, 100, 0), which is
  // 0xC86400. The strength changes between draws without an update.
  for (const auto& [aStrength, aColor] : {std::pair{0.0f, 0xFF204060u}, std::pair{1.0f, 0xFFC86400u}}) {
    SCOPED_TRACE(aStrength);
    mEffect.Def().mValues[Fayn::EMITTER_TINT_STRENGTH] = Constant(aStrength);
    EXPECT_EQ(ColorOf(Draws().at(0)), double(aColor));
  }
}

TEST_F(PIEffectDrawTest, AParticlesSizeIsHalfTheLongerSideOfItsCelPaddedOrNot) {
  Fayn::MemoryImage aCel;
  aCel.Create(64, 32);
  Fayn::MemoryImage aStrip;
  // Each of the two cels takes 66 by 34 pixels, a 64 by 32 picture with one pixel of padding on
  // every side.
  aStrip.Create(66 * 2, 34);
  aStrip.mColumns = 2;
  for (const bool aPadded : {false, true}) {
    SCOPED_TRACE(aPadded);
    Fayn::PITexture& aTexture = mEffect.mEffect.mDef->mTextureVector[0];
    // The single image is dropped before the next turn so that the strip is what gets drawn.
    aTexture.mImageVector.clear();
    if (aPadded) {
      aTexture.mImageStrip = &aStrip;
      aTexture.mPadded = true;
      aTexture.mNumCels = 2;
    } else {
      aTexture.mImageVector.emplace_back();
      aTexture.mImageVector.back() = &aCel;
    }
    // The reset clears the particle of the turn before; otherwise two images would be drawn.
    mEffect.mEffect.ResetAnim();
    Place(1);
    ASSERT_EQ(Draws().size(), 1u);
    const Fayn::FaynMatrix3& m = mCanvas.mMatrices.at(0);
    // Half the longer side of 64 is 32, and the particle's size of 16 over 32 gives 0.5. Counting
    // the padding would give 16 / 33 in the second turn.
    EXPECT_FLOAT_EQ(m.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(m.m[1][1], 0.5f);
  }
  mEffect.mEffect.ResetAnim();
  // The effect belongs to the fixture and outlives the local strip image, so its reference is
  // dropped while the image still exists.
  mEffect.mEffect.mDef->mTextureVector[0].mImageStrip = Fayn::SharedImageRef();
}

TEST_F(PIEffectDrawTest, AZeroSizedCelIsNotDrawn) {
  // Only the width is 0. The longer side is still 16, so one empty side has to be enough to skip
  // the image.
  mEffect.mCel.Create(0, 16);
  Place(1);
  EXPECT_TRUE(Draws().empty());
}

TEST_F(PIEffectDrawTest, BlockersFillWithTheBackgroundColourOverTheParticles) {
  mEffect.LayerDef().mBlockerVector.emplace_back();
  Fayn::PIBlocker& aBlocker = mEffect.LayerDef().mBlockerVector.back();
  aBlocker.mActive = Constant(1);
  for (const Fayn::TPoint<double>& p : {Fayn::TPoint<double>(10, 10), {50, 10}, {50, 50}, {10, 50}})
    aBlocker.mPoints.push_back(Fayn::MakeLinearValue2D({{0, p}}));
  mEffect.mEffect.mBkgColor = Fayn::Color(10, 20, 30);
  Place(1);
  Draws();
  std::vector<std::string> aNames = mCanvas.CallNames();
  const auto aFills = mCanvas.CallsNamed("FillScanLines");
  // The four-cornered area arrives as two fills, and both must use the background colour, 0x0A141E
  // for (10, 20, 30).
  ASSERT_EQ(aFills.size(), 2u);
  for (const CallRecorder::Call& aFill : aFills) EXPECT_EQ(aFill.mArgs[1], double(0xFF0A141Eu));
  // The first image must come before the first fill, or particles would show over the blocker. A
  // missing image fails here as well, since the search then gives the end.
  EXPECT_LT(std::find(aNames.begin(), aNames.end(), "BltMatrix"),
            std::find(aNames.begin(), aNames.end(), "FillScanLines"));
}

TEST_F(PIEffectDrawTest, ShownDeflectorsAreALineOrABandOfFourLines) {
  mEffect.LayerDef().mDeflectorVector.emplace_back();
  Fayn::PIDeflector& aDeflector = mEffect.LayerDef().mDeflectorVector.back();
  aDeflector.mActive = Constant(1);
  aDeflector.mVisible = true;
  aDeflector.mPoints = {Fayn::MakeLinearValue2D({{0, {10, 40}}}), Fayn::MakeLinearValue2D({{0, {90, 40}}})};
  Place(1);
  // Below a thickness of 2 the deflector is one line; from 2 on it is the outline of a band.
  for (const auto& [aThickness, aLines] : {std::pair{1.5f, 1u}, std::pair{2.0f, 4u}}) {
    SCOPED_TRACE(aThickness);
    aDeflector.mThickness = aThickness;
    Draws();
    const auto aDrawn = mCanvas.CallsNamed("DrawLine");
    ASSERT_EQ(aDrawn.size(), aLines);
    if (aLines == 4) {
      // The line runs at y 40, and the first edge lies at 40 + 2: the full thickness is added on
      // that side, not half of it.
      EXPECT_EQ(aDrawn[0].mArgs[1], 42);
    }
  }
}

TEST_F(PIEffectDrawTest, AHiddenLayerIsLeftOutByDrawButDrawnOnRequest) {
  Place(1);
  mEffect.mEffect.mLayerVector[0].SetVisible(false);
  EXPECT_TRUE(Draws().empty());
  mCanvas.mCalls.clear();
  // Asking for the layer by name draws it even though it is still hidden.
  mEffect.mEffect.DrawLayer(&mGraphics, mEffect.mEffect.GetLayer("Main"));
  EXPECT_EQ(mCanvas.CallsNamed("BltMatrix").size(), 1u);
}

TEST(PIEffectDrawHelpersTest, StripsAreLaidOutClosestToSquare) {
  struct Case {
    int mCels, mWidth, mHeight, mColumns, mRows;
  };
  // Six square cels of 32 fit 3 by 2 (96 by 64) as well as 2 by 3, and the wider grid wins the
  // tie. Seven cels have no grid without gaps except a single row or column. Eight cels of 16 by
  // 64 tie between 128 by 64 and 64 by 128, and again the wider one is taken.
  for (const Case& c : {Case{6, 32, 32, 3, 2}, Case{4, 32, 32, 2, 2}, Case{7, 32, 32, 7, 1},
                        Case{1, 500, 3, 1, 1}, Case{8, 16, 64, 8, 1}}) {
    SCOPED_TRACE(c.mCels);
    int aColumns = 0;
    int aRows = 0;
    Fayn::GetBestStripSize(c.mCels, c.mWidth, c.mHeight, aColumns, aRows);
    EXPECT_EQ(aColumns, c.mColumns);
    EXPECT_EQ(aRows, c.mRows);
  }
}

TEST(PIEffectDrawHelpersTest, OnlyTheExactIdentityIsTheIdentity) {
  Fayn::FaynTransform2D anIdentity;
  EXPECT_TRUE(Fayn::IsIdentityMatrix(anIdentity));
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    Fayn::FaynTransform2D aMatrix;
    // A new matrix each turn means just one entry is off, for example row 1, column 2 for i = 5.
    // The change is small but survives float rounding even on the diagonal ones, so a comparison
    // with a tolerance would fail here.
    aMatrix.m[i / 3][i % 3] += 0.0001f;
    EXPECT_FALSE(Fayn::IsIdentityMatrix(aMatrix));
  }
}

}  // namespace
