// The game's resource manager: manifest image folders follow the art size the game runs at, the path
// "images\!" gives an empty image without reading anything, and images made by program code are named
// after their resource id when fetched.
#pragma once

#include "FaynAppFramework/Resources/ResourceManager.h"

#include <string>

namespace Fayn {

class CustomResManager : public ResourceManager {
 public:
  explicit CustomResManager(FaynAppBase* theApp);
  ~CustomResManager() override;

  bool DoLoadImage(ImageRes* theRes) override;
  std::string ImageLoadPath(const ImageRes& theRes) const override;
  SharedImageRef GetImageThrow(const std::string& theId, bool allowMissing = false) override;

  // The console's sound reload calls it before re-parsing; sounds are replaced by the re-parse itself.
  void DeleteAllSounds();
};

}  // namespace Fayn
