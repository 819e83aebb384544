// Reader of descriptor files: text files of commands, each a name followed by parameters (words, quoted
// strings, numbers, parenthesised lists, key=value pairs). Each command is parsed into a tree of data
// elements and handed to the subclass, which interprets it. Subclasses also get conversions of elements
// into strings, numbers, booleans and lists, with names resolved through their table of definitions.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Parsers/EncodingParser.h"

#include <map>
#include <string>
#include <vector>

namespace Fayn {

class DataElement {
 public:
  bool mIsList;

 public:
  DataElement();
  virtual ~DataElement();

  virtual DataElement* Duplicate() = 0;
};

class SingleDataElement : public DataElement {
 public:
  FaynString mString;
  DataElement* mValue;  // what followed an "=" after this word, owned

 public:
  SingleDataElement();
  explicit SingleDataElement(const FaynString& theString);
  SingleDataElement(const SingleDataElement&) = delete;
  SingleDataElement& operator=(const SingleDataElement&) = delete;
  ~SingleDataElement() override;

  DataElement* Duplicate() override;
};

typedef std::vector<DataElement*> ElementVector;

class ListDataElement : public DataElement {
 public:
  ElementVector mElementVector;  // owned

 public:
  ListDataElement();
  ListDataElement(const ListDataElement& theListDataElement);
  ~ListDataElement() override;

  ListDataElement& operator=(const ListDataElement& theListDataElement);

  DataElement* Duplicate() override;
};

typedef std::map<FaynString, DataElement*> DataElementMap;

// How many elements a tree holds, roughly how many bytes they take, and how deeply it nests.
struct ElementCost {
  size_t mCount = 0;
  size_t mBytes = 0;
  int mDepth = 0;
};
ElementCost CostOf(const DataElement* theElement);

class DescParser : public EncodingParser {
 public:
  enum { CMDSEP_SEMICOLON = 1, CMDSEP_NO_INDENT = 2 };
  // Names expand to copies of what they define, so a few hundred bytes could otherwise ask for gigabytes:
  // the definitions of one descriptor together, and any one expanded value, hold at most this many
  // elements and bytes.
  static constexpr size_t kMaxElements = 65536;
  static constexpr size_t kMaxElementBytes = size_t(16) << 20;
  // And all the expansions of one descriptor together copy at most this many elements: a name defined
  // again line after line would otherwise let every line of a small file cost the cap above.
  static constexpr size_t kMaxExpandedElements = 4 * kMaxElements;

 public:
  int mCmdSep;

  FaynString mError;
  int32_t mCurrentLineNum;
  FaynString mCurrentLine;
  DataElementMap mDefineMap;  // names upper-cased; the elements belong to the subclass

 public:
  virtual bool Error(const FaynString& theError);
  virtual DataElement* Dereference(const FaynString& theString);
  bool IsImmediate(const FaynString& theString);
  // Stores theValue (owned from here on) as the definition of theName, in place of an older one; false,
  // with the value freed and an error, when the definitions would grow past the caps.
  bool Define(const FaynString& theName, DataElement* theValue);
  // Removes theName's definition, if any.
  void Undefine(const FaynString& theName);
  FaynString Unquote(const FaynString& theQuotedString);
  bool GetValues(ListDataElement* theSource, ListDataElement* theValues);
  FaynString DataElementToString(const DataElement* theDataElement, bool enclose = true);
  bool DataToString(DataElement* theSource, FaynString* theString);
  bool DataToKeyAndValue(DataElement* theSource, FaynString* theKey, DataElement** theValue);
  bool DataToInt(DataElement* theSource, int* theInt);
  bool DataToDouble(DataElement* theSource, double* theDouble);
  bool DataToBoolean(DataElement* theSource, bool* theBool);
  bool DataToStringVector(DataElement* theSource, std::vector<FaynString>* theStringVector);
  bool DataToList(DataElement* theSource, ListDataElement* theValues);
  bool DataToIntVector(DataElement* theSource, std::vector<int>* theIntVector);
  bool DataToDoubleVector(DataElement* theSource, std::vector<double>* theDoubleVector);
  bool ParseToList(const FaynString& theString, ListDataElement* theList, bool expectListEnd,
                   int* theStringPos);
  bool ParseDescriptorLine(const FaynString& theDescriptorLine);

  virtual bool HandleCommand(const ListDataElement& theParams) = 0;

 public:
  DescParser();
  ~DescParser() override;

  virtual bool LoadDescriptor(const std::string& theFileName);

 private:
  int mListDepth;
  ElementCost mDefinedCost;   // of everything in the table of definitions
  size_t mExpandedCount = 0;  // elements the expansions of the descriptor being loaded have copied

  // Counts theCount elements more as copied; false once the descriptor's copies pass their cap.
  bool Copying(size_t theCount);

  bool ExpandValues(ListDataElement* theSource, ListDataElement* theValues, int theDepth,
                    ElementCost* theUsed);

  // Single elements of a resolved list, or false when an item is itself a list.
  bool ResolveToItems(DataElement* theSource, ListDataElement* theItems);
  // A word stands for its definition when it has one (which must be a single element), else for itself;
  // either way unquoted.
  bool ResolveWord(const FaynString& theWord, FaynString* theText);
};

}  // namespace Fayn
