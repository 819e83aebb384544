// What the project form (.ip3) adds to the shared reader: the archive's class tags in front of records, and
// the cel images stored inside the file, which become shared images named "!" + file + ":" + number.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace Fayn {

namespace {

// The picture budget of every image loader: a side and the pixel count.
constexpr int kMaxCelSide = 16384;
constexpr int64_t kMaxCelPixels = 16777216;

}  // namespace

// A new class (-1, a schema and a name) or a name given by its length adds two entries to mClassNames, a
// class met before (bit 15 and its entry) one.
std::string PIEffect::ReadClassTagName(int* theObjectNumber) {
  const int16_t aTag = ReadShort();
  std::string aName;
  if (aTag == -1 || aTag >= 0) {
    int aLength = aTag;
    if (aTag == -1) {
      ReadShort();
      aLength = ReadShort();
    }
    if (aLength < 0 || aLength > mReadBytesLeft) {
      if (!mReadPastEnd) Fail("Invalid class name");
      return std::string();
    }
    aName.resize(size_t(aLength));
    if (aLength > 0) GetData(this, reinterpret_cast<uint8_t*>(aName.data()), aLength);
    mClassNames.push_back(aName);
    mClassNames.push_back(aName);
  } else {
    const size_t anEntry = size_t(uint16_t(aTag) & 0x7FFF);
    if (anEntry >= mClassNames.size()) {
      Fail("Invalid class reference");
      return std::string();
    }
    aName = mClassNames[anEntry];
    mClassNames.push_back(aName);
  }
  if (theObjectNumber != nullptr) *theObjectNumber = int(mClassNames.size());
  return aName;
}

bool PIEffect::ReadClassTag(const std::string& theClass) {
  if (mIsPPF) return true;
  if (ReadClassTagName() == theClass) return true;
  return Fail("Expected '" + theClass + "'");
}

void PIEffect::ReadProjectTexture(PITexture& theTexture) {
  ReadClassTag("CMultiTexture");
  theTexture.mName = ReadString();
  theTexture.mNumCels = ReadShort();
  if (theTexture.mNumCels < 1 && !mReadPastEnd) {
    Fail("Invalid cel count");
    return;
  }
  for (int i = 0; i < theTexture.mNumCels && !mReadPastEnd; ++i) {
    ReadClassTag("CTexture");
    ReadString();
    Skip(4);
    const int32_t aWidth = ReadInt();
    const int32_t aHeight = ReadInt();
    const int32_t aDepth = ReadInt();
    Skip(4);
    if (mReadPastEnd) return;
    const int64_t aPixels = int64_t(aWidth) * aHeight;
    const int aPixelBytes = aDepth == 8 ? 1 : 4;
    if (aWidth < 1 || aHeight < 1 || aWidth > kMaxCelSide || aHeight > kMaxCelSide ||
        aPixels > kMaxCelPixels || aPixels * aPixelBytes > mReadBytesLeft) {
      Fail("Invalid image size");
      return;
    }
    const std::string aName = "!" + mFileName + ":" + std::to_string(mEmbeddedCelCount++);
    bool isNew = true;
    SharedImageRef anImageRef;
    if (gFaynAppBase != nullptr) anImageRef = gFaynAppBase->GetSharedImage(aName, "", &isNew, true);
    DDImage* anImage = anImageRef.GetDDImage();
    if (anImage == nullptr) {
      Fail("Unable to load image: " + aName);
      Skip(int(aPixels * aPixelBytes));
      continue;
    }
    anImage->Create(aWidth, aHeight);
    SetImageOpts(anImage);
    uint32_t* aBits = anImage->GetBits();
    uint8_t aPixel[4];
    for (int64_t p = 0; p < aPixels; ++p) {
      if (aDepth == 8) {
        aBits[p] = uint32_t(ReadByte()) << 24 | 0x00FFFFFFu;
      } else {
        GetData(this, aPixel, 4);
        aBits[p] =
            uint32_t(aPixel[3]) << 24 | uint32_t(aPixel[0]) << 16 | uint32_t(aPixel[1]) << 8 | aPixel[2];
      }
    }
    // A reloaded file refills cels that are already in use: their textures must be made again too.
    anImage->BitsChanged();
    theTexture.mImageVector.push_back(anImageRef);
  }
}

}  // namespace Fayn
