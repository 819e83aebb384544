// JPEG 2000 files through the linked-in codec, streamed over the file layer.
#include "ImageLib/ImageReaders.h"

#include "J2KCodec/J2KCodec.h"
#include "PakLib/PakInterface.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <new>

namespace ImageLib {

std::atomic<bool> gIgnoreJPEG2000Alpha{true};

namespace {

// The codec's functions, bound once per process.
struct J2KFunctions {
  uint32_t (*getVersion)() = nullptr;
  J2K_Handle (*openCustom)(const J2K_Callbacks*, void*) = nullptr;
  J2K_Handle (*openFile)(const char*) = nullptr;
  void (*close)(J2K_Handle) = nullptr;
  int (*getInfo)(J2K_Handle, int*, int*, int*) = nullptr;
  int (*getResolutionDimensions)(J2K_Handle, int, int*, int*) = nullptr;
  int (*decode)(J2K_Handle, unsigned char*, int, const char*, int) = nullptr;
  int (*getLastError)() = nullptr;
  const char* (*getErrorStr)(int) = nullptr;
  bool mUsable = false;
};

// Bind accepts only versions strictly above this one.
constexpr uint32_t kOldestVersion = 0x11FFFF;

// call_once makes later callers wait until Bind has finished, so gJ2K can then be read without a
// lock.
std::once_flag gBindOnce;
J2KFunctions gJ2K;

void Bind() {
  gJ2K.getVersion = J2K_getVersion;
  gJ2K.openCustom = J2K_OpenCustom;
  gJ2K.openFile = J2K_OpenFile;
  gJ2K.close = J2K_Close;
  gJ2K.getInfo = J2K_GetInfo;
  gJ2K.getResolutionDimensions = J2K_GetResolutionDimensions;
  gJ2K.decode = J2K_Decode;
  gJ2K.getLastError = J2K_getLastError;
  gJ2K.getErrorStr = J2K_getErrorStr;
  gJ2K.mUsable = gJ2K.getVersion() > kOldestVersion;
}

// With an element size of 1, the count handed back to the codec is in bytes.
int Pak_read(void* theBuffer, int theSize, void* theUserData) {
  return p_fread(theBuffer, 1, theSize, static_cast<PFILE*>(theUserData));
}

int Pak_seek(void* theUserData, long theOffset) {
  return p_fseek(static_cast<PFILE*>(theUserData), theOffset, SEEK_SET);
}

// The reader closes the file itself.
void Pak_close(void*) {}

}  // namespace

bool InitJPEG2000() {
  std::call_once(gBindOnce, Bind);
  return gJ2K.mUsable;
}

void CloseJPEG2000() {}

// Opens the codec over the pak file, asks for the dimensions, then decodes straight into the
// picture's own pixels. Failures after the file is open fall through to the shared cleanup at the
// end, with anImage null.
Image* GetJPEG2000Image(const std::string& theFileName) {
  if (!InitJPEG2000()) return nullptr;
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) return nullptr;
  // Lives on the stack until the function returns, so it outlasts the handle opened with it.
  const J2K_Callbacks aCallbacks{Pak_seek, Pak_read, Pak_close};
  J2K_Handle aHandle = gJ2K.openCustom(&aCallbacks, aFile);
  std::unique_ptr<Image> anImage;
  int aWidth = 0;
  int aHeight = 0;
  int aComponents = 0;
  // The order matters: getResolutionDimensions overwrites the width and height from getInfo, and
  // the size check sees those final values. A negative side turns into a huge size_t and is
  // refused.
  if (aHandle != nullptr && gJ2K.getInfo(aHandle, &aWidth, &aHeight, &aComponents) == 0 &&
      gJ2K.getResolutionDimensions(aHandle, 0, &aWidth, &aHeight) == 0 &&
      IsDecodableSize(size_t(aWidth), size_t(aHeight))) {
    anImage.reset(new Image);
    const size_t aCount = size_t(aWidth) * size_t(aHeight);
    anImage->mBits = AllocatePixels(aCount);
    // The pixel budget caps the buffer at 64 MiB, so its byte size fits an int. The last argument
    // is the length of one row in bytes, with no gap between rows.
    if (anImage->mBits != nullptr && gJ2K.decode(aHandle, reinterpret_cast<unsigned char*>(anImage->mBits),
                                                 int(aCount * 4), "bpp=4,rl=0", aWidth * 4) == 0) {
      anImage->mWidth = aWidth;
      anImage->mHeight = aHeight;
      // Sets the top byte of each word, so 0x00123456 becomes 0xFF123456.
      if (gIgnoreJPEG2000Alpha)
        for (size_t i = 0; i < aCount; ++i) anImage->mBits[i] |= 0xFF000000u;
    } else {
      // Drops the picture along with any partly decoded pixels.
      anImage.reset();
    }
  }
  // The handle goes first, since its callbacks work on aFile, which must stay open until the codec
  // is done with it.
  if (aHandle != nullptr) gJ2K.close(aHandle);
  p_fclose(aFile);
  return anImage.release();
}

}  // namespace ImageLib
