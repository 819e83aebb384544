// The dark frog's lava balls: the pool of trail and explosion effects lent to the balls, their step every
// update, their drawing, and the boss's share of a saved game. A ball that finds the pool empty (more than
// five out at once) holds no effect: it is drawn with its images only and released like the others.
#include "Corvane/Bosses/BossDarkFrog.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/BossSyncChecks.h"
#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>

namespace Fayn {

namespace {

constexpr int kLavaNormalMode = 0;
constexpr int kLavaAdditiveMode = 1;

// x and y are the image's centre. The halves are taken in floats, so a width of 45 moves the left
// edge by 22.5 and not by 22.
void DrawBallImage(Graphics* g, Image* theImage, float x, float y) {
  if (theImage == nullptr) return;
  g->DrawImageF(theImage, x - float(theImage->GetWidth()) / 2, y - float(theImage->GetHeight()) / 2);
}

void DrawLentEffect(Graphics* g, PIEffect* theEffect, float theAlpha) {
  if (theEffect == nullptr) return;
  g->PushState();
  theEffect->mColor.mAlpha = int(theAlpha);
  theEffect->Draw(g);
  g->PopState();
}

}  // namespace

// The emitter position is divided by the scale that the draw transform applies, so the effect
// lands on x, y at either art size: at 0.5, an x of 300 becomes an emitter x of 600, drawn at 300.
// Both transforms start from identity because this runs on every update and the scale would
// otherwise pile up.
void BossDarkFrog::PlaceEffect(PIEffect* theEffect, float x, float y) {
  if (theEffect == nullptr) return;
  const float aScale = GameUsesHighResArt() ? 1.0f : 0.5f;
  theEffect->mDrawTransform = FaynTransform2D();
  theEffect->mDrawTransform.Scale(aScale, aScale);
  theEffect->mEmitterTransform = FaynTransform2D();
  theEffect->mEmitterTransform.Translate(x / aScale, y / aScale);
}

// One flag covers an entry's 3D and 2D trails together, so lending either takes both. The pool
// keeps ownership: the borrower hands the effect back through ReleaseEffects and must not delete
// it.
PIEffect* BossDarkFrog::GetFreeBallEffect(bool is3D) {
  for (FXCache& anEntry : mFXCache) {
    if (anEntry.mBallInUse) continue;
    anEntry.mBallInUse = true;
    return is3D ? anEntry.mBallFX3D : anEntry.mBallFX2D;
  }
  return nullptr;
}

// Explosions have a flag of their own, so one entry can lend its trail to one ball and its
// explosion to another.
PIEffect* BossDarkFrog::GetFreeBallExplosion(bool is3D) {
  for (FXCache& anEntry : mFXCache) {
    if (anEntry.mExplosionInUse) continue;
    anEntry.mExplosionInUse = true;
    return is3D ? anEntry.mExplosionFX3D : anEntry.mExplosionFX2D;
  }
  return nullptr;
}

// Finds the owning entry by comparing pointers with both variants, so the caller need not remember
// which was lent. ResetAnim rewinds the effect for the next borrower, and the record's pointers
// are cleared, which makes a second call on the same record do nothing.
void BossDarkFrog::ReleaseEffects(DarkFrogBulletFX* theRecord) {
  for (FXCache& anEntry : mFXCache) {
    if (theRecord->mBallFX == nullptr && theRecord->mExplosionFX == nullptr) return;
    if (theRecord->mBallFX != nullptr &&
        (theRecord->mBallFX == anEntry.mBallFX3D || theRecord->mBallFX == anEntry.mBallFX2D)) {
      theRecord->mBallFX->ResetAnim();
      theRecord->mBallFX = nullptr;
      anEntry.mBallInUse = false;
    }
    if (theRecord->mExplosionFX != nullptr && (theRecord->mExplosionFX == anEntry.mExplosionFX3D ||
                                               theRecord->mExplosionFX == anEntry.mExplosionFX2D)) {
      theRecord->mExplosionFX->ResetAnim();
      theRecord->mExplosionFX = nullptr;
      anEntry.mExplosionInUse = false;
    }
  }
}

void BossDarkFrog::UpdateBallEffects() {
  const float aBottom = float(ScreenHeight() + 150);
  for (size_t i = 0; i < mBulletFX.size();) {
    DarkFrogBulletFX& aRecord = mBulletFX[i];
    // Only the effect for the ball's present phase is stepped; the other, if held, stands still.
    PIEffect* anEffect = aRecord.mExploding ? aRecord.mExplosionFX : aRecord.mBallFX;
    if (anEffect != nullptr) anEffect->Update();
    if (!aRecord.mExploding) {
      if (aRecord.mBulletId != -1) {
        // The record follows its bullet by id, since it keeps no pointer into mBullets. If no
        // bullet has that id, the last position stays.
        for (const BossBullet& aShot : mBullets) {
          if (aShot.mId != aRecord.mBulletId) continue;
          aRecord.mX = Scaled(aShot.mX);
          aRecord.mY = Scaled(aShot.mY);
          PlaceEffect(anEffect, aRecord.mX, aRecord.mY);
          break;
        }
      }
    } else {
      // An explosion is pinned to the frog's centre on every update, so it follows the frog and
      // not the spot where the ball was.
      PlaceEffect(anEffect, Scaled(FrogCenterX()), Scaled(FrogCenterY()));
    }
    aRecord.mAngle += 0.1f;
    // An explosion the pool could not lend has nothing to play.
    const bool isBurntOut = aRecord.mExploding && (anEffect == nullptr || anEffect->HasTimelineExpired());
    if (isBurntOut || aRecord.mY > aBottom) {
      // The effects go back before the erase, because the record holds the borrowed pointers and
      // its pool entry would otherwise stay marked as in use. The erase moves the next record into
      // slot i, so i is not advanced.
      ReleaseEffects(&aRecord);
      mBulletFX.erase(mBulletFX.begin() + std::ptrdiff_t(i));
      continue;
    }
    ++i;
  }
}

// theBullet is read again after the base call, so it must still exist then. Exploding records are
// passed over: they live on until UpdateBallEffects sees their explosion finish.
void BossDarkFrog::BossBulletDestroyed(BossBullet* theBullet) {
  BossShoot::BossBulletDestroyed(theBullet);
  for (size_t i = 0; i < mBulletFX.size(); ++i) {
    DarkFrogBulletFX& aRecord = mBulletFX[i];
    if (aRecord.mBulletId != theBullet->mId || aRecord.mExploding) continue;
    ReleaseEffects(&aRecord);
    mBulletFX.erase(mBulletFX.begin() + std::ptrdiff_t(i));
    return;
  }
}

void BossDarkFrog::DrawBalls(Graphics* g) {
  for (DarkFrogBulletFX& aRecord : mBulletFX) {
    if (aRecord.mExploding) {
      DrawLentEffect(g, aRecord.mExplosionFX, mAlpha);
      continue;
    }
    DrawLentEffect(g, aRecord.mBallFX, mAlpha);
    g->PushState();
    if (std::fabs(mAlpha - 255) > 1e-6f) {
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, int(mAlpha)));
    }
    // Halo, twirl and bottom add their light to what is behind them. The mode returns to normal
    // before the top image, which is drawn over that glow.
    g->SetDrawMode(kLavaAdditiveMode);
    DrawBallImage(g, IMAGE_BOSS_DARKFROG_LB_HALO, aRecord.mX, aRecord.mY);
    if (Image* aTwirl = IMAGE_BOSS_DARKFROG_LB_TWIRLLIGHT)
      g->DrawImageRotatedF(aTwirl, aRecord.mX - float(aTwirl->GetWidth()) / 2,
                           aRecord.mY - float(aTwirl->GetHeight()) / 2, double(aRecord.mAngle));
    DrawBallImage(g, IMAGE_BOSS_DARKFROG_LAVABALL_BOTTOM_ADDITIVE, aRecord.mX, aRecord.mY);
    g->SetDrawMode(kLavaNormalMode);
    DrawBallImage(g, IMAGE_BOSS_DARKFROG_LAVABALL_TOP_NORMAL, aRecord.mX, aRecord.mY);
    g->PopState();
  }
}

// The order of the sync calls is the layout of the saved data, and reading and writing share it,
// so a field added or moved here changes both.
void BossDarkFrog::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  BossShoot::SyncState(theSync);
  SyncInRange(theSync, mThrowState, kIdle, kTongueBack, "Bad saved dark frog");
  SyncInRange(theSync, mBlinkFrame, -1, 1, "Bad saved dark frog");
  theSync.SyncBool(mBlinkClosing);
  for (float* aValue : {&mGlowAlpha, &mArtYOffset, &mTongueOffset, &mSpareAlpha, &mBodyAlpha})
    SyncBossFloat(theSync, *aValue, "Bad saved dark frog");
  bool is3D = gApp == nullptr || gApp->Is3DAccelerated();
  // When reading, the saved flag replaces the current machine's. The effect states that follow
  // were written from that variant, so the same one must be borrowed to receive them.
  theSync.SyncBool(is3D);
  if (!isReading) {
    WriteSavedCount(theSync, mBulletFX.size());
    for (DarkFrogBulletFX& aRecord : mBulletFX) SyncRecord(theSync, aRecord, is3D);
    return;
  }
  // The records hold pool effects: they go back before the saved ones take theirs.
  for (DarkFrogBulletFX& aRecord : mBulletFX) ReleaseEffects(&aRecord);
  mBulletFX.clear();
  const int aCount = ReadSavedCount(theSync);
  for (int i = 0; i < aCount; ++i) {
    // SyncLent leaves a pointer alone when its saved flag is false, so this record relies on
    // starting without effects.
    DarkFrogBulletFX aRecord;
    SyncRecord(theSync, aRecord, is3D);
    mBulletFX.push_back(aRecord);
  }
}

void BossDarkFrog::SyncRecord(DataSync& theSync, DarkFrogBulletFX& theRecord, bool is3D) {
  const bool isReading = theSync.GetReader() != nullptr;
  theSync.SyncLong(theRecord.mBulletId);
  theSync.SyncBool(theRecord.mExploding);
  SyncBossFloats(theSync, {&theRecord.mX, &theRecord.mY, &theRecord.mAngle}, "Bad saved lava ball");
  // Each lent effect: a flag, then its state. Read, it is taken from the pool first; with the pool empty
  // the state is read past into nothing.
  const auto SyncLent = [&](PIEffect*& theEffect, bool isTrail) {
    bool isLent = theEffect != nullptr;
    theSync.SyncBool(isLent);
    if (!isLent) return;
    if (isReading) theEffect = isTrail ? GetFreeBallEffect(is3D) : GetFreeBallExplosion(is3D);
    try {
      if (isReading)
        DeserializePIEffect(theEffect, theSync);
      else
        SerializePIEffect(theEffect, theSync);
    } catch (...) {
      // While reading, the record is not yet in mBulletFX, so nothing else could return what it
      // has borrowed. The effects go back to the pool here and the exception travels on.
      ReleaseEffects(&theRecord);
      throw;
    }
  };
  SyncLent(theRecord.mBallFX, true);
  SyncLent(theRecord.mExplosionFX, false);
}

}  // namespace Fayn
