// A JPEG file opened with libjpeg's own stdio source and error handler, its header read: how tests look
// into files our writer made and how benchmarks decode beside our reader.
#pragma once

#include <cstdio>

#include <jpeglib.h>

namespace Support {

class PlainJpegFile {
 public:
  explicit PlainJpegFile(const char* thePath) : mFile(std::fopen(thePath, "rb")) {
    if (mFile == nullptr) return;
    mInfo.err = jpeg_std_error(&mErrors);
    jpeg_create_decompress(&mInfo);
    jpeg_stdio_src(&mInfo, mFile);
    jpeg_read_header(&mInfo, TRUE);
  }
  ~PlainJpegFile() {
    if (mFile == nullptr) return;
    jpeg_destroy_decompress(&mInfo);
    std::fclose(mFile);
  }
  PlainJpegFile(const PlainJpegFile&) = delete;
  PlainJpegFile& operator=(const PlainJpegFile&) = delete;

  bool IsOpen() const { return mFile != nullptr; }

  jpeg_decompress_struct mInfo{};

 private:
  FILE* mFile;
  jpeg_error_mgr mErrors{};
};

}  // namespace Support
