#include "FaynAppFramework/Renderer/DrawnImageLog.h"

#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Fayn {

namespace {

bool SwitchOn(const char* theName) {
  const char* aValue = std::getenv(theName);
  return aValue != nullptr && aValue[0] != 0 && std::strcmp(aValue, "0") != 0;
}

}  // namespace

bool gDrawnImageLogOn = SwitchOn("PELLACORD_DRAWN_IMAGES");

void LogFirstDraw(Image* theImage) {
  theImage->mDrawNoted = true;
  ResourceManager* aManager = gFaynAppBase != nullptr ? gFaynAppBase->mResourceManager : nullptr;
  if (aManager == nullptr) return;
  // A record's own picture; else a picture loaded by its file's path (a particle effect's texture), or
  // one renamed to its id (a composition's layer).
  std::string anId = aManager->GetIdOfImage(theImage);
  if (anId.empty() && !theImage->mPath.empty()) {
    anId = aManager->GetIdByPath(theImage->mPath);
    if (anId.empty() && aManager->GetBaseRes(ResourceManager::ResType_Image, theImage->mPath) != nullptr)
      anId = theImage->mPath;
  }
  if (!anId.empty()) std::fprintf(stderr, "%s%s\n", kDrawnImagePrefix, anId.c_str());
}

}  // namespace Fayn
