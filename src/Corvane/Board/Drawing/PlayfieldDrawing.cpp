// The playfield's drawing: the level background, its cached copy, tunnels, the balls layer by layer, the
// frog, shots and effects, and the level's top layers.
#include "Corvane/App/GameApp.h"
#include "Corvane/Effects/ProxBombManager.h"
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "Corvane/Chains/BallDrawer.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/LevelRuntime/LevelCurves.h"
#include "Corvane/LevelRuntime/Wall.h"
#include "Corvane/Map/Checkpoint.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"

#include <algorithm>

namespace Fayn {

namespace {

// Where the tunnel masks write and the balls inside tunnels test.
constexpr float kMaskDepth = 0.25f;
constexpr float kDrawDepth = 0.5f;
constexpr int kMaskAlphaRef = 180;

}  // namespace

void Board::DrawPlaying(Graphics* g) {
  if (g == nullptr || mLevel == nullptr) return;
  if (DisplayingEndOfLevelStats() && !IronFrogMode() && mLevel->mBoss == nullptr &&
      mLevel->mNumInZone != kBossNumber && !mTransitionSliding) {
    DrawStatsScreen(g);
    return;
  }
  Level& aLevel = *mLevel;
  const bool isPaused = IsPaused();
  const bool hasBoss = aLevel.mBoss != nullptr;

  // 1. The background, unless a sequence hides it; the teal field without one.
  if (mLevelBkg != nullptr) {
    const bool isHidden =
        (mGameState == 4 && mStateCount > 254) ||
        (mGameState == 10 && (mDarkFrogSequence == nullptr || mDarkFrogSequence->GetBGAlpha() >= 255)) ||
        (mFakeCredits != nullptr && mFakeCredits->IsFullyOpaque());
    if (!isHidden) {
      aLevel.DrawUnderBackground(g);
      if (!aLevel.mNoBackground)
        g->DrawImage(mLevelBkg, (ScaleNum(800) - mLevelBkg->GetWidth()) / 2 + gScreenShakeX, gScreenShakeY);
    }
  } else {
    g->SetColor(Color(0, 128, 128));
    g->WinFillRect(0, 0, mWidth, mHeight);
  }

  // 2-5. The level's bottom, the cached curves, the lowest tunnels and the level's own drawing.
  aLevel.DrawBottomLevel(g);
  if (aLevel.mDrawCurve && mCachedBkg != nullptr) g->DrawImage(mCachedBkg, 0, 0);
  DrawTunnels(g, 0, true);
  aLevel.DrawSkullPit(g);
  aLevel.Draw(g);

  // 6. On the challenge's own level the gauge lies under the balls.
  const bool isGaugeLevel = aLevel.mZone == 1 && aLevel.mNumInZone == 5;
  if (isGaugeLevel) DrawGauntletWidget(g);

  // 7. The balls, collected afresh into the five layers; the drawer draws tunnels and masks between them.
  static BallDrawer* sBallDrawer = new BallDrawer();
  sBallDrawer->Reset();
  const bool isHelpOpen = mApp != nullptr && mApp->mHelpDialog != nullptr;
  const bool hideBalls =
      (isPaused && !mShowBallsWhilePaused && mTips.empty()) || mChallengeHelp != nullptr || isHelpOpen;
  if (!hideBalls) ForEachCurve(mLevel, [&](CurveMgr& aCurve) { aCurve.DrawBalls(*sBallDrawer); });
  sBallDrawer->Draw(g, this);

  // 8-12. Walls, gun points, the gauge elsewhere, explosions and the level's scene without the frog.
  for (const Wall& aWall : aLevel.mWalls) aWall.Draw(g);
  aLevel.DrawGunPoints(g);
  if (!isGaugeLevel) DrawGauntletWidget(g);
  if (!isPaused) {
    for (BallExplosion* anExplosion : mBallExplosions) anExplosion->Draw(g);
    for (PIEffect* aBlast : mLaserBlasts) aBlast->Draw(g);
  }
  aLevel.DrawFullSceneNoFrog(g);

  // 13-18. The frog below the treasure and shots, except that on a boss level a dying frog and its skull
  // lie above the boss.
  const bool isFrogAboveBoss = hasBoss && mDeathSkull != nullptr;
  if (!isFrogAboveBoss) DrawFrogWithSkull(g, true);
  DrawTreasure(g);
  DrawBullets(g);
  aLevel.DrawAboveBalls(g);
  if (hasBoss && aLevel.mShowBoss && mGameState != 4) {
    bool isShown = true;
    if (mGameState == 9) isShown = mStoneBurstComp == nullptr;
    if (mGameState == 10)
      isShown = mVolcanoMeltComp == nullptr && mDarkFrogSequence != nullptr && !mDarkFrogSequence->FadingIn();
    if (isShown) aLevel.mBoss->Draw(g);
  }
  if (isFrogAboveBoss) DrawFrogWithSkull(g, false);

  // 19-21. Power effects, the level-name banners and the proximity bombs.
  if (!isPaused)
    for (PowerEffect* anEffect : mPowerEffects) anEffect->Draw(g);
  if (!mPlayHeld && mCheckpoint == nullptr && mGameState == 1 &&
      (!ShouldShowCheckpointPostcard() || mCheckpointShown)) {
    for (int i = 0; i < 2; ++i)
      if (mFwooshImages[i].mImage != nullptr) mFwooshImages[i].Draw(g);
  }
  if (!isPaused && mApp != nullptr && mApp->mProxBombManager != nullptr) {
    mApp->mProxBombManager->Draw(g);
    mApp->mProxBombManager->DrawOverlay(g);
  }

  // 22. "Lives Replenished!" after a checkpoint, or at a new zone's first level.
  const bool isReplenishedAtCheckpoint = mCheckpoint == nullptr && mGameState == 1 && mCheckpointShown &&
                                         ShouldShowCheckpointPostcard() && !IronFrogMode() &&
                                         !mGauntletMode && mLivesAtLevelStart <= 2;
  const bool isReplenishedAtZone =
      aLevel.mNumInZone == 1 && aLevel.mZone > 1 && mLivesAtLevelStart <= 2 && mNumLives == 3;
  Font* aReplenishedFont = FONT_SHAG_55;
  if ((isReplenishedAtCheckpoint || isReplenishedAtZone) && aReplenishedFont != nullptr && mApp != nullptr) {
    int anAlpha = 255;
    if (mStateCount > 199) anAlpha = int(255.0f - float(mStateCount - 200));
    anAlpha = std::min(anAlpha, 255);
    if (anAlpha > 0) {
      g->SetColor(Color(255, 0, 0, anAlpha));
      g->SetFont(aReplenishedFont);
      g->WriteString(LocalizedText(52, L"Lives Replenished!"), 0,
                     (mApp->mHeight - aReplenishedFont->GetHeight()) / 2, mApp->mWidth, 0);
    }
  }

  // 23-26. The level's full scene, the boss's word bubble, torch light and the side margins.
  aLevel.DrawFullScene(g);
  if (hasBoss && aLevel.mShowBoss) aLevel.mBoss->DrawWordBubble(g);
  aLevel.DrawTorchLighting(g);
  if (!aLevel.mPsd) {
    g->SetColor(Color(0, 0, 0));
    g->WinFillRect(ScaleNum(-80), 0, ScaleNum(80), mHeight);
    g->WinFillRect(mWidth, 0, ScaleNum(80), mHeight);
  }
}

bool Board::MayDrawFrog() const {
  if (mGameState == 4 || mFrogFlyOff != nullptr || mBossFrogJumping) return false;
  if (mCheckpoint != nullptr && mCheckpoint->mRestartMode) return false;
  if (mGameState == 6 && mLevel != nullptr && mLevel->mFinalBossState <= 10) return false;
  return CanDrawFrog();
}

void Board::DrawFrogWithSkull(Graphics* g, bool isFirstPlace) {
  if (mDeathSkull != nullptr) mDeathSkull->DrawBelowFrog(g);
  const bool isHiddenWhileLosing = isFirstPlace && mGameState == 2 && mDeathSkull == nullptr;
  if (mGun != nullptr && MayDrawFrog() && !isHiddenWhileLosing) {
    const int aClip = mDeathSkull != nullptr ? int(mDeathSkull->mJawWait) : 0;
    // The frog shrinks into or grows out of the level transition's hole.
    CurvedVal& aScale = mTransitionCurve[4];
    Graphics3D* a3D = g->Get3D();
    const double aValue = aScale;
    const bool isScaled = isFirstPlace && gIs3D && a3D != nullptr && mApp != nullptr && aValue > 0 &&
                          aValue != 1 && aScale.GetInVal() < 1;
    if (isScaled) {
      const float x = mApp->ScaleNum(float(mGun->GetCenterX()));
      const float y = mApp->ScaleNum(float(mGun->GetCenterY()));
      FaynTransform2D aTransform;
      aTransform.Translate(-x, -y);
      aTransform.Scale(float(aValue), float(aValue));
      aTransform.Translate(x, y);
      a3D->PushTransform(aTransform, true);
    }
    mGun->Draw(g, aClip);
    if (isScaled) a3D->PopTransform();
  }
  if (mDeathSkull != nullptr) mDeathSkull->DrawAboveFrog(g);
}

void Board::DrawTunnels(Graphics* g, int theLayer, bool theFlag) {
  if (g == nullptr || mLevel == nullptr || theLayer < 0 || theLayer > 4) return;
  for (const Tunnel& aTunnel : mTunnels[theLayer]) {
    if (aTunnel.mAboveShadows == theFlag) continue;
    const TPoint<int> aPos = TunnelPosition(aTunnel);
    mLevel->DrawTunnel(g, aTunnel.mImage, aPos.mX, aPos.mY);
  }
}

// The shake is added before scaling: in layout units for a tunnel from the level's folder, in art units
// (so half as far on screen) for one placed by resource id.
TPoint<int> Board::TunnelPosition(const Tunnel& theTunnel) const {
  if (mApp == nullptr) return TPoint<int>(theTunnel.mX + gScreenShakeX, theTunnel.mY + gScreenShakeY);
  if (theTunnel.mResId.empty())
    return TPoint<int>(mApp->ScaleNum(theTunnel.mX + gScreenShakeX),
                       mApp->ScaleNum(theTunnel.mY + gScreenShakeY));
  return TPoint<int>(mApp->DownScaleNum(theTunnel.mX + gScreenShakeX - 160),
                     mApp->DownScaleNum(theTunnel.mY + gScreenShakeY));
}

void Board::DrawTunnelMasks(Graphics* g, int theLayer) {
  if (g == nullptr || theLayer < 0 || theLayer > 4 || mTunnels[theLayer].empty()) return;
  Graphics3D* a3D = g->Get3D();
  if (a3D == nullptr) return;
  a3D->SetMasking(Graphics3D::MASKMODE_Write, kMaskAlphaRef, kMaskDepth, kDrawDepth);
  for (const Tunnel& aTunnel : mTunnels[theLayer]) {
    if (aTunnel.mImage == nullptr) continue;
    const TPoint<int> aPos = TunnelPosition(aTunnel);
    g->DrawImage(aTunnel.mImage, aPos.mX, aPos.mY);
  }
  a3D->SetMasking(Graphics3D::MASKMODE_None, kMaskAlphaRef, kMaskDepth, kDrawDepth);
}

void Board::DrawBullets(Graphics* g) {
  for (Bullet* aBullet : mBullets) aBullet->DrawShadow(g);
  for (Bullet* aBullet : mBullets) aBullet->Draw(g, 0, 0);
}

// Software drawing into a memory image only: the adventure start may call this on its worker thread, and
// the image's texture is made on the main thread when it is first drawn.
void Board::MakeCachedBackground() {
  delete mCachedBkg;
  mCachedBkg = nullptr;
  if (mLevel == nullptr || !mLevel->mDrawCurve || mApp == nullptr) return;

  auto* anImage = new MemoryImage();
  anImage->Create(mApp->mWidth, mApp->mHeight);
  anImage->Clear();
  {
    Graphics g(anImage);
    g.SetColor(Color(0, 0, 0, 0));
    g.WinFillRect(0, 0, anImage->GetWidth(), anImage->GetHeight());
    ForEachCurve(mLevel, [&](CurveMgr& aCurve) { aCurve.DrawCurve(&g); });
    const int aType = mLevel->mGunType;
    if (aType == 1 || aType == 2) {
      const int x = mLevel->mGunPointX[0];
      const int y = mLevel->mGunPointY[0];
      const int w = aType == 1 ? mLevel->mGunMoveWidth : 10;
      const int h = aType == 2 ? mLevel->mGunMoveHeight : 10;
      g.SetColor(Color(0, 0, 0));
      g.DrawRect(ScaleNum(x), ScaleNum(y), ScaleNum(w), ScaleNum(h));
      g.SetColor(Color(255, 255, 255));
      g.WinFillRect(ScaleNum(x + 1), ScaleNum(y + 1), ScaleNum(w - 2), ScaleNum(h - 2));
    }
  }
  mCachedBkg = anImage;
}

}  // namespace Fayn
