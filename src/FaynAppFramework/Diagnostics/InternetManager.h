// The application's link to the maker's web server: the version check and the list of ads for other
// games, with the ad shown at exit. So far only what the application class calls, answering as a manager
// with no saved ads that never reached a server.
#pragma once

#include <string>

namespace Fayn {

class InternetManager {
 public:
  InternetManager() = default;
  InternetManager(const InternetManager&) = delete;
  InternetManager& operator=(const InternetManager&) = delete;
  virtual ~InternetManager() = default;

  // Loads the saved list of ads.
  virtual void Init();
  // Once per update step: runs the pending transfers.
  virtual void Update();
  // Whether an enabled ad of that kind has all its files; with includeNew clear, ads new in this run do
  // not count.
  virtual bool HasNewAds(int theKind, bool includeNew);
  // Shows one of the available ads.
  virtual void TryShowAd();
  // The update page from the version-check reply; empty without a reply.
  virtual std::string GetUpdateURL();
};

}  // namespace Fayn
