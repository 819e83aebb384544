// Reads back a picture file the code under test wrote at a host path. The image readers look names up in
// the resource folder, so the folder is pointed at the file's own for the read.
#pragma once

#include "ImageLib/Image.h"
#include "ImageLib/ImageLoader.h"
#include "Module/HostGlue.h"
#include "Support/ScopedEnv.h"

#include <filesystem>
#include <memory>

namespace TestSupport {

inline std::unique_ptr<ImageLib::Image> ReadPictureFile(const std::filesystem::path& thePath) {
  std::unique_ptr<ImageLib::Image> aPicture;
  {
    ScopedEnv anEnv;
    anEnv.Set("PELLACORD_DATA", thePath.parent_path().string());
    Halvorn::ResetResourceFolderCache();
    aPicture.reset(ImageLib::GetImage(thePath.filename().string()));
  }
  Halvorn::ResetResourceFolderCache();
  return aPicture;
}

}  // namespace TestSupport
