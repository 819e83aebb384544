// Feeds arbitrary text to the resource manifest reader as a first manifest and, after a NUL byte, a second
// one that is re-parsed over the records of the first (the same text again when there is no NUL). Every
// group is then loaded through counting loaders, looked up, dumped and given back.
#include "FuzzFiles.h"
#include "Support/TestResourceManager.h"

#include <cstdint>
#include <string>

namespace {

std::string gFirst;
std::string gSecond;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string aFolder = FuzzMakeUserFolder("resfuzz");
  gFirst = aFolder + "/first.xml";
  gSecond = aFolder + "/second.xml";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  const std::string aBytes(reinterpret_cast<const char*>(theData), theSize);
  const size_t aSplit = aBytes.find('\0');
  const std::string aFirst = aBytes.substr(0, aSplit);
  const std::string aSecond = aSplit == std::string::npos ? aFirst : aBytes.substr(aSplit + 1);
  FuzzWriteFile(gFirst, aFirst.data(), aFirst.size());
  FuzzWriteFile(gSecond, aSecond.data(), aSecond.size());

  TestSupport::TestResourceManager aManager;
  aManager.ParseResourcesFile(gFirst);
  std::string aDump;
  for (auto& aGroup : aManager.mResGroupMap) {
    aManager.StartLoadResources(aGroup.first);
    aManager.LoadNextResource();
  }
  aManager.ReparseResourcesFile(gSecond);
  while (aManager.LoadNextResource()) {
  }
  aManager.DumpCurResGroup(aDump);
  for (const auto& aGroup : aManager.mResGroupMap) {
    aManager.LoadResources(aGroup.first);
    (void)aManager.GetNumResources(aGroup.first);
  }
  for (int aType = 0; aType < Fayn::ResourceManager::ResType_Count; ++aType) {
    for (const auto& anEntry : *aManager.GetMap(aType)) {
      Fayn::ResourceRef aRef = aManager.GetResourceRef(aType, anEntry.first);
      (void)aManager.GetIdByPath(anEntry.second->mPath);
      aManager.LoadImageA(anEntry.first);
      aManager.DeleteImage(anEntry.first);
    }
  }
  aManager.DeleteResources("");
  return 0;
}
