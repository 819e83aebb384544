#include "FaynAppFramework/Shell/DDInterface.h"

#include "FaynAppFramework/Renderer/RenderDevice.h"

namespace Fayn {

void DDInterface::Remove3DData(MemoryImage* theImage) {
  if (mD3DInterface != nullptr) mD3DInterface->RemoveImageRenderData(theImage);
}

}  // namespace Fayn
