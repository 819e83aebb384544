// Feeds arbitrary bytes to the probing loader, once as a colour file with an alpha image beside it made of
// the same bytes, and once through the cursor loader.
#include "ImageLib/ImageLoader.h"
#include "ImageReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  static const std::string sFolder = FuzzMakeUserFolder("imageloaderfuzz");
  FuzzWriteFile(sFolder + "/pic.gif", theData, theSize);
  FuzzWriteFile(sFolder + "/_pic.png", theData, theSize);
  std::unique_ptr<ImageLib::Image> anImage(ImageLib::GetImage(sFolder + "/pic", true));
  if (anImage != nullptr && anImage->mBits == nullptr) abort();
  // Let go first: the loader's price is one load at a time, not the harness's two.
  anImage.reset();
  std::unique_ptr<ImageLib::Image> aCursor(ImageLib::LoadCursorImageUsingCoreGraphics(sFolder + "/pic.gif"));
  if (aCursor != nullptr && (aCursor->mBits == nullptr || aCursor->mWidth % 2 != 0)) abort();
  return 0;
}
