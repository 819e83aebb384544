// JPEG files through libjpeg. Errors come back by longjmp, so the decoding function holds nothing with a
// destructor and keeps what it must free in volatile locals.
#include "ImageLib/ImageReaders.h"
#include "ImageLib/JPEGError.h"
#include "ImageLib/JPEGSource.h"

#include "PakLib/PakInterface.h"

#include <jerror.h>

#include <new>

namespace ImageLib {

namespace {

// Every scan of a progressive file passes over the whole picture again, so a small hostile file with
// thousands of scans would take minutes; real encoders write a dozen or so.
constexpr int kMaxScans = 500;

void LimitScans(j_common_ptr theInfo) {
  const int aScan = reinterpret_cast<j_decompress_ptr>(theInfo)->input_scan_number;
  if (aScan > kMaxScans) ERREXIT1(theInfo, JERR_BAD_SCAN_SCRIPT, aScan);
}

Image* DecodeJPEG(PFILE* theFile) {
  jpeg_decompress_struct anInfo;
  JpegErrorManager anErrors;
  jpeg_progress_mgr aProgress;
  aProgress.progress_monitor = LimitScans;
  anInfo.err = InitJpegErrors(&anErrors);
  uint32_t* volatile aBits = nullptr;
  Image* volatile anImage = nullptr;
  if (setjmp(anErrors.mJump)) {
    jpeg_destroy_decompress(&anInfo);
    delete[] aBits;
    delete anImage;
    return nullptr;
  }
  jpeg_create_decompress(&anInfo);
  anInfo.progress = &aProgress;
  // The whole-picture buffers of a progressive file count against this; beyond it the library fails.
  anInfo.mem->max_memory_to_use = long(kMaxPictureBytes);
  jpeg_pak_src(&anInfo, theFile);
  jpeg_read_header(&anInfo, TRUE);
  // CMYK and YCCK pictures would need a conversion this reader does not have. The size is checked here,
  // before the library makes any buffer of the picture's size.
  if ((anInfo.num_components != 1 && anInfo.num_components != 3) ||
      !IsDecodableSize(anInfo.image_width, anInfo.image_height)) {
    jpeg_destroy_decompress(&anInfo);
    return nullptr;
  }
  // The library writes each pixel as the word the image holds (alpha 255 over red, green and blue), grey
  // pictures included, straight into the image's rows.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  anInfo.out_color_space = JCS_EXT_BGRA;
#else
  anInfo.out_color_space = JCS_EXT_ARGB;
#endif
  jpeg_start_decompress(&anInfo);
  // A progressive file has been read whole by now: one that ended early is refused before the pixels.
  if (anInfo.output_components != 4 || !IsDecodableSize(anInfo.output_width, anInfo.output_height) ||
      anErrors.mDataEnded) {
    jpeg_destroy_decompress(&anInfo);
    return nullptr;
  }
  const size_t aWidth = anInfo.output_width;
  const size_t aHeight = anInfo.output_height;
  aBits = AllocatePixels(aWidth * aHeight);
  anImage = new (std::nothrow) Image;
  if (aBits == nullptr || anImage == nullptr) {
    jpeg_destroy_decompress(&anInfo);
    delete[] aBits;
    delete anImage;
    return nullptr;
  }
  uint32_t* aBitsOut = aBits;
  while (anInfo.output_scanline < anInfo.output_height) {
    JSAMPROW aRow = reinterpret_cast<JSAMPROW>(aBitsOut + size_t(anInfo.output_scanline) * aWidth);
    if (jpeg_read_scanlines(&anInfo, &aRow, 1) != 1 || anErrors.mDataEnded) break;
  }
  // A file whose data ends before its end marker is refused, not completed with grey.
  const bool hasEveryRow = anInfo.output_scanline == anInfo.output_height;
  if (!anErrors.mDataEnded && hasEveryRow) jpeg_finish_decompress(&anInfo);
  jpeg_destroy_decompress(&anInfo);
  if (anErrors.mDataEnded || !hasEveryRow) {
    delete[] aBits;
    delete anImage;
    return nullptr;
  }

  Image* aResult = anImage;
  aResult->mWidth = int32_t(aWidth);
  aResult->mHeight = int32_t(aHeight);
  aResult->mBits = aBitsOut;
  return aResult;
}

}  // namespace

Image* GetJPEGImage(const std::string& theFileName) {
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) return nullptr;
  Image* anImage = DecodeJPEG(aFile);
  p_fclose(aFile);
  return anImage;
}

}  // namespace ImageLib
