// An animation composition: layers shown over a span of frames, played one update at a time. So far it
// reads no file, so a loaded one has no layers and a length of 0 frames; it counts its updates (looping
// when asked), copies deeply and draws nothing. The reader and the drawing come with the animation players.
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

  std::vector<CompLayer> mLayers;
  int32_t mMaxDuration = 0;  // frames
  float mAnchorX = 0;        // the point its drawers place and turn it about
  float mAnchorY = 0;
  // The size in the high-resolution layout.
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  LoadImageFunc mLoadImageFunc = nullptr;
  PostLoadImageFunc mPostLoadImageFunc = nullptr;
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
  Composition& operator=(const Composition& theOther);
  ~Composition() override;

  bool IsLayerBase() const override { return false; }
  // A composition has no image of its own.
  void SetImage(const Fayn::SharedImageRef&) override {}
  Layer* Duplicate() const override { return new Composition(*this); }
  // Appends the layer, which the composition takes.
  void AddLayer(Layer* theLayer, int theStart, int theDuration, int theOffset);

  // Reads the composition named "Main" of the file. Nothing is read yet, so this is false and the
  // composition stays empty.
  bool LoadFromFile(const std::string& theFileName);
  bool LoadFromFile(const std::string& theFileName, const std::string& theCompName);

  virtual void Update();
  virtual void Reset() { mUpdateCount = 0; }
  bool Done() const { return mUpdateCount >= mMaxDuration; }
  // Frame -1 draws at the update count. Nothing is drawn until the layers can be read.
  void Draw(Fayn::Graphics* g, CumulativeTransform* theTransform, int theFrame, float theScale);

  int GetNumLayers() const { return static_cast<int>(mLayers.size()); }
  void SetMaxDuration(int theFrames) { mMaxDuration = theFrames; }
  int GetMaxDuration() const { return mMaxDuration; }
  int GetUpdateCount() const { return mUpdateCount; }
};

}  // namespace AELib
