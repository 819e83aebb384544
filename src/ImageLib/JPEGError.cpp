/*
 * Routes libjpeg's errors and warnings into a JpegErrorManager: messages are kept as text instead
 * of printed, and a fatal error jumps back to the caller.
 */
#include "ImageLib/JPEGError.h"

#include <jerror.h>

namespace ImageLib {

namespace {

void KeepMessage(j_common_ptr theInfo) {
  // The cast relies on err pointing at mPub at the start of the manager. Each message overwrites
  // the one before.
  JpegErrorManager* aManager = reinterpret_cast<JpegErrorManager*>(theInfo->err);
  (*theInfo->err->format_message)(theInfo, aManager->mMessage);
}

// Warnings (level -1) are counted and kept; trace messages are dropped.
void KeepWarning(j_common_ptr theInfo, int theLevel) {
  if (theLevel >= 0) return;
  JpegErrorManager* aManager = reinterpret_cast<JpegErrorManager*>(theInfo->err);
  ++aManager->mPub.num_warnings;
  const int aCode = aManager->mPub.msg_code;
  if (aCode == JWRN_JPEG_EOF || aCode == JWRN_HIT_MARKER) aManager->mDataEnded = true;
  KeepMessage(theInfo);
}

}  // namespace

void my_error_exit(j_common_ptr theInfo) {
  JpegErrorManager* aManager = reinterpret_cast<JpegErrorManager*>(theInfo->err);
  (*theInfo->err->output_message)(theInfo);
  // libjpeg requires that error_exit not return. The caller must have armed mJump with setjmp, in
  // a function that is still running.
  longjmp(aManager->mJump, 1);
}

jpeg_error_mgr* InitJpegErrors(JpegErrorManager* theManager) {
  // Must come first, as it fills in the library defaults that the next lines partly replace.
  jpeg_error_mgr* anErrors = jpeg_std_error(&theManager->mPub);
  anErrors->error_exit = my_error_exit;
  anErrors->output_message = KeepMessage;
  anErrors->emit_message = KeepWarning;
  theManager->mMessage[0] = '\0';
  theManager->mDataEnded = false;
  return anErrors;
}

}  // namespace ImageLib
