#include "FaynAppFramework/Blitters/DDImage.h"

#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace Fayn {

namespace {

FaynAppBase* AppOf(DDInterface* theInterface) {
  return theInterface != nullptr ? theInterface->mApp : gFaynAppBase;
}

DDInterface* DisplayOfGlobalApp() { return gFaynAppBase != nullptr ? gFaynAppBase->mDDInterface : nullptr; }

}  // namespace

DDImage::DDImage() : MemoryImage(gFaynAppBase), mDDInterface(DisplayOfGlobalApp()) { Init(); }

DDImage::DDImage(DDInterface* theInterface) : MemoryImage(AppOf(theInterface)), mDDInterface(theInterface) {
  Init();
}

void DDImage::Init() {
  if (mDDInterface != nullptr) mDDInterface->AddDDImage(this);
}

DDImage::~DDImage() {
  if (mDDInterface != nullptr) mDDInterface->RemoveDDImage(this);
}

DDImage* DDImage::ReadFromCache(const std::string&, const std::string&) { return nullptr; }

void DDImage::WriteToCache(const std::string&, const std::string&) {}

bool DDImage::Is3DRenderTarget() const {
  return mDDInterface != nullptr && mDDInterface->mIs3D && HasImageFlag(0x10);
}

bool DDImage::LockSurface() {
  if (Is3DRenderTarget()) return false;
  // Display surfaces of other images come with their own type; until then there is none to lock.
  return false;
}

bool DDImage::UnlockSurface() {
  if (Is3DRenderTarget()) return false;
  return false;
}

}  // namespace Fayn
