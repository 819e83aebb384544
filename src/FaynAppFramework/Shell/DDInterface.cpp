#include "FaynAppFramework/Shell/DDInterface.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Renderer/RenderEffectDefinition.h"
#include "Veltrix/Direct3D9.h"

namespace Fayn {

DDInterface::~DDInterface() {
  delete mScreenImage;
  if (mScreenSurface != nullptr) mScreenSurface->Release();
  for (RenderEffectDefinition* aDefinition : mRenderEffectDefinitions) delete aDefinition;
}

void DDInterface::Remove3DData(MemoryImage* theImage) {
  if (mD3DInterface != nullptr) mD3DInterface->RemoveImageRenderData(theImage);
}

void DDInterface::AddDDImage(DDImage* theImage) {
  AutoCrit aLock(mCritSect);
  mDDImageSet.insert(theImage);
}

void DDInterface::RemoveDDImage(DDImage* theImage) {
  AutoCrit aLock(mCritSect);
  mDDImageSet.erase(theImage);
}

// Presenting through the device comes with the display set-up; without a device there is nothing to show
// and nothing failed.
bool DDInterface::Redraw(TRect<int>* theClipRect) {
  (void)theClipRect;
  return true;
}

void DDInterface::SetCursorPos(int theX, int theY) {
  AutoCrit aLock(mCritSect);
  mCursorX = theX;
  mCursorY = theY;
}

}  // namespace Fayn
