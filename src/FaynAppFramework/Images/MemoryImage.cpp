/*
 * Holds a picture's pixels as 32-bit words, as a colour table with indices, or as a native-alpha
 * cache, and turns them into words when asked. GetBits is where that happens: it tries the colour
 * table, the native cache and the renderer's data in turn, and ends with clear pixels. Code that
 * writes pixels calls BitsChanged, which drops what was derived from the old ones, then
 * CommitBits, which works out the transparency facts and triangulations anew. Buffers come from
 * new[] and belong to the image.
 */
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/ImageAtlas.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/TriRepGenerator.h"

#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <cstring>

namespace Fayn {

bool gOptimizeSoftwareDrawing = false;

MemoryImage::MemoryImage() : MemoryImage(gFaynAppBase) {}

MemoryImage::MemoryImage(FaynAppBase* theApp) : mApp(theApp) { Init(); }

void MemoryImage::Init() {
  mBits = nullptr;
  mBitsChangedCount = 0;
  mColorTable = nullptr;
  mColorIndices = nullptr;
  mForcedMode = false;
  mHasTrans = false;
  mHasAlpha = false;
  mVolatile = false;
  mPurgeBits = false;
  mWantPalette = false;
  mDither16 = false;
  mNativeAlphaData = nullptr;
  mRLAlphaData = nullptr;
  mRLAdditiveData = nullptr;
  mPremultipliedData = nullptr;
  mBitsChanged = false;
  mNativeAlphaDisplay = nullptr;
  // Without an application the image still works, but is registered nowhere.
  if (mApp != nullptr) mApp->AddMemoryImage(this);
}

namespace {

// A null source gives null, so a copied image has the same forms present and absent as its source.
template <typename T>
T* CopyArray(const T* theFrom, size_t theCount) {
  if (theFrom == nullptr) return nullptr;
  T* aCopy = new T[theCount];
  std::memcpy(aCopy, theFrom, theCount * sizeof(T));
  return aCopy;
}

}  // namespace

// The triangulations and the atlas place are not copied: both start empty.
MemoryImage::MemoryImage(const MemoryImage& theImage)
    : Image(theImage),
      RenderDevice(),
      mBits(nullptr),
      mBitsChangedCount(theImage.mBitsChangedCount),
      mColorTable(nullptr),
      mColorIndices(nullptr),
      mForcedMode(theImage.mForcedMode),
      mHasTrans(theImage.mHasTrans),
      mHasAlpha(theImage.mHasAlpha),
      mVolatile(theImage.mVolatile),
      mPurgeBits(theImage.mPurgeBits),
      mWantPalette(theImage.mWantPalette),
      mDither16(theImage.mDither16),
      mNativeAlphaData(nullptr),
      mRLAlphaData(nullptr),
      mRLAdditiveData(nullptr),
      mPremultipliedData(nullptr),
      mBitsChanged(theImage.mBitsChanged),
      mApp(theImage.mApp),
      mNativeAlphaDisplay(theImage.mNativeAlphaDisplay) {
  MemoryImage& aFrom = const_cast<MemoryImage&>(theImage);
  const bool aBuiltHere = aFrom.mBits == nullptr && aFrom.mColorTable == nullptr;
  // A source with neither words nor table gets its words built just for the copy, and they are
  // deleted again below. A source with a table must not come here, as GetBits would free that
  // table.
  if (aBuiltHere) aFrom.GetBits();
  const size_t aCount = PixelCount();
  // One word more than the pixels, so that the guard word is copied too.
  mBits = CopyArray(aFrom.mBits, aCount + 1);
  if (aBuiltHere) {
    delete[] aFrom.mBits;
    aFrom.mBits = nullptr;
  }
  mColorTable = CopyArray(aFrom.mColorTable, 256);
  mColorIndices = CopyArray(aFrom.mColorIndices, aCount);
  // The native cache of a palettised image has one entry per table colour, not one per pixel.
  mNativeAlphaData = CopyArray(aFrom.mNativeAlphaData, aFrom.mColorTable != nullptr ? 256 : aCount);
  mRLAlphaData = CopyArray(aFrom.mRLAlphaData, aCount);
  mRLAdditiveData = CopyArray(aFrom.mRLAdditiveData, aCount);
  mPremultipliedData = CopyArray(aFrom.mPremultipliedData, aCount);
  if (mApp != nullptr) mApp->AddMemoryImage(this);
}

MemoryImage::~MemoryImage() {
  if (mApp != nullptr) mApp->RemoveMemoryImage(this);
  delete[] mBits;
  FreeCaches();
  FreeColorTable();
}

// Indexed by the sum of two channel bytes, at most 510: 200 + 100 = 300 reads 255.
const uint8_t* MemoryImage::SaturationTable() const {
  static const struct Table {
    uint8_t mEntries[512];
    Table() {
      for (int i = 0; i < 512; ++i) mEntries[i] = uint8_t(std::min(i, 255));
    }
  } sTable;
  return mApp != nullptr ? mApp->mAddSaturationTable : sTable.mEntries;
}

// The pixels are left unset. A 4 by 3 image gets 13 words with the guard at index 12, and a 0 by 0
// image still gets one word, so the result is not null.
uint32_t* MemoryImage::AllocateBits() {
  const size_t aCount = PixelCount();
  uint32_t* aBits = new uint32_t[aCount + 1];
  aBits[aCount] = kGuardWord;
  return aBits;
}

void MemoryImage::FreeColorTable() {
  delete[] mColorTable;
  mColorTable = nullptr;
  delete[] mColorIndices;
  mColorIndices = nullptr;
}

void MemoryImage::FreeCaches() {
  delete[] mNativeAlphaData;
  mNativeAlphaData = nullptr;
  delete[] mRLAlphaData;
  mRLAlphaData = nullptr;
  delete[] mRLAdditiveData;
  mRLAdditiveData = nullptr;
  delete[] mPremultipliedData;
  mPremultipliedData = nullptr;
}

// Allocates no words: the first GetBits does. Until a commit scans the pixels, the image counts as
// having both clear and soft ones.
void MemoryImage::Create(int theWidth, int theHeight) {
  delete[] mBits;
  mBits = nullptr;
  // An old colour table would expand stale indices into the new size.
  FreeColorTable();
  const bool aValid = ImageLib::IsPictureSizeAllowed(theWidth, theHeight);
  mWidth = aValid ? theWidth : 0;
  mHeight = aValid ? theHeight : 0;
  mHasTrans = true;
  mHasAlpha = true;
  BitsChanged();
}

void MemoryImage::SetBits(const uint32_t* theBits, int theWidth, int theHeight, bool commitBits) {
  // The image's own buffer is already in place, and going on could free it before it is read.
  if (theBits == mBits) return;
  FreeColorTable();
  if (!ImageLib::IsPictureSizeAllowed(theWidth, theHeight) || theBits == nullptr) {
    delete[] mBits;
    mBits = nullptr;
    mWidth = 0;
    mHeight = 0;
    BitsChanged();
    return;
  }
  // At an unchanged size the buffer is reused, so pointers from an earlier GetBits stay valid.
  if (theWidth != mWidth || theHeight != mHeight || mBits == nullptr) {
    delete[] mBits;
    mWidth = theWidth;
    mHeight = theHeight;
    mBits = AllocateBits();
  }
  std::memcpy(mBits, theBits, PixelCount() * sizeof(uint32_t));
  mBits[PixelCount()] = kGuardWord;
  BitsChanged();
  if (commitBits) CommitBits();
}

void MemoryImage::TakeBits(uint32_t* theBits, int theWidth, int theHeight, bool commitBits) {
  if (theBits == mBits) return;
  FreeColorTable();
  delete[] mBits;
  const bool aValid = theBits != nullptr && ImageLib::IsPictureSizeAllowed(theWidth, theHeight);
  if (!aValid) delete[] theBits;
  mBits = aValid ? theBits : nullptr;
  mWidth = aValid ? theWidth : 0;
  mHeight = aValid ? theHeight : 0;
  // Writes the spare word behind the pixels, which is why the caller's buffer must have one.
  if (mBits != nullptr) mBits[PixelCount()] = kGuardWord;
  BitsChanged();
  if (commitBits && mBits != nullptr) CommitBits();
}

uint32_t* MemoryImage::GetBits() {
  if (mBits != nullptr) return mBits;
  const size_t aCount = PixelCount();
  mBits = AllocateBits();

  if (mColorTable != nullptr) {
    for (size_t i = 0; i < aCount; ++i) mBits[i] = mColorTable[mColorIndices[i]];
    // Words and table are not kept side by side. The native cache goes too: its 256 entries would
    // later be read as one per pixel.
    FreeColorTable();
    delete[] mNativeAlphaData;
    mNativeAlphaData = nullptr;
    return mBits;
  }

  if (mNativeAlphaData != nullptr && mNativeAlphaDisplay != nullptr) {
    const NativeDisplay& d = *mNativeAlphaDisplay;
    // Brings a channel to 8 bits, then undoes its scaling by alpha. With mask 0xFF00, shift 8 and
    // 8 bits, 0x80004000 gives 64, and 64 * 255 / 128 = 127.
    auto aChannel = [](uint32_t n, int32_t theMask, int32_t theShift, int32_t theBits, uint32_t a) {
      return ((((n & uint32_t(theMask)) << 8) >> (theShift + theBits)) * 255u / a) & 0xFFu;
    };
    for (size_t i = 0; i < aCount; ++i) {
      const uint32_t n = mNativeAlphaData[i];
      const uint32_t a = n >> 24;
      // A clear pixel has no colour to recover, and dividing by its alpha would be a division by
      // zero.
      if (a == 0) {
        mBits[i] = 0;
        continue;
      }
      mBits[i] = (a << 24) | (aChannel(n, d.mRedMask, d.mRedShift, d.mRedBits, a) << 16) |
                 (aChannel(n, d.mGreenMask, d.mGreenShift, d.mGreenBits, a) << 8) |
                 aChannel(n, d.mBlueMask, d.mBlueShift, d.mBlueBits, a);
    }
    return mBits;
  }

  if (GetRenderData() != nullptr && mApp != nullptr && mApp->mDDInterface != nullptr &&
      mApp->mDDInterface->mD3DInterface != nullptr &&
      mApp->mDDInterface->mD3DInterface->RecoverImageBitsFromRenderData(this))
    return mBits;

  // The C library's clear: a pixel-by-pixel fill is what made a new picture slow in unoptimised builds.
  std::memset(mBits, 0, aCount * sizeof(uint32_t));
  return mBits;
}

void MemoryImage::BitsChanged() {
  mBitsChanged = true;
  // AtlasImageFor compares this count with the one stored at packing, so a packed image draws from
  // its own texture from here on.
  ++mBitsChangedCount;
  FreeCaches();
  mNormalTriRep.mLevels.clear();
  mAdditiveTriRep.mLevels.clear();
}

void MemoryImage::CommitBits() {
  if (!mBitsChanged) return;
  if (!mForcedMode) {
    // Branch-free over blocks, so that the compiler can take many pixels a step; it stops once both
    // facts are known.
    auto aScan = [this](const uint32_t* theWords, size_t theCount) {
      constexpr size_t kBlock = 1024;
      uint32_t anyClear = 0, anySoft = 0;
      for (size_t aStart = 0; aStart < theCount && !(anyClear && anySoft); aStart += kBlock) {
        const size_t anEnd = std::min(theCount, aStart + kBlock);
        for (size_t i = aStart; i < anEnd; ++i) {
          const uint32_t a = theWords[i] >> 24;
          anyClear |= uint32_t(a == 0);
          // True for alpha 1 to 254: 0 wraps round to 4294967295 and 255 gives 254, so both fail.
          anySoft |= uint32_t(a - 1 < 254);
        }
      }
      mHasTrans = anyClear != 0;
      mHasAlpha = anySoft != 0;
    };
    if (mBits != nullptr) {
      aScan(mBits, PixelCount());
    } else if (mColorTable != nullptr) {
      // Every table entry counts, even one that no pixel uses.
      aScan(mColorTable, 256);
    } else {
      mHasTrans = true;
      mHasAlpha = false;
    }
  }
  if (!mVolatile) BuildTriReps(true);
  mBitsChanged = false;
}

// From now on CommitBits keeps these two values instead of scanning.
void MemoryImage::SetImageMode(bool hasTrans, bool hasAlpha) {
  mForcedMode = true;
  mHasTrans = hasTrans;
  mHasAlpha = hasAlpha;
}

void MemoryImage::SetVolatile(bool isVolatile) { mVolatile = isVolatile; }

void MemoryImage::PurgeBits() {
  mPurgeBits = true;
  // Without renderer data the pixels stay and only the wish is recorded; ReInit tries again.
  if (GetRenderData() == nullptr) return;
  delete[] mBits;
  mBits = nullptr;
  FreeColorTable();
}

void MemoryImage::DeleteSWBuffers() {
  // The native cache may be the only form of the pixels left, so words are made before it is
  // freed.
  if (mBits == nullptr && mColorIndices == nullptr) GetBits();
  FreeCaches();
}

void MemoryImage::DeleteNativeData() {
  if (mBits == nullptr && mColorIndices == nullptr) GetBits();
  delete[] mNativeAlphaData;
  mNativeAlphaData = nullptr;
  delete[] mRLAdditiveData;
  mRLAdditiveData = nullptr;
}

void MemoryImage::Delete3DBuffers() {
  if (mApp != nullptr) mApp->Remove3DData(this);
}

void MemoryImage::DeleteExtraBuffers() {
  // This comes first, as it may need the renderer's data to recover the pixels.
  DeleteSWBuffers();
  Delete3DBuffers();
}

void MemoryImage::ReInit() {
  if (mWantPalette) Palletize();
  // Last, because it can free the words and the colour table alike.
  if (mPurgeBits) PurgeBits();
}

bool MemoryImage::BuildTriRep(TriRep* theRep, bool additive, bool force) {
  // An empty result is not remembered as done: the next call tries again.
  if (!theRep->mLevels.empty() && !force) return true;
  if (HasImageFlag(IMAGE_FLAG_RENDER_TARGET | IMAGE_FLAG_NO_TRI_REP)) return true;
  theRep->mLevels.clear();
  // Small images gain nothing from skipping their empty parts.
  if (mWidth < 32 || mHeight < 32) return true;
  // This expands a palettised image into words and frees its table.
  if (GetBits() == nullptr) return false;
  theRep->mLevels.emplace_back();
  // A level that cannot be generated is taken out again, and the call still succeeds.
  if (!TriRepGenerator::GenerateLevel(&theRep->mLevels.back(), this, 16, 16, additive))
    theRep->mLevels.pop_back();
  return true;
}

bool MemoryImage::BuildTriReps(bool force) {
  bool aNormal = true;
  // An opaque image skips the normal triangulation, which counts as success; the additive one is
  // tried either way.
  if (mHasTrans || mHasAlpha) aNormal = BuildTriRep(&mNormalTriRep, false, force);
  const bool anAdditive = BuildTriRep(&mAdditiveTriRep, true, force);
  return aNormal && anAdditive;
}

}  // namespace Fayn
