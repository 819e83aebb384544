// The application's particle effects and compositions: pools of ready effects lent out and given back,
// effects and compositions loaded from their files once, and the composition loader's two hooks.
#include "Corvane/App/GameApp.h"

#include "AELib/CompositionMgr.h"
#include "AELib/Layer.h"
#include "BorlLib/PathUtils.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <algorithm>

namespace Fayn {

std::string GameApp::mCompositionResPrefix;

namespace {

// The first free half of a pool's records, marked in use and rewound. A half whose file did not load is
// null and never lent.
template <typename Record>
PIEffect* LendHalf(std::vector<Record>& thePool, bool Record::*theInUse, PIEffect* Record::*theEffect) {
  for (Record& aRecord : thePool) {
    PIEffect* anEffect = aRecord.*theEffect;
    if (aRecord.*theInUse || anEffect == nullptr) continue;
    aRecord.*theInUse = true;
    anEffect->ResetAnim();
    return anEffect;
  }
  return nullptr;
}

// Frees the half holding the effect, the first half of a record tried before the second; false when no
// half holds it.
template <typename Record>
bool ReturnHalf(std::vector<Record>& thePool, PIEffect* theEffect, bool Record::*theFirstInUse,
                PIEffect* Record::*theFirst, bool Record::*theSecondInUse, PIEffect* Record::*theSecond) {
  if (theEffect == nullptr) return false;
  for (Record& aRecord : thePool) {
    if (aRecord.*theFirst == theEffect) {
      aRecord.*theFirstInUse = false;
      return true;
    }
    if (aRecord.*theSecond == theEffect) {
      aRecord.*theSecondInUse = false;
      return true;
    }
  }
  return false;
}

// Resource ids use "_" for the spaces and dashes of footage names.
std::string ToResourceId(std::string theId) {
  std::replace_if(
      theId.begin(), theId.end(), [](char c) { return c == ' ' || c == '-'; }, '_');
  return theId;
}

}  // namespace

PIEffect* GameApp::GetPIEffect(const std::string& theName, bool theDuplicate) {
  // The torch and volcano pools are complete only once the loading thread has finished filling them.
  if (mLoadingThreadCompleted.load(std::memory_order_acquire)) {
    PIEffect* aLent = nullptr;
    if (BorlLib::StrEquals(theName, "TorchFlame", true)) {
      aLent = LendHalf(mTorchEffects, &CachedTorchEffect::mFlameInUse, &CachedTorchEffect::mFlame);
    } else if (BorlLib::StrEquals(theName, "TorchFlameOut", true)) {
      aLent = LendHalf(mTorchEffects, &CachedTorchEffect::mFlameOutInUse, &CachedTorchEffect::mFlameOut);
    } else if (BorlLib::StrEquals(theName, "Devil Projectile", true)) {
      aLent = LendHalf(mVolcanoEffects, &CachedVolcanoEffect::mProjectileInUse,
                       &CachedVolcanoEffect::mProjectile);
      if (aLent != nullptr) aLent->mEmitAfterTimeline = true;
    } else if (BorlLib::StrEquals(theName, "Devil Explosion", true)) {
      aLent =
          LendHalf(mVolcanoEffects, &CachedVolcanoEffect::mExplosionInUse, &CachedVolcanoEffect::mExplosion);
    }
    if (aLent != nullptr) return aLent;
  }

  const std::string aName = StringToUpper(theName);
  auto aPool = mGenericCachedEffects.find(aName);
  if (aPool != mGenericCachedEffects.end()) {
    for (GenericCachedEffect& anEntry : aPool->second) {
      if (anEntry.mInUse || anEntry.mEffect == nullptr) continue;
      anEntry.mInUse = true;
      anEntry.mEffect->ResetAnim();
      return anEntry.mEffect;
    }
  }

  // No pool or none free: the effect loaded once from its file.
  const std::string aPath = "IMAGES/1200/PARTICLES/" + aName + "/" + aName + ".PPF";
  auto aLoaded = mPIEffects.find(aPath);
  if (aLoaded == mPIEffects.end()) {
    PIEffect* anEffect = new PIEffect();
    if (!anEffect->LoadEffect(aPath)) {
      // Nothing is kept, so a later call tries again.
      delete anEffect;
      return nullptr;
    }
    aLoaded = mPIEffects.emplace(aPath, anEffect).first;
  }
  return theDuplicate ? aLoaded->second->Duplicate() : aLoaded->second;
}

bool GameApp::ReleaseTorchEffect(PIEffect* theEffect) {
  return ReturnHalf(mTorchEffects, theEffect, &CachedTorchEffect::mFlameInUse, &CachedTorchEffect::mFlame,
                    &CachedTorchEffect::mFlameOutInUse, &CachedTorchEffect::mFlameOut);
}

bool GameApp::ReleaseVolcanoEffect(PIEffect* theEffect) {
  return ReturnHalf(mVolcanoEffects, theEffect, &CachedVolcanoEffect::mProjectileInUse,
                    &CachedVolcanoEffect::mProjectile, &CachedVolcanoEffect::mExplosionInUse,
                    &CachedVolcanoEffect::mExplosion);
}

void GameApp::ReleaseGenericCachedEffect(PIEffect* theEffect) {
  if (theEffect == nullptr) return;
  for (auto& aPool : mGenericCachedEffects) {
    for (GenericCachedEffect& anEntry : aPool.second) {
      if (anEntry.mEffect == theEffect) {
        anEntry.mInUse = false;
        return;
      }
    }
  }
}

AELib::CompositionMgr* GameApp::LoadComposition(const std::string& thePath, const std::string& theResPrefix) {
  const std::string aKey = StringToUpper(thePath);
  auto aStored = mCompositions.find(aKey);
  if (aStored == mCompositions.end()) {
    auto* aManager = new AELib::CompositionMgr();
    aManager->mLoadImageFunc = &GameApp::CompositionLoadFunc;
    aManager->mPostLoadImageFunc = &GameApp::CompositionPostLoadFunc;
    mCompositionResPrefix = theResPrefix;
    const bool isLoaded = aManager->LoadFromFile(aKey);
    mCompositionResPrefix.clear();
    if (!isLoaded) {
      // Remembered as missing, so that the file is not tried again.
      delete aManager;
      aManager = nullptr;
    }
    aStored = mCompositions.emplace(aKey, aManager).first;
  }
  // A file that did not load has nothing to copy.
  return aStored->second != nullptr ? new AELib::CompositionMgr(*aStored->second) : nullptr;
}

SharedImageRef GameApp::CompositionLoadFunc(const std::string& theFolder, const std::string& theName) {
  std::string aHead;
  std::string aTail;
  const std::string::size_type aSlash = theName.find('\\');
  if (aSlash != std::string::npos) {
    aHead = theName.substr(0, aSlash);
    aTail = theName.substr(aSlash + 1);
  }
  const std::string aBase = BorlLib::PathToResName(theFolder, "images", "IMAGE");
  // A footage item in a sub-folder keeps its extension in the id; one at the top loses it.
  const std::string aStem = aHead.empty() ? StringToUpper(BorlLib::StripFileExtension(theName))
                                          : StringToUpper(aHead + "_" + aTail);
  if (gApp == nullptr || gApp->mResourceManager == nullptr) return SharedImageRef();
  for (const std::string& anId :
       {ToResourceId(aBase + mCompositionResPrefix + "_" + aStem), ToResourceId(aBase + "_" + aStem)}) {
    SharedImageRef anImage = gApp->mResourceManager->GetImage(anId);
    Image* aFound = anImage;
    if (aFound == nullptr) continue;
    // The post-load hook finds the resource's offsets through this name.
    aFound->mPath = anId;
    return anImage;
  }
  return SharedImageRef();
}

void GameApp::CompositionPostLoadFunc(const SharedImageRef& theImage, AELib::Layer* theLayer) {
  if (theLayer == nullptr || gApp == nullptr) return;
  Image* anImage = theLayer->GetImage();
  if (anImage == nullptr) anImage = theImage;
  if (anImage == nullptr) return;
  // The offsets are given for the 1200-line art.
  const int anId = GetIdByStringId(anImage->mPath.c_str());
  theLayer->mOffsetX = gApp->DownScaleNum(ImgXOfs(anId), 0);
  theLayer->mOffsetY = gApp->DownScaleNum(ImgYOfs(anId), 0);
}

void GameApp::ReleaseEffectCaches() {
  for (CachedTorchEffect& aTorch : mTorchEffects) {
    delete aTorch.mFlame;
    delete aTorch.mFlameOut;
  }
  mTorchEffects.clear();
  for (CachedVolcanoEffect& aVolcano : mVolcanoEffects) {
    delete aVolcano.mProjectile;
    delete aVolcano.mExplosion;
  }
  mVolcanoEffects.clear();
  for (auto& aPool : mGenericCachedEffects) {
    for (GenericCachedEffect& anEntry : aPool.second) delete anEntry.mEffect;
  }
  mGenericCachedEffects.clear();
  for (auto& anEffect : mPIEffects) delete anEffect.second;
  mPIEffects.clear();
  for (auto& aComposition : mCompositions) delete aComposition.second;
  mCompositions.clear();
}

}  // namespace Fayn
