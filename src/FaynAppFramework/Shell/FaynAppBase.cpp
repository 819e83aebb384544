#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"

#include <mutex>

namespace Fayn {

FaynAppBase* gFaynAppBase = nullptr;
HINSTANCE gHInstance = nullptr;

namespace {

// Guards the set while there is no display (a headless application whose loading thread makes images
// beside the main thread); taken for the insert or erase alone, never with another lock held after it.
std::mutex& HeadlessImageSetLock() {
  static std::mutex sLock;
  return sLock;
}

}  // namespace

void FaynAppBase::AddMemoryImage(MemoryImage* theImage) {
  if (mDDInterface == nullptr) {
    std::lock_guard<std::mutex> aLock(HeadlessImageSetLock());
    mMemoryImageSet.insert(theImage);
    return;
  }
  AutoCrit aLock(mDDInterface->mCritSect);
  mMemoryImageSet.insert(theImage);
}

void FaynAppBase::RemoveMemoryImage(MemoryImage* theImage) {
  if (mDDInterface == nullptr) {
    std::lock_guard<std::mutex> aLock(HeadlessImageSetLock());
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
