// The stand-in compositions: a recipe table (data/standin-compositions.txt) gives each .pax file its
// compositions and each composition its image layers, with a motion each, and its nested compositions;
// the motions are baked into keyframes (a few, or one sample a frame) and written with the .pax writer.
#pragma once

#include "PaxWriter.h"

#include <string>
#include <vector>

namespace Standin {

struct CompositionLayerRecipe {
  std::string mImageRow;  // IMAGE_...; empty for a nested composition
  std::string mName;      // the layer's name, or the nested composition's
  std::string mMotion;
  float mX = 0;  // from the composition's centre
  float mY = 0;
};

struct CompositionRecipe {
  std::string mName;
  int mWidth = 0;
  int mHeight = 0;
  int mFrames = 0;
  std::vector<CompositionLayerRecipe> mLayers;
};

struct CompositionFileRecipe {
  std::string mFile;  // pax/<file>.pax
  std::vector<CompositionRecipe> mCompositions;
};

// Reads the table; false with the line's fault in theError.
bool ReadCompositionRecipes(const std::string& theText, std::vector<CompositionFileRecipe>& theFiles,
                            std::string& theError);

// The .pax file a recipe stands for: one footage item per image row it uses, named by its stem.
Pax::File StandinCompositionFile(const CompositionFileRecipe& theRecipe);

}  // namespace Standin
