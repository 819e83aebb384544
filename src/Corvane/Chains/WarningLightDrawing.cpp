/*
 * Draws a lamp as up to two images at the same place, the flash over the unlit lamp, so a lamp at
 * alpha 0 shows no flash either.
 */
#include "BorlLib/MathUtils.h"
#include "Corvane/Chains/BallSupport.h"
#include "Corvane/Chains/WarningLight.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

void WarningLight::Draw(Graphics* g) {
  if (mAlpha == 0) return;
  // The early return stands before this push, so each push meets its pop, which also undoes the
  // colour and colorizing set in DrawLamp.
  g->PushState();
  // The lamp and its flash stand across the path, centred on the lamp's point.
  auto DrawLamp = [&](Image* theImage, float theAlpha) {
    if (theImage == nullptr) return;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, std::clamp(int(theAlpha), 0, 255)));
    g->DrawImageRotated(theImage,
                        BorlLib::TruncToInt(BallSupport::Scaled(mX) - float(theImage->GetWidth() / 2)),
                        BorlLib::TruncToInt(BallSupport::Scaled(mY) - float(theImage->GetHeight() / 2)),
                        mRotation + 1.570795);
  };
  DrawLamp(IMAGE_SKULL_PATH, mAlpha);
  if (mLitAlpha != 0) DrawLamp(IMAGE_SKULL_PATH_LIT, mLitAlpha);
  g->PopState();
}

}  // namespace Fayn
