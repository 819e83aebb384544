#include "FaynAppFramework/Animation/TavrinAnim.h"

#include "PakLib/PakInterface.h"

namespace Fayn {

TavrinAnim::TavrinAnim(int theId, TavrinAnimListener* theListener) : mId(theId), mListener(theListener) {}

TavrinAnim::TavrinAnim(const TavrinAnim& theSource) = default;

TavrinAnim::~TavrinAnim() = default;

bool TavrinAnim::LoadFile(const std::string& theFileName, bool) {
  mError.clear();
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) {
    mError = "Unable to load file: " + theFileName;
    return false;
  }
  p_fclose(aFile);
  return true;
}

void TavrinAnim::Play(const std::string& theLabel) {
  mLastPlayedLabel = theLabel;
  mFrameNum = 0;
}

void TavrinAnim::Play(int theFrame) { mFrameNum = theFrame < 0 ? 0 : theFrame; }

void TavrinAnim::ResetAnim() { mFrameNum = 0; }

}  // namespace Fayn
