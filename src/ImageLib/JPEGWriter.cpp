// JPEG through libjpeg with the program's own quantisation tables, encoded into memory. Errors come back by
// longjmp: the encoding function holds nothing with a destructor.
#include "ImageLib/EncodedFile.h"
#include "ImageLib/ImageWriters.h"
#include "ImageLib/JPEGError.h"

#include <jerror.h>
#include <jpegint.h>

#include <algorithm>
#include <cstdlib>

namespace ImageLib {

// Fills one quantisation table by blending two neighbouring rows of theRows, which must have 12
// rows (0 to 11). Call it after jpeg_create_compress and before jpeg_start_compress; any other
// state ends in the error exit.
void SetJpegTable(j_compress_ptr theInfo, int theIndex, const int (*theRows)[64], int theQuality) {
  theQuality = std::clamp(theQuality, 0, 100);
  if (theInfo->global_state != CSTATE_START) ERREXIT1(theInfo, JERR_BAD_STATE, theInfo->global_state);
  if (theIndex < 0 || theIndex >= NUM_QUANT_TBLS) ERREXIT1(theInfo, JERR_DQT_INDEX, theIndex);
  JQUANT_TBL** aSlot = &theInfo->quant_tbl_ptrs[theIndex];
  if (*aSlot == nullptr) *aSlot = jpeg_alloc_quant_table(reinterpret_cast<j_common_ptr>(theInfo));
  const int aTens = theQuality / 10;
  const int aWeight = (theQuality % 10) * 10;
  // Quality 45 gives rows 4 and 5 at half each, and 50 gives row 5 alone. Above 50 the rows shift
  // up by one: 51 is 90% of row 6 and 10% of row 7. At 100 both indices are 11, which the min
  // keeps inside the table.
  const int aLower = theQuality <= 50 ? aTens : aTens + 1;
  const int anUpper = theQuality <= 50 ? aTens + 1 : std::min(aTens + 2, 11);
  for (int i = 0; i < DCTSIZE2; ++i) {
    const int aValue = (theRows[aLower][i] * (100 - aWeight) + theRows[anUpper][i] * aWeight) / 100;
    (*aSlot)->quantval[i] = UINT16(std::clamp(aValue, 1, 255));
  }
  (*aSlot)->sent_table = FALSE;
}

namespace {

bool EncodeJPEG(const Image* theImage, int theQuality, unsigned char** theData, unsigned long* theSize) {
  jpeg_compress_struct anInfo;
  JpegErrorManager anErrors;
  anInfo.err = InitJpegErrors(&anErrors);
  // Any library error below lands here, so the jump point is set before the first call that can
  // fail.
  if (setjmp(anErrors.mJump)) {
    jpeg_destroy_compress(&anInfo);
    return false;
  }
  jpeg_create_compress(&anInfo);
  anInfo.image_width = JDIMENSION(theImage->mWidth);
  anInfo.image_height = JDIMENSION(theImage->mHeight);
  anInfo.input_components = 3;
  anInfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set first. This call also fills table slots 0
  // and 1, which is why SetJpegTable comes later.
  jpeg_set_defaults(&anInfo);
  anInfo.optimize_coding = TRUE;
  jpeg_set_colorspace(&anInfo, JCS_YCbCr);
  SetJpegTable(&anInfo, 0, kJpegLuminanceRows, theQuality);
  SetJpegTable(&anInfo, 1, kJpegChrominanceRows, theQuality);
  // Above 50 colour is kept at full resolution.
  if (theQuality > 50) {
    // jpeg_set_colorspace gave luminance factors of 2 against 1 for the chrominance, so this must
    // follow it; equal factors mean no subsampling.
    anInfo.comp_info[0].h_samp_factor = 1;
    anInfo.comp_info[0].v_samp_factor = 1;
  }
  // Given a null pointer and size 0, the library allocates the buffer itself, and
  // jpeg_finish_compress stores the final address and size through these pointers.
  jpeg_mem_dest(&anInfo, theData, theSize);
  jpeg_start_compress(&anInfo, TRUE);
  const size_t aWidth = size_t(theImage->mWidth);
  // One row of three bytes per pixel, reused for each scanline and released with the image pool.
  JSAMPARRAY aRow = (*anInfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&anInfo), JPOOL_IMAGE,
                                                JDIMENSION(aWidth * 3), 1);
  while (anInfo.next_scanline < anInfo.image_height) {
    const uint32_t* aSrc = theImage->mBits + size_t(anInfo.next_scanline) * aWidth;
    JSAMPLE* aDest = aRow[0];
    for (size_t x = 0; x < aWidth; ++x) {
      // A pixel 0xFF102030 becomes the bytes 0x10, 0x20, 0x30; alpha is dropped.
      aDest[x * 3] = JSAMPLE(aSrc[x] >> 16);
      aDest[x * 3 + 1] = JSAMPLE(aSrc[x] >> 8);
      aDest[x * 3 + 2] = JSAMPLE(aSrc[x]);
    }
    jpeg_write_scanlines(&anInfo, aRow, 1);
  }
  jpeg_finish_compress(&anInfo);
  jpeg_destroy_compress(&anInfo);
  return true;
}

}  // namespace

// The picture is encoded whole in memory before ReplaceFileWith is called, so a failed encode
// never touches thePath.
bool WriteJPEGImage(const std::string& thePath, const Image* theImage, int theQuality) {
  if (theImage == nullptr || theImage->mBits == nullptr || theImage->mWidth <= 0 || theImage->mHeight <= 0)
    return false;
  unsigned char* aData = nullptr;
  unsigned long aSize = 0;
  const bool isEncoded = EncodeJPEG(theImage, std::clamp(theQuality, 0, 100), &aData, &aSize);
  EncodedFile anOut;
  anOut.mData = aData;  // the library's buffer comes from malloc
  anOut.mSize = aSize;
  anOut.mCapacity = aSize;
  if (!isEncoded) {
    FreeEncoded(&anOut);
    return false;
  }
  return ReplaceFileWith(thePath, &anOut);
}

}  // namespace ImageLib
