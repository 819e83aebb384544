#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"

namespace Fayn {

FaynAppBase* gFaynAppBase = nullptr;
HINSTANCE gHInstance = nullptr;

// Before a display exists no second image thread runs yet, so the set changes without a lock.
void FaynAppBase::AddMemoryImage(MemoryImage* theImage) {
  if (mDDInterface == nullptr) {
    mMemoryImageSet.insert(theImage);
    return;
  }
  AutoCrit aLock(mDDInterface->mCritSect);
  mMemoryImageSet.insert(theImage);
}

void FaynAppBase::RemoveMemoryImage(MemoryImage* theImage) {
  if (mDDInterface == nullptr) {
    mMemoryImageSet.erase(theImage);
    return;
  }
  AutoCrit aLock(mDDInterface->mCritSect);
  mMemoryImageSet.erase(theImage);
  Remove3DData(theImage);
}

void FaynAppBase::Remove3DData(MemoryImage* theImage) {
  if (mDDInterface != nullptr) mDDInterface->Remove3DData(theImage);
}

}  // namespace Fayn
