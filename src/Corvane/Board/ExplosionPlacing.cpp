/*
 * Copies a burst effect for one owner, then sets the copy's draw transform; both steps accept a
 * null effect, and without an app the point is used unscaled.
 */
#include "Corvane/Board/ExplosionPlacing.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ArtResolution.h"

#include "FaynAppFramework/Particles/PIEffect.h"

namespace Fayn {

PIEffect* DuplicateExplosion(PIEffect* theSource, float theSoftwareScale) {
  // A missing effect is a burst that is over at once.
  if (theSource == nullptr) return nullptr;
  PIEffect* anEffect = theSource->Duplicate();
  const bool is3D = gApp != nullptr && gApp->Is3DAccelerated();
  SetFXNumScale(anEffect, is3D ? 1.0f : theSoftwareScale);
  return anEffect;
}

void PlaceExplosion(PIEffect* theEffect, int x, int y) {
  if (theEffect == nullptr) return;
  FaynTransform2D& aTransform = theEffect->mDrawTransform;
  // Starting from identity keeps repeated placings from adding up. The halving comes before the
  // move, so it shrinks the burst and not its position.
  aTransform.LoadIdentity();
  if (!GameUsesHighResArt()) aTransform.Scale(0.5f, 0.5f);
  const float aX = gApp != nullptr ? gApp->ScaleNum(float(x)) : float(x);
  const float aY = gApp != nullptr ? gApp->ScaleNum(float(y)) : float(y);
  aTransform.Translate(aX, aY);
}

}  // namespace Fayn
