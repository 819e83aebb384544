/*
 * Gives both images a surface wrapper if they can have one, then issues a single waiting blit,
 * with the destination's lock released around it.
 */
#include "FaynAppFramework/Blitters/DDI_SurfaceCopy.h"

#include "FaynAppFramework/Renderer/IDXSurface.h"

namespace Fayn::DDI {

namespace {

// The surface wrapper's wait flag: the copy waits until the surfaces are free.
constexpr unsigned long kBltWait = 0x01000000;

}  // namespace

bool CopySurface(DDImage& theDest, DDImage& theSource, const RECT& theDestRect, const RECT& theSrcRect) {
  theDest.GenerateDDSurface();
  theSource.GenerateDDSurface();
  // True because the destination's lock has not been touched and its description still holds.
  if (theDest.mSurface == nullptr || theSource.mSurface == nullptr) return true;
  // However deeply the lock is nested, the surface is unlocked once and mLockCount is left alone.
  const bool isLocked = theDest.mLockCount > 0;
  if (isLocked) theDest.mSurface->Unlock(nullptr);
  DDBLTFX anEffects{};
  anEffects.dwSize = sizeof anEffects;
  RECT aDestRect = theDestRect;
  RECT aSrcRect = theSrcRect;
  theDest.mSurface->Blt(&aDestRect, static_cast<IDXSurface*>(theSource.mSurface), &aSrcRect, kBltWait,
                        &anEffects);
  if (isLocked && theDest.mSurface->Lock(&theDest.mLockedSurfaceDesc) != 0) {
    theDest.mLockedSurfaceDesc.lpSurface = nullptr;
    return false;
  }
  return true;
}

}  // namespace Fayn::DDI
