// The dark frog's figure in its layers: the aura behind, the back, the glowing tattoos, the tongue, the
// lava balls, the top with its blinking eyes, the aura in front. While the damage animation plays it stands
// in for every piece of the figure.
#include "Corvane/Bosses/BossDarkFrog.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PILayer.h"

#include <algorithm>

namespace Fayn {

namespace {

// Does nothing without the effect or the named layer. The alpha is written into the effect's own
// colour and stays there, so each call sets it again before drawing its one layer.
void DrawDarkFrogAura(Graphics* g, PIEffect* theAura, const char* theLayer, float theAlpha) {
  if (theAura == nullptr) return;
  PILayer* aLayer = theAura->GetLayer(theLayer);
  if (aLayer == nullptr) return;
  theAura->mColor.mAlpha = int(theAlpha);
  theAura->DrawLayer(g, aLayer);
}

}  // namespace

// Offset and anchor are added in high-resolution pixels and only then scaled down: an mX of 400
// gives an anchor of 2 * 400 - 146 = 654. theExtraY is added as it comes, so the caller must scale
// it first, as the tongue's call does.
void BossDarkFrog::DrawPiece(Graphics* g, Image* theImage, int theId, float theExtraY) const {
  if (theImage == nullptr) return;
  // The pieces are placed in high-resolution pixels from one anchor by their manifest offsets.
  const int ax = int(2 * mX - 146);
  const int ay = int(2 * mY - 134);
  const float x = float(DownScaled(ImgXOfs(theId) + ax));
  const float y = float(DownScaled(ImgYOfs(theId) + ay)) + Scaled(mArtYOffset) + theExtraY;
  g->DrawImageF(theImage, x, y);
}

void BossDarkFrog::DrawBossSpecificArt(Graphics* g) {
  const bool is3D = gApp == nullptr || gApp->Is3DAccelerated();
  const bool isAnimPlaying = IsDamageAnimPlaying();
  const int aBodyAlpha = int(std::min(mBodyAlpha, mAlpha));
  // Pushes a graphics state and leaves it open, so each call needs its own PopState after the
  // pieces are drawn. At alpha 255 the images go out uncoloured.
  const auto BodyColour = [&] {
    g->PushState();
    g->SetColor(Color(255, 255, 255, aBodyAlpha));
    if (aBodyAlpha <= 254) g->SetColorizeImages(true);
  };
  // The glow has its own opacity, capped by the boss's: a glow of 200 on a boss at 90 is drawn at
  // 90.
  const auto DrawTattoo = [&](Image* theImage, int theId) {
    if (mGlowAlpha <= 0 || isAnimPlaying) return;
    g->PushState();
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(std::min(mGlowAlpha, mAlpha))));
    DrawPiece(g, theImage, theId);
    g->PopState();
  };
  if (is3D) DrawDarkFrogAura(g, mDeathAura, "lower", mAlpha);
  BodyColour();
  if (!isAnimPlaying) DrawPiece(g, IMAGE_BOSS_DARKFROG_BACK, IMAGE_BOSS_DARKFROG_BACK_ID);
  g->PopState();
  DrawTattoo(IMAGE_BOSS_DARKFROG_TAT2, IMAGE_BOSS_DARKFROG_TAT2_ID);
  BodyColour();
  if (!isAnimPlaying)
    DrawPiece(g, IMAGE_BOSS_DARKFROG_TONGUE, IMAGE_BOSS_DARKFROG_TONGUE_ID, Scaled(mTongueOffset));
  g->PopState();
  const Board* aBoard = mLevel != nullptr ? mLevel->mBoard : nullptr;
  // The balls go between tongue and top, so the top covers them where they meet. They still show
  // during the damage animation, but not while the board is paused; without a level there is no
  // pause to honour.
  if (mHP > 0 && !mDying && (aBoard == nullptr || !aBoard->IsPaused())) DrawBalls(g);
  BodyColour();
  if (!isAnimPlaying) {
    DrawPiece(g, IMAGE_BOSS_DARKFROG_TOP, IMAGE_BOSS_DARKFROG_TOP_ID);
    // -1 draws no lid over the top, 0 draws BLINK2 and 1 draws BLINK1; SyncState holds loaded
    // values to that range.
    if (mBlinkFrame != -1) {
      if (mBlinkFrame != 0)
        DrawPiece(g, IMAGE_BOSS_DARKFROG_BLINK1, IMAGE_BOSS_DARKFROG_BLINK1_ID);
      else
        DrawPiece(g, IMAGE_BOSS_DARKFROG_BLINK2, IMAGE_BOSS_DARKFROG_BLINK2_ID);
    }
  }
  g->PopState();
  DrawTattoo(IMAGE_BOSS_DARKFROG_TAT1, IMAGE_BOSS_DARKFROG_TAT1_ID);
  if (isAnimPlaying) {
    mDamageAnim->mColor.mAlpha = int(mAlpha);
    mDamageAnim->Draw(g);
  }
  if (is3D) DrawDarkFrogAura(g, mDeathAura, "upper", mAlpha);
}

}  // namespace Fayn
