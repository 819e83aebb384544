// What bosses and levels do to the frog: stuns, poison, slow-down, ink and plague, the question marks of
// an afflicted frog, underwater bubbles, the skeleton boss's orbs and rings, and the smoke and text it
// carries.
#include "Corvane/Chains/Gun.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/StunStars.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/Effects/OrbPowerRing.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/LTSmokeParticle.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "AELib/Composition.h"
#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "BorlLib/SoundPlayer.h"
#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "PIL/System.h"

#include <cmath>

namespace Fayn {

namespace {

// Updates of a poisoned frog's composition before it holds for the rest of the poison.
constexpr int kSickFrogHold = 134;

// A picture's row count below 1 counts as 1, as its cels do.
int SpinFrameRows() {
  // A missing picture also counts as one row, so callers can subtract 1 and still get frame 0.
  const Image* anImage = IMAGE_FROG_SPIN_FRAMES;
  return anImage != nullptr && anImage->mRows > 1 ? anImage->mRows : 1;
}

// Both ways out of a boss stun, EndStun and ClearStun, go through here, so the loop cannot outlast
// the stun. The sound player may be absent.
void FadeOutBurningLoop() {
  if (gApp != nullptr && gApp->mSoundPlayer != nullptr)
    gApp->mSoundPlayer->FadeOut(SOUND_NEW_BURNINGFROGLOOP, 0.1f);
}

// A boss animation's stun is over.
void EndStun(Gun& theGun) {
  // Setting the timer to 0 directly skips the wake-up in UpdateStun, so no closing blinks follow.
  // The caller drops its own animation pointer first.
  FadeOutBurningLoop();
  theGun.mSlobberAlpha = 0;
  theGun.mStunTimer = 0;
}

// A question mark's drift on one axis: 0.1 to 1.099 either way.
float MarkDrift() {
  const float aSize = float(double(Rand() % 1000) / 1000.0 + 0.1);
  return Rand() % 100 <= 49 ? aSize : -aSize;
}

}  // namespace

void Gun::MakeSickFrogComposition() {
  // Its images are named under the dark frog's prefix; the frog's balls are drawn between its layers.
  mSickFrogComposition = new AELib::Composition();
  // The image hooks and the name prefix go in before LoadFromFile, so that the load can use them.
  mSickFrogComposition->mLoadImageFunc = GameApp::CompositionLoadFunc;
  mSickFrogComposition->mPostLoadImageFunc = GameApp::CompositionPostLoadFunc;
  if (gApp != nullptr) gApp->mCompositionResPrefix = "_BOSS_DARKFROG";
  mSickFrogComposition->LoadFromFile("pax/SICKO.pax");
  // The prefix belongs to the application and not to this composition, so it is cleared straight
  // after the load; left set, it would also apply to whatever is loaded next.
  if (gApp != nullptr) gApp->mCompositionResPrefix.clear();
  mSickFrogComposition->mPreLayerDrawFunc = PreLayerDraw;
  // The hook is a plain function, so this pointer is how PreLayerDraw finds its way back to the
  // frog.
  mSickFrogComposition->mPreLayerDrawData = this;
}

int Gun::GetSickFrogUpdateCount() const {
  return mSickFrogComposition != nullptr ? mSickFrogComposition->GetUpdateCount() : 0;
}

// Moves the count without playing the updates in between; UpdateSickFrog decides from it whether
// to hold.
void Gun::SetSickFrogUpdateCount(int theCount) {
  if (mSickFrogComposition != nullptr) mSickFrogComposition->mUpdateCount = theCount;
}

// The result is the shared resource. Stun plays a duplicate of it, which the frog owns and
// deletes.
TavrinAnim* Gun::GetFireBreathSource(bool isShort) const {
  return isShort ? TAVRINANIM_NONRESIZE_FIREBREATHDE150 : TAVRINANIM_NONRESIZE_FIREBREATHDE250;
}

// Unlike the fire breath, this shared animation is played directly, so mHitAnim must be forgotten
// and not deleted.
TavrinAnim* Gun::GetHitSource(bool isShort) const {
  return isShort ? TAVRINANIM_NONRESIZE_FROG_HIT_125 : TAVRINANIM_NONRESIZE_FROG_HIT_175;
}

// A stun that arrives while another runs is ignored: it neither extends nor restarts the first.
// The level's end sequence picks the look: 5 plays the hit animation, 3 the fire breath, and
// anything else, including no level, shows stars.
void Gun::Stun(int theUpdates) {
  if (mStunTimer > 0) return;
  // The count falls from 1 to -1 in steps of 15 updates, so the frog blinks first and the ordinary
  // countdown in UpdateStun starts on the 30th update.
  mStunBlinkCount = 1;
  mStunBlinkTimer = 15;
  mStunLength = theUpdates;
  // The last row; with three rows this is frame 2, the value from which UpdateStun starts the
  // spin.
  mSpinFrame = SpinFrameRows() - 1;
  mStunTimer = theUpdates;
  if (gApp != nullptr) gApp->PlaySample(SOUND_FROG_STUNNED, 5);

  const Level* aLevel = mBoard != nullptr ? mBoard->mLevel : nullptr;
  const int anEndSequence = aLevel != nullptr ? aLevel->mEndSequence : -1;
  if (anEndSequence == 5) {
    // A stun of exactly 125 updates is short; every other length takes the 175 animation.
    mHitAnimIsShort = theUpdates == 125;
    mHitAnim = GetHitSource(mHitAnimIsShort);
    if (mHitAnim != nullptr) {
      // The shared animation may stand where an earlier stun left it, so it is rewound before it
      // plays.
      mHitAnim->ResetAnim();
      SetStunAnimTransform(mHitAnim, mAngle, 45, 15);
      mHitAnim->Play("Hit");
    }
  } else if (anEndSequence == 3) {
    // The split at 200 sends a stun of 150 to the short animation and one of 250 to the long one.
    mFireBreathIsShort = theUpdates < 200;
    const TavrinAnim* aSource = GetFireBreathSource(mFireBreathIsShort);
    delete mFireBreathAnim;
    mFireBreathAnim = aSource != nullptr ? aSource->Duplicate() : nullptr;
    if (mFireBreathAnim != nullptr) {
      mFireBreathAnim->ResetAnim();
      SetStunAnimTransform(mFireBreathAnim, mAngle, 100, 80);
      mFireBreathAnim->Play("Main");
    }
  } else if (mStunStars == nullptr) {
    mStunStars = MakeStunStars(theUpdates, mCenterX, mCenterY);
  }
}

// Drops a stun at once, with no blinks and no change of aim. Stars that are still showing are left
// to UpdateStunStars.
void Gun::ClearStun() {
  FadeOutBurningLoop();
  delete mFireBreathAnim;
  mFireBreathAnim = nullptr;
  mSlobberAlpha = 0;
  mStunTimer = 0;
  mHitAnim = nullptr;  // shared
}

// The stars follow the frog and go once they have died away.
void Gun::UpdateStunStars() {
  if (mStunStars == nullptr) return;
  mStunStars->Update();
  mStunStars->SetPos(mCenterX, mCenterY);
  // A young effect may not have emitted anything yet, so an empty particle count means the end
  // only after 50 updates.
  if (mStunStars->GetUpdateCount() > 50 && mStunStars->GetTotalParticles() == 0) {
    delete mStunStars;
    mStunStars = nullptr;
  }
}

// For the boss looks the animation decides when the stun ends, whatever mStunTimer still holds.
// The fire breath goes first; the hit animation advances only when there is none.
void Gun::UpdateStunAnims() {
  if (mFireBreathAnim != nullptr) {
    SetStunAnimTransform(mFireBreathAnim, mAngle, 100, 80);
    mFireBreathAnim->Update();
    if (!mFireBreathAnim->IsActive()) {
      delete mFireBreathAnim;
      mFireBreathAnim = nullptr;
      EndStun(*this);
    }
  } else if (mHitAnim != nullptr) {
    // The hit plays at a fixed angle, and mAngle takes that same angle at the end, so the frog
    // carries on facing the way the animation left it.
    SetStunAnimTransform(mHitAnim, 3.14159f, 45, 15);
    mHitAnim->Update();
    // Reaching the last frame is enough: an animation of 40 frames ends at frame 39 even if it
    // still reports itself active.
    if (!mHitAnim->IsActive() || mHitAnim->GetMainFrameNum() >= mHitAnim->GetMainFrameCount() - 1) {
      mAngle = 3.14159f;
      mHitAnim = nullptr;
      EndStun(*this);
    }
  }
}

void Gun::UpdateStun() {
  // A new mark every tenth update, but not during a stun.
  if (IsFuckedUp() && !IsStunned() && mUpdateCount % 10 == 0) {
    ConfusionMark aMark;
    aMark.mImage = IMAGE_QUESTION_MARK;
    aMark.mDX = MarkDrift();
    aMark.mDY = MarkDrift();
    mConfusionMarks.push_back(aMark);
  }

  // A count of -1 means no blinking. DrawFrogTop closes the eyes on odd counts and leaves them
  // open on even ones.
  if (mStunBlinkCount >= 0 && --mStunBlinkTimer <= 0) {
    --mStunBlinkCount;
    mStunBlinkTimer = 15;
  }

  // From 255 the drop is gone after 43 updates, when the alpha reaches -3; drawing therefore tests
  // for more than 0.
  if (mSlobberAlpha > 0) {
    mSlobberAlpha -= 6;
    mSlobberX += mSlobberDX;
    mSlobberY += mSlobberDY;
  }

  // The countdown waits for the opening blinks to finish, and a stun for which StunnedFromBoss6
  // holds does not count down here at all.
  if (mStunTimer <= 0 || StunnedFromBoss6() || mStunBlinkCount >= 0) return;
  // Spins from the first period, faces up for the last three, with a drop of slobber flung off.
  const int aPeriod = mSpinFrame == 1 ? 24 : 12;
  if (mUpdateCount % aPeriod == 0) {
    // Frame 2 turns to 0 within the first 50 updates of the stun: with a length of 150, while the
    // timer is at least 100.
    if (mStunTimer >= mStunLength - 50 && mSpinFrame == 2) {
      mSpinFrame = 0;
    } else if (mStunTimer - 3 * aPeriod <= 0 && mSpinFrame < SpinFrameRows() - 1) {
      mSpinFrame = mSpinFrame == 0 ? 1 : 2;
      if (mSpinFrame == 1) {
        mDestAngle = mAngle = 3.14159f;
        mSlobberAlpha = 255;
        mSlobberAngle = BorlLib::DegreesToRadians(-60);
        // Screen y grows downward, hence the minus on the sine: -60 degrees gives a step of 0.5
        // right and about 0.87 down for each update.
        mSlobberDX = std::cos(mSlobberAngle);
        mSlobberDY = -std::sin(mSlobberAngle);
        mSlobberX = mCenterX + 50;
        mSlobberY = mCenterY + 30;
      }
    }
  }
  // On waking the frog takes up the aim wanted by now, its question marks start to fade, and
  // counts 3 to 0 give 60 updates of blinking.
  if (--mStunTimer == 0) {
    mAngle = mDestAngle;
    for (ConfusionMark& aMark : mConfusionMarks) aMark.mAlphaStep = -4;
    mStunBlinkCount = 3;
  }
}

void Gun::Poison(int theUpdates) {
  Level* aLevel = mBoard != nullptr ? mBoard->mLevel : nullptr;
  // The level keeps the poison: without one there is nothing to poison.
  if (aLevel == nullptr || aLevel->mPoisonTimer > 0) return;
  mBoard->ForceFlipFrog();
  if (gApp != nullptr) gApp->PlaySample(SOUND_MINDWARP2);
  aLevel->mPoisonTimer = theUpdates;
  // Rewound so that the opening plays again for this poisoning and not from where the last one
  // stopped.
  if (mSickFrogComposition != nullptr) mSickFrogComposition->Reset();
}

// True only when the board and its level both exist, which is why UpdateSickFrog can use
// mBoard->mLevel without a check of its own.
bool Gun::IsPoisoned() const {
  const Level* aLevel = mBoard != nullptr ? mBoard->mLevel : nullptr;
  return aLevel != nullptr && aLevel->mPoisonTimer > 0;
}

// With a composition of 200 updates, it plays up to 134, stands still until the level's poison
// timer has fallen to 66, and then plays the last 66 as the poison runs out.
void Gun::UpdateSickFrog() {
  if (!IsPoisoned() || mSickFrogComposition == nullptr) return;
  // Plays its opening, holds, and plays the rest over the poison's last updates.
  if (mSickFrogComposition->GetUpdateCount() < kSickFrogHold ||
      mBoard->mLevel->mPoisonTimer <= mSickFrogComposition->GetMaxDuration() - kSickFrogHold)
    mSickFrogComposition->Update();
}

void Gun::SetSlowTimer(int theUpdates) {
  mSlowTimer = theUpdates;
  if (mBoard != nullptr) mBoard->ForceFlipFrog();
}

// Ink and plague share one overlay, so the later of the two replaces the earlier. The fade starts
// from the alpha already reached, and the timer counts only the time at full strength.
void Gun::DoInkedState() {
  mOverlayDir = 1;
  mOverlayTimer = 500;
  mOverlayKind = 0;
}

void Gun::DoPlaguedState() {
  mOverlayDir = 1;
  mOverlayTimer = 300;
  mOverlayKind = 1;
}

// At 1.5 an update the overlay needs 171 steps to pass 255 and be clamped. The hold then counts
// down, and reaching 0 turns the direction to -1 for an equally long fade out.
void Gun::UpdateOverlay() {
  if (mOverlayDir != 0) {
    mOverlayAlpha += 1.5f * float(mOverlayDir);
    if (mOverlayAlpha > 255) {
      mOverlayAlpha = 255;
      mOverlayDir = 0;
    } else if (mOverlayAlpha < 0) {
      mOverlayAlpha = 0;
      mOverlayDir = 0;
    }
  }
  if (mOverlayDir == 0 && mOverlayTimer > 0 && --mOverlayTimer == 0) mOverlayDir = -1;
}

// Ink and plague do not count here, so they bring no question marks.
bool Gun::IsFuckedUp() const {
  return IsStunned() || mSlowTimer > 0 || IsPoisoned() ||
         (mBoard != nullptr && mBoard->GetHallucinateTimer() > 0);
}

void Gun::UpdateConfusionMarks() {
  const bool isAfflicted = IsFuckedUp();
  for (auto it = mConfusionMarks.begin(); it != mConfusionMarks.end();) {
    ConfusionMark& aMark = *it;
    // With the last affliction gone every mark fades, whichever way it was going; from 255 that
    // takes 64 updates.
    if (!isAfflicted) aMark.mAlphaStep = -4;
    aMark.mAlpha += aMark.mAlphaStep;
    aMark.mX += aMark.mDX;
    aMark.mY += aMark.mDY;
    aMark.mScale += 0.01f;
    if (aMark.mAlpha >= 255 && aMark.mAlphaStep > 0) {
      aMark.mAlpha = 255;
      aMark.mAlphaStep = -aMark.mAlphaStep;
    }
    // The test on the step's sign keeps a mark that is still rising from being erased for its low
    // alpha.
    if (aMark.mAlpha <= 0 && aMark.mAlphaStep < 0) {
      it = mConfusionMarks.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

// Bubbles are kept while the level has no boss or lies under water, no level transition runs and the
// board is playing.
bool BoardTakesBubbles(Board* theBoard) {
  // No board refuses bubbles, while a board without a level accepts them.
  if (theBoard == nullptr) return false;
  const Level* aLevel = theBoard->mLevel;
  const bool aLevelAllows = aLevel == nullptr || aLevel->mBoss == nullptr || aLevel->mZone == 5;
  return aLevelAllows && !theBoard->DoingLevelTransition() && theBoard->GetGameState() == 1;
}

}  // namespace

// Takes ownership in either case: a refused bubble is deleted here, so the caller must not use it
// afterwards.
void Gun::AddBubble(Bubble* theBubble) {
  if (theBubble == nullptr) return;
  if (!BoardTakesBubbles(mBoard)) {
    delete theBubble;
    return;
  }
  mBubbles.push_back(theBubble);
}

void Gun::DoBubbles(int theCount) {
  if (!BoardTakesBubbles(mBoard)) return;
  // Turns the frog's angle into a direction whose sine counts upward: with mAngle at pi the cosine
  // is about 0 and the sine 1, so the bubbles start above the mouth.
  const float anAim = mAngle - 1.570795f;
  for (int i = 0; i < theCount; ++i) {
    // The draws in this order, so a seeded run makes the same bubbles.
    const int aSwayTime = BorlLib::TruncToInt(BorlLib::FloatRange(15, 25));
    const float aSway = BorlLib::FloatRange(0.05f, 0.2f);
    const float aRise = BorlLib::FloatRange(-1.2f, -0.5f);
    auto* aBubble = new Bubble();
    aBubble->Init(0, aRise, aSway, aSwayTime);
    aBubble->SetAlphaFade(2);
    const int aSpreadX = BorlLib::IntRange(0, 20);
    const int aReachX = BorlLib::IntRange(30, 50);
    const int aReachY = BorlLib::IntRange(30, 50);
    aBubble->SetX(mCurX - float(mBody.mPivotX) + float(mBody.mTongueX) + float(aSpreadX) +
                  std::cos(anAim) * float(aReachX));
    aBubble->SetY(mCurY - float(mBody.mPivotY) + 57 - std::sin(anAim) * float(aReachY));
    mBubbles.push_back(aBubble);
  }
}

void Gun::ClearBubbles() {
  for (Bubble* aBubble : mBubbles) delete aBubble;
  mBubbles.clear();
}

// Despite its name it advances nothing; it deletes all bubbles when the level is the tenth of zone
// 5.
void Gun::UpdateZone5Level10Bubbles() {
  const Level* aLevel = mBoard != nullptr ? mBoard->mLevel : nullptr;
  if (aLevel != nullptr && aLevel->mZone == 5 && aLevel->mNumInZone == 10) ClearBubbles();
}

void Gun::UpdateBubbles() {
  for (auto it = mBubbles.begin(); it != mBubbles.end();) {
    Bubble* aBubble = *it;
    aBubble->Update();
    if (aBubble->GetAlpha() <= 0) {
      delete aBubble;
      it = mBubbles.erase(it);
    } else {
      ++it;
    }
  }
}

// The frog owns the ring from here on. Updating does not remove rings; they stay until
// DeletePowerRings.
void Gun::AddPowerRing(OrbPowerRing* theRing) {
  if (theRing != nullptr) mPowerRings.push_back(theRing);
}

void Gun::DeletePowerRings() {
  for (OrbPowerRing* aRing : mPowerRings) delete aRing;
  mPowerRings.clear();
}

void Gun::UpdatePowerRingsAndOrbs() {
  for (OrbPowerRing* aRing : mPowerRings) aRing->Update();
  for (auto it = mPowerOrbs.begin(); it != mPowerOrbs.end();) {
    SkeletonPowerOrb& anOrb = *it;
    if (anOrb.mScale < 2) {
      anOrb.mScale += 0.1f;
      // Clamped to exactly 2, so the next update takes the other branch and starts the fade, 85
      // updates long from an alpha of 255.
      if (anOrb.mScale > 2) anOrb.mScale = 2;
    } else {
      if (anOrb.mAlpha > 0) anOrb.mAlpha -= 3;
      if (anOrb.mAlpha <= 0) {
        it = mPowerOrbs.erase(it);
        // The erase has already moved on to the next orb, so the step at the end of the loop must
        // be skipped.
        continue;
      }
    }
    ++it;
  }
}

void Gun::UpdateHallucinationText() {
  if (mBoard == nullptr || mBoard->GetHallucinateTimer() <= 0) return;
  mHallucinationText.Update();
  const int x = GetCenterX() - 32;
  const int y = GetCenterY() - 100;
  mHallucinationText.SetX(float(gApp != nullptr ? gApp->ScaleNum(x) : x));
  mHallucinationText.SetY(float(gApp != nullptr ? gApp->ScaleNum(y) : y));
}

void Gun::UpdateSmokeParticles() {
  for (auto it = mSmokeParticles.begin(); it != mSmokeParticles.end();) {
    // A true result means the particle is finished, and the list owns it.
    if (LevelTransition::UpdateSmokeParticle(*it)) {
      delete *it;
      it = mSmokeParticles.erase(it);
    } else {
      ++it;
    }
  }
}

void Gun::DeleteAfflictionObjects() {
  delete mSickFrogComposition;
  mSickFrogComposition = nullptr;
  DeletePowerRings();
  for (LTSmokeParticle* aParticle : mSmokeParticles) delete aParticle;
  mSmokeParticles.clear();
}

// Called before each layer of the sick frog. The balls go in just before a layer whose name
// contains "top", so that layer covers them. Without a next ball, or during a reload, the loaded
// ball is left out too.
void Gun::SickFrogPreLayerDraw(Graphics* g, const AELib::Layer* theLayer) {
  const Level* aLevel = mBoard != nullptr ? mBoard->mLevel : nullptr;
  if (aLevel != nullptr && aLevel->mBoss != nullptr && !aLevel->mBoss->AllowFrogToFire()) return;
  if (mNextBullet == nullptr || mFireState == 2 || theLayer == nullptr) return;
  if (BorlLib::StrFindNoCase(theLayer->GetName(), "top") < 0) return;
  if (mBullet != nullptr) {
    const int aShift = gApp != nullptr ? gApp->DownScaleNum(3) : 3;
    mBullet->Draw(g, gScreenShakeX - aShift, gScreenShakeY);
  }
  DrawNextBallMarker(g);
}

void PreLayerDraw(Graphics* g, const AELib::Layer* theLayer, void* theGun) {
  if (theGun != nullptr) static_cast<Gun*>(theGun)->SickFrogPreLayerDraw(g, theLayer);
}

}  // namespace Fayn
