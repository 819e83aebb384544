#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Registry/RegistryFunctions.h"

namespace Fayn {

bool FaynAppBase::RegistryWriteString(const std::string& theValueName, const std::string& theString) {
  if (mRegKey.empty()) return false;
  std::string aKeyName = "SOFTWARE\\" + mRegKey;
  std::string aValueName = theValueName;
  const size_t aSlash = theValueName.rfind('\\');
  if (aSlash != std::string::npos) {
    aKeyName += "\\" + theValueName.substr(0, aSlash);
    aValueName = theValueName.substr(aSlash + 1);
  }
  HKEY aKey = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, aKeyName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &aKey,
                      nullptr) != ERROR_SUCCESS)
    return false;
  // The stored string keeps its terminating zero, as string values do.
  const LSTATUS aStatus =
      RegSetValueExA(aKey, aValueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(theString.c_str()),
                     static_cast<DWORD>(theString.size() + 1));
  RegCloseKey(aKey);
  return aStatus == ERROR_SUCCESS;
}

}  // namespace Fayn
