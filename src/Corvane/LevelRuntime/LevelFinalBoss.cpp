// The final-boss level's scripted scene: the opening in which the cloaked boss lands and throws its eggs at
// the torches, and the closing in which the dais sinks, the frog leaves and the boss shows itself. One call
// of UpdateFinalBossScene is one update; every wait is counted in updates.
#include "Corvane/LevelRuntime/Level.h"

#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"
#include "BorlLib/SafeRand.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/LevelRuntime/FinalBossSupport.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Fayn {

namespace {

constexpr float kPi = 3.14159f;
constexpr int kEggFlight = 60;     // updates an egg takes to its torch
constexpr int kEggInterval = 100;  // updates between two throws
constexpr int kNumEggs = 4;
constexpr float kLandingSquish = 0.97f;
constexpr int kSquishFrame = 15;

// Where each egg lands, in the high-resolution layout: beside the four torches, in list order.
constexpr int kEggTargets[kNumEggs][2] = {{38, 142}, {38, 1012}, {1421, 145}, {1423, 1009}};
// The throwing point uses the same layout as the targets, so ThrowEgg must scale both the same way
// before it works out a speed.
constexpr int kEggStartX = 545;
constexpr int kEggStartY = 208;

// The rocks the dais sheds, in the order a draw of 6 picks them.
Image* RockImage(int theIndex) {
  switch (theIndex) {
    case 0:
      return IMAGE_LEVELS_BOSS6PART1_ROCKFALL_PEBBLE1;
    case 1:
      return IMAGE_LEVELS_BOSS6PART1_ROCKFALL_SPECK1;
    case 2:
      return IMAGE_LEVELS_BOSS6PART1_ROCKFALL_PEBBLE2;
    case 3:
      return IMAGE_LEVELS_BOSS6PART1_ROCKFALL_SPECK2;
    case 4:
      return IMAGE_LEVELS_BOSS6PART1_ROCKFALL_PEBBLE3;
    default:
      return IMAGE_LEVELS_BOSS6PART1_ROCKFALL_SPECK3;
  }
}

// A step towards a target is over once the position is at or past the target on the step's side.
bool Reached(float thePos, float theStep, float theTarget) {
  // A step of 0 counts as arrived. Descend depends on that: an axis that has landed has its step
  // zeroed and must keep passing this test while the other axis is still moving.
  if (theStep > 0) return thePos >= theTarget;
  if (theStep < 0) return thePos <= theTarget;
  return true;
}

// Rocks sink, shrink and fade; those gone are removed.
void MoveRocks(std::vector<DaisRock>& theRocks, float theFall, float theShrink, float theFade) {
  // Every rock changes by the same amounts, so its lifetime depends on its starting values. A
  // scale of 1 shrinking by 0.02 lasts about 50 updates, and by 0.002 about 500.
  for (DaisRock& aRock : theRocks) {
    aRock.mY += theFall;
    aRock.mScale -= theShrink;
    aRock.mAlpha -= theFade;
  }
  // Either limit removes a rock, which keeps negative scales and alphas away from the drawing.
  std::erase_if(theRocks, [](const DaisRock& r) { return r.mScale <= 0 || r.mAlpha <= 0; });
}

}  // namespace

// Kept out of the unnamed namespace because the drawing code looks up its animations here too. The
// result is null while no composition is loaded, so callers have to test it.
AELib::Composition* CloakedBossComp(const Level& theLevel, const char* theName) {
  return theLevel.mCloakedBossComp != nullptr ? theLevel.mCloakedBossComp->GetComposition(theName) : nullptr;
}

namespace {

// One update of the scene on the level's fields; the level always has its application here.
class SceneStep {
 public:
  // The object lives for a single update and holds nothing but the two references. Whatever must
  // last until the next update, such as the state, timer or positions, belongs in Level.
  SceneStep(Level& theLevel, GameApp& theApp) : mLevel(theLevel), mApp(theApp) {}

  void Run();

 private:
  Level& mLevel;
  GameApp& mApp;

  int DownScale(int n) const { return mApp.DownScaleNum(n); }
  void Play(int theSound) { mApp.PlaySample(theSound, 5); }
  void LoopRumble() {
    // The sound player may be absent, in which case the scene runs on without the rumble.
    if (mApp.mSoundPlayer != nullptr) mApp.mSoundPlayer->Loop(SOUND_NEW_DAIS_RUMBLE, 1.0f);
  }
  void StopRumble() {
    if (mApp.mSoundPlayer != nullptr) mApp.mSoundPlayer->Stop(SOUND_NEW_DAIS_RUMBLE);
  }
  // Without a board this is false, so state 9 then neither rumbles nor drops rocks.
  bool EndCounterNegative() const { return mLevel.mBoard != nullptr && mLevel.mBoard->mEndTorchFadeStep < 0; }

  // A rock of a known image: rocks whose image is missing are never added.
  void AddRock(Image* theImage, int x, int y) {
    // Scale and alpha are left at the values a new DaisRock starts with.
    DaisRock aRock;
    aRock.mImage = theImage;
    aRock.mX = float(x);
    aRock.mY = float(y);
    mLevel.mDaisRocks.push_back(aRock);
  }
  void AddFallingRock();
  void AddDaisRock();
  void ThrowEgg();
  void MoveEggs();
  bool LastEggOffScreen() const;
  void Descend(AELib::Composition* theComp);
  void Squish(AELib::Composition* theComp);
  void Rattle(AELib::Composition* theComp);
  void Shrink();
  void Relight();
  void LandFrog();
  void Rumble();
  void FrogLeaves();
  void BossDescends();
  void ClosingTexts();
  void End();
};

// Runs at most one state's step per update. The opening goes from 0 to 6: descend, squish, throw,
// shrink, relight, land the frog, then play. The closing uses 7 to 13, and the step methods move
// from one state to the next by writing mFinalBossState.
void SceneStep::Run() {
  // The state is copied so that a step which changes it doesn't also trigger the next step in the
  // same update.
  const int aState = mLevel.mFinalBossState;
  // Rocks drop from the top every second update. State 11 adds no more but keeps moving those
  // already falling, so the shower runs out by itself.
  if (aState == 10 || aState == 11 || (aState == 9 && EndCounterNegative())) {
    if (mLevel.mUpdateCount % 2 == 0 && aState != 11) AddFallingRock();
    MoveRocks(mLevel.mDaisRocks, 15, 0.002f, 0.1f);
  }

  // States above 9 run on any level, while the earlier ones need the final-boss level. State 6 is
  // ordinary play and has no step.
  if ((mLevel.IsFinalBossLevel() && aState != 6) || aState > 9) {
    AELib::Composition* aComp = nullptr;
    if (aState >= 0 && aState <= 5)
      aComp = CloakedBossComp(mLevel, aState == 0 ? "start" : aState == 1 ? "squish" : "rattle");
    switch (aState) {
      case 0:
        Descend(aComp);
        break;
      case 1:
        Squish(aComp);
        break;
      case 2:
        Rattle(aComp);
        break;
      // The dais sinks the same way in the opening and the closing; Shrink tells the two apart by
      // the state.
      case 3:
      case 8:
        Shrink();
        break;
      case 4:
        Relight();
        break;
      case 5:
        LandFrog();
        break;
      case 7:
        Rumble();
        break;
      case 9:
        if (EndCounterNegative()) Rumble();
        break;
      case 10:
        FrogLeaves();
        break;
      case 11:
        BossDescends();
        break;
      case 12:
        ClosingTexts();
        break;
      default:
        break;
    }
  }

  const bool aBossIntro = mLevel.mBoard != nullptr && mLevel.mBoard->GetGameState() == 11;
  // This reads the field again, so a change made by the step above counts at once. The fade starts
  // at 700 and loses 1.3 per update, reaching 0 after 539 updates. It stands still while the board
  // is in game state 11, when the taunt isn't drawn either.
  if (mLevel.mFinalBossState > 4 && !aBossIntro && mLevel.mFinalBossState != 12)
    mLevel.mTauntFade = std::max(mLevel.mTauntFade - 1.3f, 0.0f);
}

// Both random draws come before the image test, so a missing image costs a rock but doesn't change
// how many draws are made. The rock starts above the top edge by half its height.
void SceneStep::AddFallingRock() {
  Image* anImage = RockImage(Rand(6));
  const int x = DownScale(BorlLib::IntRange(400, 1200));
  if (anImage != nullptr) AddRock(anImage, x, -(anImage->GetHeight() / 2));
}

// Picks the left or right side of the dais with equal chance, then a random place in a narrow band
// there. The rock is pushed outwards by half its own width.
void SceneStep::AddDaisRock() {
  Image* aDais = IMAGE_LEVELS_BOSS6PART1_DIAS;
  // The 160 taken off the manifest offset must match the one DrawFinalBossScene uses for the dais,
  // or the rocks would come away from empty space.
  const int aLeft = DownScale(ImgXOfs(IMAGE_LEVELS_BOSS6PART1_DIAS_ID) - 160) + DownScale(30);
  const int aRight = (aDais != nullptr ? aDais->GetWidth() : 0) + aLeft - DownScale(100);
  Image* anImage = RockImage(Rand(6));
  const int aHalfWidth = anImage != nullptr ? anImage->GetWidth() / 2 : 0;
  int x = 0;
  if (Rand(2) == 0)
    x = BorlLib::IntRange(aLeft, aLeft + DownScale(40)) - aHalfWidth;
  else
    x = BorlLib::IntRange(aRight, aRight + DownScale(35)) + aHalfWidth;
  if (anImage != nullptr)
    AddRock(anImage, x,
            DownScale(ImgYOfs(IMAGE_LEVELS_BOSS6PART1_DIAS_ID)) +
                (aDais != nullptr ? aDais->GetHeight() : 0) - DownScale(100));
}

// The number of eggs already thrown picks the target, so egg i belongs to torch i. The list must
// hold fewer than kNumEggs on entry, as the table has no further row; Rattle checks this before
// calling.
void SceneStep::ThrowEgg() {
  const size_t anIndex = mLevel.mTorchEggs.size();
  TorchLevelEgg anEgg;
  anEgg.mX = float(DownScale(kEggStartX));
  anEgg.mY = float(DownScale(kEggStartY));
  anEgg.mAlpha = 0;
  anEgg.mTargetX = float(DownScale(kEggTargets[anIndex][0]));
  anEgg.mTargetY = float(DownScale(kEggTargets[anIndex][1]));
  // The whole distance is split evenly over the flight. Unscaled, the first egg goes from 545 to
  // 38 across and from 208 to 142 down, which is -8.45 and -1.1 per update for 60 updates.
  anEgg.mVX = (anEgg.mTargetX - anEgg.mX) / kEggFlight;
  anEgg.mVY = (anEgg.mTargetY - anEgg.mY) / kEggFlight;
  // Eggs flying right turn by a negative angle and those flying left by a positive one, one and a
  // half turns over the flight or about 0.157 radians per update.
  anEgg.mTurn = anEgg.mTargetX > anEgg.mX ? -3 * kPi : 3 * kPi;
  anEgg.mTurnSpeed = anEgg.mTurn / kEggFlight;
  mLevel.mTorchEggs.push_back(anEgg);
}

void SceneStep::MoveEggs() {
  for (size_t i = 0; i < mLevel.mTorchEggs.size(); ++i) {
    TorchLevelEgg& anEgg = mLevel.mTorchEggs[i];
    // A moving egg fades in from 0 by 8 per update and is fully opaque after 32, about halfway to
    // its torch.
    if (anEgg.mAlpha < 255 && (anEgg.mVX != 0 || anEgg.mVY != 0))
      anEgg.mAlpha = std::min(anEgg.mAlpha + 8, 255.0f);
    // The speed isn't cleared at the target. The egg flies on past it, and LastEggOffScreen needs
    // that to come true in the end.
    anEgg.mX += anEgg.mVX;
    anEgg.mY += anEgg.mVY;
    // An egg past its mark keeps its torch out on every later update; on a level with fewer torches there
    // may be none to put out.
    if (Reached(anEgg.mX, anEgg.mVX, anEgg.mTargetX) && Reached(anEgg.mY, anEgg.mVY, anEgg.mTargetY) &&
        i < mLevel.mTorches.size()) {
      // The sound depends on the torch still burning, so it plays once although this branch is
      // entered again on later updates.
      if (mLevel.mTorches[i].mBurning) Play(SOUND_NEW_TORCH_EXTINGUISHED);
      mLevel.mTorches[i].mBurning = false;
    }
    anEgg.mAngle += anEgg.mTurnSpeed;
  }
}

// Needs at least one egg in the list; Rattle calls it once all four are thrown. Testing the last
// one is enough to time the end, since the others left at least 100 updates earlier.
bool SceneStep::LastEggOffScreen() const {
  const TorchLevelEgg& anEgg = mLevel.mTorchEggs.back();
  Image* anImage = IMAGE_BOSSES_EGG;
  const TRect<int> anEggRect(int(anEgg.mX), int(anEgg.mY), anImage != nullptr ? anImage->GetWidth() : 0,
                             anImage != nullptr ? anImage->GetHeight() : 0);
  // The margin widens the area at the left and right, not at the top or bottom. It matches the
  // extra width that the blackout covers.
  const int aMargin = mApp.ScaleNum(80);
  return !anEggRect.Intersects(TRect<int>(-aMargin, 0, mApp.mWidth + 2 * aMargin, mApp.mHeight));
}

void SceneStep::Descend(AELib::Composition* theComp) {
  // InitFinalBossLevel sets 150, so the boss first moves on the 150th update. From then on the
  // timer stays at 0 or below and no longer holds it back.
  if (--mLevel.mFinalBossTimer > 0) return;
  if (theComp != nullptr) theComp->Update();
  mLevel.mCloakedBossX += mLevel.mCloakedBossVX;
  mLevel.mCloakedBossY += mLevel.mCloakedBossVY;
  // Snapping to the target removes the rounding left by repeated float additions. The zeroed step
  // also marks this axis as finished for the test below.
  if (Reached(mLevel.mCloakedBossX, mLevel.mCloakedBossVX, mLevel.mCloakedBossTargetX)) {
    mLevel.mCloakedBossX = mLevel.mCloakedBossTargetX;
    mLevel.mCloakedBossVX = 0;
  }
  if (Reached(mLevel.mCloakedBossY, mLevel.mCloakedBossVY, mLevel.mCloakedBossTargetY)) {
    mLevel.mCloakedBossY = mLevel.mCloakedBossTargetY;
    mLevel.mCloakedBossVY = 0;
  }
  if (mLevel.mCloakedBossVX == 0 && mLevel.mCloakedBossVY == 0) {
    mLevel.mFinalBossState = 1;
    Play(SOUND_NEW_CLOAKED_DAIS_LANDING);
  }
}

// Plays the landing animation while the scale dips and recovers. Without the animation the
// duration is 0, the scale is set to 1 and the state ends on its first update.
void SceneStep::Squish(AELib::Composition* theComp) {
  const int aDuration = theComp != nullptr ? theComp->GetMaxDuration() : 0;
  if (theComp != nullptr) theComp->Update();
  // In this state the drawing applies the scale to the dais and its drop, not to the boss, so the
  // dais is what gives under the landing.
  if (theComp != nullptr && theComp->GetUpdateCount() == kSquishFrame)
    mLevel.mCloakedBossScale = kLandingSquish;
  // The boss swells back over the rest of the squish; a squish too short for that ends at full size.
  if (aDuration > kSquishFrame)
    mLevel.mCloakedBossScale =
        std::min(mLevel.mCloakedBossScale + (1 - kLandingSquish) / float(aDuration - kSquishFrame), 1.0f);
  else
    mLevel.mCloakedBossScale = 1;
  // Both the animation and the recovery must be over. The scale is compared with a tolerance
  // because it is built up from small float steps.
  if ((theComp == nullptr || theComp->Done()) && std::fabs(mLevel.mCloakedBossScale - 1) < 0.000001f) {
    mLevel.mFinalBossState = 2;
    mLevel.mFinalBossTimer = kEggInterval;
  }
}

// Each throw waits out the timer, then plays the rattle to its end, then releases an egg. The real
// gap is therefore kEggInterval plus the length of the rattle, or just kEggInterval if the
// animation is missing.
void SceneStep::Rattle(AELib::Composition* theComp) {
  // The timer stops at exactly 0 because the rattle advances only while it equals 0.
  if (mLevel.mFinalBossTimer > 0) --mLevel.mFinalBossTimer;
  const bool aMoreEggs = mLevel.mTorchEggs.size() < size_t(kNumEggs);
  if (mLevel.mFinalBossTimer == 0 && aMoreEggs && theComp != nullptr) theComp->Update();
  if ((theComp == nullptr || theComp->Done()) && mLevel.mFinalBossTimer <= 0 && aMoreEggs) {
    mLevel.mFinalBossTimer = kEggInterval;
    // Without the rewind the animation would still be done, and the next egg would leave without a
    // rattle.
    if (theComp != nullptr) theComp->Reset();
    ThrowEgg();
  }
  // Moving comes after throwing, so a new egg takes its first step on the update it is thrown.
  MoveEggs();
  if (mLevel.mTorchEggs.size() == size_t(kNumEggs) && LastEggOffScreen()) {
    mLevel.mFinalBossState = 3;
    mLevel.mFinalBossTimer = 50;
  }
}

// Shrinks the scene to nothing by 0.01 per update, about 100 updates from full size. The opening
// first waits out the 50 set by Rattle; the closing arrives with its timer already used up and
// starts at once.
void SceneStep::Shrink() {
  const bool anOpening = mLevel.mFinalBossState == 3;
  MoveRocks(mLevel.mDaisRocks, 1, 0.02f, 1);
  if (!anOpening && mLevel.mUpdateCount % 250 == 0) LoopRumble();
  // Tested before the decrement below, so the sound falls on the very update the shrinking begins.
  // In the closing, Rumble has already played it.
  if (anOpening && mLevel.mFinalBossTimer == 1) Play(SOUND_NEW_DAIS_LOWERING);
  if (--mLevel.mFinalBossTimer >= 1) return;
  mLevel.mCloakedBossScale -= 0.01f;
  if (mLevel.mCloakedBossScale > 0) return;
  // Clears the small negative remainder, as the drawing multiplies sizes by this value.
  mLevel.mCloakedBossScale = 0;
  if (anOpening) {
    StopRumble();
    mLevel.mFinalBossState = 4;
    mLevel.mFinalBossTimer = 150;
  } else {
    mLevel.mFinalBossState = 9;
  }
}

void SceneStep::Relight() {
  // The test for exactly 0 relights the torches once. Later updates take the timer below 0 and
  // only grow the scene, by 0.02 or about 50 updates.
  if (--mLevel.mFinalBossTimer == 0) {
    for (Torch& aTorch : mLevel.mTorches) aTorch.Relight();
  }
  if (mLevel.mFinalBossTimer > 0) return;
  mLevel.mCloakedBossScale += 0.02f;
  if (mLevel.mCloakedBossScale < 1) return;
  mLevel.mCloakedBossScale = 1;
  // The level owns the flight, so an old one is deleted before the pointer is replaced. With no
  // gun it stays null, and LandFrog then finishes on its next call.
  delete mLevel.mFrogFlyOff;
  mLevel.mFrogFlyOff = nullptr;
  if (Gun* aGun = mLevel.mGun) {
    mLevel.mFrogFlyOff = new FrogFlyOff();
    mLevel.mFrogFlyOff->JumpIn(aGun, aGun->GetCenterX(), aGun->GetCenterY(), false, INT_MAX, INT_MAX);
  }
  mLevel.mFinalBossState = 5;
}

void SceneStep::LandFrog() {
  FrogFlyOff* aFlyOff = mLevel.mFrogFlyOff;
  if (aFlyOff != nullptr) aFlyOff->Update();
  // Without a flight (no frog) the jump counts as done.
  if (aFlyOff != nullptr && aFlyOff->mFrame <= aFlyOff->mNumFrames) return;
  // The frog keeps the angle it landed with. This must be read before the flight is deleted.
  if (aFlyOff != nullptr && mLevel.mGun != nullptr) mLevel.mGun->SetAngle(aFlyOff->mDestAngle);
  delete aFlyOff;
  mLevel.mFrogFlyOff = nullptr;
  mLevel.mFinalBossState = 6;
  // Releases the hold that InitFinalBossLevel placed on play.
  if (mLevel.mBoard != nullptr) mLevel.mBoard->mPlayHeld = false;
  mLevel.mFinalBossIntro = false;
  mLevel.mFinalBossIntroDone = true;
}

void SceneStep::Rumble() {
  if (mLevel.mBoard != nullptr) mLevel.mBoard->UpdatePlayingFX();
  // From 0 the blackout is full after 170 updates. The timer below doesn't start counting until
  // then.
  mLevel.mBlackoutAlpha += 1.5f;
  mLevel.mDaisShake = Rand(5);
  if (mLevel.mUpdateCount % 10 == 0) AddDaisRock();
  if (mLevel.mUpdateCount % 50 == 0) LoopRumble();
  MoveRocks(mLevel.mDaisRocks, 1, 0.02f, 1);
  if (mLevel.mBlackoutAlpha < 255) return;
  if (--mLevel.mFinalBossTimer > 0) return;
  // The alpha keeps growing while the timer runs, so it is brought back to 255 here.
  mLevel.mBlackoutAlpha = 255;
  mLevel.mFinalBossState = 8;
  // Shrink doesn't touch the shake, so a value left here would hold the sinking dais off its
  // place.
  mLevel.mDaisShake = 0;
  Play(SOUND_NEW_DAIS_LOWERING);
  mApp.__SetCursor(0);
}

void SceneStep::FrogLeaves() {
  FrogFlyOff* aFlyOff = mLevel.mFrogFlyOff;
  if (aFlyOff != nullptr) aFlyOff->Update();
  // The board gives the level the leaving jump; without one it counts as done.
  if (aFlyOff != nullptr && aFlyOff->mFrame < aFlyOff->mNumFrames) return;
  StopRumble();
  mLevel.mFinalBossState = 11;
  mLevel.mFinalBossTimer = 100;
  if (aFlyOff != nullptr && mLevel.mGun != nullptr)
    mLevel.mGun->SetPos(int(aFlyOff->mX), mLevel.mGun->GetCenterY());
  delete aFlyOff;
  mLevel.mFrogFlyOff = nullptr;
}

void SceneStep::BossDescends() {
  if (--mLevel.mFinalBossTimer >= 1) return;
  // The height is an offset from the boss's place, and 0 means arrived. Starting at -462, for
  // example, it would take 47 steps.
  mLevel.mCloakedBossY += 10;
  if (mLevel.mCloakedBossY < 0) return;
  mLevel.mFinalBossState = 12;
  // ClosingTexts counts this timer upwards, so it has to start from 0.
  mLevel.mFinalBossTimer = 0;
}

void SceneStep::ClosingTexts() {
  const int aFrame = ++mLevel.mFinalBossTimer;
  float* anAlpha = mLevel.mEndTextAlpha;
  // Starting from 0, the first line reaches 128 at frame 64 and the second starts in that same
  // pass. The third starts at frame 127, and all are full by frame 254, well before the fade-out
  // at 500.
  if (aFrame < 500) {
    // Each line starts once the one before it is half faded in.
    for (int k = 0; k < 3 && (k == 0 || anAlpha[k - 1] >= 128); ++k)
      anAlpha[k] = std::min(anAlpha[k] + 2, 255.0f);
  } else {
    for (int k = 0; k < 3; ++k) anAlpha[k] = std::max(anAlpha[k] - 2, 0.0f);
    // The cel moves on every sixth frame, first at 504. It passes 5 once, so the clap sounds once;
    // from -1 that would be frame 534.
    if (aFrame % 6 == 0 && ++mLevel.mClapCel == 5) Play(SOUND_NEW_CLOAKED_CLAP);
  }
  if (aFrame < 515) return;
  PIEffect* anExplosion = mLevel.mCloakExplosion;
  if (anExplosion == nullptr) {
    // Without the explosion the boss is simply there once the texts have gone.
    if (anAlpha[0] <= 0 && anAlpha[1] <= 0 && anAlpha[2] <= 0) {
      mLevel.mShowBoss = true;
      End();
    }
    return;
  }
  // The transform is rebuilt on each update, since scaling and moving the old one again would add
  // up.
  anExplosion->mDrawTransform.LoadIdentity();
  if (!GameUsesHighResArt()) anExplosion->mDrawTransform.Scale(0.5f, 0.5f);
  anExplosion->mDrawTransform.Translate(float(DownScale(812)), float(DownScale(220)));
  anExplosion->Update();
  // The frame number is fractional, so the reveal accepts half a frame either side.
  if (std::fabs(anExplosion->mFrameNum - float(kCloakRevealFrame)) < 0.5f)
    mLevel.mShowBoss = true;
  else if (anExplosion->mFrameNum >= float(anExplosion->mLastFrameNum))
    End();
}

// State 13 has no step, so the scene stays finished.
void SceneStep::End() {
  if (mLevel.mBoard != nullptr) mLevel.mBoard->mContinueOnLoad = false;
  mLevel.mFinalBossState = 13;
  if (mLevel.mBoard != nullptr) mLevel.mBoard->mLevelJustStarted = false;
}

}  // namespace

// Puts the scene back to its first state and holds play until LandFrog releases it, so a restart
// doesn't inherit eggs, lit texts or the old composition.
void Level::InitFinalBossLevel() {
  mFinalBossIntro = true;
  if (mBoard != nullptr) mBoard->mPlayHeld = true;
  mTauntFade = 700;
  mFinalBossState = 0;
  mFinalBossTimer = 150;
  mCloakedBossScale = 1.0f;
  // A restarted opening throws its eggs again.
  mTorchEggs.clear();

  delete mCloakedBossComp;
  mCloakedBossComp = mApp != nullptr ? mApp->LoadComposition("pax/cloakedboss.pax", "") : nullptr;

  // The boss comes in from off the left edge and reaches its place over the dais in 50 steps.
  const AELib::Composition* aStart = CloakedBossComp(*this, "start");
  const int aWidth = aStart != nullptr ? aStart->mWidth : 0;
  auto aDownScale = [this](int n) { return mApp != nullptr ? mApp->DownScaleNum(n) : n; };
  mCloakedBossX = float(-aDownScale(aWidth) - aDownScale(500));
  mCloakedBossY = float(aDownScale(-920));
  mCloakedBossTargetX = float(aDownScale(-520));
  mCloakedBossTargetY = float(aDownScale(-462));
  // Even steps on both axes make both arrive together. Unscaled with a width of 1000, x goes from
  // -1500 to -520 at 19.6 per step and y from -920 to -462 at 9.16.
  mCloakedBossVX = (mCloakedBossTargetX - mCloakedBossX) / 50;
  mCloakedBossVY = (mCloakedBossTargetY - mCloakedBossY) / 50;

  for (Torch& aTorch : mTorches) aTorch.Relight();
  for (float& anAlpha : mEndTextAlpha) anAlpha = 0;
}

void Level::UpdateFinalBossScene() {
  // Without the application the scene simply doesn't advance, which lets SceneStep hold it as a
  // reference.
  if (mApp == nullptr) return;
  SceneStep(*this, *mApp).Run();
}

}  // namespace Fayn
