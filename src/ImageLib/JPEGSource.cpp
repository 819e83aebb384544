/*
 * Feeds libjpeg's decompressor from an open PFILE. jpeg_pak_src attaches a PakSource with an empty
 * buffer, so the library's first need for data calls fill_input_buffer, which refills that one
 * buffer and resets the pointer and count the library reads through. skip_input_data moves the
 * same pair forward. The file is neither opened nor closed here and must stay open until decoding
 * ends.
 */
#include "ImageLib/JPEGSource.h"

#include "PakLib/PakInterface.h"

#include <jerror.h>

namespace ImageLib {

namespace {

constexpr size_t kBufferSize = 4096;

struct PakSource {
  jpeg_source_mgr mPub;  // first, so the library's pointer is also ours
  PFILE* mFile;
  JOCTET* mBuffer;
  boolean mStartOfFile;
};

void init_source(j_decompress_ptr theInfo) {
  reinterpret_cast<PakSource*>(theInfo->src)->mStartOfFile = TRUE;
}

boolean fill_input_buffer(j_decompress_ptr theInfo) {
  PakSource* aSource = reinterpret_cast<PakSource*>(theInfo->src);
  size_t aCount = size_t(p_fread(aSource->mBuffer, 1, int(kBufferSize), aSource->mFile));
  if (aCount == 0) {
    // The flag is still set only if the first read gave nothing. ERREXIT does not return.
    if (aSource->mStartOfFile) ERREXIT(theInfo, JERR_INPUT_EMPTY);
    WARNMS(theInfo, JWRN_JPEG_EOF);
    aSource->mBuffer[0] = 0xFF;
    aSource->mBuffer[1] = JPEG_EOI;
    aCount = 2;
  }
  aSource->mPub.next_input_byte = aSource->mBuffer;
  aSource->mPub.bytes_in_buffer = aCount;
  aSource->mStartOfFile = FALSE;
  return TRUE;
}

void skip_input_data(j_decompress_ptr theInfo, long theCount) {
  if (theCount <= 0) return;
  PakSource* aSource = reinterpret_cast<PakSource*>(theInfo->src);
  // With 100 bytes buffered and 5000 to skip, 4900 remain, then 804 after a full 4096-byte refill.
  // Past the end each refill still supplies two bytes, so the loop ends.
  while (theCount > long(aSource->mPub.bytes_in_buffer)) {
    theCount -= long(aSource->mPub.bytes_in_buffer);
    fill_input_buffer(theInfo);
  }
  aSource->mPub.next_input_byte += size_t(theCount);
  aSource->mPub.bytes_in_buffer -= size_t(theCount);
}

void term_source(j_decompress_ptr) {}

}  // namespace

void jpeg_pak_src(j_decompress_ptr theInfo, PFILE* theFile) {
  if (theInfo->src == nullptr) {
    // The permanent pool lasts until the decompressor is destroyed, so nothing here is freed by
    // hand.
    PakSource* aSource = static_cast<PakSource*>((*theInfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(theInfo), JPOOL_PERMANENT, sizeof(PakSource)));
    aSource->mBuffer = static_cast<JOCTET*>(
        (*theInfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(theInfo), JPOOL_PERMANENT, kBufferSize));
    theInfo->src = &aSource->mPub;
  }
  PakSource* aSource = reinterpret_cast<PakSource*>(theInfo->src);
  aSource->mPub.init_source = init_source;
  aSource->mPub.fill_input_buffer = fill_input_buffer;
  aSource->mPub.skip_input_data = skip_input_data;
  aSource->mPub.resync_to_restart = jpeg_resync_to_restart;
  aSource->mPub.term_source = term_source;
  aSource->mFile = theFile;
  aSource->mPub.bytes_in_buffer = 0;
  aSource->mPub.next_input_byte = nullptr;
}

}  // namespace ImageLib
