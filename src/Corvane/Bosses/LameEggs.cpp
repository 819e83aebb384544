// The chicken-legged tiki's eggs (laid one at a time, swelling and shrinking, then thrown spinning), the
// shell that bursts from an egg on the frog, the feathers that fly at every hit, and the boss's art.
#include "AELib/Composition.h"
#include "AELib/CumulativeTransform.h"
#include "BorlLib/MathUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/BossLame.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Fayn {

namespace {

// Carries an egg from the boss to its burst and keeps the debris of hits moving. Each shot owns an
// Egg through mUserPtr, and its mUserInt1 is the stage: 0 waiting, 1 swelling, 2 shrinking, 3
// thrown. PreBulletUpdate steps the stages from 1 onwards, and BulletHitPlayer turns a hit into
// fragments. Fragments and feathers live in their own lists, which the update methods move, fade
// and empty. DrawBossSpecificArt calls the other drawing methods in back-to-front order and
// handles the shared graphics state around them.
void LameColorize(Graphics* g, float theAlpha) {
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, std::clamp(int(theAlpha), 0, 255)));
}

void DrawLameImage(Graphics* g, Image* theImage, int x, int y) {
  if (theImage != nullptr) g->DrawImage(theImage, Scaled(x), Scaled(y));
}

}  // namespace

// The egg is held by a raw pointer and is freed in BossBulletDestroyed, so a shot must pass
// through there before it is dropped.
BossBullet BossLame::CreateBossBullet() {
  BossBullet aShot;
  aShot.mUserPtr = new Egg();
  return aShot;
}

void BossLame::BossBulletDestroyed(BossBullet* theShot) {
  delete EggOf(*theShot);
  theShot->mUserPtr = nullptr;
}

// Returns true as long as the egg is tied to the boss, including the update in which it is
// released, and false once it is flying.
bool BossLame::PreBulletUpdate(BossBullet& theShot, int) {
  // A shot that arrives without an egg gets one here, since the stages below use it without a
  // test.
  if (theShot.mUserPtr == nullptr) theShot.mUserPtr = new Egg();
  Egg& anEgg = *EggOf(theShot);
  int32_t& aStage = theShot.mUserInt1;
  if (aStage <= 2) {
    // Inside the boss, following it.
    theShot.mX = mX - 91 + 72;
    // With the x above, this puts the egg 19 left of and 4 below the boss position: a boss at
    // (400, 100) holds it at (381, 104). The throw starts from this point.
    theShot.mY = mY - 106 + 110;
  }
  if (aStage <= 0) return true;
  if (aStage == 1) {
    anEgg.mScale += 0.04f;
    if (anEgg.mScale >= 0.75f) aStage = 2;
    return true;
  }
  if (aStage == 2) {
    // From 0.75 the ninth update would give 0.48, so the scale is clamped to 0.5 and the egg is
    // released at a fixed size.
    anEgg.mScale -= 0.03f;
    if (anEgg.mScale > 0.5f) return true;
    anEgg.mScale = 0.5f;
    aStage = 3;
    // Aimed and homing eggs aim again from where they were laid; the others keep their volley's path.
    if (theShot.mShotType == kAimedShot || theShot.mShotType == kHomingShot) {
      FireBulletAtPlayer(&theShot, BorlLib::FloatRange(mMinBullet, mMaxBullet), theShot.mX, theShot.mY);
      // The target velocity is set to the newly aimed one, so that the values from before the egg
      // was laid do not linger.
      theShot.mTargetVX = theShot.mVX;
      theShot.mTargetVY = theShot.mVY;
    }
    return true;
  }
  // A thrown egg grows from 0.5 to full size in about 25 updates while it spins.
  if (anEgg.mScale < 1) anEgg.mScale = std::min(anEgg.mScale + 0.02f, 1.0f);
  anEgg.mAngle += 0.05f;
  return false;
}

void BossLame::BulletHitPlayer(BossBullet& theShot) {
  BossShoot::BulletHitPlayer(theShot);
  // A missing picture has no cel columns: its fragments take cel 0.
  const int aColumns = IMAGE_BOSS_LAME_ROCKS != nullptr ? IMAGE_BOSS_LAME_ROCKS->mColumns : 0;
  for (int i = 0; i < kFragmentsPerEgg; ++i) {
    EggFragment aFragment;
    const int aRoll = Rand();
    aFragment.mCel = aColumns > 0 ? aRoll % aColumns : 0;
    aFragment.mX = theShot.mX;
    aFragment.mY = theShot.mY;
    aFragment.mAlpha = 255;
    // Spaces the fragments evenly round a full circle; only their speed is random.
    const float anAngle = float(i) * (6.28318f / float(kFragmentsPerEgg));
    const float aSpeed = BorlLib::FloatRange(4, 6);
    aFragment.mVX = std::cos(anAngle) * aSpeed;
    aFragment.mVY = -std::sin(anAngle) * aSpeed;
    aFragment.mDecelX = aFragment.mVX / 40;
    aFragment.mDecelY = aFragment.mVY / 40;
    mEggFragments.push_back(aFragment);
  }
  const LevelMgr* aRules = gApp != nullptr ? gApp->GetLevelMgr() : nullptr;
  // Past this test, waiting eggs are marked dead and not erased, so the loop and references into
  // mBullets stay valid. Eggs already being laid or flying are kept.
  if (aRules == nullptr || aRules->mBossesCanAttackAffectedFrog) return;
  // The eggs not laid yet are dropped.
  for (BossBullet& aShot : mBullets)
    if (aShot.mUserInt1 == 0) aShot.mDead = true;
}

// Fans the feathers upwards from 45 degrees towards 165, which is itself not reached. A small
// burst of 7 has steps of about 17.1 degrees and ends near 148; a big one of 22 has steps of about
// 5.5 and ends near 159.5.
void BossLame::AddFeathers(bool isBig) {
  const int aCount = isBig ? 22 : 7;
  const float aFrom = BorlLib::DegreesToRadians(45);
  const float aStep = (BorlLib::DegreesToRadians(165) - aFrom) / float(aCount);
  for (int i = 0; i < aCount; ++i) {
    Feather aFeather;
    // Gives 1 to 4, matching the number at the end of the resource name built from it.
    aFeather.mImageNum = Rand() % 4 + 1;
    const std::string anId = "IMAGE_BOSS_LAME_FEATHER" + std::to_string(aFeather.mImageNum);
    aFeather.mImage = GetImageById(GetIdByStringId(anId.c_str()));
    aFeather.mX = float(Left() + (mDestX > mX ? 90 : 30));
    aFeather.mY = float(Top() + 100);
    const float anAngle = aFrom + float(i) * aStep;
    aFeather.mVX = std::cos(anAngle) * 10;
    aFeather.mVY = -std::sin(anAngle) * 10;
    aFeather.mDecelX = aFeather.mVX / 25;
    aFeather.mDecelY = aFeather.mVY / 25;
    aFeather.mAlpha = 255;
    const float anAcceleration = BorlLib::FloatRange(0.0001f, 0.0003f);
    const bool isFromUpper = Rand() % 2 == 0;
    aFeather.mSway.Init(BorlLib::DegreesToRadians(-45), BorlLib::DegreesToRadians(45), isFromUpper,
                        anAcceleration);
    mFeathers.push_back(aFeather);
  }
}

// A feather first shoots out and slows for about 25 updates, then sways and fades for 102 more.
// The sink of 0.5 an update applies in both phases.
void BossLame::UpdateFeathers() {
  for (size_t i = 0; i < mFeathers.size();) {
    Feather& f = mFeathers[i];
    f.mX += f.mVX;
    f.mY += f.mVY;
    for (auto [aVelocity, aDecel] : {std::pair{&f.mVX, f.mDecelX}, std::pair{&f.mVY, f.mDecelY}}) {
      if (*aVelocity == 0) continue;
      // The deceleration has the sign of the velocity, so subtracting it slows either direction. A
      // change of sign means it went past zero, and the speed is then set to exactly 0, which the
      // fade below waits for.
      const float aSign = BorlLib::Sign(*aVelocity);
      *aVelocity -= aDecel;
      if (BorlLib::Sign(*aVelocity) != aSign) *aVelocity = 0;
    }
    f.mY += 0.5f;
    if (f.mVX == 0 && f.mVY == 0) {
      f.mSway.Update();
      f.mAlpha -= 2.5f;
      if (f.mAlpha <= 0) {
        mFeathers.erase(mFeathers.begin() + std::ptrdiff_t(i));
        continue;
      }
    }
    ++i;
  }
}

// No stop at zero speed is needed here: a fragment fades out in 32 updates, while its deceleration
// would take 40 to halt it.
void BossLame::UpdateFragments() {
  for (size_t i = 0; i < mEggFragments.size();) {
    EggFragment& f = mEggFragments[i];
    f.mX += f.mVX;
    f.mY += f.mVY;
    f.mVX -= f.mDecelX;
    f.mVY -= f.mDecelY;
    f.mAlpha -= 8;
    if (f.mAlpha <= 0) {
      mEggFragments.erase(mEggFragments.begin() + std::ptrdiff_t(i));
      continue;
    }
    ++i;
  }
}

void BossLame::DrawHead(Graphics* g, bool isCrying) {
  const int ox = Left();
  const int oy = Top();
  if (mSurrenderState == 0 || mSurrenderState == 1) {
    AELib::Composition* aComposition = GetComposition(isCrying ? "CRY" : "FLAG WAVE");
    if (aComposition == nullptr) return;
    AELib::CumulativeTransform aTransform;
    aTransform.Translate(Scaled(float(ox)) + DownScaled(-442.0f), Scaled(float(oy)) + DownScaled(-354.0f));
    // Passing frame 0 holds the crying picture still while the poof starts in state 1.
    aComposition->Draw(g, &aTransform, isCrying && mSurrenderState == 1 ? 0 : -1, DownScaled(1.0f));
    return;
  }
  // A hit face wins over laying, and laying over idle; the blinking eyes are laid over the idle
  // face only.
  if (mHitFaceTimer >= 1) {
    DrawLameImage(g, IMAGE_BOSS_LAME_TIKI_HIT, ox, oy);
  } else if (mLaying) {
    DrawLameImage(g, IMAGE_BOSS_LAME_TIKI_THROW, ox, oy);
  } else {
    DrawLameImage(g, IMAGE_BOSS_LAME_TIKI_IDLE, ox, oy);
    if (mBlinking && IMAGE_BOSS_LAME_EYES != nullptr)
      g->DrawImageCel(IMAGE_BOSS_LAME_EYES, Scaled(ox + 38), Scaled(oy + 60),
                      std::clamp(mEyeCel, 0, IMAGE_BOSS_LAME_EYES->GetCelCount() - 1));
  }
}

void BossLame::DrawEggs(Graphics* g) {
  Image* anEgg = IMAGE_BOSS_LAME_EGG;
  if (anEgg == nullptr) return;
  for (const BossBullet& aShot : mBullets) {
    // Waiting eggs follow the boss too but stay invisible until their laying starts.
    if (aShot.mUserInt1 == 0 || aShot.mUserPtr == nullptr) continue;
    const Egg& e = *EggOf(aShot);
    Transform aTransform;
    aTransform.RotateRad(e.mAngle);
    aTransform.Scale(e.mScale, e.mScale);
    g->DrawImageTransform(anEgg, aTransform, Scaled(aShot.mX), Scaled(aShot.mY));
  }
}

void BossLame::DrawFragments(Graphics* g) {
  Image* aRocks = IMAGE_BOSS_LAME_ROCKS;
  if (aRocks == nullptr) return;
  for (const EggFragment& f : mEggFragments) {
    if (f.mAlpha != 255) LameColorize(g, std::min(f.mAlpha, mAlpha));
    g->DrawImageCel(aRocks, int(Scaled(f.mX)), int(Scaled(f.mY)),
                    std::clamp(f.mCel, 0, aRocks->GetCelCount() - 1));
    g->SetColorizeImages(false);
  }
}

void BossLame::DrawFeathers(Graphics* g) {
  for (const Feather& f : mFeathers) {
    if (f.mImage == nullptr) continue;
    // Drawing fragments can switch off the tint set for the whole boss, so each feather takes the
    // lower of its own alpha and the boss's.
    const float anAlpha = std::min(f.mAlpha, mAlpha);
    if (anAlpha != 255) LameColorize(g, anAlpha);
    g->DrawImageRotated(f.mImage, int(Scaled(f.mX)), int(Scaled(f.mY)), double(f.mSway.GetVal()));
    g->SetColorizeImages(false);
  }
}

void BossLame::DrawBossSpecificArt(Graphics* g) {
  // The crying look lasts beyond state 0, until the poof reaches frame 81, so the head and legs
  // change behind the smoke.
  const bool isCrying = mSurrenderState == 0 || (mPoofEffect != nullptr && mPoofEffect->mFrameNum < 81.0f);
  g->PushState();
  if (std::fabs(mAlpha - 255.0f) > 0.000001f) LameColorize(g, mAlpha);
  DrawHead(g, isCrying);
  if (mSurrenderState == -1 || isCrying) {
    // Lowers the legs by 10 while an egg is being laid; the two legs wobble in opposite
    // directions.
    const int aLift = mLaying ? 10 : 0;
    if (IMAGE_BOSS_LAME_CHICKEN_LEFT != nullptr)
      g->DrawImageRotated(IMAGE_BOSS_LAME_CHICKEN_LEFT, Scaled(Left() - 20), Scaled(Top() + aLift + 68),
                          double(mLegWobble));
    if (IMAGE_BOSS_LAME_CHICKEN_RIGHT != nullptr)
      g->DrawImageRotated(IMAGE_BOSS_LAME_CHICKEN_RIGHT, Scaled(Left() + 100), Scaled(Top() + aLift + 67),
                          double(-mLegWobble));
  }
  if (mSurrenderState == 1 && !PoofPlayedOut()) {
    g->PushState();
    mPoofEffect->Draw(g);
    g->PopState();
  }
  const bool isTeleporting = mTeleportState != 0;
  if (isTeleporting) {
    g->PushState();
    // Eggs and fragments may be far from the boss, so during a teleport they are drawn without its
    // clip. The pop afterwards restores the clip for the feathers.
    g->ClearClipRect();
  }
  const Board* aBoard = TheBoard();
  // Eggs are hidden while the board is paused; fragments and feathers are not.
  if (aBoard == nullptr || !aBoard->IsPaused()) DrawEggs(g);
  DrawFragments(g);
  if (isTeleporting) g->PopState();
  DrawFeathers(g);
  g->PopState();
}

}  // namespace Fayn
