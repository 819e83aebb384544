#include "FaynAppFramework/Diagnostics/InternetManager.h"

namespace Fayn {

void InternetManager::Init() {}
void InternetManager::Update() {}
bool InternetManager::HasNewAds(int theKind, bool includeNew) {
  (void)theKind;
  (void)includeNew;
  return false;
}
void InternetManager::TryShowAd() {}
std::string InternetManager::GetUpdateURL() { return ""; }

}  // namespace Fayn
