#include "FaynAppFramework/Shell/DDInterface.h"

#include "FaynAppFramework/Renderer/RenderDevice.h"

namespace Fayn {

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

}  // namespace Fayn
