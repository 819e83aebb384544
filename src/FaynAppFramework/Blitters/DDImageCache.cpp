// The surface-bound image's record in the data cache (layout in DDImageCache.h). The writer fills the
// cache's store area in place; the reader holds every read to the size of the answer, since the answer is
// another process's bytes.
#include "FaynAppFramework/Blitters/DDImageCache.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/FaynCache.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "ImageLib/Image.h"

#include <array>
#include <bit>
#include <cstdio>

namespace Fayn {

// Words go to and from the record as the host holds them.
static_assert(std::endian::native == std::endian::little, "the record is little-endian");

namespace {

// The low 16 bits of the flags word belong to the record and the high 16 to the image's own flags,
// so a new record flag must stay below bit 16.
constexpr uint32_t kPalettised = 1;
constexpr uint32_t kHadAnimInfo = 2;
constexpr uint32_t kPaletteBytes = 256 * 4;
// These sizes must match what the writer puts out field by field: the header is three words, a
// level four, a region a rectangle and a count (5 × 4 = 20), a triangle three corners of two
// floats (6 × 4 = 24). ImageRecordSize adds them up and the reader checks its counts against them.
constexpr uint64_t kHeaderBytes = 12;
constexpr uint64_t kCelBytes = 8;
constexpr uint64_t kFactBytes = 8;
constexpr uint64_t kLevelBytes = 16;
constexpr uint64_t kRegionBytes = 20;
constexpr uint64_t kTriBytes = 24;

// The memory image's facts in the record's order.
std::array<bool*, 8> FactsOf(MemoryImage& theImage) {
  return {&theImage.mForcedMode, &theImage.mHasTrans,    &theImage.mHasAlpha,    &theImage.mVolatile,
          &theImage.mPurgeBits,  &theImage.mWantPalette, &theImage.mBitsChanged, &theImage.mDither16};
}

// 0 when a level does not hold one region per cel: its record could not be read back.
uint64_t TriRepSize(const TriRep& theRep) {
  // The level count alone takes 4 bytes, so a valid size is never 0 and 0 is free to mean refusal.
  // One level with one region of two triangles gives 4 + 16 + 20 + 48 = 88.
  uint64_t aSize = 4;
  for (const TriRep::Level& aLevel : theRep.mLevels) {
    if (aLevel.mColumns < 0 || aLevel.mRows < 0 ||
        uint64_t(aLevel.mColumns) * uint64_t(aLevel.mRows) != aLevel.mRegions.size())
      return 0;
    aSize += kLevelBytes;
    for (const TriRep::Level::Region& aRegion : aLevel.mRegions)
      aSize += kRegionBytes + kTriBytes * aRegion.mTris.size();
  }
  return aSize;
}

// The cursor is passed by reference so that successive writes follow on from each other. No bounds
// are checked here: WriteImageRecord compares the whole size with the area before the first write.
void WriteInt(uint8_t*& theCursor, int32_t theValue) { SMemW(theCursor, &theValue, 4); }

// The output must stay in step with TriRepSize, byte for byte. The region count is not written,
// because the reader derives it from columns × rows, which TriRepSize has checked.
void WriteTriRep(uint8_t*& theCursor, const TriRep& theRep) {
  WriteInt(theCursor, int32_t(theRep.mLevels.size()));
  for (const TriRep::Level& aLevel : theRep.mLevels) {
    for (int32_t aValue : {aLevel.mGridWidth, aLevel.mGridHeight, aLevel.mColumns, aLevel.mRows})
      WriteInt(theCursor, aValue);
    for (const TriRep::Level::Region& aRegion : aLevel.mRegions) {
      const TRect<int>& r = aRegion.mRect;
      for (int32_t aValue : {r.mX, r.mY, r.mWidth, r.mHeight, int32_t(aRegion.mTris.size())})
        WriteInt(theCursor, aValue);
      for (const TriRep::Tri& aTri : aRegion.mTris)
        for (const TriRep::Tri::Corner& aCorner : aTri.p) {
          SMemW(theCursor, &aCorner.u, 4);
          SMemW(theCursor, &aCorner.v, 4);
        }
    }
  }
}

// Reads the record's fields and keeps the first reason it was refused.
class RecordReader {
 public:
  RecordReader(std::span<const uint8_t> theRecord, std::string* theError)
      : mReader(theRecord.data(), theRecord.size()), mError(theError) {}

  // Only the first reason is kept; later failures leave the text alone. It returns false so that a
  // caller can fail and return in one statement, and theError may be null.
  bool Fail(const char* theWhy) {
    if (mOk && mError != nullptr) *mError = theWhy;
    return mOk = false;
  }
  bool Ok() const { return mOk; }
  size_t Left() const { return mReader.mLeft; }
  bool Bytes(void* theOut, uint64_t theCount, const char* theWhat) {
    // After a failure nothing more is read, so callers may read several fields in a row and test
    // Ok once. The output then keeps its earlier value, which is why Int starts from 0.
    if (!mOk) return false;
    // The 64-bit count is compared with what is left before it is narrowed to size_t, so the cast
    // cannot cut it short.
    if (theCount > Left() || !SMemR(mReader, theOut, size_t(theCount))) return Fail(theWhat);
    return true;
  }
  int32_t Int(const char* theWhat) {
    int32_t aValue = 0;
    Bytes(&aValue, 4, theWhat);
    return aValue;
  }
  // A count of items of at least theItemSize bytes each, which what is left must be able to hold.
  int32_t Count(uint64_t theItemSize, const char* theWhat) {
    const int32_t aCount = Int(theWhat);
    // The sign is tested first, as a negative count would turn into a huge unsigned one. With 40
    // bytes left, a count of 2 triangles needs 48 and is refused. A failed count comes back as 0,
    // so loops over it do not run.
    if (mOk && (aCount < 0 || uint64_t(aCount) * theItemSize > Left())) Fail(theWhat);
    return mOk ? aCount : 0;
  }

 private:
  SMemReader mReader;
  std::string* mError;
  bool mOk = true;
};

bool ReadTriRep(RecordReader& theReader, TriRep& theRep) {
  theRep.mLevels.clear();
  const int32_t aLevels = theReader.Count(kLevelBytes, "more triangle levels than the record holds");
  for (int32_t i = 0; i < aLevels && theReader.Ok(); ++i) {
    TriRep::Level& aLevel = theRep.mLevels.emplace_back();
    aLevel.mGridWidth = theReader.Int("a triangle level cut short");
    aLevel.mGridHeight = theReader.Int("a triangle level cut short");
    aLevel.mColumns = theReader.Int("a triangle level cut short");
    aLevel.mRows = theReader.Int("a triangle level cut short");
    // One test covers the four reads above. Breaking out leads to the final Ok, which reports the
    // failure.
    if (!theReader.Ok()) break;
    if (aLevel.mColumns < 0 || aLevel.mRows < 0 ||
        uint64_t(aLevel.mColumns) * uint64_t(aLevel.mRows) * kRegionBytes > theReader.Left())
      return theReader.Fail("more triangle regions than the record holds");
    aLevel.mRegions.resize(size_t(aLevel.mColumns) * size_t(aLevel.mRows));
    for (TriRep::Level::Region& aRegion : aLevel.mRegions) {
      TRect<int>& r = aRegion.mRect;
      for (int* aField : {&r.mX, &r.mY, &r.mWidth, &r.mHeight}) *aField = theReader.Int("a region cut short");
      const int32_t aTris = theReader.Count(kTriBytes, "more triangles than the record holds");
      // Count has already held aTris to the bytes that remain, so this reservation is bounded by
      // the record's size.
      aRegion.mTris.reserve(size_t(aTris));
      for (int32_t t = 0; t < aTris && theReader.Ok(); ++t) {
        float c[6] = {};
        theReader.Bytes(c, sizeof c, "a triangle cut short");
        aRegion.mTris.emplace_back(c[0], c[1], c[2], c[3], c[4], c[5]);
      }
      // This leaves only the loop over regions; the level loop then stops on its own Ok test.
      if (!theReader.Ok()) break;
    }
  }
  return theReader.Ok();
}

}  // namespace

// WriteToCache and ReadFromCache must build the same type or a record is not found again. When the
// record's layout changes the prefix has to change too, or a record stored in the old layout would
// be read as the new one.
std::string ImageCacheType(const std::string& theKey) { return "DDImage5:" + theKey; }

std::string ImageCacheQueryType(const std::string& theKey) {
  // The star has to pass through bare: with the prefix it would become "DDImage5:*", the type of
  // one ordinary key.
  return theKey == "*" ? theKey : ImageCacheType(theKey);
}

std::string ImageCacheDeps(const std::string& thePath) {
  if (thePath.find('.') != std::string::npos) return thePath;
  const size_t aSlash = thePath.find_last_of("/\\");
  // Without a slash the name starts at 0 and the folder is empty. The path "images/logo" gives
  // "images/logo.*", "images/logo_.*" and "images/_logo.*"; plain "logo" gives "logo.*", "logo_.*"
  // and "_logo.*".
  const size_t aNameStart = aSlash == std::string::npos ? 0 : aSlash + 1;
  const std::string aFolder = thePath.substr(0, aNameStart);
  const std::string aName = thePath.substr(aNameStart);
  return thePath + ".*\n" + thePath + "_.*\n" + aFolder + "_" + aName + ".*";
}

std::string ImageCachePath(const std::string& theFullPath, const std::string& theChangeDir) {
  std::string aPath = theFullPath;
  // With the folder "/game", the path "/game/images/a" becomes "/images/a" here, and the next step
  // drops the slash to leave "images/a". A path outside the folder keeps all but a leading slash.
  if (!theChangeDir.empty() && aPath.compare(0, theChangeDir.size(), theChangeDir) == 0)
    aPath.erase(0, theChangeDir.size());
  if (!aPath.empty() && (aPath[0] == '/' || aPath[0] == '\\')) aPath.erase(0, 1);
  return aPath;
}

uint64_t ImageRecordSize(const MemoryImage& theImage) {
  if (theImage.mWidth < 0 || theImage.mHeight < 0) return 0;
  const uint64_t aPixels = uint64_t(theImage.mWidth) * uint64_t(theImage.mHeight);
  // A colour table without indices is accepted only for an image of no pixels, where there are no
  // indices to write.
  if (theImage.mColorTable != nullptr && theImage.mColorIndices == nullptr && aPixels > 0) return 0;
  const uint64_t aNormal = TriRepSize(theImage.mNormalTriRep);
  const uint64_t anAdditive = TriRepSize(theImage.mAdditiveTriRep);
  if (aNormal == 0 || anAdditive == 0) return 0;
  const uint64_t aPixelBytes = theImage.mColorTable != nullptr ? kPaletteBytes + aPixels : 4 * aPixels;
  // A 2 × 2 image without triangle levels takes 12 + 16 + 8 + 8 + 4 + 4 = 52 bytes; palettised,
  // its pixel part is 1024 + 4 instead of 16, which makes 1064.
  return kHeaderBytes + aPixelBytes + kCelBytes + kFactBytes + aNormal + anAdditive;
}

bool WriteImageRecord(MemoryImage& theImage, std::span<uint8_t> theRecord) {
  const uint64_t aSize = ImageRecordSize(theImage);
  // This single comparison covers every write below, none of which checks the space again.
  if (aSize == 0 || aSize > theRecord.size()) return false;
  const bool isPalettised = theImage.mColorTable != nullptr;
  const uint32_t aPixels = uint32_t(theImage.PixelCount());
  // GetBits is called only when ARGB pixels will be stored, so a palettised image is not asked for
  // them. If they cannot be had, the function returns before a byte is written.
  const uint32_t* aBits = isPalettised || aPixels == 0 ? nullptr : theImage.GetBits();
  if (!isPalettised && aPixels > 0 && aBits == nullptr) return false;

  uint8_t* aCursor = theRecord.data();
  WriteInt(aCursor, theImage.mWidth);
  WriteInt(aCursor, theImage.mHeight);
  // Image flags 3 on a palettised image without animation give 0x00030001. Only the low 16 bits of
  // the image's flags survive the shift.
  const uint32_t aFlags = (theImage.GetImageFlags() << 16) | (isPalettised ? kPalettised : 0) |
                          (theImage.mAnimInfo != nullptr ? kHadAnimInfo : 0);
  SMemW(aCursor, &aFlags, 4);
  if (isPalettised) {
    SMemW(aCursor, theImage.mColorTable, kPaletteBytes);
    SMemW(aCursor, theImage.mColorIndices, aPixels);
  } else {
    SMemW(aCursor, aBits, 4 * aPixels);
  }
  WriteInt(aCursor, theImage.mColumns);
  WriteInt(aCursor, theImage.mRows);
  for (bool* aFact : FactsOf(theImage)) {
    const uint8_t aByte = *aFact ? 1 : 0;
    SMemW(aCursor, &aByte, 1);
  }
  WriteTriRep(aCursor, theImage.mNormalTriRep);
  WriteTriRep(aCursor, theImage.mAdditiveTriRep);
  return true;
}

bool ReadImageRecord(std::span<const uint8_t> theRecord, MemoryImage& theImage, std::string* theError) {
  RecordReader r(theRecord, theError);
  const int32_t aWidth = r.Int("shorter than its header");
  const int32_t aHeight = r.Int("shorter than its header");
  uint32_t aFlags = 0;
  r.Bytes(&aFlags, 4, "shorter than its header");
  // The three header reads are tested together, before any of their values is used.
  if (!r.Ok()) return false;
  if (!ImageLib::IsPictureSizeAllowed(aWidth, aHeight)) return r.Fail("a size beyond the image limit");
  const uint64_t aPixels = uint64_t(aWidth) * uint64_t(aHeight);
  const bool isPalettised = (aFlags & kPalettised) != 0;
  const uint64_t aPixelBytes = isPalettised ? kPaletteBytes + aPixels : 4 * aPixels;
  // Checked before anything is allocated: a small record cannot make a large image.
  if (aPixelBytes > r.Left()) return r.Fail(isPalettised ? "a palette cut short" : "pixels cut short");

  // The old buffers go only after the size checks have passed, so a refusal up to here leaves the
  // image as it was. The pointers are cleared at once, so none dangles if an allocation below
  // throws.
  delete[] theImage.mBits;
  delete[] theImage.mColorTable;
  delete[] theImage.mColorIndices;
  theImage.mBits = nullptr;
  theImage.mColorTable = nullptr;
  theImage.mColorIndices = nullptr;
  theImage.mWidth = aWidth;
  theImage.mHeight = aHeight;
  theImage.ReplaceImageFlags(aFlags >> 16);
  if (isPalettised) {
    theImage.mColorTable = new uint32_t[256];
    theImage.mColorIndices = new uint8_t[aPixels];
    r.Bytes(theImage.mColorTable, kPaletteBytes, "a palette cut short");
    r.Bytes(theImage.mColorIndices, aPixels, "pixels cut short");
  } else {
    // One extra word holds the guard behind the last pixel. It is set here and is not part of the
    // record, so only aPixels words are read.
    theImage.mBits = new uint32_t[aPixels + 1];
    theImage.mBits[aPixels] = MemoryImage::kGuardWord;
    r.Bytes(theImage.mBits, 4 * aPixels, "pixels cut short");
  }
  theImage.mColumns = r.Int("cel counts cut short");
  theImage.mRows = r.Int("cel counts cut short");
  for (bool* aFact : FactsOf(theImage)) {
    uint8_t aByte = 0;
    // A short read only ends the loop; the return below then sees Ok false and skips the
    // triangles.
    if (!r.Bytes(&aByte, 1, "facts cut short")) break;
    if (aByte > 1) return r.Fail("a fact byte other than 0 or 1");
    *aFact = aByte != 0;
  }
  // The triangle representations are read in the order they were written. A failure this late
  // leaves theImage partly filled, so the caller has to discard it, as ReadFromCache does.
  return r.Ok() && ReadTriRep(r, theImage.mNormalTriRep) && ReadTriRep(r, theImage.mAdditiveTriRep);
}

DDImage* DDImage::ReadFromCache(const std::string& theFullPath, const std::string& theKey) {
  void* aData = nullptr;
  uint32_t aSize = 0;
  // A miss is silent, unlike a refused record, which is reported below.
  if (!gFaynCache.GetData(theFullPath, ImageCacheType(theKey), &aData, &aSize)) return nullptr;
  DDImage* anImage = new DDImage();
  std::string anError;
  const bool isRead = ReadImageRecord({static_cast<const uint8_t*>(aData), aSize}, *anImage, &anError);
  // The answer can be released before the result is looked at, because the reader copied the
  // pixels into the image's own arrays. Freeing it here covers both outcomes.
  gFaynCache.FreeGetData(aData);
  if (!isRead) {
    std::fprintf(stderr, "Refused the cached image of %s: %s\n", theFullPath.c_str(), anError.c_str());
    delete anImage;
    return nullptr;
  }
  anImage->mPath = ImageCachePath(theFullPath, gFaynAppBase != nullptr ? gFaynAppBase->mChangeDirTo : "");
  // The new image passes to the caller, who has to delete it.
  return anImage;
}

void DDImage::WriteToCache(const std::string& theFullPath, const std::string& theKey) {
  if (!gFaynCache.Connected()) return;
  const uint64_t aSize = ImageRecordSize(*this);
  // The cache takes a 32-bit size. The limit also keeps the writer's 32-bit product 4 * aPixels
  // from overflowing, as the pixel bytes are part of aSize.
  if (aSize == 0 || aSize > UINT32_MAX) return;
  const std::string aType = ImageCacheType(theKey);
  void* anArea = gFaynCache.AllocSetData(theFullPath, aType, uint32_t(aSize));
  if (anArea == nullptr) return;
  const bool isWritten = WriteImageRecord(*this, {static_cast<uint8_t*>(anArea), size_t(aSize)});
  // Only a completely written area is submitted, but the area is released either way. The
  // dependencies follow under the same path and type, once the record itself has been handed over.
  if (isWritten) gFaynCache.SetData(anArea);
  gFaynCache.FreeSetData(anArea);
  if (isWritten) gFaynCache.SetFileDeps(theFullPath, aType, ImageCacheDeps(theFullPath));
}

bool DDImage::CheckCache(const std::string& theFullPath, const std::string& theKey) {
  // The query type is used here and in SetCacheUpToDate, so "*" covers all the file's records,
  // while reading and writing name one exact type.
  return gFaynCache.CheckData(theFullPath, ImageCacheQueryType(theKey));
}

bool DDImage::SetCacheUpToDate(const std::string& theFullPath, const std::string& theKey) {
  return gFaynCache.SetUpToDate(theFullPath, ImageCacheQueryType(theKey));
}

}  // namespace Fayn
