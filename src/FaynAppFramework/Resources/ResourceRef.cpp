#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

namespace Fayn {

namespace {

template <class T>
const T* AsType(const ResourceManager::BaseRes* theRes, int theType) {
  return theRes != nullptr && theRes->mType == theType ? static_cast<const T*>(theRes) : nullptr;
}

}  // namespace

// Copies never load: the record is loaded while the other handle holds it, or failed to load.
ResourceRef::ResourceRef(const ResourceRef& theRef) : mRes(theRef.mRes) {
  if (mRes == nullptr) return;
  std::lock_guard aLock(mRes->mParent->mLock);
  ++mRes->mRefCount;
  ++mRes->mParent->mOutstandingRefs;
}

// The new record is counted before the old one is let go, so assigning a handle to itself (or to another
// handle on the same record) never brings the count to 0 on the way.
ResourceRef& ResourceRef::operator=(const ResourceRef& theRef) {
  ResourceManager::BaseRes* aRes = theRef.mRes;
  if (aRes != nullptr) {
    std::lock_guard aLock(aRes->mParent->mLock);
    ++aRes->mRefCount;
    ++aRes->mParent->mOutstandingRefs;
  }
  Release();
  mRes = aRes;
  return *this;
}

ResourceRef::~ResourceRef() { Release(); }

void ResourceRef::Release() {
  if (mRes == nullptr) return;
  ResourceManager* aManager = mRes->mParent;
  std::lock_guard aLock(aManager->mLock);
  --aManager->mOutstandingRefs;
  ResourceManager::BaseRes* aRes = mRes;
  mRes = nullptr;
  aManager->Deref(aRes);
}

std::string ResourceRef::GetId() const {
  if (mRes == nullptr) return std::string();
  std::lock_guard aLock(mRes->mParent->mLock);
  return mRes->mId;
}

ResourceRef::operator SharedImageRef() const {
  auto aRes = AsType<ResourceManager::ImageRes>(mRes, ResourceManager::ResType_Image);
  if (aRes == nullptr) return SharedImageRef();
  std::lock_guard aLock(aRes->mParent->mLock);
  return aRes->mImage;
}

ResourceRef::operator Image*() const {
  auto aRes = AsType<ResourceManager::ImageRes>(mRes, ResourceManager::ResType_Image);
  if (aRes == nullptr) return nullptr;
  std::lock_guard aLock(aRes->mParent->mLock);
  return static_cast<Image*>(aRes->mImage);
}

ResourceRef::operator MemoryImage*() const {
  auto aRes = AsType<ResourceManager::ImageRes>(mRes, ResourceManager::ResType_Image);
  if (aRes == nullptr) return nullptr;
  std::lock_guard aLock(aRes->mParent->mLock);
  return aRes->mImage.GetMemoryImage();
}

ResourceRef::operator DDImage*() const {
  auto aRes = AsType<ResourceManager::ImageRes>(mRes, ResourceManager::ResType_Image);
  if (aRes == nullptr) return nullptr;
  std::lock_guard aLock(aRes->mParent->mLock);
  return aRes->mImage.GetDDImage();
}

ResourceRef::operator int() const {
  auto aRes = AsType<ResourceManager::SoundRes>(mRes, ResourceManager::ResType_Sound);
  if (aRes == nullptr) return -1;
  std::lock_guard aLock(aRes->mParent->mLock);
  return aRes->mSoundId;
}

ResourceRef::operator Font*() const {
  auto aRes = AsType<ResourceManager::FontRes>(mRes, ResourceManager::ResType_Font);
  if (aRes == nullptr) return nullptr;
  std::lock_guard aLock(aRes->mParent->mLock);
  return aRes->mFont;
}

ResourceRef::operator TavrinAnim*() const {
  auto aRes = AsType<ResourceManager::TavrinAnimRes>(mRes, ResourceManager::ResType_TavrinAnim);
  if (aRes == nullptr) return nullptr;
  std::lock_guard aLock(aRes->mParent->mLock);
  return aRes->mTavrinAnim;
}

ResourceRef::operator PIEffect*() const {
  auto aRes = AsType<ResourceManager::PIEffectRes>(mRes, ResourceManager::ResType_PIEffect);
  if (aRes == nullptr) return nullptr;
  std::lock_guard aLock(aRes->mParent->mLock);
  return aRes->mPIEffect;
}

}  // namespace Fayn
