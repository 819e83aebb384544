// The codec reads the whole stream into memory first: OpenJPEG wants to know the data length, and the
// caller's callbacks only read and seek from the start.
#include "J2KCodec/J2KCodec.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Opens JPEG 2000 pictures from callbacks or a file and decodes them to 8-bit pixels through
// OpenJPEG. Both openers gather the stream into mData and hand it to OpenBytes, which checks the
// signature, bounds the size header and parses the header for the dimensions. The handle keeps no
// OpenJPEG object: J2K_Decode builds a fresh Decoder over the same bytes, so one handle can be
// decoded repeatedly. A Decoder reads those bytes through the MemoryStream functions, so the
// handle must outlive it. Failures go through Fail into a per-thread error code.
struct J2K_Image {
  std::vector<uint8_t> mData;
  OPJ_CODEC_FORMAT mFormat = OPJ_CODEC_UNKNOWN;
  // Stays null for a handle from J2K_OpenFile; J2K_OpenCustom fills it and mUserData once the open
  // has succeeded.
  J2K_CloseFunc mClose = nullptr;
  void* mUserData = nullptr;
  int mWidth = 0;
  int mHeight = 0;
  int mComponents = 0;
};

namespace {

constexpr uint32_t kVersion = 0x00250000;
constexpr int kMaxSide = 16384;
// A stream longer than this is not a picture this program would use.
constexpr size_t kMaxStream = size_t(1) << 30;
// A header that asks for more than these is refused before the decoder reads it: every sample becomes a
// 32-bit value, and each component of each tile costs about a kilobyte of decoder state.
constexpr uint64_t kMaxSampleBytes = uint64_t(256) << 20;
constexpr uint64_t kMaxTiles = 1024;
// 1024 tiles leave room for four components each, 4096 together; five components over 1024 tiles
// make 5120 and are refused.
constexpr uint64_t kMaxTileComponents = kMaxTiles * 4;

// A successful open or decode resets this to J2K_OK; J2K_GetInfo and J2K_GetResolutionDimensions
// leave an earlier error in place when they succeed.
thread_local int tLastError = J2K_OK;

int Fail(int theError) {
  tLastError = theError;
  return theError;
}

struct MemoryStream {
  const std::vector<uint8_t>* mData;
  size_t mPos;
};

// mPos stays at or below the data size in all three stream functions, so the subtraction for the
// bytes left cannot wrap. OpenJPEG takes -1, not 0, as the end of the stream.
OPJ_SIZE_T StreamRead(void* theBuffer, OPJ_SIZE_T theSize, void* theUser) {
  MemoryStream* aStream = static_cast<MemoryStream*>(theUser);
  const size_t aLeft = aStream->mData->size() - aStream->mPos;
  if (aLeft == 0) return OPJ_SIZE_T(-1);
  const size_t aCount = std::min(aLeft, size_t(theSize));
  std::memcpy(theBuffer, aStream->mData->data() + aStream->mPos, aCount);
  aStream->mPos += aCount;
  return aCount;
}

// Moves as far as the data allows and returns the distance really moved: at position 10, a skip of
// -25 goes back to 0 and returns -10.
OPJ_OFF_T StreamSkip(OPJ_OFF_T theCount, void* theUser) {
  MemoryStream* aStream = static_cast<MemoryStream*>(theUser);
  const size_t aLeft = aStream->mData->size() - aStream->mPos;
  if (theCount < 0) {
    const size_t aBack = std::min(aStream->mPos, size_t(-theCount));
    aStream->mPos -= aBack;
    return -OPJ_OFF_T(aBack);
  }
  const size_t aCount = std::min(aLeft, size_t(theCount));
  aStream->mPos += aCount;
  return OPJ_OFF_T(aCount);
}

OPJ_BOOL StreamSeek(OPJ_OFF_T theOffset, void* theUser) {
  MemoryStream* aStream = static_cast<MemoryStream*>(theUser);
  // The sign is tested before the cast to size_t. An offset equal to the size is accepted and
  // leaves the stream at its end.
  if (theOffset < 0 || size_t(theOffset) > aStream->mData->size()) return OPJ_FALSE;
  aStream->mPos = size_t(theOffset);
  return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

OPJ_CODEC_FORMAT FormatOf(const std::vector<uint8_t>& theData) {
  static const uint8_t kJp2[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  static const uint8_t kCodestream[4] = {0xFF, 0x4F, 0xFF, 0x51};
  if (theData.size() >= 12 && std::memcmp(theData.data(), kJp2, 12) == 0) return OPJ_CODEC_JP2;
  if (theData.size() >= 4 && std::memcmp(theData.data(), kCodestream, 4) == 0) return OPJ_CODEC_J2K;
  return OPJ_CODEC_UNKNOWN;
}

// A decoder over the handle's bytes with the header read; the caller destroys all three.
struct Decoder {
  opj_codec_t* mCodec = nullptr;
  opj_stream_t* mStream = nullptr;
  opj_image_t* mImage = nullptr;
  MemoryStream mSource{nullptr, 0};

  // OpenJPEG's objects are plain C pointers, so this frees them on each early return of the
  // functions that hold a Decoder. The null checks cover an Open that stopped half way.
  ~Decoder() {
    if (mImage != nullptr) opj_image_destroy(mImage);
    if (mCodec != nullptr) opj_destroy_codec(mCodec);
    if (mStream != nullptr) opj_stream_destroy(mStream);
  }

  bool Open(const J2K_Image& theImage) {
    mSource = MemoryStream{&theImage.mData, 0};
    mStream = opj_stream_create(65536, OPJ_TRUE);
    mCodec = opj_create_decompress(theImage.mFormat);
    if (mStream == nullptr || mCodec == nullptr) return false;
    // The stream keeps the address of mSource, so a Decoder must not be moved or copied once open.
    // The null argument means that OpenJPEG does not free mSource.
    opj_stream_set_user_data(mStream, &mSource, nullptr);
    opj_stream_set_user_data_length(mStream, theImage.mData.size());
    opj_stream_set_read_function(mStream, StreamRead);
    opj_stream_set_skip_function(mStream, StreamSkip);
    opj_stream_set_seek_function(mStream, StreamSeek);
    opj_set_info_handler(mCodec, Quiet, nullptr);
    opj_set_warning_handler(mCodec, Quiet, nullptr);
    opj_set_error_handler(mCodec, Quiet, nullptr);
    opj_dparameters_t aParameters;
    opj_set_default_decoder_parameters(&aParameters);
    // Strict: tile data cut short fails instead of decoding to a partly empty picture.
    return opj_setup_decoder(mCodec, &aParameters) && opj_decoder_set_strict_mode(mCodec, OPJ_TRUE) &&
           opj_read_header(mStream, mCodec, &mImage);
  }
};

// Big-endian, as JPEG 2000 stores its numbers: the bytes 00 00 00 0C give 12. A count of up to 8
// fits the result.
uint64_t Be(const uint8_t* theBytes, int theCount) {
  uint64_t aValue = 0;
  for (int i = 0; i < theCount; ++i) aValue = aValue << 8 | theBytes[i];
  return aValue;
}

// Where the codestream starts: at once for a bare one, else in the file format's "jp2c" box; -1 when
// there is none.
int64_t CodestreamStart(const std::vector<uint8_t>& theData, OPJ_CODEC_FORMAT theFormat) {
  if (theFormat == OPJ_CODEC_J2K) return 0;
  size_t aPos = 0;
  while (aPos + 8 <= theData.size()) {
    uint64_t aLength = Be(&theData[aPos], 4);
    size_t aHeader = 8;
    // A 32-bit length of 1 means that the real length follows the box type as 64 bits, which makes
    // the box header 16 bytes instead of 8.
    if (aLength == 1) {
      if (aPos + 16 > theData.size()) return -1;
      aLength = Be(&theData[aPos + 8], 8);
      aHeader = 16;
    }
    // Tested before the length check, because a last box may give length 0 for "up to the end of
    // the file". For another box type, 0 means that no codestream follows.
    if (std::memcmp(&theData[aPos + 4], "jp2c", 4) == 0) return int64_t(aPos + aHeader);
    if (aLength == 0 || aLength < aHeader || aLength > theData.size() - aPos) return -1;
    aPos += size_t(aLength);
  }
  return -1;
}

// The decoder keeps state for every component of every tile as soon as it reads the header, and later a
// 32-bit value per sample: both are bounded from the size header (SIZ) before the decoder sees it.
// J2K_OK, J2K_ERR_HEADER for a missing or impossible header, J2K_ERR_MEMORY beyond the limits.
int CheckDecoderLimits(const std::vector<uint8_t>& theData, OPJ_CODEC_FORMAT theFormat) {
  const int64_t aStart = CodestreamStart(theData, theFormat);
  // SOC, then SIZ: marker, length, capabilities, Xsiz, Ysiz, XOsiz, YOsiz, XTsiz, YTsiz, XTOsiz, YTOsiz
  // (32 bits each) and Csiz (16 bits).
  if (aStart < 0 || size_t(aStart) + 42 > theData.size()) return J2K_ERR_HEADER;
  // The SOC marker takes 2 bytes and the SIZ marker, length and capabilities 6 more, so Xsiz
  // starts at offset 8, and Csiz ends at 42, the size checked above.
  const uint8_t* aSiz = &theData[size_t(aStart)];
  if (aSiz[0] != 0xFF || aSiz[1] != 0x4F || aSiz[2] != 0xFF || aSiz[3] != 0x51) return J2K_ERR_HEADER;
  const uint64_t aRight = Be(aSiz + 8, 4), aBottom = Be(aSiz + 12, 4);
  const uint64_t aLeft = Be(aSiz + 16, 4), aTop = Be(aSiz + 20, 4);
  const uint64_t aTileWidth = Be(aSiz + 24, 4), aTileHeight = Be(aSiz + 28, 4);
  const uint64_t aTileLeft = Be(aSiz + 32, 4), aTileTop = Be(aSiz + 36, 4);
  const uint64_t aComponents = Be(aSiz + 40, 2);
  if (aRight <= aLeft || aBottom <= aTop || aTileWidth == 0 || aTileHeight == 0 || aRight <= aTileLeft ||
      aBottom <= aTileTop)
    return J2K_ERR_HEADER;
  // Each factor is bounded before it is multiplied, so no product wraps.
  const uint64_t aColumns = (aRight - aTileLeft + aTileWidth - 1) / aTileWidth;
  // Rounds up, so a partly filled last tile counts: 1000 rows in tiles of 256 give (1000 + 255) /
  // 256 = 4.
  const uint64_t aRows = (aBottom - aTileTop + aTileHeight - 1) / aTileHeight;
  // The conditions run left to right, so the sides and tile counts are bounded before the products
  // that use them. For four components, 4096 x 4096 samples of 4 bytes make exactly 256 MiB and
  // still pass.
  const bool isWithin = aRight - aLeft <= kMaxSide && aBottom - aTop <= kMaxSide && aColumns <= kMaxTiles &&
                        aRows <= kMaxTiles && aColumns * aRows <= kMaxTiles &&
                        aColumns * aRows * aComponents <= kMaxTileComponents &&
                        aComponents * (aRight - aLeft) * (aBottom - aTop) * 4 <= kMaxSampleBytes;
  return isWithin ? J2K_OK : J2K_ERR_MEMORY;
}

// Takes ownership of the gathered bytes: on failure the unique_ptr frees them, on success
// release() passes them to the caller, who ends them with J2K_Close. The limits must be checked
// before Decoder::Open, since OpenJPEG allocates its state while it reads the header.
J2K_Handle OpenBytes(std::unique_ptr<J2K_Image> theImage) {
  theImage->mFormat = FormatOf(theImage->mData);
  if (theImage->mFormat == OPJ_CODEC_UNKNOWN) {
    Fail(J2K_ERR_FORMAT);
    return nullptr;
  }
  if (const int anError = CheckDecoderLimits(theImage->mData, theImage->mFormat); anError != J2K_OK) {
    Fail(anError);
    return nullptr;
  }
  Decoder aDecoder;
  if (!aDecoder.Open(*theImage)) {
    Fail(J2K_ERR_HEADER);
    return nullptr;
  }
  const opj_image_t* anImage = aDecoder.mImage;
  // The corners are unsigned 32-bit values, so the difference is taken in 64 bits; a right edge
  // left of the left edge then comes out negative and is refused.
  const int64_t aWidth = int64_t(anImage->x1) - anImage->x0;
  const int64_t aHeight = int64_t(anImage->y1) - anImage->y0;
  if (aWidth < 1 || aHeight < 1 || aWidth > kMaxSide || aHeight > kMaxSide || anImage->numcomps < 1) {
    Fail(J2K_ERR_UNSUPPORTED);
    return nullptr;
  }
  theImage->mWidth = int(aWidth);
  theImage->mHeight = int(aHeight);
  theImage->mComponents = int(anImage->numcomps);
  tLastError = J2K_OK;
  return theImage.release();
}

// The component's sample at (x, y) scaled to 8 bits.
inline uint8_t Sample(const opj_image_comp_t& theComp, size_t theIndex) {
  int64_t aValue = theComp.data[theIndex];
  if (theComp.sgnd) aValue += int64_t(1) << (theComp.prec - 1);
  const int64_t aMax = (int64_t(1) << theComp.prec) - 1;
  aValue = std::clamp<int64_t>(aValue, 0, aMax);
  if (theComp.prec == 8) return uint8_t(aValue);
  return uint8_t((aValue * 255 + aMax / 2) / aMax);
}

}  // namespace

extern "C" {

uint32_t J2K_getVersion() { return kVersion; }

J2K_Handle J2K_OpenCustom(const J2K_Callbacks* theCallbacks, void* theUserData) {
  if (theCallbacks == nullptr || theCallbacks->read == nullptr) {
    Fail(J2K_ERR_ARGUMENT);
    return nullptr;
  }
  std::unique_ptr<J2K_Image> anImage(new J2K_Image);
  // A seek callback is optional; without one, reading starts wherever the caller's stream stands.
  if (theCallbacks->seek != nullptr && theCallbacks->seek(theUserData, 0) != 0) {
    Fail(J2K_ERR_OPEN);
    return nullptr;
  }
  uint8_t aChunk[65536];
  for (;;) {
    const int aRead = theCallbacks->read(aChunk, int(sizeof(aChunk)), theUserData);
    if (aRead <= 0) break;
    if (anImage->mData.size() + size_t(aRead) > kMaxStream) {
      Fail(J2K_ERR_MEMORY);
      return nullptr;
    }
    // The copy is held to the chunk's size, so a callback that reports more than it was asked for
    // cannot make the insert read past aChunk.
    anImage->mData.insert(anImage->mData.end(), aChunk,
                          aChunk + std::min<size_t>(size_t(aRead), sizeof(aChunk)));
  }
  J2K_Handle aHandle = OpenBytes(std::move(anImage));
  // The close callback is attached after success alone, so after a failed open the stream is still
  // the caller's to close.
  if (aHandle != nullptr) {
    aHandle->mClose = theCallbacks->close;
    aHandle->mUserData = theUserData;
  }
  return aHandle;
}

J2K_Handle J2K_OpenFile(const char* theFileName) {
  FILE* aFile = theFileName != nullptr ? std::fopen(theFileName, "rb") : nullptr;
  if (aFile == nullptr) {
    Fail(J2K_ERR_OPEN);
    return nullptr;
  }
  std::unique_ptr<J2K_Image> anImage(new J2K_Image);
  uint8_t aChunk[65536];
  size_t aRead = 0;
  bool isTooLong = false;
  while ((aRead = std::fread(aChunk, 1, sizeof(aChunk), aFile)) > 0) {
    if (anImage->mData.size() + aRead > kMaxStream) {
      isTooLong = true;
      break;
    }
    anImage->mData.insert(anImage->mData.end(), aChunk, aChunk + aRead);
  }
  std::fclose(aFile);
  if (isTooLong) {
    Fail(J2K_ERR_MEMORY);
    return nullptr;
  }
  return OpenBytes(std::move(anImage));
}

void J2K_Close(J2K_Handle theImage) {
  if (theImage == nullptr) return;
  // Runs before the delete because both the function and its argument are stored in the handle.
  if (theImage->mClose != nullptr) theImage->mClose(theImage->mUserData);
  delete theImage;
}

int J2K_GetInfo(J2K_Handle theImage, int* theWidth, int* theHeight, int* theComponents) {
  if (theImage == nullptr) return Fail(J2K_ERR_ARGUMENT);
  if (theWidth != nullptr) *theWidth = theImage->mWidth;
  if (theHeight != nullptr) *theHeight = theImage->mHeight;
  if (theComponents != nullptr) *theComponents = theImage->mComponents;
  return J2K_OK;
}

// The sums are taken in 64 bits because a shift by 31 does not fit an int. A width of 1001 at
// level 2 gives (1001 + 3) >> 2 = 251.
int J2K_GetResolutionDimensions(J2K_Handle theImage, int theLevel, int* theWidth, int* theHeight) {
  if (theImage == nullptr || theLevel < 0 || theLevel > 31) return Fail(J2K_ERR_ARGUMENT);
  // Each level halves the sides, rounding up, as the codestream's resolutions do.
  if (theWidth != nullptr)
    *theWidth = int((int64_t(theImage->mWidth) + (int64_t(1) << theLevel) - 1) >> theLevel);
  if (theHeight != nullptr)
    *theHeight = int((int64_t(theImage->mHeight) + (int64_t(1) << theLevel) - 1) >> theLevel);
  return J2K_OK;
}

int J2K_Decode(J2K_Handle theImage, unsigned char* theBuffer, int theSize, const char* theOptions,
               int thePitch) {
  if (theImage == nullptr || theBuffer == nullptr) return Fail(J2K_ERR_ARGUMENT);
  const std::string anOptions = theOptions != nullptr ? theOptions : "";
  if (anOptions.find("bpp=4") == std::string::npos ||
      (anOptions.find("rl=") != std::string::npos && anOptions.find("rl=0") == std::string::npos))
    return Fail(J2K_ERR_UNSUPPORTED);
  const size_t aWidth = size_t(theImage->mWidth);
  const size_t aHeight = size_t(theImage->mHeight);
  // The last row needs no padding: 10 x 3 pixels with a pitch of 48 need 48 * 2 + 40 = 136 bytes.
  if (thePitch < 0 || size_t(thePitch) < aWidth * 4 || theSize < 0 ||
      size_t(theSize) < size_t(thePitch) * (aHeight - 1) + aWidth * 4)
    return Fail(J2K_ERR_ARGUMENT);

  Decoder aDecoder;
  if (!aDecoder.Open(*theImage)) return Fail(J2K_ERR_HEADER);
  opj_image_t* anImage = aDecoder.mImage;
  const OPJ_UINT32 aCount = anImage->numcomps;
  if (aCount < 1 || aCount > 4) return Fail(J2K_ERR_UNSUPPORTED);
  // Sample shifts by the precision and divides by the largest value, so a precision of 0 has to be
  // refused here. Subsampled components would not line up with the single index used for all
  // planes below.
  for (OPJ_UINT32 i = 0; i < aCount; ++i) {
    const opj_image_comp_t& aComp = anImage->comps[i];
    if (aComp.dx != 1 || aComp.dy != 1 || aComp.prec < 1 || aComp.prec > 31) return Fail(J2K_ERR_UNSUPPORTED);
  }
  if (!opj_decode(aDecoder.mCodec, aDecoder.mStream, anImage) ||
      !opj_end_decompress(aDecoder.mCodec, aDecoder.mStream))
    return Fail(J2K_ERR_DECODE);
  // The sizes can be compared once the decoder has filled the planes. Equal sizes keep y * aWidth
  // + x inside each plane, and theBuffer stays untouched until this check has passed.
  for (OPJ_UINT32 i = 0; i < aCount; ++i) {
    const opj_image_comp_t& aComp = anImage->comps[i];
    if (aComp.data == nullptr || aComp.w != aWidth || aComp.h != aHeight) return Fail(J2K_ERR_DECODE);
  }
  // One component is grey, two are grey with alpha, three are colour, four are colour with alpha;
  // alpha comes last where there is one.
  const bool isColor = aCount >= 3;
  const bool hasAlpha = aCount == 2 || aCount == 4;
  for (size_t y = 0; y < aHeight; ++y) {
    unsigned char* aRow = theBuffer + y * size_t(thePitch);
    for (size_t x = 0; x < aWidth; ++x) {
      const size_t anIndex = y * aWidth + x;
      const uint8_t r = Sample(anImage->comps[0], anIndex);
      const uint8_t g = isColor ? Sample(anImage->comps[1], anIndex) : r;
      const uint8_t b = isColor ? Sample(anImage->comps[2], anIndex) : r;
      const uint8_t a = hasAlpha ? Sample(anImage->comps[aCount - 1], anIndex) : 0xFF;
      aRow[x * 4] = b;
      aRow[x * 4 + 1] = g;
      aRow[x * 4 + 2] = r;
      aRow[x * 4 + 3] = a;
    }
  }
  tLastError = J2K_OK;
  return J2K_OK;
}

int J2K_getLastError() { return tLastError; }

const char* J2K_getErrorStr(int theError) {
  switch (theError) {
    case J2K_OK:
      return "no error";
    case J2K_ERR_OPEN:
      return "the stream cannot be opened";
    case J2K_ERR_FORMAT:
      return "not a JPEG 2000 file";
    case J2K_ERR_HEADER:
      return "damaged header";
    case J2K_ERR_UNSUPPORTED:
      return "unsupported picture";
    case J2K_ERR_DECODE:
      return "damaged picture data";
    case J2K_ERR_ARGUMENT:
      return "bad argument";
    case J2K_ERR_MEMORY:
      return "too large";
    default:
      return "unknown error";
  }
}
}
