#include "AELib/CompositionMgr.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "PakLib/PakInterface.h"

namespace AELib {

CompositionMgr& CompositionMgr::operator=(const CompositionMgr& theOther) {
  if (this == &theOther) return *this;
  mLoadImageFunc = theOther.mLoadImageFunc;
  mPostLoadImageFunc = theOther.mPostLoadImageFunc;
  for (auto& anEntry : mCompositions) delete anEntry.second;
  mCompositions.clear();
  for (const auto& [aName, aComposition] : theOther.mCompositions)
    mCompositions[aName] = aComposition != nullptr ? new Composition(*aComposition) : nullptr;
  return *this;
}

CompositionMgr::~CompositionMgr() {
  for (auto& anEntry : mCompositions) delete anEntry.second;
}

bool CompositionMgr::LoadFromFile(const std::string& theFileName) {
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) return false;
  p_fclose(aFile);
  return true;
}

Composition* CompositionMgr::GetComposition(const std::string& theName) {
  auto it = mCompositions.find(Fayn::StringToLower(theName));
  return it == mCompositions.end() ? nullptr : it->second;
}

}  // namespace AELib
