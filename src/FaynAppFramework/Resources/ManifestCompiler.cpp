/*
 * Records which compiler, properties file and version belong to a manifest, either in a global map
 * keyed by manifest path or directly in a ResourceManager.
 */
#include "FaynAppFramework/Resources/ManifestCompiler.h"

#include "FaynAppFramework/Resources/ResourceManager.h"

namespace Fayn {

// Null before any static object's constructor runs, so such objects can register in whatever order
// they are built.
ResourceManagerInfo* gResourceManagerInfo = nullptr;

AutoInitManifestCompiler::AutoInitManifestCompiler(const std::string& theManifestPath,
                                                   const std::string& theCompilerPath,
                                                   const std::string& thePropsPath, int theVersion) {
  if (gResourceManagerInfo == nullptr) gResourceManagerInfo = new ResourceManagerInfo;
  // Creates the entry when missing; registering a path again overwrites its settings.
  ManifestCompilerInfo& anInfo = gResourceManagerInfo->mManifestMap[theManifestPath];
  anInfo.mCompilerPath = theCompilerPath;
  anInfo.mPropsPath = thePropsPath;
  anInfo.mVersion = theVersion;
}

void ResourceManager::InitManifestCompiler(const std::string& theCompilerPath,
                                           const std::string& thePropsPath, int theVersion) {
  // Keeps the three settings consistent for threads that take mLock.
  std::lock_guard aLock(mLock);
  mManifestCompilerPath = theCompilerPath;
  mManifestCompilerPropsPath = thePropsPath;
  mManifestCompilerVersion = theVersion;
}

}  // namespace Fayn
