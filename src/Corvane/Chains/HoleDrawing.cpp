// The skull holes' drawing: the skull with its lifted head and dropped jaw, the grey cross-fade, the
// light trail's glow and the rings of fire.
#include "BorlLib/MathUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/BallSupport.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

using BallSupport::Scaled;

namespace {

constexpr float kPi = 3.14159f;

// White at the alpha, for colourised drawing.
Color White(float theAlpha) {
  return Color(255, 255, 255, std::clamp(BorlLib::TruncToInt(theAlpha), 0, 255));
}

// Draws theImage (or theSrc of it) with its top-left at (x, y), turned by theRot about (cx, cy) measured
// from that corner: at sub-pixel positions in 3D, else at truncated ones.
void DrawTurned(Graphics* g, Image* theImage, float x, float y, float theRot, float cx, float cy,
                const TRect<int>* theSrc = nullptr) {
  if (theImage == nullptr) return;
  if (g->Is3D())
    g->DrawImageRotatedF(theImage, x, y, theRot, cx, cy, theSrc);
  else
    g->DrawImageRotated(theImage, BorlLib::TruncToInt(x), BorlLib::TruncToInt(y), theRot,
                        BorlLib::TruncToInt(cx), BorlLib::TruncToInt(cy), theSrc);
}

}  // namespace

void HoleInfo::Draw(Graphics* g, float theAlpha) {
  DrawMain(g, false);
  if (mGrayAlpha > 0) DrawMain(g, true);

  // The skull lights up when the start-of-level light trail reaches it.
  if (theAlpha == 0 && mCurve != nullptr) theAlpha = mCurve->mSkullPathAlpha;
  if (mCurve == nullptr || mGrayAlpha > 0 || !mCurve->mPathHilite || theAlpha == 0) return;
  g->SetColorizeImages(true);
  g->SetColor(White(theAlpha));
  g->SetDrawMode(1);
  DrawMain(g, false);
  g->SetColorizeImages(false);
  g->SetDrawMode(0);
}

void HoleInfo::DrawMain(Graphics* g, bool gray) {
  Image* aBase = GetImageById(gray ? IMAGE_HOLE_BASE_GRAY_ID : IMAGE_HOLE_BASE_ID);
  Image* anInside = GetImageById(gray ? IMAGE_HOLE_GRAY_ID : IMAGE_HOLE_ID);
  Image* aHead = GetImageById(gray ? IMAGE_HOLE_HEAD_GRAY_ID : IMAGE_HOLE_HEAD_ID);
  Image* aJaw = GetImageById(gray ? IMAGE_HOLE_JAW_GRAY_ID : IMAGE_HOLE_JAW_ID);
  const int bw = aBase != nullptr ? aBase->GetWidth() : 0;
  const int bh = aBase != nullptr ? aBase->GetHeight() : 0;
  const int x = Scaled(mX);
  const int y = Scaled(mY);
  const float aRot = mRotation + kPi;

  g->PushState();
  if (mGrayAlpha > 0) {
    // The normal and the grey skull cross-fade.
    g->SetColorizeImages(true);
    g->SetColor(White(gray ? mGrayAlpha : std::max(0.0f, 255 - mGrayAlpha)));
  }

  // The inside, the head and the jaw turn with the skull about the base's centre, cut to its mouth.
  g->PushState();
  g->ClipRect(x + Scaled(19), y + Scaled(15), bw - Scaled(38), bh - Scaled(33));
  auto aPart = [&](Image* theImage, float ox, float oy) {
    DrawTurned(g, theImage, float(x) + ox, float(y) + oy, aRot, bw / 2.0f - ox, bh / 2.0f - oy);
  };
  const float sx = float(gScreenShakeX);
  const float sy = float(gScreenShakeY);
  aPart(anInside, float(Scaled(7)) + sx, float(Scaled(7)) + sy);
  // The head lifts by up to 30 units and the jaw drops by up to 6 as the skull opens.
  aPart(aHead, float(Scaled(17)) + sx, float(Scaled(17)) - mPctOpen * float(Scaled(30)) + sy);
  aPart(aJaw, float(Scaled(17)) + sx, float(Scaled(48)) + mPctOpen * float(Scaled(6)) + sy);
  g->PopState();

  if (aBase != nullptr) g->DrawImageRotated(aBase, x + gScreenShakeX, y + gScreenShakeY, aRot);
  g->PopState();
  if (mVisible) DrawRings(g);
}

void HoleInfo::DrawRings(Graphics* g) {
  // A grey skull shows no fire, nor one fading back from grey.
  if (mGrayAlpha >= 255 || (!mGray && mGrayAlpha != 0)) return;
  Image* aRingImage = GetImageById(IMAGE_INFERNO_RING_ID);
  g->SetDrawMode(1);
  g->SetColorizeImages(true);
  if (aRingImage != nullptr) {
    const int aNumCels = BallSupport::ImageCels(IMAGE_INFERNO_RING_ID);
    const float sz = float(Scaled(96));
    const int ox = BorlLib::TruncToInt((sz - float(aRingImage->GetCelWidth())) / 2 - float(Scaled(0)));
    const int oy = BorlLib::TruncToInt((sz - float(aRingImage->GetCelHeight())) / 2 - float(Scaled(1)));
    for (const FireRing& aRing : mRings) {
      if (aRing.mCel < 0 || aRing.mCel >= aNumCels || aRing.mAlpha == 0) continue;
      g->SetColor(White(mGray ? std::min(aRing.mAlpha, 255 - mGrayAlpha) : aRing.mAlpha));
      const TRect<int> aCel = aRingImage->GetCelRect(aRing.mCel);
      DrawTurned(g, aRingImage, float(Scaled(mX) + ox), float(Scaled(mY) + oy), mRotation + kPi,
                 sz / 2 - float(ox), sz / 2 - float(oy), &aCel);
    }
  }
  g->SetColorizeImages(false);
  g->SetDrawMode(0);
}

void HoleMgr::Draw(Graphics* g) {
  // A hidden hole's curve lights the visible skull it ends in.
  float anAlpha = 0;
  for (int i = 0; i < mNumHoles; ++i) {
    const CurveMgr* aCurve = mHoles[i].mCurve;
    if (!mHoles[i].mVisible && aCurve != nullptr && aCurve->mPathHilite) anAlpha = aCurve->mSkullPathAlpha;
  }
  for (int i = 0; i < mNumHoles; ++i)
    if (mHoles[i].mVisible) mHoles[i].Draw(g, anAlpha);
}

void HoleMgr::DrawRings(Graphics* g) {
  for (int i = 0; i < mNumHoles; ++i)
    if (mHoles[i].mVisible) mHoles[i].DrawRings(g);
}

}  // namespace Fayn
