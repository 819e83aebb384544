/*
 * Gives a playing sprite tree its ownership and lookup: each instance owns its child instances and
 * effects, so deleting the main one takes down the whole tree by recursion, and paths are resolved
 * down the same links.
 */
#include "FaynAppFramework/Animation/TASpriteInst.h"

#include "FaynAppFramework/Particles/PIEffect.h"

#include <strings.h>

namespace Fayn {

TASpriteInst::~TASpriteInst() {
  DeleteChildren();
  for (size_t i = mParticleEffectVector.size(); i-- > 0;) delete mParticleEffectVector[i].mEffect;
}

void TASpriteInst::DeleteChildren() {
  for (TAObjectInst& aChild : mChildren) {
    delete aChild.mSpriteInst;
    // Null keeps a later DeleteChildren or the destructor from deleting the child twice.
    aChild.mSpriteInst = nullptr;
  }
}

int TASpriteInst::FrameIndex() const {
  const int aCount = mDef != nullptr ? static_cast<int>(mDef->mFrames.size()) : 0;
  // Negated so that a NaN frame time lands on the first frame too.
  if (!(mFrameNum >= 0) || aCount <= 0) return 0;
  // With 10 frames, a time of 9.7 gives frame 9, and so does 12.0.
  return mFrameNum < static_cast<float>(aCount) ? static_cast<int>(mFrameNum) : aCount - 1;
}

TAObjectInst* TASpriteInst::GetObjectInst(const std::string& thePath) {
  const size_t aSlash = thePath.find('/');
  const std::string aHead = thePath.substr(0, aSlash);
  for (TAObjectInst& aChild : mChildren) {
    if (aChild.mName == nullptr || strcasecmp(aChild.mName, aHead.c_str()) != 0) continue;
    // The first object with a matching name decides; later ones of the same name are not tried.
    // For "arm/hand/nail" the child instance of arm is asked for "hand/nail".
    if (aSlash == std::string::npos) return &aChild;
    return aChild.mSpriteInst != nullptr ? aChild.mSpriteInst->GetObjectInst(thePath.substr(aSlash + 1))
                                         : nullptr;
  }
  return nullptr;
}

}  // namespace Fayn
