// The stand-in compositions: a recipe table (data/standin-compositions.txt) gives each .pax file its
// compositions and each composition its image layers, with a motion each, and its nested compositions;
// the motions are baked into keyframes (a few, or one sample a frame) and written with the .pax writer.
#pragma once

#include "PaxWriter.h"

#include <functional>
#include <string>
#include <utility>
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

// The cel size of an image row in the 1200 art set; (0, 0) for a row it does not know.
using CelSizeOf = std::function<std::pair<int, int>(const std::string& theImageRow)>;

// The .pax file a recipe stands for: one footage item per image row it uses, named by its stem. With the
// rows' cel sizes each image layer carries its anchor at its cel's centre, in the 1200 set's units as an
// exported file's are: the reader's own default is the centre of the picture as loaded, half as far in at
// the 600 set, which would put the layers off their places there and turn them about another point.
Pax::File StandinCompositionFile(const CompositionFileRecipe& theRecipe, const CelSizeOf& theCelSize = {});

}  // namespace Standin
