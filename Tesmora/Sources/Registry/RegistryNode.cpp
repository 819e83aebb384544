#include "Registry/RegistryNode.h"

#include "System/HostText.h"

#include <cwctype>
#include <iterator>

namespace Halvorn {

bool RegistryNamesEqual(const std::string& inA, const std::string& inB) {
  if (inA.size() == inB.size()) {
    bool same = true;
    for (size_t i = 0; i < inA.size() && same; ++i) {
      const auto a = static_cast<unsigned char>(inA[i]);
      const auto b = static_cast<unsigned char>(inB[i]);
      if (a >= 0x80 || b >= 0x80) {
        same = false;
        break;
      }
      same = std::tolower(a) == std::tolower(b);
    }
    if (same) return true;
  }
  // Names beyond ASCII fold by code point.
  const std::wstring a = DecodeHostText(inA);
  const std::wstring b = DecodeHostText(inB);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return true;
}

int CRegistryNode::KindOf(const PropertyListValue& inValue) {
  switch (inValue.type) {
    case PropertyListValue::kInteger:
    case PropertyListValue::kReal:
      return kRegistryKindNumber;
    case PropertyListValue::kString:
      return kRegistryKindText;
    case PropertyListValue::kData:
      return kRegistryKindData;
    case PropertyListValue::kBoolean:
      return kRegistryKindBoolean;
    default:
      return kRegistryKindOtherBase + inValue.type;
  }
}

void CRegistryNode::SetValue(const char* inName, PropertyListValue inValue) {
  if (!inName) return;
  if (!mValues) mValues = std::make_unique<std::map<std::string, PropertyListValue>>();
  (*mValues)[inName] = std::move(inValue);
}

const std::string& CRegistryNode::GetValueNameAtIndex(size_t inIndex) const {
  return std::next(mValues->begin(), static_cast<long>(inIndex))->first;
}

const PropertyListValue& CRegistryNode::GetValueAtIndex(size_t inIndex) const {
  return std::next(mValues->begin(), static_cast<long>(inIndex))->second;
}

int CRegistryNode::GetValueTypeAtIndex(size_t inIndex) const { return KindOf(GetValueAtIndex(inIndex)); }

int CRegistryNode::GetCurrentValueType(const std::string& inName) const {
  const PropertyListValue* value = GetValueNamed(inName);
  return value ? KindOf(*value) : kRegistryKindAbsent;
}

const PropertyListValue* CRegistryNode::GetValueNamed(const std::string& inName) const {
  if (!mValues) return nullptr;
  const auto found = mValues->find(inName);
  return found == mValues->end() ? nullptr : &found->second;
}

int CRegistryNode::DeleteValueNamed(const std::string& inName) {
  if (!mValues) return 1;
  mValues->erase(inName);
  return 0;
}

CRegistryNode* CRegistryNode::GetSubKeyNamed(const std::string& inName) const {
  for (const auto& subKey : mSubKeys)
    if (RegistryNamesEqual(subKey->mName, inName)) return subKey.get();
  return nullptr;
}

CRegistryNode* CRegistryNode::GetSubKeyAtIndex(size_t inIndex) const {
  return inIndex < mSubKeys.size() ? mSubKeys[inIndex].get() : nullptr;
}

CRegistryNode* CRegistryNode::CreateSubKeyNamed(const char* inName) {
  if (!inName) return nullptr;
  mSubKeys.push_back(std::make_unique<CRegistryNode>(inName, this));
  return mSubKeys.back().get();
}

std::unique_ptr<CRegistryNode> CRegistryNode::DeleteSubKeyNamed(const std::string& inName) {
  for (auto it = mSubKeys.begin(); it != mSubKeys.end(); ++it) {
    if (RegistryNamesEqual((*it)->mName, inName)) {
      std::unique_ptr<CRegistryNode> removed = std::move(*it);
      mSubKeys.erase(it);
      return removed;
    }
  }
  return nullptr;
}

std::unique_ptr<CRegistryNode> CRegistryNode::DetachSubKey(const CRegistryNode* inNode) {
  for (auto it = mSubKeys.begin(); it != mSubKeys.end(); ++it) {
    if (it->get() == inNode) {
      std::unique_ptr<CRegistryNode> removed = std::move(*it);
      mSubKeys.erase(it);
      return removed;
    }
  }
  return nullptr;
}

}  // namespace Halvorn
