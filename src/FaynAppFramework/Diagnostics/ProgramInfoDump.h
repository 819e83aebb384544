// The developer reports on the images the application holds: the dump folder with its HTML list, one JPEG
// thumbnail and one PNG copy per image, and the "Video Stats" memory report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

class FaynAppBase;
class MemoryImage;
class RenderDevice3D;

// The bytes the parts of one image occupy; signed 32-bit as the report adds them.
struct ImageMemoryUse {
  int32_t mBits = 0;
  int32_t mSurface = 0;
  int32_t mPalette = 0;
  int32_t mNativeAlpha = 0;
  int32_t mRLAlpha = 0;
  int32_t mRLAdditive = 0;
  int32_t mTexture = 0;

  int32_t Total() const {
    return mBits + mSurface + mPalette + mNativeAlpha + mRLAlpha + mRLAdditive + mTexture;
  }
};

// What theImage holds; theDevice (may be null) tells its texture bytes.
ImageMemoryUse MeasureImageMemory(MemoryImage* theImage, RenderDevice3D* theDevice);
// The application's images, copied out of its set under the display's lock (the loading thread may add
// images meanwhile), in the order the set yields them.
std::vector<MemoryImage*> SnapshotImages(FaynAppBase* theApp);
// The images ordered by total memory, largest first; equal totals keep their order.
std::vector<MemoryImage*> SortByMemory(const std::vector<MemoryImage*>& theImages, RenderDevice3D* theDevice);
// The 64 x 64 thumbnail of theWidth x theHeight pixels: the nearest pixel at each cell's centre.
std::vector<uint32_t> MakeThumbnail(const uint32_t* theBits, int theWidth, int theHeight);
// Writes imagelist.html, thumbNNNN.jpg and imgNNNN.png of theImages into theFolder, which is deleted and made
// again (three tries). False when anything could not be written; each failure is printed.
bool WriteImageDump(const std::string& theFolder, const std::vector<MemoryImage*>& theImages,
                    RenderDevice3D* theDevice);
// The memory report's text for theApp.
std::string MemoryUsageText(FaynAppBase* theApp);
// The developer key's dump into the per-user folder's _dump/; false when anything could not be written.
bool DumpProgramInfo(FaynAppBase* theApp);
// The "Video Stats" report, shown in a message box and printed on standard output (message boxes show
// nothing on this host).
std::string ShowMemoryUsage(FaynAppBase* theApp);

}  // namespace Fayn
