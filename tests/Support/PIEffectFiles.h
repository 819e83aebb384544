// Particle effect files for tests: an effect whose textures come from the files beside it without an
// application (blank, at the files' sizes), the bytes of the smallest compact file that loads, and an
// encoder of the project form (no real project file exists on this machine).
#pragma once

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// The width and height a PNG file's header gives, or (0, 0) when the file is no PNG, cannot be read, or
// claims a side of more than 4096 pixels.
inline std::pair<int, int> PngSize(const std::filesystem::path& thePath) {
  std::ifstream aFile(thePath, std::ios::binary);
  unsigned char aHeader[24] = {};
  if (!aFile.read(reinterpret_cast<char*>(aHeader), sizeof aHeader)) return {0, 0};
  if (std::memcmp(aHeader, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(aHeader + 12, "IHDR", 4) != 0)
    return {0, 0};
  const auto aBigEndian = [&](int theAt) {
    uint32_t aValue = 0;
    for (int i = 0; i < 4; ++i) aValue = (aValue << 8) | aHeader[theAt + i];
    return aValue;
  };
  const uint32_t aWidth = aBigEndian(16);
  const uint32_t aHeight = aBigEndian(20);
  if (aWidth == 0 || aHeight == 0 || aWidth > 4096 || aHeight > 4096) return {0, 0};
  return {int(aWidth), int(aHeight)};
}

// Takes a texture or mask image as found when its file (the name plus ".png") lies beside the effect file:
// a blank image in an entry of its own, one per request, as large as the file's picture (so that each cel
// of a strip has pixels to be drawn with), 1 x 1 when its header gives no size. The names asked for are
// kept in mImageRequests.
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
    const auto [aWidth, aHeight] = PngSize(aPath);
    anEntry.mImage.load()->Create(std::max(aWidth, 1), std::max(aHeight, 1));
    return Fayn::SharedImageRef(&anEntry);
  }
};

// Little-endian items appended to a byte string, as both effect file forms store them; each returns the
// writer itself (Self), so items chain.
template <class Self>
class BytesOf {
 public:
  std::string mBytes;

  Self& Byte(int theByte) {
    mBytes.push_back(char(theByte));
    return AsSelf();
  }
  Self& Short(int theShort) {
    Byte(theShort & 0xFF);
    return Byte((theShort >> 8) & 0xFF);
  }
  Self& Int(int32_t theInt) {
    for (int i = 0; i < 4; ++i) Byte(int((uint32_t(theInt) >> (8 * i)) & 0xFF));
    return AsSelf();
  }
  Self& Float(float theFloat) {
    int32_t aBits;
    std::memcpy(&aBits, &theFloat, sizeof aBits);
    return Int(aBits);
  }
  Self& String(const std::string& theText) {
    Byte(int(theText.size()));
    mBytes += theText;
    return AsSelf();
  }
  Self& Zeros(int theCount) {
    mBytes.append(size_t(theCount), '\0');
    return AsSelf();
  }
  // The trailer of both forms: black, the frame rate, a 640 x 480 canvas, frames 0 to theLastFrame.
  Self& Trailer(int theFrameRate, int theLastFrame) {
    Int(0).Int(0).Int(0).Zeros(8).Short(theFrameRate).Zeros(6).Int(640).Int(480).Zeros(20);
    return Int(0).Int(theLastFrame).String("").Zeros(5);
  }

 private:
  Self& AsSelf() { return static_cast<Self&>(*this); }
};

class EffectBytes : public BytesOf<EffectBytes> {};

// A compact file of version 1 without textures, emitters or layers, 30 frames a second, its timeline
// ending at theLastFrame.
inline std::string EmptyEffectFile(int theLastFrame = 30) {
  EffectBytes aFile;
  aFile.String("PPF1").Int(1).String("").Short(0).Short(0).Short(0).Trailer(30, theLastFrame).Int(0);
  return aFile.mBytes;
}

// The project form: class tags name each record, the first use of a class in full and later uses by
// their entry in the reader's list of class names.
class ProjectBytes : public BytesOf<ProjectBytes> {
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

// One emitter type of one particle type (texture 0, reference point (4, 4) in pixels), every curve empty
// but the particle life.
inline void SampleEmitterType(ProjectBytes& theFile, const std::string& theName) {
  theFile.Tag("CEmitterType").Zeros(4).String(theName).Bool(false).Zeros(4).Bool(false).Short(1);
  theFile.Tag("CEmParticleType").Zeros(64).Bool(true).Bool(false).Bool(false).Bool(false).Float(0);
  theFile.Bool(false).Bool(false).Bool(false).Int(0).Int(0).Bool(false).String("p");
  theFile.Bool(false).Bool(false).Bool(false).Int(0).Int(0).Int(0).Bool(false).Zeros(4).Int(0);
  theFile.Short(1).Tag("CColorPoint").Byte(255).Byte(128).Byte(0).Float(0);
  theFile.Short(1).Tag("CAlphaPoint").Byte(255).Float(0);
  theFile.Curve({{0, 1}, {10, 2}});
  for (int i = 1; i < 23; ++i) theFile.Curve({});
  theFile.Float(4).Float(4).Zeros(8).Bool(false).Curve({}).Curve({}).Curve({}).Int(0).Int(0);
  theFile.Bool(false).Bool(false).Bool(false).Curve({}).Curve({}).Zeros(4).Curve({});
  theFile.Bool(false).Bool(false).Bool(false).Int(1).Bool(false);
  theFile.Zeros(4);
  for (int i = 0; i < 42; ++i) theFile.Curve({});
  theFile.Zeros(8);
}

// A project file: a texture of two 8 x 8 cels of the given depth (alpha 0x80, or the bytes 10, 20, 30, 40),
// two emitter types, and a layer with a super emitter that names the second type by its archive number.
inline std::string SampleProjectFile(int theDepth) {
  ProjectBytes aFile;
  aFile.String("IP3").String("Rand: 3");
  aFile.Short(1).Tag("CMultiTexture").String("dot").Short(2);
  std::string aPixels(64, '\x80');
  if (theDepth != 8) {
    aPixels.clear();
    for (int i = 0; i < 64; ++i) aPixels += "\x0a\x14\x1e\x28";
  }
  aFile.Cel(8, 8, theDepth, aPixels).Cel(8, 8, theDepth, aPixels);
  aFile.Short(2);
  SampleEmitterType(aFile, "sparks");
  const int aSecondNumber = int(aFile.mClasses.size()) + 1;
  SampleEmitterType(aFile, "free");
  aFile.Short(1).Tag("CLayer").String("Main").Short(1);
  aFile.Tag("CEmitter")
      .Zeros(56)
      .Int(0)
      .Zeros(4)
      .String("e")
      .Int(2)
      .Zeros(8)
      .Bool(true)
      .Bool(true)
      .Bool(false);
  aFile.Int(255).Int(255).Int(255).Zeros(4).Int(0).Int(0).Curve2D(10, 20).Short(0);
  aFile.Curve({{0, 1}});
  for (int i = 1; i < 17; ++i) aFile.Curve({});
  aFile.Int(1).Zeros(4).Curve({}).Zeros(4).Curve({}).Short(0).Bool(false).String("empty").Zeros(8);
  aFile.Bool(false).Zeros(8).Bool(true).Short(1).Short(aSecondNumber).Zeros(12);
  aFile.Short(0).Short(0).Curve2D(0, 0).Curve({}).String("").Zeros(32).Short(0).Zeros(36).Short(0).Zeros(28);
  aFile.Trailer(30, 20);
  return aFile.mBytes;
}

}  // namespace TestSupport
