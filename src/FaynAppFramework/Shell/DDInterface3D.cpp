// The display's makers of effect definitions and 3D objects.
#include "FaynAppFramework/Renderer/D3DObject.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Renderer/RenderEffectDefinition.h"
#include "FaynAppFramework/Shell/DDInterface.h"

namespace Fayn {

RenderEffectDefinition* DDInterface::CreateRenderEffectDefinition(unsigned long theLength,
                                                                  const void* theData, const char* theName) {
  auto* aDefinition = new RenderEffectDefinition();
  aDefinition->LoadCompiledEffect(theLength, theData, theName);
  mRenderEffectDefinitions.push_back(aDefinition);
  return aDefinition;
}

D3DObject* DDInterface::Load3DObject(const std::string& thePath, D3DObjectListener* theListener) {
  AutoCrit aLock(mCritSect);
  auto* aObject = new D3DObject();
  aObject->SetListener(theListener);
  aObject->mName = thePath;
  if (mD3DInterface == nullptr || !mD3DInterface->Load3DObject(aObject)) {
    delete aObject;
    return nullptr;
  }
  return aObject;
}

}  // namespace Fayn
