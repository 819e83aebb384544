// The frog's drawing on the recording device: the layers of each state in order, the part geometry at both
// art sets, the cannon fan, the laser's back flash, the lightning beams, the texts, clipping, and a replay
// that draws or skips frames ending in the same state.
#include "Support/FakeFont.h"
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "AELib/Composition.h"
#include "AELib/Layer.h"
#include "Support/TestBoss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/TestNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::kWhite;

class GunDrawingTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    // The frog's pictures, 4 x 4 pixels a cel, with the grids the drawing reads.
    const struct {
      Fayn::ResourceId mId;
      int mRows;
      int mColumns;
    } kImages[] = {
        {Fayn::IMAGE_FROG_SHADOW_ID, 1, 1},
        {Fayn::IMAGE_FROG_TONGUE_ID, 1, 1},
        {Fayn::IMAGE_FROG_NORMAL_LEGS_ID, 1, 1},
        {Fayn::IMAGE_FROG_NORMAL_MOUTH_ID, 2, 1},
        {Fayn::IMAGE_FROG_NORMAL_BODY_ID, 1, 1},
        {Fayn::IMAGE_FROG_NORMAL_EYES_ID, 2, 1},
        {Fayn::IMAGE_FROG_CANNON_LEGS_ID, 1, 1},
        {Fayn::IMAGE_FROG_CANNON_MOUTH_ID, 3, 1},
        {Fayn::IMAGE_FROG_CANNON_BODY_ID, 1, 1},
        {Fayn::IMAGE_FROG_CANNON_EYES_ID, 2, 1},
        {Fayn::IMAGE_FROG_LAZER_BODY_ID, 1, 1},
        {Fayn::IMAGE_FROG_LAZER_EYE_LOOP_ID, 4, 1},
        {Fayn::IMAGE_FROG_LIGHTNING_BOTTOM_ID, 1, 1},
        {Fayn::IMAGE_FROG_LIGHTNING_TOP_ID, 1, 1},
        {Fayn::IMAGE_FROG_BALLBACK_ID, 1, 1},
        {Fayn::IMAGE_NEXT_BALL_ID, 1, 8},
        {Fayn::IMAGE_FROG_BOLT_ID, 1, 1},
        {Fayn::IMAGE_FROG_BACKFLASH_ID, 8, 1},
        {Fayn::IMAGE_FROG_BACKPULSE_ID, 4, 1},
        {Fayn::IMAGE_FROG_CANNON_CHEVRONS_ID, 1, 1},
        {Fayn::IMAGE_CANNON_BALL_ID, 1, 1},
        {Fayn::IMAGE_FROG_BEAM_A_ID, 1, 1},
        {Fayn::IMAGE_FROG_BEAM_B_ID, 1, 1},
        {Fayn::IMAGE_FROG_BEAM_C_ID, 1, 1},
        {Fayn::IMAGE_FROG_ELECTRIC_ORB_ID, 4, 1},
        {Fayn::IMAGE_FROG_INKED_BOTTOM_ID, 1, 1},
        {Fayn::IMAGE_FROG_INKED_TOP_ID, 1, 1},
        {Fayn::IMAGE_FROG_SLOBBER_ID, 1, 1},
        {Fayn::IMAGE_BOSS_SKELETON_GLOWBALL_ID, 1, 1},
    };
    for (const auto& anImage : kImages) InstallImage(anImage.mId, anImage.mRows, anImage.mColumns);
    for (int aColor = 0; aColor < 8; ++aColor)
      InstallImage(Fayn::ResourceId(Fayn::IMAGE_FROG_RUNE_BLUE_ID + aColor), 1, 1);
    m3D = std::make_unique<Support::Scoped3DDevice>();
    mTarget = std::make_unique<Support::RenderTargetImage>();
    mGun = &NewGun(400, 300, 0, 2);
    mGun->mCurX = 400;
    mGun->mCurY = 300;
  }
  void TearDown() override {
    if (mFontReplaced) Fayn::GetFontRefById(Fayn::FONT_MAIN22_ID) = mOldFont;
    mTarget.reset();
    m3D.reset();
    ChainScenarioTest::TearDown();
  }

  // The resource name of what each image drawing call drew, in order ("?" for an image of no resource).
  std::vector<std::string> Drawn() const {
    std::vector<std::string> aNames;
    for (Fayn::Image* anImage : m3D->mDevice.mBltImages) {
      std::string aName = "?";
      for (const auto& [anId, anOld] : mReplacedImages)
        if (Fayn::GetImageById(anId) == anImage) aName = std::string(Fayn::GetStringIdById(anId)).substr(6);
      aNames.push_back(aName);
    }
    return aNames;
  }
  // The image drawing calls and the state pushes and pops, in order.
  std::vector<Support::CallRecorder::Call> Blts() const {
    std::vector<Support::CallRecorder::Call> aBlts;
    for (const auto& aCall : m3D->mDevice.mCalls)
      if (aCall.mName.rfind("Blt", 0) == 0) aBlts.push_back(aCall);
    return aBlts;
  }
  // The call of the nth drawing of the named image.
  Support::CallRecorder::Call BltOf(const std::string& theName, size_t n = 0) const {
    const std::vector<std::string> aNames = Drawn();
    const auto aBlts = Blts();
    for (size_t i = 0; i < aNames.size(); ++i)
      if (aNames[i] == theName && n-- == 0) return aBlts[i];
    ADD_FAILURE() << theName << " not drawn";
    return {};
  }
  void Clear() {
    m3D->mDevice.mCalls.clear();
    m3D->mDevice.mBltImages.clear();
    m3D->mDevice.mRotatedBlts.clear();
    m3D->mDevice.mBltMatrices.clear();
  }
  // One frame of the frog; the context must come back as it went in, each push popped.
  std::vector<std::string> Frame(int theClipOffset = 0) {
    Clear();
    {
      Fayn::Graphics g(mTarget.get());
      mGun->Draw(&g, theClipOffset);
      EXPECT_FALSE(g.GetColorizeImages());
      EXPECT_EQ(g.GetDrawMode(), 0);
    }
    const auto aNames = m3D->mDevice.CallNames();
    EXPECT_EQ(std::count(aNames.begin(), aNames.end(), "PushState"),
              std::count(aNames.begin(), aNames.end(), "PopState"));
    return Drawn();
  }
  // Runs theCheck at the 600 and the 1200 art set with the scale factor, 1 or 2.
  static void AtBothArtSets(const std::function<void(int)>& theCheck) {
    for (bool isHighRes : {false, true}) {
      SCOPED_TRACE(isHighRes ? "1200 art" : "600 art");
      Fayn::SetGameUsesHighResArt(isHighRes);
      theCheck(isHighRes ? 2 : 1);
    }
  }
  Support::FakeFont& UseFakeFont() {
    Fayn::Font*& aGlobal = Fayn::GetFontRefById(Fayn::FONT_MAIN22_ID);
    if (!mFontReplaced) mOldFont = aGlobal;
    mFontReplaced = true;
    aGlobal = &mFont;
    return mFont;
  }

  std::unique_ptr<Support::Scoped3DDevice> m3D;
  std::unique_ptr<Fayn::MemoryImage> mTarget;
  Fayn::Gun* mGun = nullptr;
  Support::FakeFont mFont;
  Fayn::Font* mOldFont = nullptr;
  bool mFontReplaced = false;
};

using Names = std::vector<std::string>;

// The layers of each state, bottom to top: the loaded ball (blue) between the mouth and the body, the next
// ball's marker on the back, eyes only while firing or reloading, and afflictions replacing the body.
TEST_F(GunDrawingTest, LayersOfEachStateInOrder) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::Gun&)> mSetUp;
    Names mDrawn;
  };
  const Names kIdle = {"FROG_SHADOW", "FROG_NORMAL_LEGS", "FROG_NORMAL_MOUTH", "FROG_TONGUE",
                       "BLUE_BALL",   "FROG_BALLBACK",    "NEXT_BALL",         "FROG_NORMAL_BODY"};
  const Case kCases[] = {
      {"idle normal frog: no eye layer", [](Fayn::Gun&) {}, kIdle},
      {"firing: eyes open (cel 0)",
       [](Fayn::Gun& g) { g.mFireState = 1; },
       {"FROG_SHADOW", "FROG_NORMAL_LEGS", "FROG_NORMAL_MOUTH", "FROG_TONGUE", "BLUE_BALL", "FROG_BALLBACK",
        "NEXT_BALL", "FROG_NORMAL_BODY", "FROG_NORMAL_EYES"}},
      {"reloading: no marker, eyes closed (cel 1)",
       [](Fayn::Gun& g) { g.mFireState = 2; },
       {"FROG_SHADOW", "FROG_NORMAL_LEGS", "FROG_NORMAL_MOUTH", "FROG_TONGUE", "BLUE_BALL", "FROG_BALLBACK",
        "FROG_NORMAL_BODY", "FROG_NORMAL_EYES"}},
      {"reloading in suck mode keeps the marker",
       [](Fayn::Gun& g) {
         g.mFireState = 2;
         Fayn::gSuckMode = true;
       },
       {"FROG_SHADOW", "FROG_NORMAL_LEGS", "FROG_NORMAL_MOUTH", "FROG_TONGUE", "BLUE_BALL", "FROG_BALLBACK",
        "NEXT_BALL", "FROG_NORMAL_BODY", "FROG_NORMAL_EYES"}},
      {"cross-fade to the cannon: its fan, the bases, the tongues, then the tops, new over old",
       [](Fayn::Gun& g) {
         g.SetFrogType(Fayn::FrogType_Cannon, false);
         g.mPendingBodies.back().mAlpha = 100;
         g.mRuneColor = 2;
       },
       {"FROG_CANNON_CHEVRONS", "FROG_CANNON_CHEVRONS", "FROG_CANNON_CHEVRONS", "FROG_SHADOW",
        "FROG_NORMAL_LEGS", "FROG_NORMAL_MOUTH", "FROG_SHADOW", "FROG_CANNON_LEGS", "FROG_CANNON_MOUTH",
        "FROG_TONGUE", "BLUE_BALL", "FROG_BALLBACK", "NEXT_BALL", "FROG_NORMAL_BODY", "FROG_CANNON_BODY",
        "FROG_RUNE_RED"}},
      {"a rune colour past the seven runes draws none",
       [](Fayn::Gun& g) {
         g.SetFrogType(Fayn::FrogType_Cannon, true);
         g.mRuneColor = 7;
       },
       {"FROG_CANNON_CHEVRONS", "FROG_CANNON_CHEVRONS", "FROG_CANNON_CHEVRONS", "FROG_SHADOW",
        "FROG_CANNON_LEGS", "FROG_CANNON_MOUTH", "BLUE_BALL", "FROG_BALLBACK", "NEXT_BALL",
        "FROG_CANNON_BODY"}},
      {"inked: the smears over legs, mouth and body",
       [](Fayn::Gun& g) {
         g.mOverlayAlpha = 100;
         g.mOverlayKind = 0;
       },
       {"FROG_SHADOW", "FROG_NORMAL_LEGS", "FROG_NORMAL_MOUTH", "FROG_INKED_BOTTOM", "FROG_TONGUE",
        "BLUE_BALL", "FROG_BALLBACK", "NEXT_BALL", "FROG_NORMAL_BODY", "FROG_INKED_TOP"}},
      {"poisoned: the shadow, the composition (empty) and the text",
       [this](Fayn::Gun&) { PlayLevel().mPoisonTimer = 50; },
       {"FROG_SHADOW"}},
      {"stunned on a spin frame: that frame and the question marks",
       [](Fayn::Gun& g) {
         g.mStunTimer = 40;
         g.mSpinFrame = 2;
       },
       {"FROG_SPIN_FRAMES", "QUESTION_MARK"}},
      {"stun blinking: the frog again, eyes shut on odd counts",
       [](Fayn::Gun& g) {
         g.mStunTimer = 40;
         g.mStunBlinkCount = 3;
       },
       {"FROG_SHADOW", "FROG_NORMAL_LEGS", "FROG_NORMAL_MOUTH", "FROG_TONGUE", "BLUE_BALL", "FROG_BALLBACK",
        "NEXT_BALL", "FROG_NORMAL_BODY", "FROG_NORMAL_EYES", "QUESTION_MARK"}},
      {"during the fake credits no frog", [this](Fayn::Gun&) { mBoard->mGameState = 8; }, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    mGun = &NewGun(400, 300, 0, 2);
    mGun->mCurX = 400;
    mGun->mCurY = 300;
    PlayLevel().mPoisonTimer = 0;
    Fayn::gSuckMode = false;
    mBoard->mGameState = 1;
    c.mSetUp(*mGun);
    if (mGun->IsStunned()) mGun->mConfusionMarks.push_back({Fayn::IMAGE_QUESTION_MARK});
    EXPECT_EQ(Frame(), c.mDrawn);
  }
  Fayn::gSuckMode = false;
  PlayLevel().mPoisonTimer = 0;
  mBoard->mGameState = 1;
}

// A poisoned frog is its shadow and the sick frog's composition, drawn from the bottom layer up, turned and
// placed with the frog; the composition's hook puts the loaded ball under the layer named "top".
TEST_F(GunDrawingTest, PoisonedFrogDrawsTheSickFrogsLayersAroundTheLoadedBall) {
  // The stand-in file's layers, first listed drawn last.
  const char* const kLayers[] = {"blink", "frog_top", "jaw", "back"};
  std::vector<std::unique_ptr<Fayn::MemoryImage>> aPictures;
  AELib::Composition& aSick = *mGun->mSickFrogComposition;
  aSick.SetMaxDuration(120);
  for (const char* aName : kLayers) {
    aPictures.push_back(std::make_unique<Fayn::MemoryImage>());
    aPictures.back()->Create(8, 8);
    Fayn::SharedImageRef aRef;
    aRef = aPictures.back().get();
    auto* aLayer = new AELib::Layer();
    aLayer->mName = aName;
    aLayer->SetImage(aRef);
    aLayer->EnsureTimelineDefaults(200, 200);
    aSick.AddLayer(aLayer, 0, 120, 0);
  }
  PlayLevel().mPoisonTimer = 50;
  aSick.Update();

  const auto SickFrame = [&] {
    Names aNames = Frame();
    for (size_t i = 0; i < aNames.size(); ++i)
      for (size_t k = 0; k < aPictures.size(); ++k)
        if (m3D->mDevice.mBltImages[i] == aPictures[k].get()) aNames[i] = kLayers[k];
    return aNames;
  };
  // The ball is the loaded one, its marker with it.
  EXPECT_EQ(SickFrame(),
            (Names{"FROG_SHADOW", "back", "jaw", "BLUE_BALL", "NEXT_BALL", "frog_top", "blink"}));
  // The layers go through the frog's transform: turning the frog a quarter turns them.
  const auto LayerMatrices = [&] {
    std::vector<Fayn::FaynMatrix3> aMatrices;
    size_t aMatrix = 0;
    const auto aBlts = Blts();
    for (size_t i = 0; i < aBlts.size(); ++i) {
      if (aBlts[i].mName != "BltMatrix") continue;
      const Fayn::FaynMatrix3& aDrawn = m3D->mDevice.mBltMatrices[aMatrix++];
      for (const auto& aPicture : aPictures)
        if (m3D->mDevice.mBltImages[i] == aPicture.get()) aMatrices.push_back(aDrawn);
    }
    return aMatrices;
  };
  const auto aStraight = LayerMatrices();
  mGun->mAngle = 1.5707963f;
  SickFrame();
  const auto aTurned = LayerMatrices();
  ASSERT_EQ(aStraight.size(), 4u);
  ASSERT_EQ(aTurned.size(), 4u);
  const auto Turn = [](const Fayn::FaynMatrix3& theMatrix) {
    return std::atan2(theMatrix.m[0][1], theMatrix.m[0][0]);
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(kLayers[3 - i]);
    const float aQuarters = (Turn(aTurned[i]) - Turn(aStraight[i])) / 1.5707963f;
    EXPECT_NEAR(std::abs(std::remainder(aQuarters, 4.0f)), 1, 1e-3);
  }

  // While reloading the hook adds no ball.
  mGun->mFireState = 2;
  EXPECT_EQ(SickFrame(), (Names{"FROG_SHADOW", "back", "jaw", "frog_top", "blink"}));
  mGun->mFireState = 0;
  PlayLevel().mPoisonTimer = 0;
}

// Each pass the playfield may call alone leaves the context as it found it.
TEST_F(GunDrawingTest, EachPassLeavesTheContextAsItFoundIt) {
  mGun->SetFrogType(Fayn::FrogType_Laser, true);
  mGun->mLaserShots = 2;
  mGun->mLaserRings[0] = 50;
  mGun->mOverlayAlpha = 70;
  mGun->mRuneState = 1;
  mGun->mRuneColor = 1;
  mGun->mRuneAlpha = 80;
  mGun->mBeams1 = {Fayn::BeamComponent{Fayn::IMAGE_FROG_BEAM_A}};
  mGun->mBeams1[0].mAdditive = true;
  mGun->mBeamLength = 10;
  mGun->mElectricOrb.mImage = Fayn::IMAGE_FROG_ELECTRIC_ORB;
  mGun->mConfusionMarks.push_back({Fayn::IMAGE_QUESTION_MARK});
  const Fayn::FrogBody& aBody = mGun->mBody;
  Fayn::FrogBody aTongued = aBody;  // the laser frog shows no tongue
  aTongued.mType = Fayn::FrogType_Normal;
  const std::pair<const char*, std::function<void(Fayn::Graphics*)>> kPasses[] = {
      {"base", [&](Fayn::Graphics* g) { mGun->DrawFrogBase(g, aBody); }},
      {"tongue", [&](Fayn::Graphics* g) { mGun->DrawFrogTongue(g, aTongued); }},
      {"top", [&](Fayn::Graphics* g) { mGun->DrawFrogTop(g, aBody); }},
      {"beams", [&](Fayn::Graphics* g) { mGun->DrawBeams(g); }},
      {"confusion marks", [&](Fayn::Graphics* g) { mGun->DrawConfusionMarks(g); }},
  };
  for (const auto& [aName, aPass] : kPasses) {
    SCOPED_TRACE(aName);
    Clear();
    Fayn::Graphics g(mTarget.get());
    g.SetColor(Fayn::Color(1, 2, 3, 4));
    aPass(&g);
    EXPECT_FALSE(Blts().empty());
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_EQ(g.GetColor(), Fayn::Color(1, 2, 3, 4));
  }
}

// The question marks and the skeleton boss's orbs are stretched to their scale at whole pixels: marks
// from the frog's whole-unit centre, orbs centred on their cel about the frog, twice (normal, additive).
TEST_F(GunDrawingTest, MarksAndOrbsStretchToTheirScale) {
  mGun->mCenterX = 400.7f;
  mGun->mCenterY = 300;
  mGun->mCurX = 400.5f;
  mGun->mCurY = 300;
  mGun->SetSlowTimer(50);
  Fayn::ConfusionMark aMark{Fayn::IMAGE_QUESTION_MARK, 2.5f, 10.5f, -20.25f};
  aMark.mAlpha = 128;
  mGun->mConfusionMarks = {aMark};
  mGun->AddPowerOrb({1.5f, 200});
  const int w = Fayn::IMAGE_QUESTION_MARK->GetWidth();
  const int h = Fayn::IMAGE_QUESTION_MARK->GetHeight();
  AtBothArtSets([&](int k) {
    Frame();
    EXPECT_EQ(BltOf("QUESTION_MARK").mArgs,
              (std::vector<double>{double(int(410.5 * k)), double(int(279.75 * k)), double(int(w * 2.5)),
                                   double(int(h * 2.5)), 0, 0, double(w), double(h), double(0x80FFFFFFu), 0,
                                   0, 0}));
    // A 4 x 4 glow at scale 1.5 is 6 x 6, its corner 1 up and left of the cel's.
    for (int aMode : {0, 1}) {
      const auto anOrb = BltOf("BOSS_SKELETON_GLOWBALL", size_t(aMode));
      EXPECT_EQ(std::vector<double>(anOrb.mArgs.begin(), anOrb.mArgs.begin() + 4),
                (std::vector<double>{double(int(375.5 * k) + 2 - 3), double(280 * k + 2 - 3), 6, 6}));
      EXPECT_EQ(anOrb.mArgs[8], double(0xC8FFFFFFu));
      EXPECT_EQ(anOrb.mArgs[9], aMode);
    }
  });
}

// While a new kind fades in, the old body fades out by as much as the new one has faded in, and the new
// one's parts are tinted with its own alpha.
TEST_F(GunDrawingTest, CrossFadeTintsTheOldBodyOutAndTheNewIn) {
  mGun->SetFrogType(Fayn::FrogType_Lightning, false);
  mGun->mPendingBodies.back().mAlpha = 100;
  Frame();
  EXPECT_EQ(BltOf("FROG_NORMAL_BODY").mArgs[6], double(0x9BFFFFFFu));
  EXPECT_EQ(BltOf("FROG_NORMAL_LEGS").mArgs[6], kWhite);
  EXPECT_EQ(BltOf("FROG_LIGHTNING_TOP").mArgs[6], double(0x64FFFFFFu));
  EXPECT_EQ(BltOf("FROG_LIGHTNING_BOTTOM").mArgs[6], double(0x64FFFFFFu));
  EXPECT_EQ(BltOf("FROG_TONGUE", 1).mArgs[6], double(0x64FFFFFFu));
}

// A part turns with the aim about the pivot measured from its corner and moves back with the tongue; the
// shadow recoils half as far. Sub-pixel on the 3D device, doubled at the 1200 art set.
TEST_F(GunDrawingTest, PartsTurnAboutThePivotAndRecoilWithTheTongue) {
  mGun->SetAngle(0.5f);
  mGun->mTongue = 4;
  mGun->mCurX = 400.75f;
  AtBothArtSets([&](int theFactor) {
    const double k = theFactor;
    Frame();
    // Corner (int(400.75 - 73), int(300 - 67)) = (327, 233); the body at (16, 4) less the tongue.
    EXPECT_EQ(BltOf("FROG_NORMAL_BODY").mArgs,
              (std::vector<double>{0, 0, 4, 4, 343 * k, 233 * k, kWhite, 0, 0.5f, 57 * k, 67 * k}));
    // The shadow: (bx - 2, by - tongue / 2 + 3) about (pivot x, pivot y + tongue / 2).
    EXPECT_EQ(BltOf("FROG_SHADOW").mArgs,
              (std::vector<double>{0, 0, 4, 4, 325 * k, 234 * k, kWhite, 0, 0.5f, 73 * k, 69 * k}));
    // The legs do not recoil.
    EXPECT_EQ(BltOf("FROG_NORMAL_LEGS").mArgs[5], (233 + 38) * k);
    // The tongue idles at 57, the next ball's cel is its colour.
    EXPECT_EQ(BltOf("FROG_TONGUE").mArgs[5], (233 + 57 - 4) * k);
    EXPECT_EQ(BltOf("NEXT_BALL").mArgs[0], 2 * 4);
  });
}

// The colour-blind marker shows green and purple with their own cels; others keep their colour's.
TEST_F(GunDrawingTest, ColourBlindMarkerCels) {
  const int kCels[][3] = {{3, 3, 6}, {4, 4, 7}, {2, 2, 2}, {5, 5, 5}};
  for (const auto& c : kCels) {
    mGun->GetNextBullet()->SetColorType(c[0]);
    for (bool isColorblind : {false, true}) {
      mGame->mColorblind = isColorblind;
      Frame();
      EXPECT_EQ(BltOf("NEXT_BALL").mArgs[0], 4 * (isColorblind ? c[2] : c[1])) << c[0];
    }
  }
  mGame->mColorblind = false;
}

// The 3D fan: three chevron strips at the target angle and 0.21 either side whatever the spread, from an
// apex behind the ball, their texture scrolling 0.002 a strip. None while paused or in the skeleton level.
TEST_F(GunDrawingTest, CannonFanKeepsItsSpreadIn3D) {
  mGun->SetFrogType(Fayn::FrogType_Cannon, true);
  mGun->mDestAngle = 1.0f;
  Fayn::Bullet* aBall = mGun->GetBullet();
  aBall->SetPos(410, 320);
  for (float aSpread : {0.0f, 0.5f}) {
    SCOPED_TRACE(aSpread);
    mGun->mSpread = aSpread;
    mGun->mChevronScroll = 0;
    Frame();
    const auto aStrips = m3D->mDevice.CallsNamed("BltTriangles");
    ASSERT_EQ(aStrips.size(), 3u);
    for (const auto& aStrip : aStrips) EXPECT_EQ(aStrip.mArgs[1], double(0xA0FFFFFFu));
    EXPECT_NEAR(mGun->mChevronScroll, 0.006f, 1e-6);
    // The last strip: apex 105 back from the ball along the aim, tip 2000 out at t + 0.21.
    const auto& v = m3D->mDevice.mTriangleVertices;
    ASSERT_EQ(v.size(), 6u);
    const float t = 1.0f - 1.570795f;
    EXPECT_NEAR(v[0].x, 410 - 105 * std::cos(t), 1e-3);
    EXPECT_NEAR(v[0].y, 320 + 105 * std::sin(t), 1e-3);
    EXPECT_NEAR(std::atan2(-(v[1].y - v[0].y), v[1].x - v[0].x), t + 0.21f, 1e-4);
    EXPECT_NEAR(v[0].v, 20.006f, 1e-4);
    EXPECT_NEAR(v[1].u, 1, 0);
  }
  mBoard->mPauseCount = 1;
  Frame();
  EXPECT_TRUE(m3D->mDevice.CallsNamed("BltTriangles").empty());
  mBoard->mPauseCount = 0;
  Fayn::Level& aLevel = PlayLevel();
  Support::TestBoss aBoss(&aLevel);
  aLevel.mBoss = &aBoss;
  aLevel.mZone = 3;
  Frame();
  EXPECT_TRUE(m3D->mDevice.CallsNamed("BltTriangles").empty());
  aLevel.mBoss = nullptr;
}

// Without the 3D device the grey fan spans the side shots' spread and is gone at spread 0.
TEST_F(GunDrawingTest, SoftwareFanFollowsTheSpread) {
  mGun->SetFrogType(Fayn::FrogType_Cannon, true);
  mGun->mDestAngle = 3.14159f;  // facing up: shots fly up the screen
  mGun->GetBullet()->SetPos(400, 500);
  for (float aSpread : {0.0f, 0.3f}) {
    Fayn::MemoryImage aScreen;
    aScreen.Create(800, 600);
    {
      Fayn::Graphics g(&aScreen);
      mGun->mSpread = aSpread;
      mGun->Draw(&g, 0);
    }
    // 300 up the middle line, and outside the fan 300 to the side.
    EXPECT_EQ(aScreen.GetBits()[200 * 800 + 400] >> 24 != 0, aSpread != 0) << aSpread;
    EXPECT_EQ(aScreen.GetBits()[500 * 800 + 100] >> 24, 0u);
  }
}

// The laser's back flash fills as shots are used: cel (cels - shots), none past the last cel.
TEST_F(GunDrawingTest, BackFlashCelCountsTheShotsLeft) {
  mGun->SetFrogType(Fayn::FrogType_Laser, true);
  mGun->mLaserStrength = 1;
  const int kShots[][2] = {{3, 5}, {8, 0}, {9, 0}, {0, -1}};
  for (const auto& c : kShots) {
    SCOPED_TRACE(c[0]);
    mGun->mLaserShots = c[0];
    const Names aDrawn = Frame();
    if (c[1] < 0) {
      EXPECT_EQ(std::count(aDrawn.begin(), aDrawn.end(), "FROG_BACKFLASH"), 0);
    } else {
      EXPECT_EQ(BltOf("FROG_BACKFLASH").mArgs[1], 4 * c[1]);
    }
  }
  // The rings pulse additively in their own cels at their alphas; the eye loop glows yellow.
  mGun->mLaserRings[1] = 90;
  Frame();
  const auto aPulse = BltOf("FROG_BACKPULSE");
  EXPECT_EQ(aPulse.mArgs[1], 4);
  EXPECT_EQ(aPulse.mArgs[6], double(0x5AFFFFFFu));
  EXPECT_EQ(aPulse.mArgs[7], 1);
  EXPECT_EQ(BltOf("FROG_LAZER_EYE_LOOP").mArgs[6], double(0xFFFFFF00u));
}

// The beams draw lists three, two and one; behind a flying orb the stretch behind it shines twice; the orb
// last, additive. Pieces past the beam's length are not drawn.
TEST_F(GunDrawingTest, BeamsDrawInTurnAndTwiceBehindTheOrb) {
  mGun->SetFrogType(Fayn::FrogType_Lightning, true);
  mGun->mLightningActive = true;
  mGun->mBeamLength = 100;
  auto Piece = [](Fayn::Image* theImage, float theDistance) {
    Fayn::BeamComponent p;
    p.mImage = theImage;
    p.mDistance = theDistance;
    p.mColor = Fayn::Color(255, 255, 255, 255);
    return p;
  };
  mGun->mBeams1 = {Piece(Fayn::IMAGE_FROG_BEAM_A, 10), Piece(Fayn::IMAGE_FROG_BEAM_A, 150)};
  mGun->mBeams2 = {Piece(Fayn::IMAGE_FROG_BEAM_B, 60)};
  mGun->mBeams3 = {Piece(Fayn::IMAGE_FROG_BEAM_C, 20)};
  mGun->mBeams3[0].mColor = Fayn::Color(96, 0, 150, 255);
  mGun->mBeams3[0].mAdditive = true;
  mGun->mElectricOrb = Piece(Fayn::IMAGE_FROG_ELECTRIC_ORB, 40);
  auto Beams = [&] {
    Names aBeams;
    for (const std::string& aName : Frame())
      if (aName.rfind("FROG_BEAM", 0) == 0 || aName == "FROG_ELECTRIC_ORB") aBeams.push_back(aName);
    return aBeams;
  };
  EXPECT_EQ(Beams(), (Names{"FROG_BEAM_C", "FROG_BEAM_B", "FROG_BEAM_A", "FROG_ELECTRIC_ORB"}));
  const auto aPurple = BltOf("FROG_BEAM_C");
  EXPECT_EQ(aPurple.mArgs[6], double(0xFF600096u));
  EXPECT_EQ(aPurple.mArgs[7], 1);
  EXPECT_EQ(BltOf("FROG_ELECTRIC_ORB").mArgs[7], 1);
  mGun->mElectricOrb.mDX = 3;
  EXPECT_EQ(Beams(), (Names{"FROG_BEAM_C", "FROG_BEAM_B", "FROG_BEAM_A", "FROG_BEAM_C", "FROG_BEAM_A",
                            "FROG_ELECTRIC_ORB"}));
  mBoard->mPauseCount = 1;
  EXPECT_TRUE(Beams().empty());
  mBoard->mPauseCount = 0;
}

// The afflictions' texts in the main font, white, above the frog's whole-unit centre; none while paused or
// losing.
TEST_F(GunDrawingTest, AfflictionTextsAboveTheFrog) {
  Support::FakeFont& aFont = UseFakeFont();
  mGun->mCenterX = 400.9f;
  mGun->mCenterY = 300;
  struct Case {
    bool mHighRes;
    bool mPaused;
    int mState;
    std::vector<std::pair<std::wstring, std::pair<int, int>>> mTexts;
  };
  const Case kCases[] = {
      {false, false, 1, {{L"POISONED!", {370, 220}}, {L"SLOOOOOOW-MO!", {353, 220}}}},
      {true, false, 1, {{L"POISONED!", {740, 440}}, {L"SLOOOOOOW-MO!", {706, 440}}}},
      {false, true, 1, {}},
      {false, false, 2, {}},
  };
  PlayLevel().mPoisonTimer = 30;
  mGun->mSlowTimer = 30;
  for (const Case& c : kCases) {
    Fayn::SetGameUsesHighResArt(c.mHighRes);
    mBoard->mPauseCount = c.mPaused ? 1 : 0;
    mBoard->mGameState = c.mState;
    aFont.mDrawn.clear();
    Frame();
    std::vector<std::pair<std::wstring, std::pair<int, int>>> aTexts;
    for (const auto& d : aFont.mDrawn) {
      aTexts.push_back({std::wstring(d.mText.begin(), d.mText.end()), {d.mX, d.mY}});
      EXPECT_EQ(d.mColor, Fayn::Color(255, 255, 255));
    }
    EXPECT_EQ(aTexts, c.mTexts);
  }
  mBoard->mPauseCount = 0;
  mBoard->mGameState = 1;
  PlayLevel().mPoisonTimer = 0;
}

// With a clip offset the frog's own layers are cut at ScaleNum(centre y + height + offset); without one,
// and for what is drawn around the frog, the target's clip holds.
TEST_F(GunDrawingTest, ClipOffsetCutsTheFrogsLayers) {
  mGun->mCenterY = 300.5f;
  for (int anOffset : {0, 20}) {
    SCOPED_TRACE(anOffset);
    Frame(anOffset);
    const auto& aBlts = m3D->mDevice.mRotatedBlts;
    ASSERT_FALSE(aBlts.empty());
    const int aBottom = anOffset == 0 ? 600 : 428;
    for (const auto& aBlt : aBlts) EXPECT_EQ(aBlt.mClip, Fayn::TRect<int>(0, 0, 800, aBottom));
  }
}

// Drawing changes no game state: a frog in lightning mode, slowed (question marks) and firing, run drawing
// after every update and after every third, hands out the same shots and leaves the generator alike.
TEST_F(GunDrawingTest, DrawingEveryUpdateOrEveryThirdEndsInTheSameState) {
  auto Run = [&](int theDrawEvery) {
    NewBoard();
    mGun = &NewGun(400, 300, 0, 2);
    mGun->SetFrogType(Fayn::FrogType_Lightning, true);
    mGun->mLightningActive = true;
    mGun->InitBeams();
    mGun->SetSlowTimer(300);
    std::vector<ShotRecord> aShots;
    Fayn::Graphics g(mTarget.get());
    for (int i = 1; i <= 200; ++i) {
      if (i % 40 == 0) {
        mGun->SetDestAngle(float(i) / 100);
        mGun->StartFire();
      }
      const TickRecord aRecord = StepLevel();
      aShots.insert(aShots.end(), aRecord.mShots.begin(), aRecord.mShots.end());
      if (i % theDrawEvery == 0) mGun->Draw(&g, 0);
    }
    return std::make_tuple(aShots, mGun->mConfusionMarks.size(), mGun->mBeams1.size(), Fayn::Rand());
  };
  const auto anEvery = Run(1);
  const auto aThird = Run(3);
  EXPECT_GT(std::get<1>(anEvery), 0u);
  EXPECT_EQ(anEvery, aThird);
}

// A stun bursts stars about the frog in the keyed colours, not while losing; after the stun they die away
// and the system goes.
TEST_F(GunDrawingTest, StunStarsWhirlAboutTheFrogAndDieAway) {
  // The star at the 600 art set is 32 pixels wide: the stars turn about the frog at so many star widths.
  Fayn::Image* aStar = InstallImage(Fayn::IMAGE_PARTICLE_STAR_ID, 1, 1);
  aStar->mWidth = aStar->mHeight = 32;
  mBoard->mGameState = 1;
  mGun->Stun(100);
  ASSERT_NE(mGun->mStunStars, nullptr);
  for (int i = 0; i < 60; ++i) mGun->Update();
  const Names aDrawn = Frame();
  const auto aStars = std::count(aDrawn.begin(), aDrawn.end(), "PARTICLE_STAR");
  EXPECT_GE(aStars, 10);
  const auto aBlts = Blts();
  for (size_t i = 0; i < aDrawn.size(); ++i) {
    if (aDrawn[i] != "PARTICLE_STAR") continue;
    const Support::CallRecorder::Call& aBlt = aBlts[i];
    ASSERT_EQ(aBlt.mName, "BltMatrix");
    // About the frog at (400, 300): a star turns up to about 90 units off its place, which drifts outward
    // by up to about 20.
    EXPECT_LT(std::hypot(aBlt.mArgs[4] - 400, aBlt.mArgs[5] - 300), 120) << i;
    // The colour lies between the keyed colours: green (59, 167, 93) through yellow to blue (26, 31, 167).
    const uint32_t aColor = uint32_t(aBlt.mArgs[6]);
    const int r = int(aColor >> 16 & 0xFF), gr = int(aColor >> 8 & 0xFF), b = int(aColor & 0xFF);
    EXPECT_TRUE(r >= 20 && r <= 233 && gr >= 31 && gr <= 233 && b <= 233) << std::hex << aColor;
  }
  mBoard->mGameState = 2;
  const Names aLosing = Frame();
  EXPECT_EQ(std::count(aLosing.begin(), aLosing.end(), "PARTICLE_STAR"), 0);

  int anUpdates = 60;
  while (mGun->mStunStars != nullptr && anUpdates < 1000) {
    mGun->Update();
    ++anUpdates;
  }
  EXPECT_EQ(mGun->mStunStars, nullptr);
  // 30 updates of blinking and 100 of stun, then 150 of dying away and the last stars' lives.
  EXPECT_GT(anUpdates, 30 + 100 + 150);
  EXPECT_LT(anUpdates, 30 + 100 + 150 + 150);
}

}  // namespace
