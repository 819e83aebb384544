// The display's makers of effect definitions and 3D objects, and the clean-up of the objects left over.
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
  auto* aObject = new D3DObject(this);
  aObject->SetListener(theListener);
  aObject->mName = thePath;
  if (mD3DInterface == nullptr || !mD3DInterface->Load3DObject(aObject)) {
    delete aObject;
    return nullptr;
  }
  return aObject;
}

void DDInterface::Cleanup3DObjects() {
  AutoCrit aLock(mCritSect);
  // A listener told of one deletion may delete another object itself: take whichever is first each time.
  while (!m3DObjectSet.empty()) delete *m3DObjectSet.begin();
}

}  // namespace Fayn
