// An animation composition: a stack of layers shown over a span of frames, played one update at a time,
// and itself a layer when nested in another composition. It counts its updates (looping when asked),
// draws its layers for a frame through a transform passed down the nesting, and copies deeply.
#pragma once

#include "AELib/Layer.h"

#include "FaynAppFramework/Images/SharedImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {
class Graphics;
}

namespace AELib {

class CumulativeTransform;

// One entry of a composition's layer list; the composition owns the layer.
struct CompLayer {
  Layer* mLayer = nullptr;
  int32_t mStart = 0;     // first frame shown
  int32_t mDuration = 0;  // frames shown
  int32_t mOffset = 0;    // added to a nested composition's local time
};

class Composition : public Layer {
 public:
  // Finds a layer's image by folder and footage name.
  using LoadImageFunc = Fayn::SharedImageRef (*)(const std::string& theFolder, const std::string& theName);
  // Runs after each image layer is loaded.
  using PostLoadImageFunc = void (*)(const Fayn::SharedImageRef& theImage, Layer* theLayer);
  // Runs before each image layer is drawn, with the user data given next to it.
  using PreLayerDrawFunc = void (*)(Fayn::Graphics* g, const Layer* theLayer, void* theData);

  std::vector<CompLayer> mLayers;  // in file order
  int32_t mMaxDuration = 0;        // frames
  LoadImageFunc mLoadImageFunc = &DefaultLoadImageFunc;
  PostLoadImageFunc mPostLoadImageFunc = &DefaultPostLoadImageFunc;
  PreLayerDrawFunc mPreLayerDrawFunc = nullptr;
  void* mPreLayerDrawData = nullptr;  // not owned
  int32_t mUpdateCount = 0;           // updates since the start or the last reset
  bool mLoop = false;
  int32_t mLoopEnd = -1;  // update count at which a looping composition restarts; set by the first update

 public:
  Composition() = default;
  // Deep: the copy owns duplicates of the other's layers and takes its callbacks, loop settings and
  // update count.
  Composition(const Composition& theOther) : Layer() { *this = theOther; }
  ~Composition() override;

  // The shared image of folder + name, as the application finds it.
  static Fayn::SharedImageRef DefaultLoadImageFunc(const std::string& theFolder, const std::string& theName);
  static void DefaultPostLoadImageFunc(const Fayn::SharedImageRef&, Layer*) {}

  void Draw(Fayn::Graphics* g, CumulativeTransform* theTransform, int theFrame, float theScale) override;
  bool NeedsTranslatedFrame() const override { return true; }
  // Back to count 0, every layer reset (nested compositions included); its own timelines keep their state.
  void Reset() override;
  // A composition has no image of its own.
  void SetImage(const Fayn::SharedImageRef&) override {}
  Layer* Duplicate() const override { return new Composition(*this); }
  bool IsLayerBase() const override { return false; }
  virtual void Update();
  // Appends the layer, which the composition takes.
  virtual void AddLayer(Layer* theLayer, int theStart, int theDuration, int theOffset);
  virtual bool Done() const { return mUpdateCount >= mMaxDuration; }
  // Appends a duplicate of each of the other's layers with the same start, duration and offset.
  virtual void CopyLayersFrom(const Composition& theOther);
  virtual Composition& operator=(const Composition& theOther);

  // Reads the composition named "Main" of the file (or its first one); false when the file cannot be read.
  bool LoadFromFile(const std::string& theFileName);
  bool LoadFromFile(const std::string& theFileName, const std::string& theCompName);

  // The anchor point a drawer places the composition by: its anchor keyframe value at frame 0, (0, 0)
  // when it has none (compositions read from files have none).
  void GetAnchorPoint(float* x, float* y);

  int GetNumLayers() const { return static_cast<int>(mLayers.size()); }
  Layer* GetLayerAtIdx(int theIndex) const {
    return theIndex >= 0 && theIndex < GetNumLayers() ? mLayers[size_t(theIndex)].mLayer : nullptr;
  }
  void SetMaxDuration(int theFrames) { mMaxDuration = theFrames; }
  int GetMaxDuration() const { return mMaxDuration; }
  int GetUpdateCount() const { return mUpdateCount; }
};

}  // namespace AELib
