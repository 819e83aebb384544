// Loading a .qam file: the header, the image records with their tags, cel grids and images, then the
// sprites (read in TavrinAnimSprites.cpp). The file is hostile input: every read is bounded, every count and
// index is checked, and a fault ends the load with its reason in mError.
#include "FaynAppFramework/Animation/QamCursor.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Animation/TavrinAnimWildcards.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PakLib/PakInterface.h"

#include <cmath>
#include <cstdlib>

namespace Fayn {

namespace {

constexpr uint32_t kMagic = 0xBAF01954u;
constexpr uint32_t kLastVersion = 5;

// The whole file through the application (whose reads demos record), or the file layer without one.
bool ReadWholeFile(const std::string& theFileName, Buffer& theBuffer) {
  if (gFaynAppBase != nullptr) return gFaynAppBase->ReadBufferFromFile(theFileName, &theBuffer);
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) return false;
  ByteVector aData;
  uint8_t aChunk[4096];
  for (int aRead; (aRead = p_fread(aChunk, 1, static_cast<int>(sizeof aChunk), aFile)) > 0;)
    aData.insert(aData.end(), aChunk, aChunk + aRead);
  p_fclose(aFile);
  theBuffer.Clear();
  theBuffer.SetData(aData);
  return true;
}

// The integer at the start of the text (0 when there is none), held to 1 or more.
int32_t GridValue(const std::string& theText) {
  const long aValue = std::strtol(theText.c_str(), nullptr, 10);
  return aValue < 1 ? 1 : aValue > 65536 ? 65536 : static_cast<int32_t>(aValue);
}

// Cuts "(tag)" or "tag$" from the name; the lower-case tag text, empty without one.
std::string TakeTags(std::string& theName) {
  const size_t anOpen = theName.find('(');
  const size_t aClose = theName.find(')');
  if (anOpen != std::string::npos && aClose != std::string::npos && anOpen < aClose) {
    const std::string aTags = StringToLower(theName.substr(anOpen + 1, aClose - anOpen - 1));
    theName = Trim(theName.substr(0, anOpen) + theName.substr(aClose + 1));
    return aTags;
  }
  const size_t aDollar = theName.find('$');
  if (aDollar == std::string::npos) return std::string();
  const std::string aTags = StringToLower(theName.substr(0, aDollar));
  theName = Trim(theName.substr(aDollar + 1));
  return aTags;
}

// Cuts "[columns,rows]" from the name into the record's grid.
void TakeGrid(std::string& theName, TAImage* theImage) {
  theImage->mCols = 1;
  theImage->mRows = 1;
  const size_t anOpen = theName.find('[');
  const size_t aClose = theName.find(']');
  if (anOpen == std::string::npos || aClose == std::string::npos || anOpen > aClose) return;
  const std::string aGrid = StringToLower(theName.substr(anOpen + 1, aClose - anOpen - 1));
  theName = Trim(theName.substr(0, anOpen) + theName.substr(aClose + 1));
  const size_t aComma = aGrid.find(',');
  if (aComma == std::string::npos) return;
  // "[4,]" or "[0,2]" would leave a grid of no cels, which the cel arithmetic divides by.
  theImage->mCols = GridValue(aGrid.substr(0, aComma));
  theImage->mRows = GridValue(aGrid.substr(aComma + 1));
}

// The image records' smallest size on file, for checking a count against the bytes left.
int64_t MinImageRecordSize(int32_t theVersion) {
  return 2 + (theVersion >= 4 ? 4 : 0) + (theVersion == 1 ? 2 : 16) + 4;
}

int64_t MinSpriteRecordSize(int32_t theVersion) {
  return 2 + (theVersion >= 4 ? 2 + 4 : 0) + (theVersion >= 5 ? 4 : 0);
}

}  // namespace

bool TavrinAnim::Fail(const std::string& theError) {
  mError = theError;
  return false;
}

std::string TavrinAnim::Remap(const std::string& theString) {
  std::string aResult;
  for (const auto& [aPattern, aReplacement] : mRemapList)
    if (WildcardReplace(theString, aPattern, aReplacement, aResult)) return aResult;
  return theString;
}

void TavrinAnim::Load_AddRemap(const std::string& theWildcard, const std::string& theReplacement) {
  mRemapList.emplace_back(theWildcard, theReplacement);
}

void TavrinAnim::Load_SetModQamFile(const std::string& theFileName) { mModQamFile = theFileName; }

void TavrinAnim::Load_PostImageLoadHook(TAImage*) {}

bool TavrinAnim::LoadFile(const std::string& theFileName, bool mirrored) {
  Load_Init();
  mMirror = mirrored;
  const size_t aDot = theFileName.rfind('.');
  const std::string anExtension =
      aDot == std::string::npos ? std::string() : StringToLower(theFileName.substr(aDot));
  if (anExtension == ".qam") return Load_LoadQam(theFileName);
  if (anExtension == ".txt") {
    if (Load_LoadMod(theFileName)) return true;
    if (mError.empty()) mError = "Mod file loading error";
    return false;
  }
  if (!anExtension.empty()) return false;
  if (Load_LoadQam(theFileName + ".qam")) return true;
  // The failed attempt's definition would refuse the mod file's own .qam: start clean, but keep its reason
  // for when there is no mod file either.
  const std::string aQamError = mError;
  Load_Init();
  mMirror = mirrored;
  if (Load_LoadMod(theFileName + ".txt")) return true;
  if (mError.empty()) mError = aQamError;
  return false;
}

bool TavrinAnim::Load_LoadQam(const std::string& theFileName) {
  mLoadedQamFile = theFileName;
  if (mMainAnimDef != nullptr) return false;
  mMainSpriteInst = new TASpriteInst();
  mMainAnimDef = new TavrinAnimDef();

  Buffer aBuffer;
  if (!ReadWholeFile(theFileName, aBuffer)) return Fail("Unable to load file: " + theFileName);
  QamCursor aCursor(aBuffer.GetDataPtr(), static_cast<size_t>(aBuffer.GetDataLen()));
  if (aCursor.ULong() != kMagic) return Fail("Invalid header");
  const uint32_t aVersion = aCursor.ULong();
  if (aCursor.Failed()) return Fail("Unexpected end of file");
  if (aVersion > kLastVersion) return Fail("Invalid version");
  mVersion = static_cast<int32_t>(aVersion);
  mAnimRate = aCursor.Byte();
  const int16_t aRectX = aCursor.Short();
  const int16_t aRectY = aCursor.Short();
  const uint16_t aRectWidth = aCursor.UShort();
  const uint16_t aRectHeight = aCursor.UShort();
  mAnimRect = TRect<int>(aRectX / 20, aRectY / 20, aRectWidth / 20, aRectHeight / 20);

  const int16_t anImageCount = aCursor.Short();
  if (anImageCount < 0) return Fail("Invalid image count");
  if (!aCursor.CanHold(anImageCount, MinImageRecordSize(mVersion))) return Fail("Unexpected end of file");
  mImageVector.resize(static_cast<size_t>(anImageCount));
  const std::string aFileDir = GetFileDir(theFileName);
  for (TAImage& anImage : mImageVector) {
    if (!ReadImageRecord(aCursor, &anImage, aFileDir)) return false;
    Load_PostImageLoadHook(&anImage);
  }

  mDataStartPos = static_cast<int32_t>(aCursor.Position());
  const int16_t aSpriteCount = aCursor.Short();
  if (aSpriteCount < 0) return Fail("Invalid sprite count");
  if (!aCursor.CanHold(aSpriteCount, MinSpriteRecordSize(mVersion))) return Fail("Unexpected end of file");
  mMainAnimDef->mSpriteDefVector.resize(static_cast<size_t>(aSpriteCount));
  for (TASpriteDef& aSprite : mMainAnimDef->mSpriteDefVector)
    if (!LoadSpriteDef(aCursor, &aSprite)) return false;

  const bool hasMain = mVersion < 4 || aCursor.Byte() != 0;
  if (aCursor.Failed()) return Fail("Unexpected end of file");
  if (hasMain) {
    mMainAnimDef->mMainSpriteDef = new TASpriteDef();
    if (!LoadSpriteDef(aCursor, mMainAnimDef->mMainSpriteDef)) return false;
  }
  if (!CheckSpriteTree()) return false;
  mLoaded = true;
  mRandUsed = false;
  return true;
}

bool TavrinAnim::ReadImageRecord(QamCursor& theCursor, TAImage* theImage, const std::string& theFileDir) {
  theImage->mDrawMode = 0;
  std::string aName = Remap(theCursor.String());
  const std::string aTags = TakeTags(aName);
  TakeGrid(aName, theImage);
  if (aTags.find("add") != std::string::npos) theImage->mDrawMode = 1;
  theImage->mOrigWidth = mVersion >= 4 ? theCursor.Short() : -1;
  theImage->mOrigHeight = mVersion >= 4 ? theCursor.Short() : -1;
  FaynMatrix3& m = theImage->mTransform.mMatrix;
  if (mVersion == 1) {
    const float anAngle = static_cast<float>(theCursor.Short() / 1000.0);
    m.m[0][0] = std::cos(anAngle);
    m.m[0][1] = -std::sin(anAngle);
    m.m[1][0] = std::sin(anAngle);
    m.m[1][1] = std::cos(anAngle);
  } else {
    m.m[0][0] = static_cast<float>(theCursor.Long() / 1310720.0);
    m.m[0][1] = static_cast<float>(theCursor.Long() / 1310720.0);
    m.m[1][0] = static_cast<float>(theCursor.Long() / 1310720.0);
    m.m[1][1] = static_cast<float>(theCursor.Long() / 1310720.0);
  }
  m.m[0][2] = static_cast<float>(theCursor.Short() / 20.0);
  m.m[1][2] = static_cast<float>(theCursor.Short() / 20.0);
  theImage->mImageName = aName;
  if (theCursor.Failed()) return Fail("Unexpected end of file");

  if (aName.empty()) {
    // The shared opaque white pixel that stretched objects draw with.
    if (gFaynAppBase != nullptr) {
      bool isCreated = false;
      SharedImageRef aWhite = gFaynAppBase->GetSharedImage("!whitepixel", "", &isCreated);
      mImagesNew = isCreated;
      MemoryImage* aPixel = aWhite.GetMemoryImage();
      if (isCreated && aPixel != nullptr) {
        aPixel->Create(1, 1);
        aPixel->SetImageMode(false, false);
        aPixel->GetBits()[0] = 0xFFFFFFFFu;
        aPixel->BitsChanged();
      }
      theImage->mImages.push_back(aWhite);
    }
    return true;
  }
  for (size_t aStart = 0; aStart < aName.size();) {
    const size_t aComma = aName.find(',', aStart);
    const std::string aPart =
        aName.substr(aStart, aComma == std::string::npos ? std::string::npos : aComma - aStart);
    Load_GetImage(theImage, theFileDir, aPart, aPart);
    if (!mError.empty()) return false;
    if (aComma == std::string::npos) break;
    aStart = aComma + 1;
  }
  return true;
}

bool TavrinAnim::Load_GetImage(TAImage* theImage, const std::string& theFileDir,
                               const std::string& theOrigName, const std::string& theRemappedName) {
  SharedImageRef anImageRef = Load_GetImageHook(theFileDir, theOrigName, theRemappedName);
  MemoryImage* anImage = anImageRef.GetMemoryImage();
  if (anImage == nullptr) return false;
  anImage->mColumns = theImage->mCols;
  anImage->mRows = theImage->mRows;
  if (theImage->mImages.empty() && theImage->mOrigWidth != -1 && theImage->mOrigHeight != -1) {
    // Art of another size than recorded stays centred where the recorded art was.
    FaynMatrix3& m = theImage->mTransform.mMatrix;
    m.m[0][2] +=
        -(static_cast<float>(anImage->GetWidth()) - mImgScale * static_cast<float>(theImage->mOrigWidth)) /
        static_cast<float>(theImage->mCols + 1);
    m.m[1][2] +=
        -(static_cast<float>(anImage->GetHeight()) - mImgScale * static_cast<float>(theImage->mOrigHeight)) /
        static_cast<float>(theImage->mRows + 1);
  }
  // Each image is flipped when its own fetch made it: one that other animations flipped stays as it is.
  if (mMirror && mImagesNew && gFaynAppBase != nullptr) gFaynAppBase->MirrorImage(anImage);
  theImage->mImages.push_back(anImageRef);
  return true;
}

SharedImageRef TavrinAnim::Load_GetImageHook(const std::string& theFileDir, const std::string& theOrigName,
                                             const std::string& theRemappedName) {
  if (theOrigName.empty()) {
    Fail("No image file name specified");
    return SharedImageRef();
  }
  for (const std::string& aFolder : mImageSearchPathVector) {
    if (gFaynAppBase == nullptr) break;
    std::string aPath = GetPathFrom(aFolder, theFileDir);
    if (!aPath.empty() && aPath.back() != '/' && aPath.back() != '\\') aPath += '/';
    aPath += theOrigName;
    // An image the manifest gives (a name with "|") is nobody's to flip.
    mImagesNew = false;
    SharedImageRef anImage = gFaynAppBase->GetSharedImage(aPath, mMirror ? "MIRRORED" : "", &mImagesNew);
    if (MemoryImage* aMemory = anImage.GetMemoryImage()) {
      aMemory->Palletize();
      return anImage;
    }
  }
  Fail("Unable to load image: " + theOrigName + " (" + theRemappedName + ")");
  return SharedImageRef();
}

}  // namespace Fayn
