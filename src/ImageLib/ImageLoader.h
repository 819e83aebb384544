// Loading an image by its resource name: the known extensions are probed in a fixed order, the file is
// decoded by what its first bytes say it is, and a separate greyscale alpha image ("_name", else "name_")
// supplies the transparency.
#pragma once

#include "ImageLib/ImageDecode.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace ImageLib {

// When false no alpha image is looked for.
extern std::atomic<bool> gAutoLoadAlpha;
// 0xRRGGBB given to the pixels of an alpha image found without a colour image.
extern std::atomic<uint32_t> gAlphaComposeColor;
// The colour and alpha file names the last load tried; read them only while holding the GetImage lock.
extern std::string gColorFileName;
extern std::string gAlphaFileName;

// Probes ".jpg", ".gif", ".jp2", ".png" (only the one the name's own extension names, when it has one) and
// returns a new picture, or null when nothing decodes: DecodeImageFiles under GetImageLock, answered by the
// installed read-ahead when it decoded this one already. May be called from any thread.
Image* GetImage(const std::string& thePath, bool lookForAlpha = true);
Image* GetImage_Phys(const std::string& thePath, bool lookForAlpha);
// The same picture doubled in both directions by pixel repetition, for cursors; null for a source wider or
// taller than kMaxCursorSide.
Image* LoadCursorImageUsingCoreGraphics(const std::string& theFileName);

}  // namespace ImageLib
