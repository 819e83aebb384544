// Particle effect files for tests: an effect whose textures come from the files beside it without an
// application, the bytes of the smallest compact file that loads, and an encoder of the project form
// (no real project file exists on this machine).
#pragma once

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// Takes a texture or mask image as found when its file (the name plus ".png") lies beside the effect file:
// a blank 1 x 1 image in an entry of its own, one per request. The names asked for are kept in
// mImageRequests.
class DiskImageEffect : public Fayn::PIEffect {
 public:
  std::vector<std::string> mImageRequests;
  std::list<Fayn::SharedImage> mEntries;

  DiskImageEffect() = default;
  // The handles in the definition and the placed emitters go before the entries they are bound to.
  ~DiskImageEffect() override {
    Clear();
    mLayerVector.clear();
    for (Fayn::SharedImage& anEntry : mEntries) delete anEntry.mImage.exchange(nullptr);
  }

  Fayn::SharedImageRef GetImage(const std::string&, const std::string& theFileName) override {
    const std::filesystem::path aPath =
        std::filesystem::path(mFileName).parent_path() / (theFileName + ".png");
    mImageRequests.push_back(theFileName);
    if (!std::filesystem::exists(aPath)) return Fayn::SharedImageRef();
    Fayn::SharedImage& anEntry = mEntries.emplace_back();
    anEntry.mImage = new Fayn::DDImage(static_cast<Fayn::DDInterface*>(nullptr));
    anEntry.mImage.load()->Create(1, 1);
    return Fayn::SharedImageRef(&anEntry);
  }
};

// Little-endian items appended to a byte string, as both effect file forms store them.
class EffectBytes {
 public:
  std::string mBytes;

  EffectBytes& Byte(int theByte) {
    mBytes.push_back(char(theByte));
    return *this;
  }
  EffectBytes& Short(int theShort) {
    Byte(theShort & 0xFF);
    return Byte((theShort >> 8) & 0xFF);
  }
  EffectBytes& Int(int32_t theInt) {
    for (int i = 0; i < 4; ++i) Byte(int((uint32_t(theInt) >> (8 * i)) & 0xFF));
    return *this;
  }
  EffectBytes& Float(float theFloat) {
    int32_t aBits;
    std::memcpy(&aBits, &theFloat, sizeof aBits);
    return Int(aBits);
  }
  EffectBytes& String(const std::string& theText) {
    Byte(int(theText.size()));
    mBytes += theText;
    return *this;
  }
  EffectBytes& Zeros(int theCount) {
    mBytes.append(size_t(theCount), '\0');
    return *this;
  }
  // The trailer of both forms: black, the frame rate, a 640 x 480 canvas, frames 0 to theLastFrame.
  EffectBytes& Trailer(int theFrameRate, int theLastFrame) {
    Int(0).Int(0).Int(0).Zeros(8).Short(theFrameRate).Zeros(6).Int(640).Int(480).Zeros(20);
    return Int(0).Int(theLastFrame).String("").Zeros(5);
  }
};

// A compact file of version 1 without textures, emitters or layers, 30 frames a second.
inline std::string EmptyEffectFile() {
  EffectBytes aFile;
  aFile.String("PPF1").Int(1).String("").Short(0).Short(0).Short(0).Trailer(30, 30).Int(0);
  return aFile.mBytes;
}

// The project form: class tags name each record, the first use of a class in full and later uses by
// their entry in the reader's list of class names.
class ProjectBytes : public EffectBytes {
 public:
  std::vector<std::string> mClasses;

  ProjectBytes& Tag(const std::string& theClass) {
    for (size_t i = 0; i < mClasses.size(); ++i) {
      if (mClasses[i] == theClass) {
        Short(int(0x8000 | i));
        mClasses.push_back(theClass);
        return *this;
      }
    }
    Short(-1).Short(1).Short(int(theClass.size()));
    mBytes += theClass;
    mClasses.push_back(theClass);
    mClasses.push_back(theClass);
    return *this;
  }
  // A 4-byte bool.
  ProjectBytes& Bool(bool theValue) {
    Int(theValue ? 1 : 0);
    return *this;
  }
  // A scalar curve of frame keys without tangents.
  ProjectBytes& Curve(const std::vector<std::pair<int, float>>& theKeys) {
    Short(int(theKeys.size()));
    for (const auto& [aTime, aValue] : theKeys) {
      Tag("CDataKey").Int(aTime).Float(aValue).Zeros(16).Zeros(4).Int(1);
    }
    return *this;
  }
  ProjectBytes& Curve2D(float x, float y) {
    Short(1);
    Tag("CKey").Int(0).Float(x).Float(y).Zeros(16).Zeros(4).Int(1);
    return *this;
  }
  // One cel: depth 8 gives one alpha byte a pixel, 32 four bytes red, green, blue, alpha.
  ProjectBytes& Cel(int theWidth, int theHeight, int theDepth, const std::string& thePixels) {
    Tag("CTexture").String("cel").Zeros(4).Int(theWidth).Int(theHeight).Int(theDepth).Zeros(4);
    mBytes += thePixels;
    return *this;
  }
};

}  // namespace TestSupport
