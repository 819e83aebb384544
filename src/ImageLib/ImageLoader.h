// Loading an image by its resource name: the known extensions are probed in a fixed order, the file is
// decoded by what its first bytes say it is, and a separate greyscale alpha image ("_name", else "name_")
// supplies the transparency.
#pragma once

#include "ImageLib/Image.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace ImageLib {

// When false no alpha image is looked for.
extern std::atomic<bool> gAutoLoadAlpha;
// 0xRRGGBB given to the pixels of an alpha image found without a colour image.
extern std::atomic<uint32_t> gAlphaComposeColor;
// The colour and alpha file names the last load tried; read them only while holding GetImageLock().
extern std::string gColorFileName;
extern std::string gAlphaFileName;

// Probes ".jpg", ".gif", ".jp2", ".png" (only the one the name's own extension names, when it has one) and
// returns a new picture, or null when nothing decodes. Holds one process-wide recursive lock for its
// whole run, so it may be called from any thread.
Image* GetImage(const std::string& thePath, bool lookForAlpha = true);
Image* GetImage_Phys(const std::string& thePath, bool lookForAlpha);
// GetImage's work without its lock and its globals: the probes, the decode and the alpha image (an alpha
// image found alone takes theComposeColor), the file names tried given back. Safe on any thread.
Image* DecodeImageFiles(const std::string& thePath, bool lookForAlpha, uint32_t theComposeColor,
                        std::string& outColorName, std::string& outAlphaName);

// Decodes one file of the resource folder (case-blind lookup) by its signature: PNG, JPEG, GIF or JPEG 2000.
// Null when it does not exist or cannot be decoded.
Image* LoadImageUsingCoreGraphics(const std::string& theFileName);
// The same picture doubled in both directions by pixel repetition, for cursors; null for a source wider or
// taller than kMaxCursorSide.
Image* LoadCursorImageUsingCoreGraphics(const std::string& theFileName);

// The lock GetImage holds; callers that must read the file-name globals take it too.
void LockGetImage();
void UnlockGetImage();

}  // namespace ImageLib
