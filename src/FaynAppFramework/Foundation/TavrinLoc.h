// The localised-text table: display texts by message id (and by name), with the English text passed
// as the default wherever a text is shown.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <map>

namespace Fayn {

class TavrinLoc {
 public:
  std::map<int32_t, FaynString> mIdStrings;
  std::map<FaynString, FaynString> mNameStrings;  // keys upper-cased

 public:
  FaynString GetString(int theId, const FaynString& theDefault) const;
  FaynString GetString(const FaynString& theName, const FaynString& theDefault) const;
  // Without theReplace, an existing text stays and the result is false.
  bool SetString(int theId, const FaynString& theText, bool theReplace);
  bool SetString(const FaynString& theName, const FaynString& theText, bool theReplace);
  bool RemoveString(int theId);
  bool RemoveString(const FaynString& theName);
  // Replaces %id% and %name% tokens by their texts; "%%" stands for one "%".
  FaynString Evaluate(const FaynString& theText) const;
};

}  // namespace Fayn
