#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

namespace Fayn {

namespace {

// The record's object read under its manager's lock when the record is of type R; theNone otherwise.
template <class R, class V, class F>
V Read(const ResourceManager::BaseRes* theRes, V theNone, F theRead) {
  if (theRes == nullptr || theRes->mType != R::kType) return theNone;
  std::lock_guard aLock(theRes->mParent->mLock);
  return theRead(static_cast<const R*>(theRes));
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
  return Read<ResourceManager::ImageRes>(mRes, SharedImageRef(),
                                         [](auto* r) { return SharedImageRef(r->mImage); });
}
ResourceRef::operator Image*() const {
  return Read<ResourceManager::ImageRes>(mRes, static_cast<Image*>(nullptr),
                                         [](auto* r) { return static_cast<Image*>(r->mImage); });
}
ResourceRef::operator MemoryImage*() const {
  return Read<ResourceManager::ImageRes>(mRes, static_cast<MemoryImage*>(nullptr),
                                         [](auto* r) { return r->mImage.GetMemoryImage(); });
}
ResourceRef::operator DDImage*() const {
  return Read<ResourceManager::ImageRes>(mRes, static_cast<DDImage*>(nullptr),
                                         [](auto* r) { return r->mImage.GetDDImage(); });
}
ResourceRef::operator int() const {
  return Read<ResourceManager::SoundRes>(mRes, -1, [](auto* r) { return r->mSoundId; });
}
ResourceRef::operator Font*() const {
  return Read<ResourceManager::FontRes>(mRes, static_cast<Font*>(nullptr), [](auto* r) { return r->mFont; });
}
ResourceRef::operator TavrinAnim*() const {
  return Read<ResourceManager::TavrinAnimRes>(mRes, static_cast<TavrinAnim*>(nullptr),
                                              [](auto* r) { return r->mTavrinAnim; });
}
ResourceRef::operator PIEffect*() const {
  return Read<ResourceManager::PIEffectRes>(mRes, static_cast<PIEffect*>(nullptr),
                                            [](auto* r) { return r->mPIEffect; });
}

}  // namespace Fayn
