// What a hit does to the boss, the five hearts that show its hit points, what a flying shot ball meets,
// and the boss's own drawing layers.
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Effects/HulaDancer.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "BorlLib/CommonGraphics.h"
#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// The index of the heart sheet's last column, the empty heart; without the image it is 4, and the
// max keeps it from going below 0.
int LastHeartCel() { return IMAGE_BOSS_HEARTS != nullptr ? std::max(IMAGE_BOSS_HEARTS->mColumns, 1) - 1 : 4; }

}  // namespace

// Returns true only when hit points were taken. Collides and BossLame::DoHit start their own
// reactions on that result, so a new early exit must keep it false.
bool Boss::DoHit(Bullet*, bool isProxBomb) {
  // One bomb sets off its neighbours in the same update: a blast after the one that killed the boss
  // would kill it again, and the board would count the death twice.
  if (mHP <= 0) return false;
  // Kept for CheckIfShouldGoBerserk, which runs after the subtraction and needs the value from
  // before it.
  const float anOldHP = mHP;
  const float d = isProxBomb ? mHPDecPerProxBomb : mHPDecPerHit;
  const int n = isProxBomb ? mHeartCelsPerProxBomb : mHeartCelsPerHit;
  // Written as a negated test so that NaN is refused along with zero and negative damage; nothing
  // below runs then, neither sound nor hearts.
  if (!(d > 0)) return false;
  mHP -= d;
  if (mTikiHealthRespawn > 0 && CanDecTikiHealthSpawnAmt()) {
    // The running total is cut to a whole number at each hit: hits of 2.5 bring it to 2, 4, then
    // 6.
    mTikiHealthDamage = BorlLib::TruncToInt(float(mTikiHealthDamage) + d);
    if (mTikiHealthDamage >= mTikiHealthRespawn) {
      // Starts again from zero; damage beyond the threshold is not carried into the next count.
      mTikiHealthDamage = 0;
      for (size_t i = 0; i < mWalls.size(); ++i) ResetWallAndTikis(int(i));
    }
  }
  const bool isDead = mHP <= 0;
  if (isDead) {
    // Overshoot is dropped, so a dead boss has exactly 0 and the test at the top turns further
    // hits away.
    mHP = 0;
    mDeathCounter = 0;
    PlaySoundA(0);
    if (mLevel != nullptr && mLevel->mBoard != nullptr) mLevel->mBoard->BossDied();
  } else {
    PlaySoundA(3);
  }
  mHitEffectPlaying = true;
  if (mCanCompact) mCompactPending = true;
  DecHearts(n);
  if (!isDead)
    CheckIfShouldGoBerserk(anOldHP);
  else
    mActiveTaunts.clear();
  return true;
}

// Wears the hearts down in list order and carries what one heart cannot take to the next. With a
// last cel of 4, six steps on fresh hearts put the first at 4 and the second at 2.
void Boss::DecHearts(int theSteps) {
  const int aLast = LastHeartCel();
  for (int& aCel : mHearts) {
    if (theSteps <= 0) return;
    if (aCel >= aLast) continue;
    // Summed in 64 bits, since a large step count added to the cel could overflow an int.
    const int64_t aNew = int64_t(aCel) + theSteps;
    if (aNew <= aLast) {
      aCel = int(aNew);
      return;
    }
    theSteps = int(aNew - aLast);
    aCel = aLast;
  }
}

// The hearts follow the hit points as whole hits; the repeats are capped at what can empty every heart,
// so a tiny damage per hit cannot spin here.
void Boss::SetHP(float theHP) {
  const float anOld = mHP;
  mHP = theHP;
  if (!(mHPDecPerHit != 0)) return;
  // Whole hits only: from 100 to 75 at 10 per hit gives 2. When the hit points rise, the count is
  // negative and the hearts stay as they are.
  const int k = BorlLib::TruncToInt((anOld - theHP) / mHPDecPerHit);
  const int aCap = kNumHearts * (LastHeartCel() + 1);
  for (int i = 0; i < std::min(k, aCap); ++i) DecHearts(mHeartCelsPerHit);
}

bool Boss::BulletIntersectsBoss(Bullet* theBullet) {
  return BorlLib::CirclesIntersect(theBullet->GetX(), theBullet->GetY(), mX, mY + float(mBossRadiusYOff),
                                   float(theBullet->GetRadius() + mBossRadius));
}

bool Boss::IsHitByExplosion(float x, float y, int) {
  const float r = float(mBallRadius + GetDefaultBallRadius() + 56);
  return BorlLib::Distance(x, y, mX, mY, true) < r;
}

// A ball that damages the body still goes on to the walls, dancers and tikis. Body and tikis count
// only while AllowFrogToFire holds; walls and dancers are tested regardless.
bool Boss::Collides(Bullet* theBullet) {
  if (theBullet == nullptr) return false;
  bool isDamaged = false;
  if (AllowFrogToFire() && BulletIntersectsBoss(theBullet)) {
    // Here the ball is eaten without DoHit being called, so the boss loses nothing.
    if (mNormalPassUnder) {
      BallEaten(theBullet);
      PlaySoundA(6);
      return true;
    }
    isDamaged = DoHit(theBullet, false);
  }
  if (CollidesWithWall(theBullet)) return true;
  if (CollidesWithHulaDancer(theBullet)) return true;
  if (AllowFrogToFire() && CollidesWithTiki(theBullet)) return true;
  // Reached only if no wall, dancer or tiki took the ball; a damaging hit that also met one of
  // them leaves the walls unreset.
  if (isDamaged && mResetWallsOnHit) {
    for (BossWall& aWall : mWalls) aWall.mState = 1;
    for (Tiki& aTiki : mTikis) {
      aTiki.mHit = false;
      aTiki.mAlphaDir = 1;
    }
  }
  return isDamaged;
}

void Boss::DrawHearts(Graphics* g) {
  if (mHP <= 0 || mDying || IsInBossIntro()) return;
  Image* anImage = IMAGE_BOSS_HEARTS;
  if (anImage == nullptr) return;
  if (mAlpha <= 254) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(mAlpha)));
  }
  const int aCelWidth = anImage->GetCelWidth();
  for (int i = 0; i < kNumHearts; ++i)
    g->DrawImageCel(anImage, int(Scaled(mX + float(mHeartXOff))) + i * aCelWidth,
                    int(Scaled(mY + float(mHeartYOff))), mHearts[i]);
  g->SetColorizeImages(false);
}

void Boss::DrawBelowBalls(Graphics* g) {
  if (!mDrawRadius || mHP <= 0 || mDying || IsInBossIntro()) return;
  g->SetColor(mRadiusColorMode != 0 && mBallInRange ? Color(255, 0, 0, 200) : Color(0, 0, 255, 125));
  BorlLib::DrawCircle(g, Scaled(mX), Scaled(mY), float(mBallRadius), Scaled(30), true, 360.0f);
}

void Boss::Draw(Graphics* g) {
  if (mHP <= 0 || mDying || IsInBossIntro()) return;
  for (HulaDancer* aDancer : mHulaDancers) aDancer->Draw(g);
}

void Boss::DrawMisc(Graphics* g) {
  if (mHP > 0 && !mDying && !IsInBossIntro()) {
    for (Tiki& aTiki : mTikis) aTiki.Draw(g);
    DrawWalls(g);
  }
  const int aWidth = gApp != nullptr ? gApp->mWidth : 800;
  Font* aFont = FONT_TEXT24;
  if (gBerserkTextAlpha > 0 && aFont != nullptr) {
    g->SetFont(aFont);
    g->SetColor(Color(255, 0, 0, int(gBerserkTextAlpha)));
    g->WriteString(LocalizedText(109, L"BERZERK!"), 0, int(gBerserkTextY), aWidth, 0);
  }
  if (gImpatientTextAlpha > 0 && aFont != nullptr) {
    g->SetFont(aFont);
    g->SetColor(Color(0, 0, 0, int(gImpatientTextAlpha)));
    g->WriteString(LocalizedText(110, L"THE BOSS IS GROWING IMPATIENT!"), 0, int(gImpatientTextY), aWidth, 0);
  }
  if (mHP <= 0 && mDeathImage != nullptr) {
    g->SetColorizeImages(true);
    // Runs against the boss's own fade: as mAlpha falls from 255 to 0, the death image goes from
    // invisible to opaque.
    g->SetColor(Color(255, 255, 255, int(255 - mAlpha)));
    g->DrawImage(mDeathImage,
                 int(Scaled(mX)) - mDeathImage->GetWidth() / 2 + mShakeX + Scaled(mDeathImageXOff),
                 int(Scaled(mY)) - mDeathImage->GetHeight() / 2 + mShakeY + Scaled(mDeathImageYOff));
    g->SetColorizeImages(false);
  }
  if (!mShowExplosions) return;
  for (const std::unique_ptr<PIEffect>& anExplosion : mDeathExplosions) {
    FaynTransform2D& aTransform = anExplosion->mDrawTransform;
    // Rebuilt for each draw; otherwise the scale and shift would pile up from frame to frame.
    aTransform = FaynTransform2D();
    if (!GameUsesHighResArt()) aTransform.Scale(0.5f, 0.5f);
    aTransform.Translate(Scaled(mX), Scaled(mY));
    anExplosion->Draw(g);
  }
}

void Boss::DrawDeathBGTikis(Graphics* g) {
  if (mHP > 0 || !mDrawDeathBGTikis || gApp == nullptr) return;
  g->SetColorizeImages(true);
  // Much slower than the boss's fade: mAlpha 0 gives 255 / 11 = 23, and full opacity needs mAlpha
  // down at -2550. The min stops it there.
  g->SetColor(Color(255, 255, 255, std::min(255, int((255 - mAlpha) / 11))));
  for (int i = 0; i < 13; ++i) {
    // Relies on the thirteen image ids being consecutive; an image that is not found is left out.
    const int anId = IMAGE_BOSSES_DEATH_BG_TIKIS_1_ID + i;
    if (Image* aTiki = GetImageById(anId); aTiki != nullptr)
      g->DrawImage(aTiki, gApp->DownScaleNum(ImgXOfs(anId) - 160), gApp->DownScaleNum(ImgYOfs(anId)));
  }
  g->SetColorizeImages(false);
}

}  // namespace Fayn
