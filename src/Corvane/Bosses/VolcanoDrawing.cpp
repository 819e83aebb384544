// The volcano's art: wings, bowl, boiling lava and hands behind the rising fireballs, which are clipped to
// the top of the screen; the head and jaw (or the hit cel) in front of them; the falling fireballs and
// their bursts in front of everything.
#include "Corvane/Bosses/BossVolcano.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>

namespace Fayn {

namespace {

// x and y are in unscaled art units and are scaled here, so callers must not scale them first. The
// cel is clamped to the sheet: cel 9 of a 4-cel image draws cel 3, and an image that reports no
// cels uses cel 0.
void DrawVolcanoCel(Graphics* g, Image* theImage, float x, float y, int theCel, bool isMirrored = false) {
  if (theImage == nullptr) return;
  const int aCel = std::clamp(theCel, 0, std::max(theImage->GetCelCount() - 1, 0));
  const TRect<int> aSource = theImage->GetCelRect(aCel);
  if (isMirrored)
    g->DrawImageMirror(theImage, int(Scaled(x)), int(Scaled(y)), aSource);
  else
    g->DrawImage(theImage, int(Scaled(x)), int(Scaled(y)), aSource);
}

void DrawVolcanoShot(Graphics* g, const BossBullet& theShot, int theAlpha) {
  PIEffect* anEffect = BossVolcano::EffectOf(theShot);
  if (anEffect == nullptr) return;
  // The alpha stays in the effect after drawing, so each pass sets its own: the boss's while the
  // shot rises, 255 once it falls.
  anEffect->mColor.mAlpha = theAlpha;
  anEffect->Draw(g);
}

}  // namespace

void BossVolcano::DrawBossSpecificArt(Graphics* g) {
  const float aLeft = mX - float(mWidth / 2);
  const float aTop = mY - float(mHeight / 2);
  const int anAlpha = std::clamp(int(mAlpha), 0, 255);
  g->PushState();
  if (mAlpha < 255.0f) {
    g->SetColor(Color(255, 255, 255, anAlpha));
    g->SetColorizeImages(true);
  }
  // A negative mHitCel means no hit is showing. From 0 up, the single hit cel drawn further down
  // stands in for wings, bowl, lava, hands, head and jaw.
  if (mHitCel < 0) {
    DrawVolcanoCel(g, IMAGE_BOSS_VOLCANO_WINGS, aLeft + 28, aTop + 39,
                   WING_CELS[std::clamp(mWingFrame, 0, 3)]);
    DrawVolcanoCel(g, IMAGE_BOSS_VOLCANO_HEAD_BOWL, aLeft + 77, aTop + 36, 0);
    if (mBoilingHeadEffect != nullptr) {
      g->PushState();
      mBoilingHeadEffect->mColor.mAlpha = anAlpha;
      mBoilingHeadEffect->Draw(g);
      g->PopState();
    }
    DrawVolcanoCel(g, IMAGE_BOSS_VOLCANO_HAND, aLeft + 55, aTop + 87,
                   HAND_CELS[std::clamp(mLeftHandFrame, 0, 3)]);
    DrawVolcanoCel(g, IMAGE_BOSS_VOLCANO_HAND, aLeft + 135, aTop + 87,
                   HAND_CELS[std::clamp(mRightHandFrame, 0, 3)], true);
  }
  const bool isTeleporting = mTeleportState != 0;
  // The clip is lifted only for the rising shots; the matching PopState brings it back before the
  // head is drawn.
  if (isTeleporting) {
    g->PushState();
    g->ClearClipRect();
  }
  const Board* aBoard = mLevel != nullptr ? mLevel->mBoard : nullptr;
  // While the board is paused neither pass draws fireballs. Having no level or board counts as not
  // paused.
  const bool isPaused = aBoard != nullptr && aBoard->IsPaused();
  if (!isPaused) {
    const int aClipHeight = gApp != nullptr ? gApp->DownScaleNum(200) : 100;
    for (const BossBullet& aShot : mBullets) {
      // Splits the shots between the two passes. One with a fire delay left is in neither; with
      // that at 0 and an offscreen delay of 30 it is drawn here, and once that reaches 0 the last
      // loop takes it.
      if (aShot.mFireDelay > 0 || aShot.mOffscreenDelay <= 0) continue;
      g->PushState();
      g->SetClipRect(0, 0, ScreenWidth(), aClipHeight);
      DrawVolcanoShot(g, aShot, anAlpha);
      g->PopState();
    }
  }
  if (isTeleporting) g->PopState();
  if (mHitCel < 0) {
    DrawVolcanoCel(g, IMAGE_BOSS_VOLCANO_HEAD, aLeft + 55, aTop + 23, 0);
    // mJawOffset is added after scaling, so it counts in screen pixels, unlike the 79 and 143
    // beside it.
    if (Image* aJaw = IMAGE_BOSS_VOLCANO_JAW; aJaw != nullptr)
      g->DrawImage(aJaw, int(Scaled(aLeft + 79)), int(Scaled(aTop + 143) + mJawOffset));
  } else {
    DrawVolcanoCel(g, IMAGE_BOSS_VOLCANO_HIT, aLeft - 12, aTop + 19, mHitCel);
  }
  if (!isPaused) {
    for (const BossBullet& aShot : mBullets) {
      // Falling shots are drawn at full alpha, so they don't fade along with the boss.
      if (aShot.mFireDelay <= 0 && aShot.mOffscreenDelay <= 0) DrawVolcanoShot(g, aShot, 255);
    }
  }
  g->PopState();
}

}  // namespace Fayn
