// One key of the preferences tree: its sub-keys (names compared without regard to case) and its values
// (names compared exactly). A key handle is the address of its node.
#pragma once

#include "Registry/PropertyList.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Halvorn {

// Kind codes of a named value.
constexpr int kRegistryKindNumber = 10;
constexpr int kRegistryKindText = 7;
constexpr int kRegistryKindData = 5;
constexpr int kRegistryKindBoolean = 9;
constexpr int kRegistryKindAbsent = -1;
// Other property-list kinds (dates, arrays) report this base plus their type.
constexpr int kRegistryKindOtherBase = 100;

bool RegistryNamesEqual(const std::string& inA, const std::string& inB);

class CRegistryNode {
 public:
  CRegistryNode(std::string inName, CRegistryNode* inParent) : mParent(inParent), mName(std::move(inName)) {}
  CRegistryNode(const CRegistryNode&) = delete;
  CRegistryNode& operator=(const CRegistryNode&) = delete;

  // Values. Indexes follow the names' order and must be below the count.
  void SetValue(const char* inName, PropertyListValue inValue);
  size_t GetTheNumberOfValues() const { return mValues ? mValues->size() : 0; }
  const std::string& GetValueNameAtIndex(size_t inIndex) const;
  const PropertyListValue& GetValueAtIndex(size_t inIndex) const;
  int GetValueTypeAtIndex(size_t inIndex) const;
  int GetCurrentValueType(const std::string& inName) const;
  const PropertyListValue* GetValueNamed(const std::string& inName) const;
  // 1 when the key has never had a value, else removes the name (absent is fine) and gives 0.
  int DeleteValueNamed(const std::string& inName);
  const std::map<std::string, PropertyListValue>* GetValues() const { return mValues.get(); }

  const std::string& GetCurrentNodeName() const { return mName; }
  CRegistryNode* GetCurrentParentNode() const { return mParent; }

  // Sub-keys, in the order they were made.
  size_t GetTheNumberOfSubKeys() const { return mSubKeys.size(); }
  bool HasSubKeyNamed(const std::string& inName) const { return GetSubKeyNamed(inName) != nullptr; }
  CRegistryNode* GetSubKeyNamed(const std::string& inName) const;
  CRegistryNode* GetSubKeyAtIndex(size_t inIndex) const;
  // Always makes a new node, without looking for one of that name; null for a null name.
  CRegistryNode* CreateSubKeyNamed(const char* inName);
  // Removes the first sub-key whose name matches and hands it over.
  std::unique_ptr<CRegistryNode> DeleteSubKeyNamed(const std::string& inName);
  // Removes exactly this sub-key and hands it over; null when it is not one of this node's.
  std::unique_ptr<CRegistryNode> DetachSubKey(const CRegistryNode* inNode);

  static int KindOf(const PropertyListValue& inValue);

 private:
  std::vector<std::unique_ptr<CRegistryNode>> mSubKeys;
  std::unique_ptr<std::map<std::string, PropertyListValue>> mValues;  // absent until the first value
  CRegistryNode* mParent;
  std::string mName;
};

}  // namespace Halvorn
