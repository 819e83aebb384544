#include "FaynAppFramework/Animation/TavrinAnim.h"

#include "PakLib/PakInterface.h"

namespace Fayn {

TavrinAnim::TavrinAnim(int theId, TavrinAnimListener* theListener) : mId(theId), mListener(theListener) {}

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

TavrinAnim* TavrinAnim::Duplicate() const {
  TavrinAnim* aCopy = new TavrinAnim(mId, mListener);
  aCopy->mDrawScale = mDrawScale;
  aCopy->mImgScale = mImgScale;
  aCopy->mTransform = mTransform;
  return aCopy;
}

}  // namespace Fayn
