// The display's makers of effect definitions and 3D objects.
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

}  // namespace Fayn
