// The loaders of images, sounds, animations and particle effects, and the settings applied after each load.
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Fonts/SysFont.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Sound/SoundManager.h"
#include "ImageLib/ImageLoader.h"
#include "ImageLib/ReadAhead.h"

#include <algorithm>
#include <memory>
#include <thread>

namespace Fayn {

namespace {

// A path that begins with this text names another resource by its id, not a file. The text after
// the prefix is that id.
const char kRefPrefix[] = "!ref:";
// Without the terminating zero that sizeof counts: 6 bytes, so a length of 5.
constexpr size_t kRefPrefixLength = sizeof(kRefPrefix) - 1;
// Pictures decoded ahead of the group's loads: a few threads, a few pictures, so that the pictures waiting
// to be taken stay a small part of what the group holds.
constexpr int kMostReadAheadThreads = 3;
// Every waiting picture is held decoded in memory, so raising this trades memory for smoother
// loading.
constexpr size_t kMostPicturesAhead = 4;

// The match is case-sensitive. A path shorter than the prefix compares unequal and is simply no
// alias.
bool IsAlias(const std::string& thePath) { return thePath.compare(0, kRefPrefixLength, kRefPrefix) == 0; }

// "images/<base>/rest" becomes "images/<current>/rest"; any other path stays.
std::string ArtSizePath(const std::string& thePath, const char* theFolder, int theBaseRes, int theCurRes) {
  // With folder "images", base 1200 and current 600, "Images/1200/ui/a" becomes "images/600/ui/a":
  // the test ignores case, and the new prefix is written as passed. The closing slash keeps
  // "images/12000/" from matching.
  const std::string aPrefix = StrFormat("%s/%d/", theFolder, theBaseRes);
  if (!StrPrefixNoCase(thePath.c_str(), aPrefix.c_str())) return thePath;
  return StrFormat("%s/%d/", theFolder, theCurRes) + thePath.substr(aPrefix.size());
}

// An alpha image or grid through the image-file loader, owned by the caller; null when nothing decodes. The
// loader is not reentrant, so the application's image lock is held as for its own loads.
std::unique_ptr<ImageLib::Image> LoadAlphaSource(FaynAppBase* theApp, const std::string& thePath) {
  AutoCrit aLock(theApp->mGetImageCritSect);
  return std::unique_ptr<ImageLib::Image>(ImageLib::GetImage(thePath, true));
}

// Each piece of the list (split at commas and white space) becomes a tag; the font ignores repeats.
void AddTags(ImageFont* theFont, const std::string& theTags) {
  // The comma added to the list ends its last piece, so "Bold, Wide" yields "Bold" and "Wide". The
  // empty piece between comma and space is dropped.
  std::string aTag;
  for (const char aChar : theTags + ",") {
    if (aChar == ',' || aChar == ' ' || aChar == '\r' || aChar == '\n' || aChar == '\t') {
      if (!aTag.empty()) theFont->AddTag(aTag);
      aTag.clear();
    } else {
      aTag += aChar;
    }
  }
}

// Keeps the colour in the low 24 bits and puts the lowest byte of the mask pixel on top:
// 0xFF102030 with mask 0x00000080 gives 0x80102030.
void SetAlpha(uint32_t& thePixel, uint32_t theAlphaPixel) {
  thePixel = (thePixel & 0x00FFFFFF) | ((theAlphaPixel & 0xFF) << 24);
}

}  // namespace

std::string ResourceManager::ImageLoadPath(const ImageRes& theRes) const { return theRes.mPath; }

// The group's picture files that its loads will decode, in their order, decoded ahead on a few threads: the
// records not loaded yet that name a file no image already holds.
void ResourceManager::StartReadAhead() {
  // Dropped first, so that every early return below leaves no pictures of the previous group
  // behind.
  mReadAhead.reset();
  if (mApp == nullptr || mCurResGroupList == nullptr) return;
  std::vector<ImageLib::ReadAhead::Request> aRequests;
  for (BaseRes* aRes : *mCurResGroupList) {
    // The same tests by which LoadNextResource and DoLoadResource pass a record over. A picture
    // requested here but not loaded there would be decoded for nothing.
    if (aRes->mType != ResType_Image || aRes->mRefCount != 0 || aRes->mFromProgram) continue;
    const auto* anImageRes = static_cast<const ImageRes*>(aRes);
    // Must go through the same folder change as in DoLoadImage, or the names decoded ahead would
    // not be the ones it asks for.
    const std::string aPath = ArtSizePath(ImageLoadPath(*anImageRes), "images", mBaseArtRes, mCurArtRes);
    const std::string aName = NameBeforeResourceId(aPath);
    if (IsAlias(aPath) || aName.empty() || aName[0] == '!') continue;
    // DoLoadImage makes the same lookup first and would take this image without decoding.
    if (static_cast<Image*>(mApp->CheckSharedImage(aPath, anImageRes->mVariant)) != nullptr) continue;
    // The decoding threads run apart from the load, so each request carries its own alpha switch
    // and compose colour, the latter cut to its 24 colour bits.
    aRequests.push_back({aName, ImageLib::gAutoLoadAlpha.load(), anImageRes->mAlphaColor & 0xFFFFFF});
  }
  // One picture is decoded by the loading thread itself: fewer than two are not worth threads.
  if (aRequests.size() < 2) return;
  // One hardware thread is left to the loading thread: 8 give 7, held to 3, and 2 give 1. An
  // unknown count is reported as 0, which becomes -1 and is raised to 1.
  const int aThreads = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, kMostReadAheadThreads);
  mReadAhead = std::make_unique<ImageLib::ReadAhead>(std::move(aRequests), aThreads, kMostPicturesAhead);
  // Only a bare pointer is handed over. mReadAhead stays the owner, and resetting it ends the
  // read-ahead.
  ImageLib::ReadAhead::Install(mReadAhead.get());
}

// Tries the alias, then the shared images, then the "ResMan" cache, and decodes the file last.
// isFound marks an image that came ready-made from one of the middle two and skips the palette and
// cache steps; isNew marks one that GetSharedImage has just made and which still lacks its alpha.
// The reference count is left to the callers.
bool ResourceManager::DoLoadImage(ImageRes* theRes) {
  const std::string aPath = ArtSizePath(theRes->mPath, "images", mBaseArtRes, mCurArtRes);

  if (IsAlias(aPath)) {
    const std::string aTarget = aPath.substr(kRefPrefixLength);
    // Loads the target if nobody holds it yet. The handle kept in the record holds a reference, so
    // the target outlives this alias.
    theRes->mResourceRef = GetImageRef(aTarget);
    SharedImageRef anImage = theRes->mResourceRef;
    if (static_cast<Image*>(anImage) == nullptr) {
      // A handle comes back even when the target failed to load, and its reference has to be given
      // back.
      theRes->mResourceRef.Release();
      return Fail("Ref Image not found: " + aTarget);
    }
    // The image is shared with the target, whose own record has already applied its settings, so
    // the alias applies none of its own.
    theRes->mImage = anImage;
    return true;
  }
  if (mApp == nullptr) return Fail("Failed to load image: " + aPath);

  // Two keys are in use: shared images go by the path with its variant, the cache by the full
  // path.
  const std::string aFullPath = GetFullPath(aPath);
  bool isFound = false;
  bool isNew = false;
  SharedImageRef anImage = mApp->CheckSharedImage(aPath, theRes->mVariant);
  if (static_cast<Image*>(anImage) != nullptr) {
    isFound = true;
  } else if (DDImage* aCached = DDImage::ReadFromCache(aFullPath, "ResMan")) {
    // Shared under the same key that CheckSharedImage uses, so the next load of this path and
    // variant stops there.
    anImage = mApp->SetSharedImage(aPath, theRes->mVariant, aCached);
    isFound = true;
  }
  if (!isFound) {
    // The compose colour and the cache switch are process-wide: the main thread's own image loads take
    // the same lock, so they never see this load's values.
    AutoCrit aLock(mApp->mGetImageCritSect);
    ImageLib::gAlphaComposeColor = theRes->mAlphaColor;
    // Caching is held off during the decode because the picture is still unfinished. It is written
    // at the end of this method, once alpha, palette and settings are in.
    const bool wasWriting = mApp->mWriteToFaynCache;
    mApp->mWriteToFaynCache = false;
    anImage = mApp->GetSharedImage(aPath, theRes->mVariant, &isNew, true);
    mApp->mWriteToFaynCache = wasWriting;
    ImageLib::gAlphaComposeColor = 0xFFFFFF;
  }

  MemoryImage* aMemImage = anImage.GetMemoryImage();
  if (aMemImage == nullptr) return Fail("Failed to load image: " + aPath);
  // Merging happens once, on the image just made. One that was already shared keeps the pixels it
  // has.
  if (isNew) {
    if (!theRes->mAlphaImage.empty() && !LoadAlphaImage(theRes, aMemImage)) return false;
    if (!theRes->mAlphaGridImage.empty() && !LoadAlphaGridImage(theRes, aMemImage)) return false;
  }
  // Display surfaces do not exist yet, so a palette image is always reduced at once.
  if (theRes->mPalletize && !isFound) aMemImage->Palletize();

  // Stored only after the steps that can fail, and before ApplyConfig, which works on mImage.
  theRes->mImage = anImage;
  theRes->ApplyConfig();
  // The registered address arrives as void*, so the variable behind it must really be an Image*.
  if (theRes->mGlobalPtr != nullptr) *static_cast<Image**>(theRes->mGlobalPtr) = aMemImage;
  if (!isFound) {
    if (DDImage* aDDImage = anImage.GetDDImage()) aDDImage->WriteToCache(aFullPath, "ResMan");
  }
  ResourceLoadedHook(theRes);
  return true;
}

// Replaces the alpha of each pixel by the lowest byte of the mask pixel at the same place. The
// mask must have exactly the image's size, as nothing is scaled.
bool ResourceManager::LoadAlphaImage(ImageRes* theRes, MemoryImage* theImage) {
  std::unique_ptr<ImageLib::Image> anAlpha = LoadAlphaSource(mApp, theRes->mAlphaImage);
  if (anAlpha == nullptr) return Fail("Failed to load image: " + theRes->mAlphaImage);
  if (anAlpha->mWidth != theImage->mWidth || anAlpha->mHeight != theImage->mHeight)
    return Fail(StrFormat("AlphaImage size mismatch between %s and %s", theRes->mPath.c_str(),
                          theRes->mAlphaImage.c_str()));
  uint32_t* aBits = theImage->GetBits();
  const uint32_t* anAlphaBits = anAlpha->GetBits();
  if (aBits == nullptr || anAlphaBits == nullptr) return Fail("Failed to load image: " + theRes->mAlphaImage);
  // Equal sizes mean equal row lengths, so one running index serves both pictures.
  for (size_t i = 0; i < theImage->PixelCount(); ++i) SetAlpha(aBits[i], anAlphaBits[i]);
  // The pixels were written directly through GetBits, so the image has to be told.
  theImage->BitsChanged();
  return true;
}

// Stamps one mask of the size of a single cell onto every cell. A 100 by 60 image with 4 columns
// and 3 rows needs a 25 by 20 mask.
bool ResourceManager::LoadAlphaGridImage(ImageRes* theRes, MemoryImage* theImage) {
  std::unique_ptr<ImageLib::Image> aGrid = LoadAlphaSource(mApp, theRes->mAlphaGridImage);
  if (aGrid == nullptr) return Fail("Failed to load image: " + theRes->mAlphaGridImage);
  // A grid needs at least one cell each way; fewer cannot match any grid image.
  const int aCellWidth = theRes->mCols >= 1 ? theImage->mWidth / theRes->mCols : -1;
  const int aCellHeight = theRes->mRows >= 1 ? theImage->mHeight / theRes->mRows : -1;
  uint32_t* aBits = theImage->GetBits();
  const uint32_t* aGridBits = aGrid->GetBits();
  // A cell size of -1 equals no real picture size, so a zero row or column count ends here, before
  // the loops.
  if (aGrid->mWidth != aCellWidth || aGrid->mHeight != aCellHeight || aBits == nullptr ||
      aGridBits == nullptr)
    return Fail(StrFormat("GridAlphaImage size mismatch between %s and %s", theRes->mPath.c_str(),
                          theRes->mAlphaGridImage.c_str()));
  // Pixels left over by the integer division keep their alpha: a width of 103 over 4 columns gives
  // cells of 25 and leaves the last 3 columns as they were.
  for (int aRow = 0; aRow < theRes->mRows; ++aRow)
    for (int aCol = 0; aCol < theRes->mCols; ++aCol)
      for (int y = 0; y < aCellHeight; ++y)
        for (int x = 0; x < aCellWidth; ++x) {
          // In a 100 wide image with 25 by 20 cells, row 1, column 2, y 3, x 4 is pixel 23 * 100 +
          // 54 = 2354, fed from mask pixel 3 * 25 + 4 = 79.
          const size_t anIndex =
              size_t(aRow * aCellHeight + y) * size_t(theImage->mWidth) + size_t(aCol * aCellWidth + x);
          SetAlpha(aBits[anIndex], aGridBits[size_t(y) * size_t(aCellWidth) + size_t(x)]);
        }
  theImage->BitsChanged();
  return true;
}

// Does nothing for an alias, because the image belongs to the target's record and these settings
// would overwrite that record's.
void ResourceManager::ImageRes::ApplyConfig() {
  MemoryImage* anImage = mImage.GetMemoryImage();
  if (mResourceRef.HasResource() || anImage == nullptr) return;
  uint32_t aFlags = mNoTriRep ? 0x80 : 0;
  if (mA4R4G4B4) aFlags |= 0x04;
  if (mA8R8G8B8) aFlags |= 0x08;
  if (mMinimizeSubdivisions) aFlags |= 0x01;
  // The two kinds exclude each other. When both are asked for, the cube map wins.
  if (mCubeMap)
    aFlags |= 0x20;
  else if (mVolumeMap)
    aFlags |= 0x40;
  anImage->ReplaceImageFlags(aFlags);
  anImage->mRows = mRows;
  anImage->mColumns = mCols;
  if (mDither16) anImage->mDither16 = true;
  if (mAnimInfo.mType != AnimType_None) {
    // The image owns its animation data and may carry some from an earlier call, so the old data
    // is freed and the image gets its own copy.
    delete anImage->mAnimInfo;
    anImage->mAnimInfo = new AnimInfo(mAnimInfo);
  }
  anImage->CommitBits();
  anImage->mPurgeBits = mPurgeBits;
  if (mDDSurface) {
    anImage->CommitBits();
    // Display surfaces come with the display; until then only the purge half of the wish applies.
    if (!anImage->mHasAlpha) anImage->mPurgeBits = true;
  }
  // Comes last: the bits have been committed by now, and both wishes for purging have been
  // gathered in mPurgeBits.
  if (anImage->mPurgeBits) anImage->PurgeBits();
}

bool ResourceManager::DoLoadSound(SoundRes* theRes) {
  if (IsAlias(theRes->mPath)) {
    const std::string aTarget = theRes->mPath.substr(kRefPrefixLength);
    theRes->mResourceRef = GetSoundRef(aTarget);
    const int aSound = theRes->mResourceRef;
    // -1 stands for no sound, while 0 is a valid id.
    if (aSound == -1) {
      theRes->mResourceRef.Release();
      return Fail("Ref sound not found: " + aTarget);
    }
    theRes->mSoundId = aSound;
    return true;
  }
  SoundManager* aSoundManager = mApp == nullptr ? nullptr : mApp->mSoundManager;
  const int anId = aSoundManager == nullptr ? -1 : aSoundManager->GetFreeSoundId();
  if (anId < 0) return Fail("Out of free sound ids");
  if (!aSoundManager->LoadSound(static_cast<unsigned int>(anId), theRes->mPath)) {
    // The sound manager's reason, when it has one, follows in brackets after the path.
    const std::string aReason = aSoundManager->GetLoadError();
    return Fail("Failed to load sound: " + theRes->mPath + (aReason.empty() ? "" : " (" + aReason + ")"));
  }
  // Set only after a successful load and before ApplyConfig, which returns at once while the id is
  // -1.
  theRes->mSoundId = anId;
  if (theRes->mGlobalPtr != nullptr) *static_cast<int*>(theRes->mGlobalPtr) = anId;
  theRes->ApplyConfig();
  ResourceLoadedHook(theRes);
  return true;
}

// An alias is left alone, since it plays under the target's id and would change the target's
// volume and panning.
void ResourceManager::SoundRes::ApplyConfig() {
  if (mSoundId == -1 || mResourceRef.HasResource()) return;
  FaynAppBase* anApp = mParent == nullptr ? nullptr : mParent->mApp;
  SoundManager* aSoundManager = anApp == nullptr ? nullptr : anApp->mSoundManager;
  if (aSoundManager == nullptr) return;
  // A negative volume means none was given, so 0.0 is applied as silence. A panning of 0 is not
  // passed on.
  if (mVolume >= 0.0) aSoundManager->SetBaseVolume(static_cast<unsigned int>(mSoundId), mVolume);
  if (mPanning != 0) aSoundManager->SetBasePan(static_cast<unsigned int>(mSoundId), mPanning);
}

// Picks one of four sources in this order: system font, font file with a separate image, alias,
// and font file alone through the cache. aFont owns the font until the end, so a failure on the
// way frees it.
bool ResourceManager::DoLoadFont(FontRes* theRes) {
  const std::string aPath = ArtSizePath(theRes->mPath, "fonts", mBaseArtRes, mCurArtRes);
  std::unique_ptr<Font> aFont;
  if (theRes->mSysFont) {
    // The bold fallback of very old systems never applies here.
    auto aSysFont = std::make_unique<SysFont>(mApp, aPath, theRes->mSize, 0, theRes->mBold, theRes->mItalic,
                                              theRes->mUnderline);
    aSysFont->mShadow = theRes->mShadow;
    aFont = std::move(aSysFont);
  } else if (!theRes->mImagePath.empty()) {
    DDImage* anImage = mApp == nullptr ? nullptr : mApp->GetImage(theRes->mImagePath, true, true);
    if (anImage == nullptr) return Fail("Failed to load image: " + theRes->mImagePath);
    // The record owns this image and frees the one of an earlier load, but only once the new one
    // is there.
    delete theRes->mImage;
    theRes->mImage = anImage;
    aFont = std::make_unique<ImageFont>(anImage, aPath);
  } else if (IsAlias(aPath)) {
    const std::string aTarget = aPath.substr(kRefPrefixLength);
    theRes->mResourceRef = GetFontRef(aTarget);
    Font* aTargetFont = theRes->mResourceRef;
    if (aTargetFont == nullptr) {
      theRes->mResourceRef.Release();
      return Fail("Ref Font not found: " + aTarget);
    }
    // The alias works on its own copy, so the tags set below do not reach the target's font. The
    // reference to the target is kept as well.
    aFont.reset(aTargetFont->Duplicate());
  } else {
    if (mApp == nullptr) return Fail("Failed to load font: " + aPath);
    const std::string aFullPath = GetFullPath(aPath);
    ImageFont* anImageFont = ImageFont::ReadFromCache(aFullPath, "ResMan");
    if (anImageFont == nullptr) {
      anImageFont = new ImageFont(mApp, aPath);
      // Written before this record's tags are added, so they do not get into the cached copy.
      anImageFont->WriteToCache(aFullPath, "ResMan");
    }
    aFont.reset(anImageFont);
  }

  // System fonts, also those copied through an alias, have no font data or tags and pass by.
  if (auto* anImageFont = dynamic_cast<ImageFont*>(aFont.get())) {
    if (anImageFont->mFontData == nullptr || !anImageFont->mFontData->mDataLoaded) {
      // The font goes first, because it may have been built on the image freed next.
      aFont.reset();
      delete theRes->mImage;
      theRes->mImage = nullptr;
      if (theRes->mResourceRef.HasResource()) theRes->mResourceRef.Release();
      return Fail("Failed to load font: " + aPath);
    }
    // A font copied from another may bring tags along, so the list starts empty. Prepare must
    // follow the last tag.
    anImageFont->mTags.clear();
    anImageFont->mActiveLayersValid = false;
    AddTags(anImageFont, theRes->mTags);
    anImageFont->Prepare();
  }
  theRes->mFont = aFont.release();
  if (theRes->mGlobalPtr != nullptr) *static_cast<Font**>(theRes->mGlobalPtr) = theRes->mFont;
  // Adds the same tags a second time, which changes nothing as the font ignores repeats.
  theRes->ApplyConfig();
  ResourceLoadedHook(theRes);
  return true;
}

// Tags are only added here. One taken out of mTags stays in the font until the next load.
void ResourceManager::FontRes::ApplyConfig() {
  auto* anImageFont = dynamic_cast<ImageFont*>(mFont);
  if (mSysFont || anImageFont == nullptr || mTags.empty()) return;
  AddTags(anImageFont, mTags);
  anImageFont->Prepare();
}

// Unlike pictures and fonts, the file is read from its unchanged path, and the art size is met by
// scaling the drawing.
bool ResourceManager::DoLoadTavrinAnim(TavrinAnimRes* theRes) {
  auto anAnim = std::make_unique<TavrinAnim>(0, nullptr);
  // The test for a positive base also guards the division. Base 1200 and current 600 give a scale
  // of 0.5.
  if (mBaseArtRes > 0 &&
      StrPrefixNoCase(theRes->mPath.c_str(), StrFormat("images/%d/", mBaseArtRes).c_str())) {
    anAnim->mDrawScale = static_cast<float>(mCurArtRes) / static_cast<float>(mBaseArtRes);
    anAnim->mImgScale = anAnim->mDrawScale;
  }
  anAnim->LoadFile(theRes->mPath, false);
  // Success is judged by the error text. On failure the unique_ptr frees the half-read animation
  // and the record stays as it was.
  if (!anAnim->mError.empty())
    return Fail("TavrinAnim loading error: " + anAnim->mError + " on file " + theRes->mPath);
  theRes->mTavrinAnim = anAnim.release();
  return true;
}

bool ResourceManager::DoLoadPIEffect(PIEffectRes* theRes) {
  auto anEffect = std::make_unique<PIEffect>();
  anEffect->LoadEffect(theRes->mPath);
  if (!anEffect->mError.empty())
    return Fail("PIEffect loading error: " + anEffect->mError + " on file " + theRes->mPath);
  // Ownership passes to the record only after the error text was found empty.
  theRes->mPIEffect = anEffect.release();
  return true;
}

}  // namespace Fayn
