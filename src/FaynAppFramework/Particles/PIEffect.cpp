#include "FaynAppFramework/Particles/PIEffect.h"

#include "PakLib/PakInterface.h"

namespace Fayn {

PIEffect::PIEffect() = default;

PIEffect::~PIEffect() = default;

bool PIEffect::LoadEffect(const std::string& theFileName) {
  mError.clear();
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) {
    mError = "Unable to open file: " + theFileName;
    return false;
  }
  p_fclose(aFile);
  return true;
}

}  // namespace Fayn
