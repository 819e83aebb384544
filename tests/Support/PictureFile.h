// Reads back a picture file the code under test wrote at a host path. The image readers look names up in
// the resource folder, so the folder is pointed at the file's own for the read.
#pragma once

#include "ImageLib/Image.h"
#include "ImageLib/ImageLoader.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"
#include "Support/ScopedEnv.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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

// Writes a 2 x 2 PNG of one colour (0xAARRGGBB) at the host path thePath, making its folders.
inline bool WriteSolidPng(const std::string& thePath, uint32_t theColor) {
  ImageLib::Image anImage;
  anImage.mWidth = 2;
  anImage.mHeight = 2;
  anImage.mBits = new uint32_t[4]{theColor, theColor, theColor, theColor};
  std::filesystem::create_directories(std::filesystem::path(thePath).parent_path());
  return ImageLib::WritePNGImage(thePath, &anImage);
}

}  // namespace TestSupport
