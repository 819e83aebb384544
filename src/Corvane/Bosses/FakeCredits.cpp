// The fake credits' set-up, their eleven stages and their drawing.
#include "Corvane/Bosses/FakeCredits.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace Fayn {

namespace {

// Plays the mock ending as a state machine: mStage runs from 0 to 10 and moves forward one step at
// a time. Init must come first, because stage 0 uses mFlyOff without a null test. Each Update
// advances the shake, the current stage, the rocks, the letters and the smoking faces, and Draw
// paints the result without changing the stage. UpdateLines raises mNextLevelReady; the owner
// collects it through CanStartNextLevel, which hands the idol's place to the new level's boss. The
// breath effects are raw pointers owned by mTikis, so they are freed before that list is cleared
// or destroyed.
constexpr float kCreditsPi = 3.14159265f;

// Face numbers run from 1 to 8, and the mouth position is read only when mHasMouth is set.
// Positions count from the left edge of a picture that starts 160 art pixels left of the screen,
// which is why InitTikis subtracts 160 from each x.
struct CreditsTikiPlace {
  int mFace;
  float mX, mY, mOpacity, mScaleX, mScaleY;
  bool mHasMouth;
  float mMouthX, mMouthY;
};

// In the 1600 x 1200 art space.
constexpr CreditsTikiPlace kCreditsTikis[] = {{1, 1852, 296, 0.08f, 1, 1, true, 1854, 326},
                                              {1, 2046, 1264, 0.08f, 1, 1, false, 0, 0},
                                              {2, 106, 708, 0.09f, 1, 1, true, 112, 788},
                                              {3, 1070, 712, 0.07f, 0.56f, 0.88f, false, 0, 0},
                                              {3, 1378, 70, 0.07f, 1, 1, false, 0, 0},
                                              {4, 502, 832, 0.12f, 0.8f, 0.8f, true, 498, 852},
                                              {5, 842, 724, 0.08f, 0.65f, 0.65f, true, 846, 814},
                                              {5, 1806, 782, 0.08f, 1, 0.59f, true, 1814, 875},
                                              {5, 112, 1274, 0.09f, 1, 1, false, 0, 0},
                                              {6, 420, 1372, 0.09f, 0.59f, 1, false, 0, 0},
                                              {6, 960, 194, 0.09f, 1, 1, true, 968, 326},
                                              {7, 1518, 1240, 0.09f, 1, 1, false, 0, 0},
                                              {7, 486, 284, 0.1f, 1, 1, true, 492, 374},
                                              {8, 6, 98, 0.07f, 1, 1, true, 16, 170},
                                              {8, 956, 1260, 0.08f, 1, 1, false, 0, 0},
                                              {8, 1396, 648, 0.1f, 1, 1, true, 1400, 709}};

// The local array is rebuilt on each call, so it holds the image pointers as they are at that
// moment. There is no range check: theFace must be 1 to 8.
Image* CreditsTikiFace(int theFace) {
  Image* const kFaces[] = {IMAGE_BOSS_TIKIFACES_1, IMAGE_BOSS_TIKIFACES_2, IMAGE_BOSS_TIKIFACES_3,
                           IMAGE_BOSS_TIKIFACES_4, IMAGE_BOSS_TIKIFACES_5, IMAGE_BOSS_TIKIFACES_6,
                           IMAGE_BOSS_TIKIFACES_7, IMAGE_BOSS_TIKIFACES_8};
  return kFaces[theFace - 1];
}

void CreditsSound(int theId) {
  if (gApp != nullptr) gApp->PlaySample(theId, 5);
}

// A missing image counts as height 0. A missing upper plank then starts at y 0, and the first
// sliding step in UpdatePlanks already counts it as landed.
int CreditsHeight(const Image* theImage) { return theImage != nullptr ? theImage->GetHeight() : 0; }

// Truncates and clamps the alpha, so the counters may overshoot 0 or 255 a little. Colorizing
// stays on afterwards; the caller has to switch it off, or later images take the same alpha.
void CreditsColorize(Graphics* g, float theAlpha) {
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, std::clamp(int(theAlpha), 0, 255)));
}

// A random angle in degrees, as radians.
float CreditsSpin() { return BorlLib::DegreesToRadians(BorlLib::FloatRange(-0.2f, 0.2f)); }

}  // namespace

FakeCredits::FakeCredits() = default;

// TikiComponent has no destructor of its own, so the effects must be deleted here, before the
// vector goes.
FakeCredits::~FakeCredits() { FreeBreaths(); }

// Setting each pointer to null makes a second call harmless, which matters because InitTikis calls
// this too.
void FakeCredits::FreeBreaths() {
  for (TikiComponent& aTiki : mTikis) {
    delete aTiki.mBreath;
    aTiki.mBreath = nullptr;
  }
}

// Null without a gun, so callers test the result.
Board* FakeCredits::TheBoard() const { return mGun != nullptr ? mGun->mBoard : nullptr; }

// Can be called again: it rebuilds the texts, names, letters, rocks and faces and returns to stage
// 0. A null gun is allowed; the scene then plays without the frog.
void FakeCredits::Init(Gun* theGun) {
  mGun = theGun;
  const bool isHeroic = TheBoard() != nullptr && TheBoard()->IsHardAdventureMode();
  mTexts.clear();
  if (isHeroic) {
    mTexts.emplace_back(LocalizedText(185, L"I must say you are the Vimu-est Champion."));
    mTexts.emplace_back(LocalizedText(186, L"These levels are really really hard."));
    mTexts.emplace_back(LocalizedText(187, L"But you've almost finished Heroic Mode!"));
  } else {
    mTexts.emplace_back(LocalizedText(182, L"Foolish frog! He was not Vael Orvash!"));
    mTexts.emplace_back(LocalizedText(183, L"You only battled my chef!"));
    mTexts.emplace_back(LocalizedText(184, L"Now gaze upon the true face of Vael Orvash!"));
  }
  Image* aStoneBoss = IMAGE_BOSS_CREDITS_STONE_BOSS;
  mStoneBossX = (ScreenWidth() - (aStoneBoss != nullptr ? aStoneBoss->GetCelWidth() : 0)) / 2;

  mFlyOff = std::make_unique<FrogFlyOff>();
  // Stages 0 and 2 end when mFrame reaches mNumFrames. Without a gun the frame is put at the end
  // by hand, otherwise stage 0 would wait for a jump that was never started.
  if (theGun != nullptr)
    mFlyOff->JumpOut(theGun, INT_MAX, INT_MAX, INT_MAX, INT_MAX, FLT_MAX);
  else
    mFlyOff->mFrame = mFlyOff->mNumFrames;  // no frog to fly

  // Both planks start just outside the screen, the upper one by its own height and the lower one
  // at the bottom edge, so that UpdatePlanks can slide them in.
  mWoodTopY = -float(CreditsHeight(IMAGE_BOSS_CREDITS_WOOD_TOP));
  mWoodBottomY = float(ScreenHeight());
  mShakeOffset = 0;
  mStage = mWoodState = mWoodCount = mStageCounter = mShakeTimer = 0;
  mBackgroundAlpha = mBlackAlpha = 0;
  mDone = mNextLevelReady = false;
  mStoneBossY = -float(CreditsHeight(aStoneBoss));

  Image* const kNames[kNumNames] = {
      IMAGE_BOSS_CREDITS_NAME1, IMAGE_BOSS_CREDITS_NAME2, IMAGE_BOSS_CREDITS_NAME3, IMAGE_BOSS_CREDITS_NAME4,
      IMAGE_BOSS_CREDITS_NAME5, IMAGE_BOSS_CREDITS_NAME6, IMAGE_BOSS_CREDITS_NAME7, IMAGE_BOSS_CREDITS_NAME8,
      IMAGE_BOSS_CREDITS_NAME9, IMAGE_BOSS_CREDITS_NAME10};
  // The first name stands apart at (206, 286) and the rest follow 50 apart, from y 362 for the
  // second to y 762 for the tenth. Most of the later ones thus begin low or below a 600-high view
  // and are brought up by stage 5.
  for (int i = 0; i < kNumNames; ++i) {
    mCreditTexts[i] = FakeCreditsText();
    mCreditTexts[i].mImage = kNames[i];
    mCreditTexts[i].mX = i == 0 ? 206.0f : 136.0f;
    mCreditTexts[i].mY = i == 0 ? 286.0f : float(312 + 50 * i);
  }
  mRockBits.clear();

  Image* const kLetters[kNumLetters] = {IMAGE_BOSS_CREDITS_TEXT_G,  IMAGE_BOSS_CREDITS_TEXT_AM,
                                        IMAGE_BOSS_CREDITS_TEXT_E,  IMAGE_BOSS_CREDITS_TEXT_OV,
                                        IMAGE_BOSS_CREDITS_TEXT_ER, IMAGE_BOSS_CREDITS_TEXT_Y,
                                        IMAGE_BOSS_CREDITS_TEXT_OU, IMAGE_BOSS_CREDITS_TEXT_IN};
  constexpr float kLetterPlaces[kNumLetters][2] = {{170, 45}, {225, 35},  {327, 31},  {384, 20},
                                                   {474, 12}, {274, 112}, {231, 108}, {455, 126}};
  for (int k = 0; k < kNumLetters; ++k) {
    HeaderLetter& aLetter = mLetters[k];
    aLetter = HeaderLetter(kLetters[k]);
    aLetter.mX = kLetterPlaces[k][0];
    aLetter.mY = kLetterPlaces[k][1];
    // The speeds and spins chosen here lie idle until stage 7, when UpdateLetters first applies
    // them. Spin is 10 to 15 degrees an update, and half of the 100 rolls (50 to 99) reverse it.
    aLetter.mSpin = BorlLib::DegreesToRadians(BorlLib::FloatRange(10, 15));
    if (Rand(100) > 49) aLetter.mSpin = -aLetter.mSpin;
    const float aSpeed = BorlLib::FloatRange(8, 12);
    const float anAngle = BorlLib::FloatRange(0, 2 * kCreditsPi);
    aLetter.mVX = std::cos(anAngle) * aSpeed;
    // Screen y grows downwards, so the sine is negated to make a positive angle point up.
    aLetter.mVY = -std::sin(anAngle) * aSpeed;
  }
  // The last letter does not fly off, so its random spin is replaced by a fixed first swing.
  // UpdateLetters also ignores its velocity.
  mLetters[kNumLetters - 1].mSpin = -0.1f;

  mSceneClosed = false;
  mGameTextY = -float(CreditsHeight(IMAGE_BOSS_CREDITS_TEXT_GAME));
  mYouTextY = -float(CreditsHeight(IMAGE_BOSS_CREDITS_TEXT_YOU));
  InitTikis();
}

void FakeCredits::InitTikis() {
  // Must come before the clear: the vector holds the only pointers to the effects, and clearing it
  // first would leak them.
  FreeBreaths();
  mTikis.clear();
  const bool isHighRes = GameUsesHighResArt();
  for (const CreditsTikiPlace& aPlace : kCreditsTikis) {
    TikiComponent aTiki;
    aTiki.mImage = CreditsTikiFace(aPlace.mFace);
    aTiki.mDrawAfterEnd = true;
    aTiki.mStartFrame = 0;
    aTiki.mEndFrame = 576;
    // 160 in the 1600-wide art equals the 80 by which the scenery is shifted left in 800-wide
    // space. A table x of 106 becomes -54, in the left margin, and the mouth is shifted by the
    // same amount so that it stays on its face.
    aTiki.AddPosX(BorlLib::Component(DownScaled(aPlace.mX - 160)));
    aTiki.AddPosY(BorlLib::Component(DownScaled(aPlace.mY)));
    aTiki.AddOpacity(BorlLib::Component(aPlace.mOpacity));
    aTiki.mScaleXFactor = 1.1f * aPlace.mScaleX;
    aTiki.mScaleYFactor = 1.1f * aPlace.mScaleY;
    // Each piece begins at the frame and value where the previous one ends, and both axes start
    // and finish at 0.8. A face can therefore be restarted by UpdateTikis without a jump in size.
    aTiki.AddScaleX(BorlLib::Component(0.8f, 0.81f, 0, 176));
    aTiki.AddScaleX(BorlLib::Component(0.81f, 0.83f, 176, 256));
    aTiki.AddScaleX(BorlLib::Component(0.83f, 0.84f, 256, 368));
    aTiki.AddScaleX(BorlLib::Component(0.84f, 0.8f, 368, 576));
    aTiki.AddScaleY(BorlLib::Component(0.8f, 0.83f, 0, 176));
    aTiki.AddScaleY(BorlLib::Component(0.83f, 0.84f, 176, 256));
    aTiki.AddScaleY(BorlLib::Component(0.84f, 0.85f, 256, 368));
    aTiki.AddScaleY(BorlLib::Component(0.85f, 0.8f, 368, 576));
    // The face joins the list before its breath is made, so a face without a mouth is still drawn.
    // The effect is then stored in the list's own element, not in the local one.
    mTikis.push_back(aTiki);
    if (!aPlace.mHasMouth || gApp == nullptr) continue;
    // A missing effect leaves the face without breath: it never becomes active.
    PIEffect* aBreath = gApp->GetPIEffect("SMOKEYBREATH", true);
    if (aBreath == nullptr) continue;
    aBreath->mDrawTransform = FaynTransform2D();
    if (!isHighRes) aBreath->mDrawTransform.Scale(0.5f, 0.5f);
    // The smoke takes the x scale on both axes, so it keeps its proportions on a squashed face:
    // one scaled 1 by 0.59 still gets smoke scaled 2 by 2, or 1 by 1 with low-resolution art.
    aBreath->mDrawTransform.Scale(2 * aPlace.mScaleX, 2 * aPlace.mScaleX);
    aBreath->mDrawTransform.Translate(DownScaled(aPlace.mMouthX - 160), DownScaled(aPlace.mMouthY));
    mTikis.back().mBreath = aBreath;
  }
}

// Reading the flag clears it, so a caller that gets true must start the level then; it will not be
// told again.
bool FakeCredits::CanStartNextLevel() {
  const bool isReady = mNextLevelReady;
  mNextLevelReady = false;
  if (isReady) mSceneClosed = true;
  return isReady;
}

void FakeCredits::Update() {
  if (mDone) return;
  ++mUpdateCnt;
  // The timer is counted before the stage runs, so a Shake called by a stage shows from the next
  // update. Shake(20) gives 19 updates with a random offset of 0 to 7, and the twentieth sets it
  // back to 0.
  if (mShakeTimer > 0) {
    --mShakeTimer;
    mShakeOffset = mShakeTimer > 0 ? float(Rand(8)) : 0.0f;
  }
  // The backdrop takes 64 updates to become opaque, longer than the 50-update wait in stage 2.
  // IsFullyOpaque reads this value.
  if (mStage >= 2) mBackgroundAlpha = std::min(mBackgroundAlpha + 4, 255.0f);
  // The stage goes first, so rocks and letters released by UpdateIdol already move in the same
  // update.
  UpdateStage();
  UpdateRocks();
  if (mStage >= 7) UpdateLetters();
  if (mStage >= 9) UpdateTikis();
}

// Runs one case per update; a new stage's case waits for the next call. Not every change is made
// here: the helpers move on from stages 1, 4, 6 and 9, and UpdateLetters ends stage 7.
void FakeCredits::UpdateStage() {
  switch (mStage) {
    case 0:
      mFlyOff->Update();
      if (mFlyOff->mFrame >= mFlyOff->mNumFrames) mStage = 1;
      return;
    case 1:
      UpdatePlanks();
      return;
    case 2:
      // UpdatePlanks has already set up the jump back in, but the frog is held for 49 updates and
      // starts moving on the fiftieth.
      if (++mStageCounter < 50) return;
      mFlyOff->Update();
      if (mFlyOff->mFrame >= mFlyOff->mNumFrames) mStage = 3;
      return;
    case 3:
      mWoodTopY -= 10;
      if (mWoodTopY <= float(Scaled(-210))) {
        mWoodTopY = float(Scaled(-210));
        mStage = 4;
        mStageCounter = 0;
        if (gApp != nullptr && gApp->mSoundPlayer != nullptr)
          gApp->mSoundPlayer->Loop(SOUND_NEW_FAKE_CREDITS_MUSIC, 1.0f);
      }
      return;
    case 4:
      UpdateHeaders();
      return;
    case 5:
      // All names rise together until the first, from y 286, reaches -100: 386 / 0.6 takes 644
      // updates. The tenth is then near y 376, so there are still names in view to tumble in stage
      // 7.
      for (FakeCreditsText& aName : mCreditTexts) aName.mY -= 0.6f;
      if (mCreditTexts[0].mY <= -100) {
        mStageCounter = 0;
        mStage = 6;
      }
      return;
    case 6:
      UpdateIdol();
      return;
    case 7:
      UpdateFallingNames();
      return;
    case 8:
      // From 0 the black needs 102 updates of 2.5. Stage 9 starts only at full black, since
      // DrawScenery drops the backdrop from then on.
      mBlackAlpha += 2.5f;
      if (mBlackAlpha >= 255) {
        mBlackAlpha = 255;
        mStage = 9;
        mStageCounter = 0;
        CreditsSound(SOUND_NEW_FAKE_CREDITS_IDOL_TALKING);
      }
      return;
    case 9:
      UpdateLines();
      return;
    case 10:
      mBlackAlpha -= 2.5f;
      if (mBlackAlpha <= 0) {
        mBlackAlpha = 0;
        // Set only when the black has fully cleared; from then on Update and Draw return at once.
        mDone = true;
        if (Board* aBoard = TheBoard()) aBoard->mContinueOnLoad = false;
      }
      return;
    default:
      return;
  }
}

// First slides both planks in, then counts ten updates for the lower plank's bite. The landing of
// the upper plank alone ends the slide, and the lower one moves only while it lasts, so their
// heights and speeds belong together.
void FakeCredits::UpdatePlanks() {
  if (mWoodState == 0) {
    const float aLowest = float(ScreenHeight() - CreditsHeight(IMAGE_BOSS_CREDITS_WOOD_BOTTOM));
    mWoodBottomY = std::max(mWoodBottomY - 15, aLowest);
    mWoodTopY += 30;
    if (mWoodTopY >= 0) {
      mWoodTopY = 0;
      mWoodState = 1;
    }
    return;
  }
  ++mWoodCount;
  // The count goes on through the turn: 1 to 5 is opening, 6 to 10 closing. It stays at 10
  // afterwards, which DrawScenery turns into an offset of 0.
  if (mWoodCount == MAX_BOTTOM_WOOD_COUNT) mWoodState = -1;
  if (mWoodCount < 2 * MAX_BOTTOM_WOOD_COUNT) return;
  CreditsSound(SOUND_NEW_FAKE_CREDITS_MOUTH_CLOSE);
  mStage = 2;
  mStageCounter = 0;
  // Without a gun there is no jump to play, so the flight is marked finished and stage 2 ends
  // after its wait.
  if (mGun == nullptr) {
    mFlyOff->mFrame = mFlyOff->mNumFrames;
    return;
  }
  mGun->SetAngle(kCreditsPi);
  mFlyOff->JumpIn(mGun, 400, 532, true, INT_MAX, INT_MAX);
}

void FakeCredits::UpdateHeaders() {
  if (++mStageCounter < 20) return;
  // The height of the first text also tells which text is moving. Clamping it to exactly 8 is what
  // lets the next update go on to the second text.
  if (mGameTextY < 8) {
    mGameTextY += 5;
    if (mGameTextY >= 8) {
      mGameTextY = 8;
      CreditsSound(SOUND_NEW_FAKE_CREDITS_GAMEOVER);
      Shake(20);
    }
    return;
  }
  mYouTextY += 7.5f;
  if (mYouTextY >= 108) {
    mYouTextY = 108;
    CreditsSound(SOUND_NEW_FAKE_CREDITS_YOUWIN);
    Shake(20);
    mStage = 5;
  }
}

// Lowers the idol by 10 an update and does nothing else until it lands at y 7. The landing then
// happens once, because it moves the scene to stage 7: the music stops, the shake starts, the
// first name is loosened and 30 rocks burst from one point.
void FakeCredits::UpdateIdol() {
  mStoneBossY += 10;
  if (mStoneBossY < 7) return;
  mStoneBossY = 7;
  if (gApp != nullptr && gApp->mSoundPlayer != nullptr)
    gApp->mSoundPlayer->Stop(SOUND_NEW_FAKE_CREDITS_MUSIC);
  CreditsSound(SOUND_NEW_FAKE_CREDITS_IDOL);
  Shake(100);
  mStage = 7;
  // UpdateFallingNames stops at the first name that is not falling, so this one has to be set
  // loose to start the chain.
  mCreditTexts[0].mFalling = true;
  mCreditTexts[0].mSpin = CreditsSpin();
  Image* const kRocks[] = {IMAGE_BOSS_CREDITS_ROCK1,  IMAGE_BOSS_CREDITS_ROCK2, IMAGE_BOSS_CREDITS_ROCK3,
                           IMAGE_BOSS_CREDITS_ROCK4,  IMAGE_BOSS_CREDITS_ROCK5, IMAGE_BOSS_CREDITS_ROCK6,
                           IMAGE_BOSS_CREDITS_ROCK7,  IMAGE_BOSS_CREDITS_ROCK8, IMAGE_BOSS_CREDITS_ROCK9,
                           IMAGE_BOSS_CREDITS_ROCK10, IMAGE_BOSS_CREDITS_ROCK11};
  for (int i = 0; i < 30; ++i) {
    RockBits aBit;
    // The 11 must match the number of rock images, giving indexes 0 to 10.
    aBit.mImage = kRocks[Rand(11)];
    aBit.mAlpha = 255;
    aBit.mX = 431;
    aBit.mY = 166;
    const float aSpeed = BorlLib::FloatRange(6, 8);
    const float anAngle = BorlLib::FloatRange(0, 2 * kCreditsPi);
    aBit.mVX = std::cos(anAngle) * aSpeed;
    aBit.mVY = -std::sin(anAngle) * aSpeed;
    aBit.mGravity = BorlLib::FloatRange(0.2f, 0.4f);
    mRockBits.push_back(aBit);
  }
}

// A falling name knocks the next one loose when its lower edge reaches it. With names 50 apart and
// an image 30 high, that is after a drop of 20, or five updates. The loop then goes on to the
// loosened name, which drops 4 in the same update.
void FakeCredits::UpdateFallingNames() {
  for (int i = 0; i < kNumNames && mCreditTexts[i].mFalling; ++i) {
    FakeCreditsText& aName = mCreditTexts[i];
    aName.mY += 4;
    aName.mAngle += aName.mSpin;
    // The tenth name has no follower, and reading one would run past the array.
    if (i + 1 >= kNumNames) continue;
    FakeCreditsText& aNext = mCreditTexts[i + 1];
    if (!aNext.mFalling && aNext.mY <= aName.mY + float(CreditsHeight(aName.mImage))) {
      aNext.mFalling = true;
      aNext.mSpin = CreditsSpin();
    }
  }
}

// The last line's mFadingIn decides the phase for all lines. The list must not be empty: without a
// last line neither the hold nor the fade-out would begin and stage 9 would not end. Init puts
// three lines in.
void FakeCredits::UpdateLines() {
  const bool isFadingOut = !mTexts.empty() && !mTexts.back().mFadingIn;
  if (!isFadingOut) {
    for (size_t i = 0; i < mTexts.size(); ++i) {
      // A line waits until the one before it reaches 128. From 0 at 1.5 an update that is the 86th
      // update (129), and the next line starts in that same pass.
      if (i > 0 && mTexts[i - 1].mAlpha < 128) break;
      mTexts[i].mAlpha = std::min(mTexts[i].mAlpha + 1.5f, 255.0f);
    }
    // The counter runs only while the last line is full, which holds the finished text for 300
    // updates before the fade-out.
    if (!mTexts.empty() && mTexts.back().mAlpha >= 255 && ++mStageCounter > 299)
      for (SimpleFadeText& aLine : mTexts) aLine.mFadingIn = false;
    return;
  }
  bool isOut = false;
  for (SimpleFadeText& aLine : mTexts) {
    // Lines at 255 reach zero together on the 128th update.
    aLine.mAlpha -= 2;
    if (aLine.mAlpha <= 0) {
      aLine.mAlpha = 0;
      isOut = true;
    }
  }
  if (isOut) {
    // Raised while the screen is still black, so that the next level can be put in place before
    // stage 10 uncovers it.
    mNextLevelReady = true;
    mStage = 10;
    mStageCounter = 0;
  }
}

void FakeCredits::UpdateRocks() {
  for (size_t i = 0; i < mRockBits.size();) {
    RockBits& aBit = mRockBits[i];
    aBit.mVY += aBit.mGravity;
    aBit.mX += aBit.mVX;
    aBit.mY += aBit.mVY;
    aBit.mAlpha -= 2;
    if (aBit.mAlpha <= 0) {
      // Erasing moves the next rock into slot i, so the index must not advance or that rock would
      // miss its update. A rock starting at alpha 255 lasts 128 updates.
      mRockBits.erase(mRockBits.begin() + std::ptrdiff_t(i));
      continue;
    }
    ++i;
  }
}

void FakeCredits::UpdateLetters() {
  for (int k = 0; k < kNumLetters; ++k) {
    HeaderLetter& aLetter = mLetters[k];
    aLetter.mAngle += aLetter.mSpin;
    ++aLetter.mSwingTimer;
    if (k < kNumLetters - 1) {
      aLetter.mX += aLetter.mVX;
      aLetter.mY += aLetter.mVY;
      continue;
    }
    // The last letter swings on its corner, each swing smaller, then drops.
    if (aLetter.mSpin != 0) {
      if (aLetter.mSwingTimer >= 20) {
        ++aLetter.mSwingCount;
        aLetter.mSwingTimer = 0;
        // The spin is halved only when it turns from negative to positive: -0.1, 0.05, -0.05,
        // 0.025, -0.025 and so on. Below 0.001 it is set to exactly 0, which is what switches to
        // the drop. That comes after 13 swings of 20 updates, 260 in all, and sets most of the
        // length of stage 7.
        aLetter.mSpin = aLetter.mSpin < 0 ? -aLetter.mSpin / 2 : -aLetter.mSpin;
        if (std::fabs(aLetter.mSpin) < 0.001f) aLetter.mSpin = 0;
      }
    } else {
      aLetter.mY += 10;
    }
  }
  // The letters keep moving in later stages, so without the stage test this would throw the scene
  // back to stage 8 on each update after the drop.
  if (mStage <= 7 && mLetters[kNumLetters - 1].mY > float(Scaled(600))) {
    mStage = 8;
    mBlackAlpha = 0;
  }
}

void FakeCredits::UpdateTikis() {
  for (TikiComponent& aTiki : mTikis) {
    if (!aTiki.mActive) continue;
    // The breath lags behind the face, starting once the face's update count passes 137. The face
    // stays active until both its timeline and its smoke have run out.
    if (aTiki.mBreath != nullptr && (aTiki.Done() || aTiki.GetUpdateCount() > 137)) aTiki.mBreath->Update();
    aTiki.Update();
    const bool isBreathOut =
        aTiki.mBreath == nullptr || aTiki.mBreath->mFrameNum >= float(aTiki.mBreath->mLastFrameNum);
    if (isBreathOut && aTiki.Done()) aTiki.mActive = false;
  }
  // One update in ten, on average, tries to wake a face.
  if (Rand(10) != 0) return;
  // Only a resting face with breath may start; with none, nothing starts.
  std::vector<TikiComponent*> aCandidates;
  for (TikiComponent& aTiki : mTikis)
    if (!aTiki.mActive && aTiki.mBreath != nullptr) aCandidates.push_back(&aTiki);
  if (aCandidates.empty()) return;
  TikiComponent* aChosen = aCandidates[size_t(Rand(int(aCandidates.size())))];
  // Both the smoke and the timeline are rewound; either one left at its end would cut the new
  // breath short.
  aChosen->mActive = true;
  aChosen->mBreath->ResetAnim();
  aChosen->Reset();
}

void FakeCredits::DrawScenery(Graphics* g) {
  const float aLeft = float(Scaled(-80));
  // From stage 9 the black hides the backdrop, so it is no longer drawn.
  if (mStage <= 8) {
    if (mStage >= 2 || mWoodState != 0) {
      CreditsColorize(g, mBackgroundAlpha);
      if (IMAGE_BOSS_CREDITS_BACKGROUND != nullptr)
        g->DrawImage(IMAGE_BOSS_CREDITS_BACKGROUND, int(aLeft), 0);
      for (const FakeCreditsText& aName : mCreditTexts)
        if (aName.mImage != nullptr)
          g->DrawImageRotated(aName.mImage, int(Scaled(aName.mX)), int(Scaled(aName.mY)),
                              double(aName.mAngle));
      g->SetColorizeImages(false);
    }
    if (IMAGE_BOSS_CREDITS_WOOD_TOP != nullptr)
      g->DrawImage(IMAGE_BOSS_CREDITS_WOOD_TOP, int(aLeft), int(mWoodTopY + mShakeOffset));
    // Folds the count into a rise and fall: 5 gives 5, 6 gives 4 and 10 gives 0. At 5 pixels a
    // step the plank dips 25 pixels and returns.
    const int aBite =
        mWoodCount > MAX_BOTTOM_WOOD_COUNT ? 2 * MAX_BOTTOM_WOOD_COUNT - mWoodCount : mWoodCount;
    if (IMAGE_BOSS_CREDITS_WOOD_BOTTOM != nullptr)
      g->DrawImage(IMAGE_BOSS_CREDITS_WOOD_BOTTOM, int(aLeft), int(mWoodBottomY + float(5 * aBite)));
  }
  if (mStage >= 4 && mStage <= 6) {
    if (IMAGE_BOSS_CREDITS_TEXT_GAME != nullptr)
      g->DrawImage(IMAGE_BOSS_CREDITS_TEXT_GAME, Scaled(170), int(Scaled(mGameTextY)));
    if (IMAGE_BOSS_CREDITS_TEXT_YOU != nullptr)
      g->DrawImage(IMAGE_BOSS_CREDITS_TEXT_YOU, Scaled(231), int(Scaled(mYouTextY)));
  } else if (mStage >= 7) {
    // The separate letters replace the two whole word pictures from the moment the idol lands.
    for (int k = 0; k < kNumLetters; ++k) {
      const HeaderLetter& aLetter = mLetters[k];
      if (aLetter.mImage == nullptr) continue;
      if (k < kNumLetters - 1)
        g->DrawImageRotated(aLetter.mImage, int(Scaled(aLetter.mX)), int(Scaled(aLetter.mY)),
                            double(aLetter.mAngle));
      else
        g->DrawImageRotated(aLetter.mImage, int(Scaled(aLetter.mX)), int(Scaled(aLetter.mY)),
                            double(aLetter.mAngle), 0, aLetter.mImage->GetHeight());
    }
  }
  for (const RockBits& aBit : mRockBits) {
    if (aBit.mImage == nullptr) continue;
    CreditsColorize(g, aBit.mAlpha);
    g->DrawImage(aBit.mImage, int(Scaled(aBit.mX)), int(Scaled(aBit.mY)));
    g->SetColorizeImages(false);
  }
}

void FakeCredits::DrawDark(Graphics* g) {
  if (mBlackAlpha != 0) {
    g->SetColor(Color(0, 0, 0, std::clamp(int(mBlackAlpha), 0, 255)));
    // Reaches 80 units past the screen on both sides, the same margin as the scenery, so no strip
    // of it shows beside the black.
    g->WinFillRect(Scaled(-80), 0, ScreenWidth() + Scaled(160), ScreenHeight());
  }
  if (mStage < 8) return;
  for (TikiComponent& aTiki : mTikis) {
    // Ties the faces to the black, so they appear with it in stage 8 and vanish with it in stage
    // 10; at 127.5 the factor is 0.5.
    aTiki.mAlphaFactor = mBlackAlpha / 255.0f;
    aTiki.Draw(g);
  }
  if (mStage < 9) return;
  if (g->Get3D() != nullptr)
    for (TikiComponent& aTiki : mTikis)
      if (aTiki.mActive && aTiki.mBreath != nullptr) aTiki.mBreath->Draw(g);
  Font* aFont = FONT_BOSS_TAUNT;
  if (aFont == nullptr) return;
  g->SetFont(aFont);
  for (size_t i = 0; i < mTexts.size(); ++i) {
    if (mTexts[i].mAlpha <= 0) continue;
    g->SetColor(Color(255, 255, 255, std::clamp(int(mTexts[i].mAlpha), 0, 255)));
    g->WriteString(mTexts[i].mText, 0, Scaled(300) + int(i) * aFont->GetHeight(), ScreenWidth(), 0);
  }
}

void FakeCredits::DrawIdol(Graphics* g) {
  if (mSceneClosed) {
    Board* aBoard = TheBoard();
    if (aBoard != nullptr && aBoard->mLevel != nullptr && aBoard->mLevel->mBoss != nullptr)
      aBoard->mLevel->mBoss->Draw(g);
    return;
  }
  // Only y is scaled here, because mStoneBossX is already in screen pixels.
  const int aY = int(Scaled(mStoneBossY));
  if (IMAGE_BOSS_CREDITS_STONE_BOSS != nullptr)
    g->DrawImageCel(IMAGE_BOSS_CREDITS_STONE_BOSS, mStoneBossX, aY, 0);
  const int anEyesX = mStoneBossX + (GameUsesHighResArt() ? 50 : 24);
  if (IMAGE_BOSS_CREDITS_STONE_BOSS_EYES != nullptr)
    g->DrawImageCel(IMAGE_BOSS_CREDITS_STONE_BOSS_EYES, anEyesX, aY + DownScaled(58), 0);
}

// The order matters: the idol and the frog come after the black and so stay visible on top of it.
// In stage 1 the frog has left and has not been told to return, so it is not drawn.
void FakeCredits::Draw(Graphics* g) {
  if (mDone) return;
  if (!mSceneClosed) DrawScenery(g);
  DrawDark(g);
  DrawIdol(g);
  if (mStage != 1 && mFlyOff != nullptr) mFlyOff->Draw(g);
}

}  // namespace Fayn
