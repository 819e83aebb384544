// The level transition's drawing: the veil, the stalks with their shadows, the seam smoke and the flying
// frog; and the drawing of one smoke puff, which the frog and the boss intro share.
#include "Corvane/Map/LevelTransition.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/Image.h"

namespace Fayn {

void LevelTransition::DrawOverlay(Graphics* g) {
  if (mDone || gApp == nullptr) return;
  if (mFadeAlpha > 0) {
    // Wider than the screen, so the margins of a widened screen darken too.
    g->SetColor(Color(0, 0, 0, int(mFadeAlpha)));
    g->WinFillRect(gApp->ScaleNum(-80), 0, gApp->mWidth + gApp->ScaleNum(160), gApp->mHeight);
  }
  if (Image* aShadow = IMAGE_BAMBOO_SHADOW) {
    const int aShadowX = gApp->ScaleNum(58);
    const int aShadowY = gApp->ScaleNum(70);
    for (const Bamboo& aColumn : mBamboo) {
      g->DrawImage(aShadow, int(aColumn.mX - float(aShadowX)), int(aColumn.mTopY - float(aShadowY)));
      g->DrawImage(aShadow, int(aColumn.mX - float(aShadowX)), int(aColumn.mBottomY - float(aShadowY)));
    }
  }
  // Top stalks first, so the bottom one lies over the overlap at the seam.
  for (const Bamboo& aColumn : mBamboo) {
    if (aColumn.mImage == nullptr) continue;
    g->DrawImageF(aColumn.mImage, aColumn.mX, aColumn.mTopY);
    g->DrawImageF(aColumn.mImage, aColumn.mX, aColumn.mBottomY);
  }
  for (const Bamboo& aColumn : mBamboo)
    for (const LTSmokeParticle& aParticle : aColumn.mSmoke) DrawSmokeParticle(g, aParticle);

  const bool isFlying = (mState == 0 && mJumpOut) || (mState == 2 && !mJumpOut);
  if (!mDrawFrog || !isFlying || mGun == nullptr) return;
  const int aHalfFrog = IMAGE_LARGE_FROG != nullptr ? IMAGE_LARGE_FROG->GetHeight() / 2 : 0;
  if (mFrogFlyOff->mY + float(aHalfFrog) < 0) return;
  if (mJumpOut)
    for (const LTSmokeParticle& aParticle : mFrogSmoke) DrawSmokeParticle(g, aParticle);
  mFrogFlyOff->Draw(g);
}

void LevelTransition::DrawSmokeParticle(Graphics* g, const LTSmokeParticle& p) {
  Image* aFuzz = IMAGE_PARTICLE_FUZZ;
  if (aFuzz == nullptr || gApp == nullptr) return;
  Color aTint = p.mColorFader.mColor.ToColor();
  aTint.mAlpha = int(p.mAlphaFader.mColor.mAlpha);
  g->SetColorizeImages(true);
  g->SetColor(aTint);
  // The art of each size already has the matching puff, so only the position scales.
  g->DrawImage(aFuzz, int(gApp->ScaleNum(p.mX)), int(gApp->ScaleNum(p.mY)),
               int(p.mSize * float(aFuzz->GetWidth())), int(p.mSize * float(aFuzz->GetHeight())));
  g->SetColorizeImages(false);
}

}  // namespace Fayn
