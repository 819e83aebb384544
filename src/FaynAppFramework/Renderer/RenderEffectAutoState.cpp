/*
 * Keeps an effect's Begin, BeginPass, EndPass and End calls paired around drawing. The constructor
 * opens pass 0, NextPass closes the running pass and opens the next, and the destructor closes
 * whatever is still open, so leaving the loop early also ends the pass.
 */
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Renderer/RenderEffect.h"

namespace Fayn {

RenderEffectAutoState::RenderEffectAutoState(Graphics* theGraphics, RenderEffect* theEffect,
                                             int thePassesWithoutEffect)
    : mEffect(theEffect), mPassCount(thePassesWithoutEffect) {
  if (mEffect == nullptr) return;
  const HRenderContext aContext = theGraphics != nullptr ? theGraphics->GetRenderContext() : HRenderContext();
  mPassCount = mEffect->Begin(mRunHandle, aContext);
  if (mCurrentPass < mPassCount) mEffect->BeginPass(mRunHandle, mCurrentPass);
}

RenderEffectAutoState::~RenderEffectAutoState() {
  if (mEffect == nullptr) return;
  // After a full loop mCurrentPass equals mPassCount and no pass is open, so only End is due.
  if (mCurrentPass < mPassCount) mEffect->EndPass(mRunHandle, mCurrentPass);
  mEffect->End(mRunHandle);
}

void RenderEffectAutoState::NextPass() {
  if (mEffect != nullptr && mCurrentPass < mPassCount) mEffect->EndPass(mRunHandle, mCurrentPass);
  ++mCurrentPass;
  if (mEffect != nullptr && mCurrentPass < mPassCount) mEffect->BeginPass(mRunHandle, mCurrentPass);
}

}  // namespace Fayn
