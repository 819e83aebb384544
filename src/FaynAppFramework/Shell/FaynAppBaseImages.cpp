// The application object's image loading and its shared-image registry.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "ImageLib/ImageLoader.h"

#include <memory>

namespace Fayn {

std::string NameBeforeResourceId(const std::string& theName) { return theName.substr(0, theName.find('|')); }

namespace {

// The manifest image of the id after a '|', or nothing. Asked before the registry's lock is taken: the
// resource manager's lock comes first.
ResourceRef ResourceImageOf(ResourceManager* theManager, const std::string& theName) {
  const size_t aBar = theName.find('|');
  if (aBar == std::string::npos || theManager == nullptr) return ResourceRef();
  return theManager->GetImageRef(theName.substr(aBar + 1));
}

std::pair<std::string, std::string> KeyOf(const std::string& theName, const std::string& theVariant) {
  return {StringToUpper(theName), StringToUpper(theVariant)};
}

}  // namespace

SharedRenderTarget::Pool* FaynAppBase::GetSharedRenderTargetPool() {
  if (mSharedRenderTargetPool == nullptr) mSharedRenderTargetPool = new SharedRenderTarget::Pool();
  return mSharedRenderTargetPool;
}

DDImage* FaynAppBase::GetImage(const std::string& thePath, bool commitBits, bool allowTriRep) {
  if (DDImage* aCached = DDImage::ReadFromCache(GetFullPath(thePath), "GetImage")) {
    aCached->mPath = thePath;
    if (!allowTriRep) aCached->AddImageFlags(IMAGE_FLAG_NO_TRI_REP);
    return aCached;
  }
  AutoCrit aLock(mGetImageCritSect);
  std::unique_ptr<ImageLib::Image> aDecoded(ImageLib::GetImage(thePath, true));
  if (aDecoded == nullptr) return nullptr;
  DDImage* anImage = new DDImage(mDDInterface);
  // Before the pixels arrive, so that a commit builds no triangle representation.
  if (!allowTriRep) anImage->AddImageFlags(IMAGE_FLAG_NO_TRI_REP);
  // The decoder's pixels are taken over, not copied: a large picture is held once, not twice.
  uint32_t* aBits = aDecoded->mBits;
  aDecoded->mBits = nullptr;
  anImage->TakeBits(aBits, aDecoded->GetWidth(), aDecoded->GetHeight(), commitBits);
  anImage->mPath = thePath;
  if (mWriteToFaynCache) anImage->WriteToCache(GetFullPath(thePath), "GetImage");
  return anImage;
}

SharedImageRef FaynAppBase::GetSharedImage(const std::string& theFileName, const std::string& theVariant,
                                           bool* isNew, bool allowTriRep) {
  const ResourceRef aResource = ResourceImageOf(mResourceManager, theFileName);
  if (aResource.HasResource()) return static_cast<SharedImageRef>(aResource);
  const std::string aName = NameBeforeResourceId(theFileName);
  SharedImageRef aRef;
  bool isCreated = false;
  {
    AutoCrit aLock(mCritSect);
    auto [anItr, wasInserted] = mSharedImageMap.try_emplace(KeyOf(aName, theVariant));
    isCreated = wasInserted;
    if (isCreated) anItr->second.mLoading = true;
    aRef = &anItr->second;
  }
  if (isNew != nullptr) *isNew = isCreated;
  // Another thread is loading this entry: its image is worth waiting for, an empty one is not.
  if (!isCreated) aRef.mShared->mLoading.wait(true);
  if (isCreated) {
    DDImage* anImage = nullptr;
    if (!aName.empty() && aName[0] == '!') {
      anImage = new DDImage(mDDInterface);
      if (!allowTriRep) anImage->AddImageFlags(IMAGE_FLAG_NO_TRI_REP);
    } else {
      anImage = GetImage(aName, false, allowTriRep);
    }
    aRef.mShared->mImage = anImage;
    aRef.mShared->mLoading = false;
    aRef.mShared->mLoading.notify_all();
  }
  return aRef;
}

SharedImageRef FaynAppBase::SetSharedImage(const std::string& theFileName, const std::string& theVariant,
                                           DDImage* theImage, bool* isNew) {
  SharedImageRef aRef;
  DDImage* anOld = nullptr;
  {
    AutoCrit aLock(mCritSect);
    auto [anItr, wasInserted] = mSharedImageMap.try_emplace(KeyOf(theFileName, theVariant));
    if (isNew != nullptr) *isNew = wasInserted;
    aRef = &anItr->second;
    anOld = anItr->second.mImage.exchange(theImage);
  }
  if (anOld != theImage) delete anOld;
  return aRef;
}

SharedImageRef FaynAppBase::CheckSharedImage(const std::string& theFileName, const std::string& theVariant) {
  const ResourceRef aResource = ResourceImageOf(mResourceManager, theFileName);
  if (aResource.HasResource()) return static_cast<SharedImageRef>(aResource);
  SharedImageRef aRef;
  AutoCrit aLock(mCritSect);
  auto anItr = mSharedImageMap.find(KeyOf(NameBeforeResourceId(theFileName), theVariant));
  if (anItr != mSharedImageMap.end()) aRef = &anItr->second;
  return aRef;
}

void FaynAppBase::CleanSharedImages() {
  AutoCrit aLock(mCritSect);
  // Cleared before the walk, so that a handle let go during it asks for the next clean.
  if (!mCleanSharedImages.exchange(false)) return;
  for (auto anItr = mSharedImageMap.begin(); anItr != mSharedImageMap.end();) {
    if (anItr->second.mRefCount == 0) {
      delete anItr->second.mImage.exchange(nullptr);
      anItr = mSharedImageMap.erase(anItr);
    } else {
      ++anItr;
    }
  }
}

void FaynAppBase::DeleteSharedImages() {
  AutoCrit aLock(mCritSect);
  for (auto& anEntry : mSharedImageMap) delete anEntry.second.mImage.exchange(nullptr);
}

}  // namespace Fayn
