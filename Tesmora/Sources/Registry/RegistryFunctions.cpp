#include "Registry/RegistryFunctions.h"

#include "Registry/Registry.h"
#include "System/HostAssert.h"
#include "System/HostText.h"
#include "System/TextCopy.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Halvorn {

namespace {

// Names and text come in as host text (UTF-8 when valid, else Latin-1) and are kept as UTF-8.
std::string HostToUtf8(const char* inText, size_t inLength) {
  return EncodeUtf8(DecodeHostText(inText, inLength));
}

std::string HostToUtf8(const char* inText) { return HostToUtf8(inText, std::strlen(inText)); }

std::string WideToUtf8Name(const wchar_t* inName) {
  return inName ? EncodeUtf8(inName, std::wcslen(inName)) : std::string();
}

const char* RootNodeName(uintptr_t inValue) {
  switch (inValue) {
    case 0x80000000u:
      return "HKEY_CLASSES_ROOT";
    case 0x80000001u:
      return "HKEY_CURRENT_USER";
    case 0x80000002u:
      return "HKEY_LOCAL_MACHINE";
    case 0x80000003u:
      return "HKEY_USERS";
    case 0x80000005u:
      return "HKEY_CURRENT_CONFIG";
    default:
      return nullptr;
  }
}

bool IsPredefined(uintptr_t inValue) { return inValue >= 0x80000000u && inValue <= 0x80000005u; }

CRegistryNode* StartNode(HKEY inKey) {
  CRegistryNode* top = CRegistry::Instance().GetTopNode();
  const auto value = reinterpret_cast<uintptr_t>(inKey);
  if (value == 0) return top;
  if (IsPredefined(value)) {
    const char* name = RootNodeName(value);
    return name ? top->GetSubKeyNamed(name) : nullptr;
  }
  return reinterpret_cast<CRegistryNode*>(inKey);
}

CRegistryNode* LookUp(CRegistryNode* inNode, const std::string& inName) {
  if (!inNode) return nullptr;
  if (inName.empty()) return inNode;
  return inNode->GetSubKeyNamed(inName);
}

std::vector<std::string> SplitPath(const std::string& inPath) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = inPath.find('\\', start);
    parts.push_back(inPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

HKEY AsKey(CRegistryNode* inNode) { return reinterpret_cast<HKEY>(inNode); }

LSTATUS CreateOneKey(HKEY inKey, const std::string& inName, PHKEY outKey, DWORD* outDisposition) {
  CRegistryNode* node = FindSubKey(inKey, "");
  if (!node) return ERROR_CANTOPEN;
  CRegistryNode* existing = node->GetSubKeyNamed(inName);
  if (existing) {
    *outKey = AsKey(existing);
    *outDisposition = REG_OPENED_EXISTING_KEY;
  } else {
    *outKey = AsKey(node->CreateSubKeyNamed(inName.c_str()));
    *outDisposition = REG_CREATED_NEW_KEY;
  }
  return ERROR_SUCCESS;
}

// The size a value occupies, as the key description reports it.
DWORD DescribedSize(const PropertyListValue& inValue) {
  switch (inValue.type) {
    case PropertyListValue::kData:
      return static_cast<DWORD>(inValue.data.size());
    case PropertyListValue::kReal:
      return 8;
    case PropertyListValue::kString:
      return static_cast<DWORD>(inValue.text.size() + 1);
    case PropertyListValue::kBoolean:
      return 1;
    case PropertyListValue::kInteger:
      return 4;
    default:
      return 0;
  }
}

// Reports and copies one value (null when absent) as the query functions do.
LSTATUS QueryValue(const PropertyListValue* value, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  const DWORD bufferSize = lpcbData ? *lpcbData : 0;
  DWORD type = REG_NONE;
  DWORD size = 4;
  bool report = true;
  if (value) {
    switch (value->type) {
      case PropertyListValue::kReal:
        type = REG_DOUBLE;
        size = 8;
        break;
      case PropertyListValue::kInteger:
        type = REG_DWORD;
        size = 4;
        break;
      case PropertyListValue::kData:
        type = REG_BINARY;
        size = static_cast<DWORD>(value->data.size());
        break;
      case PropertyListValue::kString:
        type = REG_SZ;
        size = static_cast<DWORD>(value->text.size());
        break;
      case PropertyListValue::kBoolean:
        report = false;
        break;
      default:
        break;
    }
  }
  if (report) {
    if (lpType) *lpType = type;
    if (lpcbData) *lpcbData = size;
  }
  if (!lpData || !lpcbData) return ERROR_SUCCESS;
  if (!value) return ERROR_CANTOPEN;
  if (report && bufferSize < size) return ERROR_CANTOPEN;
  switch (value->type) {
    case PropertyListValue::kData:
      if (!value->data.empty()) std::memcpy(lpData, value->data.data(), value->data.size());
      break;
    case PropertyListValue::kReal:
      std::memcpy(lpData, &value->real, 8);
      break;
    case PropertyListValue::kInteger: {
      const auto word = static_cast<int32_t>(value->integer);
      std::memcpy(lpData, &word, 4);
      break;
    }
    case PropertyListValue::kString:
      // The caller places the terminator at the reported size.
      std::memcpy(lpData, value->text.data(), value->text.size());
      break;
    default:
      break;
  }
  return ERROR_SUCCESS;
}

}  // namespace

CRegistryNode* FindSubKey(HKEY inKey, const std::string& inPath) {
  CRegistryNode* node = StartNode(inKey);
  if (!node || inPath.empty()) return node;
  const std::vector<std::string> parts = SplitPath(inPath);
  if (parts.size() < 2) return LookUp(node, inPath);
  for (const std::string& part : parts) {
    node = LookUp(node, part);
    if (!node) return nullptr;
  }
  return node;
}

CRegistryNode* GetRegistryKeyp(HKEY inKey, const char* inPath) {
  return inPath ? FindSubKey(inKey, HostToUtf8(inPath)) : nullptr;
}

LSTATUS SetRegistryValue(HKEY inKey, const char* inKeyPath, const char* inValueName, DWORD inType,
                         const void* inData) {
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyExA(inKey, inKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  DWORD size = 4;
  if ((inType == REG_SZ || inType == REG_EXPAND_SZ) && inData)
    size = static_cast<DWORD>(std::strlen(static_cast<const char*>(inData)) + 1);
  else if (inType == REG_DOUBLE)
    size = 8;
  return RegSetValueExA(key, inValueName, 0, inType, static_cast<const BYTE*>(inData), size);
}

LSTATUS DeleteRegistryValue(HKEY inKey, const char* inKeyPath, const char* inValueName) {
  HKEY key = nullptr;
  const LSTATUS status = RegOpenKeyExA(inKey, inKeyPath ? inKeyPath : "", 0, KEY_ALL_ACCESS, &key);
  if (status != ERROR_SUCCESS) return status;
  return RegDeleteValueA(key, inValueName);
}

bool CloseRegistry() { return CRegistry::Instance().WriteRegistryData(); }

}  // namespace Halvorn

using namespace Halvorn;

void InitialiseRegistry() {}

void CloseRegistryFile() { CRegistry::Instance().WriteRegistryData(); }

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR inSubKeyName, DWORD, REGSAM, PHKEY phkResult) {
  if (phkResult) *phkResult = nullptr;
  HALVORN_ASSERT(inSubKeyName != NULL);
  CRegistryNode* node = FindSubKey(hKey, HostToUtf8(inSubKeyName));
  if (!node) return ERROR_CANTOPEN;
  if (phkResult) *phkResult = AsKey(node);
  return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  return RegOpenKeyExA(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                        PHKEY phkResult, LPDWORD lpdwDisposition) {
  if (phkResult) *phkResult = nullptr;
  if (!lpSubKey) return ERROR_CANTOPEN;
  HKEY key = hKey;
  DWORD disposition = REG_OPENED_EXISTING_KEY;
  for (const std::string& part : SplitPath(HostToUtf8(lpSubKey))) {
    HKEY next = nullptr;
    const LSTATUS status = CreateOneKey(key, part, &next, &disposition);
    if (status != ERROR_SUCCESS) return status;
    key = next;
  }
  if (phkResult) *phkResult = key;
  if (lpdwDisposition) *lpdwDisposition = disposition;
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  DWORD disposition = 0;
  return RegCreateKeyExA(hKey, lpSubKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, phkResult, &disposition);
}

LSTATUS RegCloseKey(HKEY) { return ERROR_SUCCESS; }

LSTATUS RegFlushKey(HKEY) {
  return CRegistry::Instance().WriteRegistryData() ? ERROR_SUCCESS : ERROR_CANTOPEN;
}

LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
  if (!hKey || !lpSubKey) return ERROR_CANTOPEN;
  CRegistryNode* node = FindSubKey(hKey, HostToUtf8(lpSubKey));
  if (!node || !node->GetCurrentParentNode()) return ERROR_CANTOPEN;
  CRegistry::Instance().Retire(node->GetCurrentParentNode()->DetachSubKey(node));
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  if (!lpValueName) return ERROR_CANTOPEN;
  CRegistryNode* node = FindSubKey(hKey, "");
  if (!node) return ERROR_CANTOPEN;
  return node->DeleteValueNamed(HostToUtf8(lpValueName)) == 0 ? ERROR_SUCCESS : ERROR_CANTOPEN;
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  if (!lpValueName) return ERROR_CANTOPEN;
  CRegistryNode* node = FindSubKey(hKey, "");
  if (!node) return ERROR_CANTOPEN;
  const std::string name = HostToUtf8(lpValueName);
  const auto* bytes = reinterpret_cast<const char*>(lpData);
  switch (dwType) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
      if (!lpData && cbData > 0) return ERROR_CANTOPEN;
      // The text ends at its terminator or at the size given, whichever comes first.
      const size_t length = lpData ? strnlen(bytes, cbData) : 0;
      node->SetValue(name.c_str(), PropertyListValue::String(HostToUtf8(bytes ? bytes : "", length)));
      return ERROR_SUCCESS;
    }
    case REG_BINARY:
      if (!lpData && cbData > 0) return ERROR_CANTOPEN;
      node->SetValue(name.c_str(), PropertyListValue::Data(std::vector<uint8_t>(lpData, lpData + cbData)));
      return ERROR_SUCCESS;
    case REG_DWORD: {
      int32_t value;
      if (!lpData || cbData < sizeof value) return ERROR_CANTOPEN;
      std::memcpy(&value, lpData, sizeof value);
      node->SetValue(name.c_str(), PropertyListValue::Integer(value));
      return ERROR_SUCCESS;
    }
    case REG_DOUBLE: {
      double value;
      if (!lpData || cbData < sizeof value) return ERROR_CANTOPEN;
      std::memcpy(&value, lpData, sizeof value);
      node->SetValue(name.c_str(), PropertyListValue::Real(value));
      return ERROR_SUCCESS;
    }
    default:
      return ERROR_SUCCESS;  // other types are accepted and not stored
  }
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                       DWORD cbData) {
  if (!lpValueName) return ERROR_CANTOPEN;
  return RegSetValueExA(hKey, WideToUtf8Name(lpValueName).c_str(), Reserved, dwType, lpData, cbData);
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData) {
  CRegistryNode* node = FindSubKey(hKey, "");
  if (!node || !lpValueName) return ERROR_CANTOPEN;
  return QueryValue(node->GetValueNamed(HostToUtf8(lpValueName)), lpType, lpData, lpcbData);
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData) {
  if (!lpValueName) return ERROR_CANTOPEN;
  return RegQueryValueExA(hKey, WideToUtf8Name(lpValueName).c_str(), lpReserved, lpType, lpData, lpcbData);
}

LSTATUS RegQueryValueA(HKEY hKey, LPCSTR lpSubKey, LPSTR lpData, PLONG lpcbData) {
  CRegistryNode* node = FindSubKey(hKey, lpSubKey ? HostToUtf8(lpSubKey) : std::string());
  if (!node) return ERROR_CANTOPEN;
  // A negative size is no room at all.
  DWORD size = lpcbData && *lpcbData > 0 ? static_cast<DWORD>(*lpcbData) : 0;
  const LSTATUS status = RegQueryValueExA(AsKey(node), "", nullptr, nullptr, reinterpret_cast<LPBYTE>(lpData),
                                          lpcbData ? &size : nullptr);
  if (lpcbData) *lpcbData = static_cast<LONG>(size);
  return status;
}

LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD, LPSTR lpClass,
                      LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
  if (lpftLastWriteTime) *lpftLastWriteTime = {0, 0};
  // A class buffer said to hold nothing is not written.
  if (lpClass && (!lpcchClass || *lpcchClass > 0)) lpClass[0] = '\0';
  if (lpcchClass) *lpcchClass = 0;
  CRegistryNode* node = FindSubKey(hKey, "");
  if (!node) return ERROR_CANTOPEN;
  const CRegistryNode* subKey = node->GetSubKeyAtIndex(dwIndex);
  if (!subKey) return ERROR_CANTOPEN;
  const std::string& name = subKey->GetCurrentNodeName();
  if (!lpcchName || !CopyTextWhole(name, lpName, *lpcchName)) return ERROR_CANTOPEN;
  *lpcchName = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

LSTATUS RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName) {
  return RegEnumKeyExA(hKey, dwIndex, lpName, &cchName, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName) return ERROR_CANTOPEN;
  CRegistryNode* node = FindSubKey(hKey, "");
  if (!node) return ERROR_CANTOPEN;
  if (dwIndex >= node->GetTheNumberOfValues()) return ERROR_NO_MORE_ITEMS;
  const std::string& name = node->GetValueNameAtIndex(dwIndex);
  // A name that does not fit with its terminator is an error, never a cut, unterminated name.
  if (!lpcchValueName || !CopyTextWhole(name, lpValueName, *lpcchValueName)) return ERROR_CANTOPEN;
  *lpcchValueName = static_cast<DWORD>(name.size());
  return QueryValue(&node->GetValueAtIndex(dwIndex), lpType, lpData, lpcbData);
}

LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         PFILETIME lpftLastWriteTime) {
  CRegistryNode* node = FindSubKey(hKey, "");
  if (!node) return ERROR_CANTOPEN;
  // The class text is the key's own name, cut to the room given; without a length nothing is copied.
  const std::string& name = node->GetCurrentNodeName();
  if (lpcchClass) {
    const size_t room = *lpcchClass;
    const size_t m = room == 0 ? 0 : std::min(name.size(), room - 1);
    CopyTextCut(name, lpClass, room);
    *lpcchClass = static_cast<DWORD>(m);
  }
  if (lpcSubKeys) *lpcSubKeys = static_cast<DWORD>(node->GetTheNumberOfSubKeys());
  if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = 2048;
  if (lpcbMaxClassLen) *lpcbMaxClassLen = 2048;
  if (lpcValues) *lpcValues = static_cast<DWORD>(node->GetTheNumberOfValues());
  DWORD longestName = 2048;
  DWORD largestValue = 0;
  if (const auto* values = node->GetValues()) {
    for (const auto& [valueName, value] : *values) {
      longestName = std::max(longestName, static_cast<DWORD>(valueName.size() + 1));
      largestValue = std::max(largestValue, DescribedSize(value));
    }
  }
  if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = longestName;
  if (lpcbMaxValueLen) *lpcbMaxValueLen = largestValue;
  if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
  if (lpftLastWriteTime) *lpftLastWriteTime = {0, 0};
  return ERROR_SUCCESS;
}
