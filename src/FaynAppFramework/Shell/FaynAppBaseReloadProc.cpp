// The developer reload's work, on its own thread: the resource generator when one is set, the manifest
// again, then three passes over the live animations, particle effects, images, fonts and sounds (count
// what is out of date, reload it in place, tell the data cache it is current). Objects keep their
// addresses; only their data changes, each under the lock its drawing takes, so the main thread never
// draws a half-reloaded one.
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Sound/DSoundManager.h"
#include "ImageLib/ImageLoader.h"

#include "Processes/ChildProgram.h"

#include <chrono>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace Fayn {

namespace {

constexpr int kMsgBoxError = 16;
constexpr int kMaxSoundIds = 4096;
constexpr auto kGeneratorPoll = std::chrono::milliseconds(20);
// A generator that has not finished by then is given up on, so a hung one cannot hold the game for good.
constexpr auto kGeneratorTimeLimit = std::chrono::minutes(5);

const char* const kKindAnim = "TavrinAnim";
const char* const kKindEffect = "PIEffect";
const char* const kKindImage = "Image";
const char* const kKindFont = "Font";
const char* const kKindSound = "Sound";

bool StartsWith(const std::string& theText, const char* thePrefix) {
  return theText.rfind(thePrefix, 0) == 0;
}

// The lock order of image loading: the application's image lock before its object lock.
class ItemLock {
 public:
  explicit ItemLock(FaynAppBase* theApp) : mImages(theApp->mGetImageCritSect), mObjects(theApp->mCritSect) {}

 private:
  AutoCrit mImages;
  AutoCrit mObjects;
};

template <typename T>
std::vector<T*> SnapshotOf(const CritSect& theLock, const std::set<T*>& theSet) {
  AutoCrit aLock(theLock);
  return std::vector<T*>(theSet.begin(), theSet.end());
}

template <typename T>
bool IsLive(const std::set<T*>& theSet, T* theItem) {
  return theSet.count(theItem) != 0;
}

}  // namespace

void FaynAppBase::ReloadAllResourcesProc() {
  int aFailures = 0;
  auto Report = [&](const std::string& theText) {
    ++aFailures;
    MsgBox(theText, "Reload Error", kMsgBoxError);
  };
  mReloadStatus.SetDetail("");

  ResourceManager* aResources = mResourceManager;
  if (aResources != nullptr && !aResources->mManifestCompilerPath.empty()) {
    mReloadStatus.SetState("Generating Resources...");
    std::string aParams = "\"" + aResources->mManifestCompilerPropsPath + "\"";
    if (aResources->mManifestCompilerVersion > 0)
      aParams += StrFormat(" -ver=%d", aResources->mManifestCompilerVersion);
    std::vector<std::string> anArguments{aResources->mManifestCompilerPath};
    for (std::string& anArgument : Halvorn::SplitParameterText(aParams)) anArguments.push_back(anArgument);
    Halvorn::CChildProgram aGenerator;
    if (!aGenerator.Start(anArguments)) {
      Report("Failed to execute ManifestCompiler at: " + aResources->mManifestCompilerPath);
    } else {
      const auto aStart = std::chrono::steady_clock::now();
      while (aGenerator.Poll() == Halvorn::CChildProgram::EState::kRunning && !mShutdown) {
        if (std::chrono::steady_clock::now() - aStart >= kGeneratorTimeLimit) {
          Report("Generator did not finish: " + aResources->mManifestCompilerPath);
          break;
        }
        std::this_thread::sleep_for(kGeneratorPoll);
      }
      // A generator still running is left to finish on its own and collected then.
      aGenerator.Abandon();
    }
  }

  if (aResources != nullptr && !aResources->mResourceManifestPath.empty()) {
    mReloadStatus.SetState("Reparsing resources.xml...");
    mReloadStatus.SetDetail("");
    // The manager parses into members it resets: copy the path first.
    const std::string aManifest = aResources->mResourceManifestPath;
    if (!aResources->ReparseResourcesFile(aManifest))
      Report("Failed to reparse " + aManifest + ": " + aResources->GetErrorText());
  }

  ReloadCounter aCounter;
  std::set<void*> aMarked;
  DSoundManager* aSounds = dynamic_cast<DSoundManager*>(mSoundManager);
  for (int aPass = 0; aPass < 3; ++aPass) {
    // Animations: each is saved, emptied and restored, which loads its file again.
    for (TavrinAnim* anAnim : SnapshotOf(mCritSect, mTavrinAnimSet)) {
      if (aPass == 0) {
        aCounter.Count(kKindAnim);
        aMarked.insert(anAnim);
      } else if (aPass == 1 && aMarked.count(anAnim) != 0) {
        aCounter.Step(kKindAnim, mReloadStatus);
        ItemLock aLock(this);
        if (!IsLive(mTavrinAnimSet, anAnim)) continue;
        Buffer aState;
        anAnim->SaveState(aState);
        anAnim->Clear();
        aState.SeekFront();
        anAnim->LoadState(aState);
      }
    }

    // Particle effects: asked again in every pass until the last one confirms them.
    for (PIEffect* anEffect : SnapshotOf(mCritSect, mPIEffectSet)) {
      ItemLock aLock(this);
      if (!IsLive(mPIEffectSet, anEffect) || anEffect->CheckCache()) continue;
      if (aPass == 0) {
        aCounter.Count(kKindEffect);
      } else if (aPass == 1) {
        aCounter.Step(kKindEffect, mReloadStatus);
        Buffer aState;
        anEffect->SaveState(aState, false);
        anEffect->Clear();
        aState.SeekFront();
        anEffect->LoadState(aState, false);
      } else {
        anEffect->SetCacheUpToDate();
      }
    }

    // Images: chosen once, in the counting pass. The file is decoded outside every lock; the pixels are
    // replaced under the display's lock, which its redraw holds too.
    std::vector<DDImage*> anImages;
    if (mDDInterface != nullptr) anImages = SnapshotOf(mDDInterface->mCritSect, mDDInterface->mDDImageSet);
    for (DDImage* anImage : anImages) {
      if (mShutdown) break;
      if (aPass == 0) {
        AutoCrit aLock(mDDInterface->mCritSect);
        if (!IsLive(mDDInterface->mDDImageSet, anImage)) continue;
        const std::string& aPath = anImage->mPath;
        if (aPath.empty() || StartsWith(aPath, "!") || StartsWith(aPath, "IMAGE_") ||
            DDImage::CheckCache(GetAppFullPath(aPath), "*"))
          continue;
        aCounter.Count(kKindImage);
        aMarked.insert(anImage);
        continue;
      }
      if (aMarked.count(anImage) == 0) continue;
      std::string aPath;
      {
        AutoCrit aLock(mDDInterface->mCritSect);
        if (!IsLive(mDDInterface->mDDImageSet, anImage)) continue;
        aPath = anImage->mPath;
      }
      if (aPass == 2) {
        DDImage::SetCacheUpToDate(GetAppFullPath(aPath), "*");
        continue;
      }
      aCounter.Step(kKindImage, mReloadStatus);
      std::unique_ptr<ImageLib::Image> aLoaded(ImageLib::GetImage(aPath, true));
      if (aLoaded != nullptr && aLoaded->GetBits() != nullptr) {
        AutoCrit aLock(mDDInterface->mCritSect);
        if (!IsLive(mDDInterface->mDDImageSet, anImage)) continue;
        anImage->SetBits(aLoaded->GetBits(), aLoaded->GetWidth(), aLoaded->GetHeight(), true);
        // The texture is built again from the new pixels when the image is next drawn.
        mDDInterface->Remove3DData(anImage);
        continue;
      }
      // An image of the shared registry that nothing holds any longer is about to go: not worth a report.
      bool isUnheld = false;
      {
        AutoCrit aLock(mCritSect);
        for (const auto& anEntry : mSharedImageMap)
          if (anEntry.second.mImage.load() == anImage && anEntry.second.mRefCount.load() == 0)
            isUnheld = true;
      }
      if (!isUnheld) Report("Failed to reload image: " + aPath);
    }

    // Fonts: a new copy is loaded from the descriptor, and the live font takes its data.
    for (ImageFont* aFont : SnapshotOf(mCritSect, mImageFontSet)) {
      if (mShutdown) break;
      std::string aPath;
      {
        AutoCrit aLock(mCritSect);
        if (!IsLive(mImageFontSet, aFont) || aFont->mFontData == nullptr) continue;
        aPath = aFont->mFontData->mDescriptorPath;
      }
      if (aPath.empty() || ImageFont::CheckCache(GetAppFullPath(aPath), "*")) continue;
      if (aPass == 0) {
        aCounter.Count(kKindFont);
      } else if (aPass == 1) {
        aCounter.Step(kKindFont, mReloadStatus);
        std::unique_ptr<ImageFont> aCopy(new ImageFont(this, aPath));
        if (aCopy->mFontData == nullptr || !aCopy->mFontData->mDataLoaded) {
          Report("Failed to reload font: " + aPath);
          continue;
        }
        ItemLock aLock(this);
        if (!IsLive(mImageFontSet, aFont)) continue;
        aFont->mFontData->DeRef();
        aFont->mFontData = aCopy->mFontData->Ref();
        // The active layers point into the data just let go of: they are always built again.
        aFont->mActiveLayersValid = false;
        aFont->Prepare();
      } else {
        ImageFont::SetCacheUpToDate(GetAppFullPath(aPath), "*");
      }
    }

    // Sounds, by id, only from the sound manager that keeps their file names.
    for (int anId = 0; aSounds != nullptr && anId < kMaxSoundIds; ++anId) {
      const std::string aName = aSounds->GetSourceFileName(static_cast<unsigned>(anId));
      if (!aName.empty() && !aSounds->CheckFaynCache(aName)) {
        if (aPass == 0) {
          aCounter.Count(kKindSound);
        } else if (aPass == 1) {
          aCounter.Step(kKindSound, mReloadStatus);
          if (!aSounds->LoadSound(static_cast<unsigned>(anId), aName))
            Report("Failed to reload sound: " + aName);
        } else {
          aSounds->SetCacheUpToDate(aName);
        }
      }
      if (mShutdown) break;
    }
  }

  if (aResources != nullptr) aResources->ReapplyConfigs();
  mReloadStatus.SetState(aFailures == 0 ? std::string("Reload finished")
                                        : StrFormat("Reload finished, %d failed", aFailures));
  mReloadRunning = false;
}

}  // namespace Fayn
