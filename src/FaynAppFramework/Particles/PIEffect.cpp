#include "FaynAppFramework/Particles/PIEffect.h"

#include "PakLib/PakInterface.h"

namespace Fayn {

PIEffect::PIEffect() = default;

PIEffect::PIEffect(const PIEffect& theSource)
    : mError(theSource.mError),
      mLastFrameNum(theSource.mLastFrameNum),
      mColor(theSource.mColor),
      mEmitAfterTimeline(theSource.mEmitAfterTimeline),
      mDrawTransform(theSource.mDrawTransform),
      mEmitterTransform(theSource.mEmitterTransform) {}

PIEffect::~PIEffect() = default;

bool PIEffect::LoadEffect(const std::string& theFileName) {
  mError.clear();
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) {
    mError = "Unable to open file: " + theFileName;
    return false;
  }
  p_fclose(aFile);
  return true;
}

PIEffect* PIEffect::Duplicate() { return new PIEffect(*this); }

bool PIEffect::IsActive() { return false; }

void PIEffect::Update() {}

void PIEffect::ResetAnim() {
  mFrameNum = 0;
  mLiveParticleCount = 0;
}

void PIEffect::Draw(Graphics*) {}

void PIEffect::DrawLayer(Graphics*, PILayer*) {}

PILayer* PIEffect::GetLayer(const std::string&) { return nullptr; }

PILayer* PIEffect::GetLayer(int) { return nullptr; }

void PIEffect::SaveState(Buffer&, bool) {}

void PIEffect::LoadState(const Buffer&, bool) {}

}  // namespace Fayn
