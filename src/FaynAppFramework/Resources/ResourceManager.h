// Loads the resources the manifest names, group by group, into their ids. So far only the application's
// side of it: the manager exists from the application's construction and keeps the text of its last
// error; reading the manifest comes with the resource manager itself.
#pragma once

#include <string>

namespace Fayn {

class FaynAppBase;

class ResourceManager {
 public:
  FaynAppBase* mApp;
  std::string mError;
  bool mHasFailed = false;

 public:
  explicit ResourceManager(FaynAppBase* theApp);
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;
  virtual ~ResourceManager() = default;

  // False after an error, whose text GetErrorText gives.
  bool ParseResourcesFile(const std::string& theFilename);
  std::string GetErrorText() const { return mError; }
  bool HadError() const { return mHasFailed; }

 protected:
  bool Fail(const std::string& theErrorText);
};

}  // namespace Fayn
