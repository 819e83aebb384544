#include "ImageLib/JPEGError.h"

namespace ImageLib {

void my_error_exit(j_common_ptr theInfo) {
  JpegErrorManager* aManager = reinterpret_cast<JpegErrorManager*>(theInfo->err);
  (*theInfo->err->output_message)(theInfo);
  longjmp(aManager->mJump, 1);
}

jpeg_error_mgr* InitJpegErrors(JpegErrorManager* theManager) {
  jpeg_error_mgr* anErrors = jpeg_std_error(&theManager->mPub);
  anErrors->error_exit = my_error_exit;
  return anErrors;
}

}  // namespace ImageLib
