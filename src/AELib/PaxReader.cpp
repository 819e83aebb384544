#include "AELib/PaxReader.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Images/Image.h"
#include "PakLib/PakInterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>

namespace AELib {

namespace {

// Larger files are refused unread: no composition comes near this.
constexpr int64_t kMaxFileBytes = int64_t(256) << 20;
// Strings of this length or more are refused like a short read.
constexpr int32_t kMaxStringBytes = 10000;
// Nested compositions are filled with copies, and a file can name one composition from many layers of
// many others: the copies stop (leaving the layer empty) once they would hold more layers and keyframes
// together than the file's bytes could describe one by one, plus a little for the smallest files. Every
// copy is updated and drawn each frame, so what a file costs to play follows its size.
constexpr int64_t kBaseCopiedWeight = 4096;
constexpr int64_t kCopiedWeightPerByte = 1;

constexpr const char* kSupportedExtensions[] = {".psd", ".png", ".jp2", ".gif", ".jpg", ".j2k"};

enum PropertyType : int32_t {
  PROP_ANCHOR_POINT = 3,
  PROP_POSITION = 4,
  PROP_SCALE = 5,
  PROP_ROTATION = 6,
  PROP_OPACITY = 7,
  PROP_END = 9
};

// A bounded cursor over the whole file in memory; every read fails rather than pass the end.
class Cursor {
 public:
  explicit Cursor(const std::string& theBytes) : mBytes(theBytes) {}

  size_t Left() const { return mBytes.size() - mPos; }
  bool AtEnd() const { return mPos >= mBytes.size(); }

  bool Int(int32_t& theValue) { return Raw(&theValue, 4); }
  bool Byte(uint8_t& theValue) { return Raw(&theValue, 1); }
  bool Double(double& theValue) { return Raw(&theValue, 8); }
  bool String(std::string& theText) {
    int32_t aLength = 0;
    if (!Int(aLength) || aLength < 1 || aLength >= kMaxStringBytes || size_t(aLength) > Left()) return false;
    const char* aStart = mBytes.data() + mPos;
    mPos += size_t(aLength);
    const void* aZero = std::memchr(aStart, 0, size_t(aLength));
    theText.assign(aStart, aZero != nullptr ? static_cast<const char*>(aZero) : aStart + aLength);
    return true;
  }

 private:
  bool Raw(void* theOut, size_t theSize) {
    if (Left() < theSize) return false;
    // Little-endian on disk and in memory on this host.
    std::memcpy(theOut, mBytes.data() + mPos, theSize);
    mPos += theSize;
    return true;
  }

  const std::string& mBytes;
  size_t mPos = 0;
};

bool ReadWholeFile(const std::string& theFileName, std::string& theBytes) {
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) return false;
  bool isRead = p_fseek(aFile, 0, SEEK_END) == 0;
  const long aSize = isRead ? p_ftell(aFile) : -1;
  isRead = isRead && aSize >= 0 && aSize <= kMaxFileBytes && p_fseek(aFile, 0, SEEK_SET) == 0;
  if (isRead) {
    theBytes.resize(size_t(aSize));
    isRead = aSize == 0 || p_fread(theBytes.data(), 1, int(aSize), aFile) == int(aSize);
  }
  p_fclose(aFile);
  return isRead;
}

bool IsSupportedFootage(const std::string& thePath) {
  const std::string aLower = Fayn::StringToLower(thePath);
  return std::any_of(std::begin(kSupportedExtensions), std::end(kSupportedExtensions),
                     [&](const char* theExt) { return aLower.find(theExt) != std::string::npos; });
}

// The image name a layer asks for: the file's stem, followed by "\" and the Photoshop layer's name for a
// layer of a layered file.
std::string ImageName(std::string theName, const std::string& theFolderPart) {
  size_t aCut = theName.rfind('\\');
  if (aCut == std::string::npos) aCut = theName.rfind('/');
  if (aCut != std::string::npos) theName.erase(0, aCut + 1);
  theName = Fayn::Trim(theName);
  const size_t aDot = theName.rfind('.');
  if (aDot != std::string::npos) theName.erase(aDot);
  if (!theFolderPart.empty()) theName += "\\" + theFolderPart;
  return theName;
}

Timeline* PropertyTimeline(Layer& theLayer, int32_t theType) {
  switch (theType) {
    case PROP_ANCHOR_POINT:
      return &theLayer.mAnchorPoint;
    case PROP_POSITION:
      return &theLayer.mPosition;
    case PROP_SCALE:
      return &theLayer.mScale;
    case PROP_ROTATION:
      return &theLayer.mRotation;
    case PROP_OPACITY:
      return &theLayer.mOpacity;
    default:
      return nullptr;
  }
}

// The file's values in the timeline's units.
void AddValue(Timeline& theTimeline, int32_t theType, int64_t theFrame, double theFirst, double theSecond) {
  float a = static_cast<float>(theFirst);
  float b = static_cast<float>(theSecond);
  switch (theType) {
    case PROP_SCALE:
      a /= 100;
      b /= 100;
      break;
    case PROP_ROTATION:
      a = a * 3.14159f / 180;
      b = 0;
      break;
    case PROP_OPACITY:
      a /= 100;
      b = 0;
      break;
    default:
      break;
  }
  theTimeline.AddKeyframe(int(theFrame), a, b);
}

bool InFrameRange(int64_t theFrame) {
  return theFrame >= std::numeric_limits<int32_t>::min() && theFrame <= std::numeric_limits<int32_t>::max();
}

// One property record after its type; false on a failed read or a frame that cannot be stored.
bool ReadProperty(Cursor& c, Layer& theLayer, int32_t theType, int32_t theLength, int32_t theDivisor) {
  double aFirst = 0, aSecond = 0;
  int32_t aSamples = 0, aKeys = 0, aLoopMode = 0, aLoopStart = 0, aFirstSample = 0;
  uint8_t aLoop = 0;
  if (!c.Double(aFirst) || !c.Double(aSecond) || !c.Int(aSamples) || !c.Int(aKeys) || !c.Byte(aLoop) ||
      !c.Int(aLoopMode) || !c.Int(aLoopStart))
    return false;
  if (aSamples > 0) {
    if (!c.Int(aFirstSample)) return false;
    aKeys = 0;
  }
  Timeline* aTimeline = PropertyTimeline(theLayer, theType);
  Timeline anIgnored;
  if (aTimeline == nullptr) aTimeline = &anIgnored;
  if (aLoop != 0) {
    aTimeline->mLoopMode = aLoopMode;
    aTimeline->mLoopStart = aLoopStart;
  }
  // Room for what the record announces, but never more than the bytes left can hold.
  const size_t anAnnounced = aSamples > 0 ? std::min<size_t>(size_t(aSamples), c.Left() / 16)
                             : aKeys > 0  ? std::min<size_t>(size_t(aKeys), c.Left() / 24)
                                          : 0;
  aTimeline->Reserve(anAnnounced + 1);
  AddValue(*aTimeline, theType, 0, aFirst, aSecond);
  if (aKeys > 0) {
    // Entry frames are stretched by the layer's length over its divisor, whole times.
    if (theDivisor <= 0) return false;
    const float aRatio = float(theLength) / float(theDivisor);
    const int64_t aFactor = static_cast<int64_t>(std::trunc(aRatio));
    for (int32_t i = 0; i < aKeys; ++i) {
      int32_t anUnused = 0, aFrame = 0;
      if (!c.Int(anUnused) || !c.Int(aFrame) || !c.Double(aFirst) || !c.Double(aSecond)) return false;
      const int64_t aScaled = int64_t(aFrame) * aFactor;
      if (!InFrameRange(aScaled)) return false;
      if (aTimeline != &anIgnored) AddValue(*aTimeline, theType, aScaled, aFirst, aSecond);
    }
  }
  for (int32_t i = 0; i < aSamples; ++i) {
    if (!c.Double(aFirst) || !c.Double(aSecond)) return false;
    const int64_t aFrame = int64_t(aFirstSample) + i;
    if (!InFrameRange(aFrame)) return false;
    if (aTimeline != &anIgnored) AddValue(*aTimeline, theType, aFrame, aFirst, aSecond);
  }
  return true;
}

enum class LayerResult { OK, SKIPPED, FAILED_READ, MISSING_IMAGE };

LayerResult ReadLayer(Cursor& c, int32_t theVersion, Composition& theComp,
                      const std::vector<FootageDescriptor>& theFootage,
                      Composition::LoadImageFunc theLoadImage, Composition::PostLoadImageFunc thePostLoad) {
  int32_t aTag = 0, aFootageId = 0, aStart = 0, aDivisor = 0, aLength = 0, anOffset = 0;
  uint8_t isPresent = 0, isImage = 0, isAdditive = 0;
  std::string aFirstName, aSourceName;
  if (!c.Int(aTag) || !c.Byte(isPresent)) return LayerResult::FAILED_READ;
  if (isPresent != 1) return LayerResult::SKIPPED;
  if (!c.Byte(isImage) || !c.Int(aFootageId) || !c.String(aFirstName) || !c.String(aSourceName) ||
      !c.Int(aStart) || !c.Int(aDivisor) || !c.Int(aLength) || !c.Int(anOffset))
    return LayerResult::FAILED_READ;
  if (theVersion > 4 && !c.Byte(isAdditive)) return LayerResult::FAILED_READ;

  std::unique_ptr<Layer> aLayer(isImage != 0 ? new Layer() : new Composition());
  aLayer->mName = aSourceName;
  aLayer->mAdditive = isAdditive != 0;
  if (isImage != 0) {
    std::string aWorkingName = aSourceName;
    std::string aFolderPart = aFirstName;
    auto aFound = std::find_if(theFootage.begin(), theFootage.end(),
                               [&](const FootageDescriptor& d) { return d.mId == aFootageId; });
    if (aFound != theFootage.end()) {
      aWorkingName = aFound->mPath;
      const size_t aSlash = aFound->mName.find('/');
      aFolderPart = aSlash != std::string::npos ? aFound->mName.substr(0, aSlash) : std::string();
      aLayer->mWidth = aFound->mWidth;
      aLayer->mHeight = aFound->mHeight;
    }
    Fayn::SharedImageRef anImage = theLoadImage != nullptr
                                       ? theLoadImage("images\\", ImageName(aWorkingName, aFolderPart))
                                       : Fayn::SharedImageRef();
    Fayn::Image* aPicture = anImage;
    if (aPicture == nullptr || aPicture->GetWidth() == 0 || aPicture->GetHeight() == 0)
      return LayerResult::MISSING_IMAGE;
    aLayer->SetImage(anImage);
    if (thePostLoad != nullptr) thePostLoad(anImage, aLayer.get());
  }
  for (;;) {
    int32_t aType = 0;
    if (!c.Int(aType)) return LayerResult::FAILED_READ;
    if (aType == PROP_END) break;
    if (!ReadProperty(c, *aLayer, aType, aLength, aDivisor)) return LayerResult::FAILED_READ;
  }
  aLayer->EnsureTimelineDefaults(theComp.mWidth, theComp.mHeight);
  theComp.AddLayer(aLayer.release(), aStart, std::min(aLength, theComp.mMaxDuration), anOffset);
  return LayerResult::OK;
}

// Layers and keyframes held under a layer, itself included: what a copy of it costs.
int64_t Weight(const Layer& theLayer) {
  int64_t aWeight = 1 + int64_t(theLayer.mAnchorPoint.mKeyframes.size() +
                                theLayer.mPosition.mKeyframes.size() + theLayer.mScale.mKeyframes.size() +
                                theLayer.mRotation.mKeyframes.size() + theLayer.mOpacity.mKeyframes.size());
  if (const auto* aComp = dynamic_cast<const Composition*>(&theLayer))
    for (const CompLayer& anEntry : aComp->mLayers)
      if (anEntry.mLayer != nullptr) aWeight += Weight(*anEntry.mLayer);
  return aWeight;
}

// Fills each nested-composition layer with copies of the layers of the first composition of its name.
// The copy takes that composition as it stands, so an inner composition arrives complete only when the
// file lists it before its users; a layer naming its own composition stays empty.
void ResolveNested(std::vector<Composition*>& theCompositions, size_t theFileBytes) {
  int64_t aBudget = kBaseCopiedWeight + kCopiedWeightPerByte * int64_t(theFileBytes);
  // Only the composition being filled changes, so the others' weights are worked out once.
  std::map<const Composition*, int64_t> aWeights;
  for (Composition* aComp : theCompositions) {
    for (CompLayer& anEntry : aComp->mLayers) {
      auto* aNested = dynamic_cast<Composition*>(anEntry.mLayer);
      if (aNested == nullptr) continue;
      const std::string aName = Fayn::StringToLower(aNested->mName);
      auto aSource = std::find_if(
          theCompositions.begin(), theCompositions.end(),
          [&](const Composition* theComp) { return Fayn::StringToLower(theComp->mName) == aName; });
      if (aSource == theCompositions.end() || *aSource == aComp) continue;
      auto aKnown = aWeights.find(*aSource);
      if (aKnown == aWeights.end()) aKnown = aWeights.emplace(*aSource, Weight(**aSource)).first;
      const int64_t aWeight = aKnown->second;
      if (aWeight > aBudget) continue;
      aBudget -= aWeight;
      aWeights.erase(aComp);
      aNested->CopyLayersFrom(**aSource);
      aNested->mWidth = (*aSource)->mWidth;
      aNested->mHeight = (*aSource)->mHeight;
    }
  }
}

}  // namespace

bool LoadPAX(const std::string& theFileName, std::vector<Composition*>* theCompositions,
             Composition::LoadImageFunc theLoadImage, Composition::PostLoadImageFunc thePostLoad) {
  if (theCompositions == nullptr) return false;
  std::string aBytes;
  if (!ReadWholeFile(theFileName, aBytes)) return false;
  Cursor c(aBytes);

  int32_t aVersion = 0, aFootageCount = 0;
  if (!c.Int(aVersion) || !c.Int(aFootageCount)) return false;
  std::vector<FootageDescriptor> aFootage;
  for (int32_t i = 0; i < aFootageCount; ++i) {
    std::string aName, aPath;
    int32_t anId = 0, aWidth = 0, aHeight = 0;
    if (!c.String(aName) || !c.Int(anId) || !c.String(aPath) || !c.Int(aWidth) || !c.Int(aHeight))
      return false;
    // Sound and video items are read and dropped.
    if (IsSupportedFootage(aPath)) aFootage.emplace_back(aName, anId, aPath, aWidth, aHeight);
  }

  std::vector<Composition*> aRead;
  bool isImageMissing = false;
  while (!c.AtEnd() && !isImageMissing) {
    int32_t aMarker = 0;
    if (!c.Int(aMarker) || aMarker != 1) break;
    auto aComp = std::make_unique<Composition>();
    int32_t aLayerCount = 0, aMaxDuration = 0;
    if (!c.String(aComp->mName) || !c.Int(aComp->mWidth) || !c.Int(aComp->mHeight) || !c.Int(aLayerCount) ||
        !c.Int(aMaxDuration))
      break;
    aComp->mMaxDuration = aMaxDuration;
    bool isWhole = true;
    // Each layer record takes at least five bytes, so the count is bounded by the file.
    for (int32_t i = 0; i < aLayerCount && isWhole; ++i) {
      switch (ReadLayer(c, aVersion, *aComp, aFootage, theLoadImage, thePostLoad)) {
        case LayerResult::OK:
        case LayerResult::SKIPPED:
          break;
        case LayerResult::FAILED_READ:
          isWhole = false;
          break;
        case LayerResult::MISSING_IMAGE:
          isWhole = false;
          isImageMissing = true;
          break;
      }
    }
    if (!isWhole) break;
    aComp->EnsureTimelineDefaults(aComp->mWidth, aComp->mHeight);
    aRead.push_back(aComp.release());
  }
  if (isImageMissing) {
    for (Composition* aComp : aRead) delete aComp;
    return false;
  }
  ResolveNested(aRead, aBytes.size());
  theCompositions->insert(theCompositions->end(), aRead.begin(), aRead.end());
  return true;
}

}  // namespace AELib
