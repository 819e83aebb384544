// The serialised image font: the cache file beside a descriptor's parse (in the per-user folder) and the
// data-cache entry. Glyph images are not stored; each layer loads its image again by path.
#include "FaynAppFramework/Diagnostics/FaynCache.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/FontStamp.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <cstring>

namespace Fayn {

namespace {

// One glyph record is two 16-bit codes, six 32-bit rectangle and offset fields, two 16-bit kerning
// fields and two more 32-bit fields: 4 + 24 + 4 + 8 = 40. SerializeRead bounds the glyph count
// with it, so it must change together with the glyph fields SerializeWrite puts out.
constexpr int kGlyphRecordSize = 40;
// A layer whose strings and lists are all empty still takes 20 bytes for the name length and four
// counts, 32 for two colours, 4 for the path length, 4 for the draw mode, 8 for the offset and 40
// for the ten closing integers. A figure above that true minimum could make Count refuse a good
// record.
constexpr int kLayerRecordMinSize = 108;
// Part of the data-cache key. If the record layout changes, this has to change too, or entries in
// the old layout would be read as the new one.
const char* const kCacheTypePrefix = "ImageFontWide2:";

// Appends little-endian fields; with a null destination it only counts.
class RecordWriter {
 public:
  explicit RecordWriter(uint8_t* theDest) : mDest(theDest) {}

  // The size advances whether or not anything is copied, which is what lets a counting pass and a
  // writing pass share the same calls. There is no limit here: the destination must already hold
  // everything that will be written.
  void Bytes(const void* theData, size_t theCount) {
    if (mDest != nullptr) memcpy(mDest + mSize, theData, theCount);
    mSize += theCount;
  }
  void U8(uint8_t theValue) { Bytes(&theValue, 1); }
  void U16(uint16_t theValue) {
    // Shifting instead of copying the integer fixes the byte order on every host: 0x1234 is stored
    // as 34 12.
    const uint8_t b[2] = {uint8_t(theValue), uint8_t(theValue >> 8)};
    Bytes(b, 2);
  }
  void U32(uint32_t theValue) {
    const uint8_t b[4] = {uint8_t(theValue), uint8_t(theValue >> 8), uint8_t(theValue >> 16),
                          uint8_t(theValue >> 24)};
    Bytes(b, 4);
  }
  void I32(int32_t theValue) { U32(uint32_t(theValue)); }
  void F64(double theValue) {
    uint64_t aBits = 0;
    // The bit pattern is copied, so the value comes back exactly; the low word goes first and F64
    // in the reader depends on that.
    memcpy(&aBits, &theValue, 8);
    U32(uint32_t(aBits));
    U32(uint32_t(aBits >> 32));
  }
  void Str(const std::string& theString) {
    // Length first and no terminator, so an empty string is four zero bytes.
    U32(uint32_t(theString.size()));
    Bytes(theString.data(), theString.size());
  }
  size_t Size() const { return mSize; }

 private:
  uint8_t* mDest;
  size_t mSize = 0;
};

// Reads little-endian fields and fails, once and for good, at the first that would pass the end.
class FontRecordReader {
 public:
  // The bytes are borrowed, not copied, and must outlive the reader.
  FontRecordReader(const uint8_t* theData, size_t theSize) : mData(theData), mSize(theSize) {}

  bool Ok() const { return mOk; }
  // Cannot wrap, because mPos only moves after a check that the bytes are there.
  size_t Left() const { return mSize - mPos; }
  bool Bytes(void* theOut, size_t theCount) {
    // A failed read leaves theOut alone. The callers below start from zeroed locals, so after a
    // failure the numeric reads return 0 and a run of them can be checked once at its end through
    // Ok.
    if (!mOk || theCount > Left()) return mOk = false;
    memcpy(theOut, mData + mPos, theCount);
    mPos += theCount;
    return true;
  }
  uint8_t U8() {
    uint8_t v = 0;
    Bytes(&v, 1);
    return v;
  }
  uint16_t U16() {
    uint8_t b[2] = {};
    Bytes(b, 2);
    return uint16_t(b[0] | (b[1] << 8));
  }
  uint32_t U32() {
    uint8_t b[4] = {};
    Bytes(b, 4);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
  }
  int32_t I32() { return int32_t(U32()); }
  double F64() {
    // The low word is read in its own statement so that the order of the two reads is fixed.
    const uint64_t aLow = U32();
    const uint64_t aBits = aLow | (uint64_t(U32()) << 32);
    double aValue = 0;
    memcpy(&aValue, &aBits, 8);
    return aValue;
  }
  std::string Str() {
    const uint32_t aLength = U32();
    // The length is compared with what is left before a string is built, so a damaged length
    // cannot cause a huge allocation.
    if (!mOk || aLength > Left()) {
      mOk = false;
      return std::string();
    }
    std::string aString(reinterpret_cast<const char*>(mData + mPos), aLength);
    mPos += aLength;
    return aString;
  }
  // A count that is negative or whose items could not fit in what is left fails the read.
  int32_t Count(size_t theItemSize) {
    const int32_t aCount = I32();
    // Dividing what is left avoids the overflow that multiplying the count could cause. With 1000
    // bytes left and 40-byte glyph records, 25 passes and 26 fails. The max guards against
    // division by zero.
    if (!mOk || aCount < 0 || size_t(aCount) > Left() / std::max<size_t>(theItemSize, 1)) {
      mOk = false;
      return 0;
    }
    return aCount;
  }

 private:
  const uint8_t* mData;
  size_t mSize;
  size_t mPos = 0;
  bool mOk = true;
};

void WriteColor(RecordWriter& w, const Color& c) {
  w.I32(c.mRed);
  w.I32(c.mGreen);
  w.I32(c.mBlue);
  w.I32(c.mAlpha);
}

Color ReadColor(FontRecordReader& r) {
  Color c;
  c.mRed = r.I32();
  c.mGreen = r.I32();
  c.mBlue = r.I32();
  c.mAlpha = r.I32();
  return c;
}

void WriteTags(RecordWriter& w, const std::vector<std::string>& theTags) {
  w.I32(int32_t(theTags.size()));
  for (const std::string& aTag : theTags) w.Str(aTag);
}

bool ReadTags(FontRecordReader& r, std::vector<std::string>* theTags) {
  // Four bytes is the least a tag can take, namely its length field.
  const int32_t aCount = r.Count(4);
  for (int32_t i = 0; i < aCount && r.Ok(); ++i) theTags->push_back(r.Str());
  return r.Ok();
}

}  // namespace

// Returns the full record length whether or not anything was written, so a call with a null
// destination is how callers learn how much room to provide. SerializeRead must take the fields in
// exactly this order and width.
int ImageFont::SerializeWrite(void* theDest, int theSize) {
  RecordWriter aCounter(nullptr);
  RecordWriter aWriter(static_cast<uint8_t*>(theDest));
  // The same body runs twice, first counting and then writing, so the length cannot drift from the
  // fields.
  for (RecordWriter* w : {&aCounter, &aWriter}) {
    // The count is complete by now. A null destination, or a positive size that is too small, ends
    // here with nothing written.
    if (w == &aWriter && (theDest == nullptr || (theSize > 0 && size_t(theSize) < aCounter.Size()))) break;
    w->I32(mAscent);
    w->I32(mAscentPadding);
    w->I32(mHeight);
    w->I32(mLineSpacingOffset);
    w->U8(mFontData->mDataLoaded ? 1 : 0);
    w->I32(mFontData->mDefaultPointSize);
    w->I32(int32_t(mFontData->mCharMap.size()));
    for (const auto& aPair : mFontData->mCharMap) {
      w->U32(uint32_t(aPair.first));
      w->U32(uint32_t(aPair.second));
    }
    w->I32(int32_t(mFontData->mLayers.size()));
    for (const FontLayer& aLayer : mFontData->mLayers) {
      w->Str(aLayer.mName);
      WriteTags(*w, aLayer.mRequiredTags);
      WriteTags(*w, aLayer.mExcludedTags);
      w->I32(int32_t(aLayer.mKerning.size()));
      for (uint32_t anEntry : aLayer.mKerning) w->U32(anEntry);
      const CharDataHashTable& aTable = aLayer.mGlyphs;
      w->I32(int32_t(aTable.mCharData.size()));
      for (const CharData& aGlyph : aTable.mCharData) {
        // The character code lives in the hash entry, not in the glyph, so it is fetched through
        // the glyph's link back to its entry.
        const CharDataHashEntry& anEntry = aTable.mEntries[size_t(aGlyph.mHashEntry)];
        w->U16(anEntry.mChar);
        w->U16(anEntry.mDataIndex);
        w->I32(aGlyph.mImageRect.mX);
        w->I32(aGlyph.mImageRect.mY);
        w->I32(aGlyph.mImageRect.mWidth);
        w->I32(aGlyph.mImageRect.mHeight);
        w->I32(aGlyph.mOffset.mX);
        w->I32(aGlyph.mOffset.mY);
        w->U16(aGlyph.mKerningFirst);
        w->U16(aGlyph.mKerningCount);
        w->I32(aGlyph.mWidth);
        w->I32(aGlyph.mOrder);
      }
      WriteColor(*w, aLayer.mColorMult);
      WriteColor(*w, aLayer.mColorAdd);
      w->Str(aLayer.mImagePath);
      w->I32(aLayer.mDrawMode);
      w->I32(aLayer.mOffset.mX);
      w->I32(aLayer.mOffset.mY);
      for (int32_t aValue : {aLayer.mSpacing, aLayer.mMinPointSize, aLayer.mMaxPointSize, aLayer.mPointSize,
                             aLayer.mAscent, aLayer.mAscentPadding, aLayer.mHeight, aLayer.mDefaultHeight,
                             aLayer.mLineSpacingOffset, aLayer.mBaseOrder})
        w->I32(aValue);
    }
    w->Str(mFontData->mDescriptorPath);
    w->Str(WStringToString(mFontData->mErrorPrefix));
    w->I32(mPointSize);
    WriteTags(*w, mTags);
    w->F64(mScale);
    w->U8(mForceWhite ? 1 : 0);
    w->U8(mActivateAllLayers ? 1 : 0);
  }
  return int(aCounter.Size());
}

// Fills a font whose data is still empty, since layers and map entries are added to whatever is
// there. On false the font may be half filled and has to be discarded or reset, as ReadCacheFile
// and ReadFromCache do.
bool ImageFont::SerializeRead(const void* theSrc, int theSize) {
  if (theSrc == nullptr || theSize < 0) return false;
  FontRecordReader r(static_cast<const uint8_t*>(theSrc), size_t(theSize));
  FontData& aData = *mFontData;
  mAscent = r.I32();
  mAscentPadding = r.I32();
  mHeight = r.I32();
  mLineSpacingOffset = r.I32();
  aData.mApp = gFaynAppBase;
  aData.mDataLoaded = r.U8() != 0;
  aData.mDefaultPointSize = r.I32();
  const int32_t aMapCount = r.Count(8);
  for (int32_t i = 0; i < aMapCount && r.Ok(); ++i) {
    // Read into a local first: the order in which function arguments are evaluated is not fixed,
    // and the two codes could otherwise change places.
    const wchar_t aFrom = wchar_t(r.U32());
    aData.mCharMap.emplace(aFrom, wchar_t(r.U32()));
  }
  bool allImagesLoaded = true;
  const int32_t aLayerCount = r.Count(kLayerRecordMinSize);
  for (int32_t aLayerIndex = 0; aLayerIndex < aLayerCount && r.Ok(); ++aLayerIndex) {
    aData.mLayers.emplace_back(&aData);
    FontLayer& aLayer = aData.mLayers.back();
    aLayer.mName = r.Str();
    // The map keeps the layer's address, so layers must stay where they are while more are added.
    aData.mLayerByName.emplace(aLayer.mName, &aLayer);
    if (!ReadTags(r, &aLayer.mRequiredTags) || !ReadTags(r, &aLayer.mExcludedTags)) return false;
    const int32_t aKernCount = r.Count(4);
    // Count has already tied this size to the bytes left, and it is 0 after a failure.
    aLayer.mKerning.resize(size_t(aKernCount));
    for (uint32_t& anEntry : aLayer.mKerning) anEntry = r.U32();
    const int32_t aGlyphCount = r.Count(kGlyphRecordSize);
    for (int32_t i = 0; i < aGlyphCount && r.Ok(); ++i) {
      const uint16_t aChar = r.U16();
      const uint16_t anIndex = r.U16();
      // The table is rebuilt by insertion instead of being stored. The third record, for example,
      // must carry index 2 and leave exactly three glyphs in the table.
      CharData* aGlyph = aLayer.mGlyphs.GetCharData(aChar, true);
      // Records come back in their stored order, so each must land at its stored index.
      if (aGlyph == nullptr || aGlyph != &aLayer.mGlyphs.mCharData.back() ||
          size_t(anIndex) + 1 != aLayer.mGlyphs.mCharData.size())
        return false;
      aGlyph->mImageRect.mX = r.I32();
      aGlyph->mImageRect.mY = r.I32();
      aGlyph->mImageRect.mWidth = r.I32();
      aGlyph->mImageRect.mHeight = r.I32();
      aGlyph->mOffset.mX = r.I32();
      aGlyph->mOffset.mY = r.I32();
      aGlyph->mKerningFirst = r.U16();
      aGlyph->mKerningCount = r.U16();
      aGlyph->mWidth = r.I32();
      aGlyph->mOrder = r.I32();
      // Kerning is read ahead of the glyphs so that each glyph's range can be checked here: first
      // 10 with count 5 needs at least 15 entries.
      if (size_t(aGlyph->mKerningFirst) + aGlyph->mKerningCount > aLayer.mKerning.size()) return false;
    }
    aLayer.mColorMult = ReadColor(r);
    aLayer.mColorAdd = ReadColor(r);
    aLayer.mImagePath = r.Str();
    if (!r.Ok()) return false;
    if (!aLayer.mImagePath.empty()) {
      if (gFaynAppBase != nullptr)
        aLayer.mImage = gFaynAppBase->GetSharedImage(aLayer.mImagePath, "", nullptr, true);
      // A missing image does not stop the read but makes the final result false. A layer without
      // an image path does not count as missing one.
      if (aLayer.mImage.GetMemoryImage() == nullptr) allImagesLoaded = false;
    }
    aLayer.mDrawMode = r.I32();
    aLayer.mOffset.mX = r.I32();
    aLayer.mOffset.mY = r.I32();
    for (int32_t* aField : {&aLayer.mSpacing, &aLayer.mMinPointSize, &aLayer.mMaxPointSize,
                            &aLayer.mPointSize, &aLayer.mAscent, &aLayer.mAscentPadding, &aLayer.mHeight,
                            &aLayer.mDefaultHeight, &aLayer.mLineSpacingOffset, &aLayer.mBaseOrder})
      *aField = r.I32();
  }
  aData.mDescriptorPath = r.Str();
  aData.mErrorPrefix = StringToWString(r.Str());
  mPointSize = r.I32();
  if (!ReadTags(r, &mTags)) return false;
  mScale = r.F64();
  mForceWhite = r.U8() != 0;
  mActivateAllLayers = r.U8() != 0;
  // The active layers are derived data and not part of the record, so they have to be generated
  // again.
  mActiveLayersValid = false;
  return r.Ok() && allImagesLoaded;
}

std::string ImageFont::CacheTypeOf(const std::string& theTag) {
  // A lone star is passed on bare; any other tag gets the prefix, so "Bold" becomes
  // "ImageFontWide2:Bold".
  return theTag == "*" ? theTag : kCacheTypePrefix + theTag;
}

std::string ImageFont::GetCacheFilePath(const std::string& theDescriptorPath) {
  // With either slash style, "fonts\Title.txt" maps to "cached/fonts/Title.txt.cfw2" under the
  // preference folder. An empty result means the font has no cache file, and both callers then
  // give up quietly.
  std::string aName = theDescriptorPath;
  std::replace(aName.begin(), aName.end(), '\\', '/');
  // Only resource names: an absolute path or one climbing out would land outside the cache folder.
  if (aName.empty() || aName[0] == '/' || (aName.size() > 1 && aName[1] == ':') ||
      aName.find("..") != std::string::npos)
    return std::string();
  return GetMacPreferenceFolder() + "cached/" + aName + ".cfw2";
}

bool ImageFont::ReadCacheFile(FaynAppBase* theApp, const std::string& thePath) {
  const std::string aCachePath = GetCacheFilePath(thePath);
  if (theApp == nullptr || aCachePath.empty()) return false;
  Buffer aCache;
  Buffer aDescriptor;
  if (!theApp->ReadBufferFromFile(aCachePath, &aCache, true) || aCache.GetDataLen() < 16) return false;
  if (!theApp->ReadBufferFromFile(thePath, &aDescriptor, true)) return false;
  // The stamp is made from the descriptor's bytes, so the descriptor is read even on a hit, and
  // any edit that changes its stamp makes the cache file stale.
  const FontStamp aStamp = MakeFontStamp(aDescriptor.GetDataPtr(), size_t(aDescriptor.GetDataLen()));
  if (memcmp(aStamp.data(), aCache.GetDataPtr(), aStamp.size()) != 0) return false;
  // The record starts right behind the 16-byte stamp, the same layout WriteCacheFile builds.
  if (SerializeRead(aCache.GetDataPtr() + 16, aCache.GetDataLen() - 16)) return true;
  // A damaged record, or an image that no longer loads: start over from the descriptor, which reports it.
  mFontData->DeRef();
  mFontData = (new FontData())->Ref();
  mAscent = mAscentPadding = mHeight = mLineSpacingOffset = 0;
  mPointSize = 0;
  mTags.clear();
  mScale = 1.0;
  mForceWhite = mActivateAllLayers = false;
  mActiveLayersValid = false;
  return false;
}

void ImageFont::WriteCacheFile(FaynAppBase* theApp, const std::string& thePath) {
  // A font that failed to load is not kept: its failure may lie in an image that gets fixed.
  if (theApp == nullptr || !theApp->mWriteFontCache || !mFontData->mDataLoaded) return;
  const std::string aCachePath = GetCacheFilePath(thePath);
  if (aCachePath.empty()) return;
  Buffer aDescriptor;
  if (!theApp->ReadBufferFromFile(thePath, &aDescriptor, true)) return;
  const FontStamp aStamp = MakeFontStamp(aDescriptor.GetDataPtr(), size_t(aDescriptor.GetDataLen()));
  const int aLength = SerializeWrite(nullptr, 0);
  ByteVector aBytes(aStamp.size() + size_t(aLength));
  std::copy(aStamp.begin(), aStamp.end(), aBytes.begin());
  SerializeWrite(aBytes.data() + aStamp.size(), aLength);
  // The resource name may contain folders, so the target folder is made before the write.
  MkDir(StringToWString(GetFileDir(aCachePath)));
  Buffer aBuffer;
  aBuffer.SetData(aBytes);
  theApp->WriteBufferToFile(aCachePath, &aBuffer, true);
}

void ImageFont::WriteToCache(const std::string& thePath, const std::string& theTag) {
  if (!gFaynCache.Connected()) return;
  const int aLength = SerializeWrite(nullptr, 0);
  const std::string aType = kCacheTypePrefix + theTag;
  void* aBlock = gFaynCache.AllocSetData(thePath, aType, uint32_t(aLength));
  if (aBlock == nullptr) return;
  // The record is written straight into the cache's block, which was allocated at exactly the
  // counted length. It must be complete before SetData hands it over, and the block is freed only
  // after that.
  SerializeWrite(aBlock, aLength);
  gFaynCache.SetData(aBlock);
  gFaynCache.FreeSetData(aBlock);
  gFaynCache.SetFileDeps(thePath, aType, thePath);
}

// The caller owns the returned font; null stands for both a missing entry and an unusable one.
ImageFont* ImageFont::ReadFromCache(const std::string& thePath, const std::string& theTag) {
  void* aData = nullptr;
  uint32_t aSize = 0;
  if (!gFaynCache.GetData(thePath, kCacheTypePrefix + theTag, &aData, &aSize)) return nullptr;
  ImageFont* aFont = new ImageFont();
  // The size is checked before the cast because SerializeRead takes an int. Everything it keeps is
  // copied out, so the block can be freed before the result is looked at.
  const bool isRead = aSize <= 0x7FFFFFFF && aFont->SerializeRead(aData, int(aSize));
  gFaynCache.FreeGetData(aData);
  if (isRead) return aFont;
  delete aFont;
  return nullptr;
}

bool ImageFont::CheckCache(const std::string& thePath, const std::string& theTag) {
  return gFaynCache.CheckData(thePath, CacheTypeOf(theTag));
}

bool ImageFont::SetCacheUpToDate(const std::string& thePath, const std::string& theTag) {
  return gFaynCache.SetUpToDate(thePath, CacheTypeOf(theTag));
}

}  // namespace Fayn
