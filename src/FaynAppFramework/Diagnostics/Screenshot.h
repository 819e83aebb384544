// Screenshots and image files of the developer tools: the next free number of a numbered series, a memory
// image saved as PNG, and the screen captured into "<prefix><n>.png".
#pragma once

#include "System/Win32Types.h"

#include <cstdint>
#include <string>

namespace Fayn {

class FaynAppBase;
class MemoryImage;

// Reads the last presented frame, theWidth x theHeight words top row first; tests replace it.
extern bool (*gScreenCapture)(UINT theWidth, UINT theHeight, uint32_t* outPixels);

// The largest n of the folder's "<prefix><n>.png" files (an optional sign, decimal digits, anything after
// them), plus one; 1 when there is none. Other names are ignored.
int NextScreenshotNumber(const std::string& theFolder, const std::string& thePrefix);
// Writes the image's 32-bit pixels as a PNG file, creating the file's folder (one level). False, with the
// reason on standard error, when nothing was written.
bool SaveImage(const std::string& thePath, MemoryImage* theImage);
// Captures theApp's screen (its logical size) into theFolder (made when missing, one level) as the next
// "<prefix><n>.png"; the path written, or empty with the reason on standard error.
std::string WriteScreenshot(FaynAppBase* theApp, const std::string& theFolder, const std::string& thePrefix);
// The screenshot of the developer key: into the per-user folder's _screenshots/, the path written printed.
std::string TakeScreenshot(FaynAppBase* theApp, const std::string& thePrefix);

}  // namespace Fayn
