#include "FaynAppFramework/Images/SharedImage.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace Fayn {

SharedImageRef::SharedImageRef(SharedImage* theShared) : mShared(theShared) {
  if (mShared != nullptr) ++mShared->mRefCount;
}

SharedImageRef::SharedImageRef(const SharedImageRef& theRef)
    : mShared(theRef.mShared), mUnshared(theRef.mUnshared), mOwnsUnshared(false) {
  if (mShared != nullptr) ++mShared->mRefCount;
}

SharedImageRef::~SharedImageRef() { Release(); }

void SharedImageRef::Release() {
  if (mOwnsUnshared && mUnshared != nullptr) delete mUnshared;
  mUnshared = nullptr;
  if (mShared != nullptr && --mShared->mRefCount == 0 && gFaynAppBase != nullptr)
    gFaynAppBase->mCleanSharedImages = true;
  mShared = nullptr;
}

// The new entry is bound before the old one is let go, so that assigning a handle to itself (or to another
// handle of the same entry) never lets the count touch 0 on the way.
SharedImageRef& SharedImageRef::operator=(const SharedImageRef& theRef) {
  SharedImage* aShared = theRef.mShared;
  if (aShared != nullptr) ++aShared->mRefCount;
  Release();
  mShared = aShared;
  return *this;
}

SharedImageRef& SharedImageRef::operator=(SharedImage* theShared) {
  if (theShared != nullptr) ++theShared->mRefCount;
  Release();
  mShared = theShared;
  return *this;
}

SharedImageRef& SharedImageRef::operator=(MemoryImage* theImage) {
  // Handing the handle the image it already owns must not delete it.
  if (theImage != nullptr && theImage == mUnshared) {
    MemoryImage* aKeep = mUnshared;
    mUnshared = nullptr;
    Release();
    mUnshared = aKeep;
    return *this;
  }
  Release();
  mUnshared = theImage;
  return *this;
}

DDImage* SharedImageRef::GetDDImage() const { return mShared != nullptr ? mShared->mImage.load() : nullptr; }

MemoryImage* SharedImageRef::GetMemoryImage() const {
  return mUnshared != nullptr ? mUnshared : GetDDImage();
}

SharedImageRef::operator Image*() const { return GetMemoryImage(); }

}  // namespace Fayn
