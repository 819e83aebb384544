/*
 * Lends render-target images out of a list that grows on demand. A holder's Lock gives back what
 * it had and has the pool bind it to a free matching entry; Unlock clears the binding, and the
 * image stays in the list for a later caller. The surface pointer exists twice, in the entry and
 * in its holder, so a change to one has to reach the other: UpdateEntry carries it from holder to
 * entry, and InvalidateSurfaces clears both.
 */
#include "FaynAppFramework/Renderer/SharedRenderTarget.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Veltrix/Direct3D9.h"

#include <cstdio>

namespace Fayn {

// The pool ----------------------------------------------------------------------------------------------

SharedRenderTarget::Pool::~Pool() {
  // Locked entries are destroyed as well and their holders are not told, so no holder may use its
  // mImage afterwards.
  for (Entry& anEntry : mEntries) {
    delete anEntry.mImage;
    if (anEntry.mScreenSurface != nullptr) anEntry.mScreenSurface->Release();
  }
  mEntries.clear();
}

void SharedRenderTarget::Pool::Acquire(SharedRenderTarget& theTarget, int theWidth, int theHeight,
                                       uint32_t theFlags, const char* theLockDesc) {
  size_t anIndex = 0;
  for (; anIndex < mEntries.size(); ++anIndex) {
    const Entry& anEntry = mEntries[anIndex];
    if (anEntry.mLockOwner == nullptr && anEntry.mImage->GetWidth() == theWidth &&
        anEntry.mImage->GetHeight() == theHeight && anEntry.mImage->GetImageFlags() == theFlags)
      break;
  }
  if (anIndex == mEntries.size()) {
    Entry anEntry;
    anEntry.mImage = new DDImage(gFaynAppBase != nullptr ? gFaynAppBase->mDDInterface : nullptr);
    anEntry.mImage->AddImageFlags(theFlags);
    anEntry.mImage->Create(theWidth, theHeight);
    anEntry.mImage->SetImageMode(false, false);
    anEntry.mImage->CreateRenderData();
    // Entry frees nothing by itself, so the copy in the vector takes over the image when the local
    // one goes out of scope.
    mEntries.push_back(anEntry);
  }
  // Looked up only now because push_back may move the entries. Holders keep an index instead of a
  // pointer for the same reason.
  Entry& anEntry = mEntries[anIndex];
  theTarget.mImage = anEntry.mImage;
  theTarget.mScreenSurface = anEntry.mScreenSurface;
  theTarget.mPoolEntry = uint32_t(anIndex + 1);
  anEntry.mLockOwner = &theTarget;
  anEntry.mLockDesc = theLockDesc != nullptr ? theLockDesc : "NULL";
}

void SharedRenderTarget::Pool::Unacquire(SharedRenderTarget& theTarget) {
  if (theTarget.mPoolEntry == 0 || theTarget.mPoolEntry > mEntries.size()) return;
  Entry& anEntry = mEntries[theTarget.mPoolEntry - 1];
  // Only the holder's copies are cleared. The entry keeps its image and its surface reference, and
  // the next Acquire hands both out again.
  theTarget.mImage = nullptr;
  theTarget.mScreenSurface = nullptr;
  theTarget.mPoolEntry = 0;
  anEntry.mLockOwner = nullptr;
  anEntry.mLockDesc.clear();
}

void SharedRenderTarget::Pool::UpdateEntry(SharedRenderTarget& theTarget) {
  if (theTarget.mPoolEntry == 0 || theTarget.mPoolEntry > mEntries.size()) return;
  // Unacquire drops the holder's pointer, so a surface that is not copied here would be lost to
  // the pool, which would go on handing out and finally releasing the old one.
  mEntries[theTarget.mPoolEntry - 1].mScreenSurface = theTarget.mScreenSurface;
}

void SharedRenderTarget::Pool::InvalidateSurfaces() {
  for (Entry& anEntry : mEntries) {
    anEntry.mScreenSurface = nullptr;
    // The lock and the image stay, so the holder can still unlock normally.
    if (anEntry.mLockOwner != nullptr) anEntry.mLockOwner->mScreenSurface = nullptr;
  }
}

std::string SharedRenderTarget::Pool::GetInfoString() {
  const int aWidth = gFaynAppBase != nullptr ? gFaynAppBase->mWidth : 0;
  const int aHeight = gFaynAppBase != nullptr ? gFaynAppBase->mHeight : 0;
  int aFull = 0, aHalf = 0, aQuarter = 0, anOther = 0, aLocked = 0;
  for (const Entry& anEntry : mEntries) {
    const int w = anEntry.mImage->GetWidth();
    const int h = anEntry.mImage->GetHeight();
    // The divisions round down: for an application 1366 wide, half is 683 and a quarter is 341.
    // Without an application, both sizes are 0 and normal images count as Other.
    if (w == aWidth && h == aHeight)
      ++aFull;
    else if (w == aWidth / 2 && h == aHeight / 2)
      ++aHalf;
    else if (w == aWidth / 4 && h == aHeight / 4)
      ++aQuarter;
    else
      ++anOther;
    if (anEntry.mLockOwner != nullptr) ++aLocked;
  }
  // The fixed text takes 48 characters and six ints at most 11 each, 114 in all, so the buffer
  // cannot truncate the line.
  char aText[128];
  std::snprintf(aText, sizeof aText, "Total:%d (%d Full, %d Half, %d Quarter, %d Other); Locked:%d",
                int(mEntries.size()), aFull, aHalf, aQuarter, anOther, aLocked);
  return aText;
}

// The holder --------------------------------------------------------------------------------------------

SharedRenderTarget::~SharedRenderTarget() {
  if (mPoolEntry != 0 && gFaynAppBase != nullptr && gFaynAppBase->mSharedRenderTargetPool != nullptr)
    Unlock();
}

DDImage* SharedRenderTarget::Lock(int theWidth, int theHeight, uint32_t theFlags, const char* theLockDesc) {
  // Released before the search, so a repeated Lock of the same size and flags can find the entry
  // just given back.
  Unlock();
  if (gFaynAppBase == nullptr) return nullptr;
  gFaynAppBase->GetSharedRenderTargetPool()->Acquire(*this, theWidth, theHeight,
                                                     theFlags | IMAGE_FLAG_RENDER_TARGET, theLockDesc);
  return mImage;
}

DDImage* SharedRenderTarget::LockScreenImage(const char* theLockDesc) {
  DDInterface* aDisplay = gFaynAppBase != nullptr ? gFaynAppBase->mDDInterface : nullptr;
  // These checks come before Lock, so a failure here leaves the target holding whatever it held.
  if (aDisplay == nullptr || aDisplay->mScreenImage == nullptr) return nullptr;
  if (Lock(aDisplay->mScreenImage->GetWidth(), aDisplay->mScreenImage->GetHeight(), 0, theLockDesc) ==
      nullptr)
    return nullptr;
  // Without a 3D device there is no swap, and the caller gets an ordinary target of the screen's
  // size.
  if (aDisplay->mD3DInterface != nullptr) {
    aDisplay->mD3DInterface->SwapScreenImage(mImage, mScreenSurface);
    gFaynAppBase->GetSharedRenderTargetPool()->UpdateEntry(*this);
  }
  return mImage;
}

bool SharedRenderTarget::Unlock() {
  if (mPoolEntry == 0 || gFaynAppBase == nullptr) return false;
  gFaynAppBase->GetSharedRenderTargetPool()->Unacquire(*this);
  return true;
}

}  // namespace Fayn
