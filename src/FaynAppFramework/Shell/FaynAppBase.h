// The application base object: exactly one exists per process, reached through gFaynAppBase. It holds the
// named property tables, the localised-text table, the run-time counters and the whole-file helpers.
#pragma once

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Images/SharedImage.h"
#include "FaynAppFramework/Parsers/Config/CfgPropertyStore.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/TavrinLoc.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Fayn {

class Color;
class DDImage;
class DDInterface;
class FaynAppBase;
class Image;
class MemoryImage;
class ResourceManager;
template <typename T>
class TRect;

// Null before the application object exists and after it is destroyed; readers must allow for that.
extern FaynAppBase* gFaynAppBase;

typedef std::vector<std::string> StringVector;
// Registry keys: (upper-cased name, upper-cased variant).
typedef std::map<std::pair<std::string, std::string>, SharedImage> SharedImageMap;

class FaynAppBase : public ICfgPropertyStore {
 public:
  std::map<std::string, FaynString> mStringProperties;
  std::map<std::string, bool> mBoolProperties;
  std::map<std::string, int> mIntProperties;
  std::map<std::string, double> mDoubleProperties;
  std::map<std::string, StringVector> mStringVectorProperties;
  TavrinLoc mTavrinLoc;

  int mUpdateCount;
  // Written by the loading thread, polled by the others.
  std::atomic<bool> mLoadingThreadStarted;
  std::atomic<bool> mLoadingThreadCompleted;

  // The display, owned once the shell makes it; null in tools and tests.
  DDInterface* mDDInterface;
  // Every live memory image; guarded by the display's lock once a display exists.
  std::set<MemoryImage*> mMemoryImageSet;
  // Saturated sums for additive drawing: entry i is min(i, 255).
  uint8_t mAddSaturationTable[512];

  // Image loading and the shared-image registry.
  // Serialises GetImage's decoding; always taken before the image loader's own lock.
  CritSect mGetImageCritSect;
  // Guards the shared-image registry (and, later, the other sets of live objects).
  CritSect mCritSect;
  SharedImageMap mSharedImageMap;
  // Set when a handle lets go of an entry's last reference; CleanSharedImages then removes such entries.
  std::atomic<bool> mCleanSharedImages;
  // Loaded images go to the data cache; the resource manager clears it while it loads.
  bool mWriteToFaynCache;
  // Not owned here; null until the resource manager exists.
  ResourceManager* mResourceManager;

 public:
  FaynAppBase();
  FaynAppBase(const FaynAppBase&) = delete;
  FaynAppBase& operator=(const FaynAppBase&) = delete;
  virtual ~FaynAppBase();

  bool GetBoolean(const std::string& theId, bool theDefault = false) override;
  int GetInteger(const std::string& theId, int theDefault = 0) override;
  double GetDouble(const std::string& theId, double theDefault = 0.0) override;
  FaynString GetString(const std::string& theId, const FaynString& theDefault = FaynString()) override;

  void SetBoolean(const std::string& theId, bool theValue) override;
  void SetInteger(const std::string& theId, int theValue) override;
  void SetDouble(const std::string& theId, double theValue) override;
  // A numeric name also feeds the localised-text table, where the first text for a number stays.
  void SetString(const std::string& theId, const FaynString& theValue) override;

  // Replaces the buffer's contents with the whole file; false (buffer unchanged) when it cannot be read.
  // A relative name is a resource name, found through the file layer; an absolute host path is opened
  // as given.
  bool ReadBufferFromFile(const std::string& theFileName, Buffer* theBuffer, bool dontWriteToDemo = false);
  // Creates the file's folder when missing and replaces the file atomically; false on any failure.
  bool WriteBufferToFile(const std::string& theFileName, const Buffer* theBuffer);

  // Image loading and the shared-image registry.
  // A new display image of the named picture (extensions probed, alpha image applied), or null.
  virtual DDImage* GetImage(const std::string& thePath, bool commitBits = true, bool allowTriRep = true);
  // The entry for (name, variant), created and loaded on first request; a failed load gives a handle
  // without image, and the entry is not loaded again until it has been cleaned away. A name beginning
  // with '!' gives an empty image; a name with '|' uses the text before it.
  virtual SharedImageRef GetSharedImage(const std::string& theFileName, const std::string& theVariant = "",
                                        bool* isNew = nullptr, bool allowTriRep = true);
  // Gives the entry the image (the registry owns it from then on) and returns a handle to it.
  virtual SharedImageRef SetSharedImage(const std::string& theFileName, const std::string& theVariant,
                                        DDImage* theImage, bool* isNew = nullptr);
  // A handle to an existing entry, or an empty one; never creates or loads.
  virtual SharedImageRef CheckSharedImage(const std::string& theFileName, const std::string& theVariant);
  // Removes the entries no handle is bound to, with their images; once per update.
  virtual void CleanSharedImages();

  void AddMemoryImage(MemoryImage* theImage);
  // Also drops the image's device data, under the same lock.
  void RemoveMemoryImage(MemoryImage* theImage);
  void Remove3DData(MemoryImage* theImage);

  // Image transforms. The images made here are display images on mDDInterface and belong to the caller;
  // arguments that are no memory images give null or change nothing. Rectangle 1 of image 1 faded into the
  // same-sized region at rectangle 2's corner of image 2 (fraction 0 gives image 1, 1 image 2); null when
  // either region does not lie inside its image.
  DDImage* CreateCrossfadeImage(Image* theImage1, const TRect<int>& theRect1, Image* theImage2,
                                const TRect<int>& theRect2, double theFadeFactor);
  // Channels times the colour's components over 256, or over 255 (brightening) when one exceeds 255.
  MemoryImage* ColorizeImage(Image* theImage, const Color& theColor);
  DDImage* CreateColorizedImage(Image* theImage, const Color& theColor);
  DDImage* CopyImage(Image* theImage, const TRect<int>& theRect);
  DDImage* CopyImage(Image* theImage);
  void MirrorImage(Image* theImage);
  void FlipImage(Image* theImage);
  // theDelta in 256ths of a turn.
  void RotateImageHue(MemoryImage* theImage, int theDelta);
  // Integer HSL: hue 0..256 (256 a full turn), saturation 0..256, lightness 0..255, packed as hue, then
  // saturation, then lightness from bit 0, 0xFF on top.
  uint32_t HSLToRGB(int h, int s, int l);
  uint32_t RGBToHSL(int r, int g, int b);
  // Converts in place when both arrays are one; each word keeps its top byte.
  void HSLToRGB(const uint32_t* theSource, uint32_t* theDest, int theCount);
  void RGBToHSL(const uint32_t* theSource, uint32_t* theDest, int theCount);
  // Build an image's drawing caches before its first draw; the native and additive ones need a display.
  void PrecacheNative(MemoryImage* theImage);
  void PrecacheAlpha(MemoryImage* theImage);
  void PrecacheAdditive(MemoryImage* theImage);

 private:
  // The registry's images at destruction.
  void DeleteSharedImages();
  DDImage* NewTransformImage(int theWidth, int theHeight);
};

}  // namespace Fayn
