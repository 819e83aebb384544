/*
 * Turns descriptor text into commands, and command parameters into typed values. LoadDescriptor
 * gathers the characters of one command at a time, ParseToList makes a tree of words and lists
 * from them, and ParseDescriptorLine hands that tree to the subclass's HandleCommand. From there
 * the conversions read single elements, looking names up in mDefineMap, which Define and Undefine
 * keep in step with a running cost. Parsed words keep their quotes and backslashes until a
 * conversion strips them, since a leading quote is what tells literal text from a name. Failures
 * travel as a false return, and the first message recorded in mError stays.
 */
#include "FaynAppFramework/Parsers/DescParser.h"

#include <algorithm>

namespace Fayn {

namespace {

// Lists nest a few levels in real descriptors; the cap keeps hostile input from exhausting the stack.
const int kMaxListDepth = 256;

// The comma counts as plain space, so "(1, 2)" and "(1 2)" give the same list, and repeated
// separators make no empty items. The newline is here because a command may run over several
// lines.
bool IsWordSeparator(wchar_t theChar) {
  return theChar == L' ' || theChar == L'\t' || theChar == L'\n' || theChar == L',';
}

// The vector holds bare pointers, so the elements must be deleted before it is cleared; each one
// frees its own children in its destructor.
void ClearList(ListDataElement* theList) {
  for (DataElement* anElement : theList->mElementVector) delete anElement;
  theList->mElementVector.clear();
}

// What the heap keeps for each block besides the block itself, roughly.
constexpr size_t kBlockOverhead = 16;

// The heap bytes of one element without its children: the object, its text or its item table.
size_t OwnBytes(const DataElement* theElement) {
  if (theElement->mIsList) {
    const size_t anItems = static_cast<const ListDataElement*>(theElement)->mElementVector.size();
    return sizeof(ListDataElement) + kBlockOverhead +
           (anItems == 0 ? 0 : anItems * sizeof(DataElement*) + kBlockOverhead);
  }
  const FaynString& aString = static_cast<const SingleDataElement*>(theElement)->mString;
  // Text under four characters is priced as if held inside the string object. With a four-byte
  // wchar_t, ten characters cost (10 + 1) * 4 + 16 = 60 bytes on top of the object.
  const size_t aText = aString.size() < 4 ? 0 : (aString.size() + 1) * sizeof(wchar_t) + kBlockOverhead;
  return sizeof(SingleDataElement) + kBlockOverhead + aText;
}

// Both limits are inclusive: a total of exactly kMaxElements still passes.
bool WithinCaps(const ElementCost& theCost) {
  return theCost.mCount <= DescParser::kMaxElements && theCost.mBytes <= DescParser::kMaxElementBytes;
}

void Add(ElementCost* theTotal, const ElementCost& theCost) {
  theTotal->mCount += theCost.mCount;
  theTotal->mBytes += theCost.mBytes;
}

}  // namespace

// Walks the whole tree, following both list items and the value after an "=". For k=(1 2) the
// count is 4 (k, the list and two numbers) and the depth is 3, as a value nests one level below
// its key. The element must not be null.
ElementCost CostOf(const DataElement* theElement) {
  ElementCost aCost;
  aCost.mCount = 1;
  int aChildDepth = 0;
  auto aChild = [&](const DataElement* theChild) {
    const ElementCost aChildCost = CostOf(theChild);
    Add(&aCost, aChildCost);
    aChildDepth = std::max(aChildDepth, aChildCost.mDepth);
  };
  aCost.mBytes = OwnBytes(theElement);
  if (theElement->mIsList) {
    for (const DataElement* anItem : static_cast<const ListDataElement*>(theElement)->mElementVector)
      aChild(anItem);
  } else {
    const SingleDataElement* aSingle = static_cast<const SingleDataElement*>(theElement);
    if (aSingle->mValue != nullptr) aChild(aSingle->mValue);
  }
  aCost.mDepth = 1 + aChildDepth;
  return aCost;
}

DataElement::DataElement() : mIsList(false) {}

DataElement::~DataElement() {}

SingleDataElement::SingleDataElement() : mValue(nullptr) {}

SingleDataElement::SingleDataElement(const FaynString& theString) : mString(theString), mValue(nullptr) {}

SingleDataElement::~SingleDataElement() { delete mValue; }

// Copies the attached value too, so the copy shares nothing with the original and either can be
// deleted first.
DataElement* SingleDataElement::Duplicate() {
  SingleDataElement* aSingleDataElement = new SingleDataElement(mString);
  if (mValue != nullptr) aSingleDataElement->mValue = mValue->Duplicate();
  return aSingleDataElement;
}

ListDataElement::ListDataElement() { mIsList = true; }

// The base constructor marks the element as a single one, so the flag has to be set again here;
// without it the static casts elsewhere would take the list for a word.
ListDataElement::ListDataElement(const ListDataElement& theListDataElement) : DataElement() {
  mIsList = true;
  for (DataElement* anElement : theListDataElement.mElementVector)
    mElementVector.push_back(anElement->Duplicate());
}

ListDataElement::~ListDataElement() { ClearList(this); }

ListDataElement& ListDataElement::operator=(const ListDataElement& theListDataElement) {
  if (this != &theListDataElement) {
    // The copy is complete before the old items go, because the source may be a list nested inside
    // this one and would be freed along with them.
    ElementVector aCopy;
    for (DataElement* anElement : theListDataElement.mElementVector) aCopy.push_back(anElement->Duplicate());
    ClearList(this);
    mElementVector = aCopy;
  }
  return *this;
}

DataElement* ListDataElement::Duplicate() { return new ListDataElement(*this); }

DescParser::DescParser() : mCmdSep(CMDSEP_SEMICOLON), mCurrentLineNum(0), mListDepth(0) {}

// Does not free what is left in mDefineMap; those elements are the subclass's to release.
DescParser::~DescParser() {}

// Keeps the earliest message, so the innermost cause survives while callers unwind and report
// their own. The constant false lets callers write "return Error(...)".
bool DescParser::Error(const FaynString& theError) {
  if (mError.empty()) mError = theError;
  return false;
}

// The lookup ignores case. The result still belongs to the table and dies with the next Define or
// Undefine of that name, so duplicate it to keep it.
DataElement* DescParser::Dereference(const FaynString& theString) {
  DataElementMap::iterator anItr = mDefineMap.find(Upper(theString));
  return anItr != mDefineMap.end() ? anItr->second : nullptr;
}

void DescParser::Undefine(const FaynString& theName) {
  DataElementMap::iterator anOld = mDefineMap.find(Upper(theName));
  if (anOld == mDefineMap.end()) return;
  const ElementCost anOldCost = CostOf(anOld->second);
  // The table is public, so an element may have been put in or altered without being counted.
  // Clamping the subtraction at zero keeps the unsigned totals from wrapping to a huge number that
  // would refuse every later definition.
  mDefinedCost.mCount -= std::min(mDefinedCost.mCount, anOldCost.mCount);
  mDefinedCost.mBytes -= std::min(mDefinedCost.mBytes, anOldCost.mBytes);
  delete anOld->second;
  mDefineMap.erase(anOld);
}

// The count only grows until LoadDescriptor resets it, and a refused request stays counted, so
// once the cap is passed all further copying in that descriptor fails.
bool DescParser::Copying(size_t theCount) {
  mExpandedCount += theCount;
  return mExpandedCount <= kMaxExpandedElements;
}

bool DescParser::Define(const FaynString& theName, DataElement* theValue) {
  // The old definition leaves first so that its cost is not held against its replacement. It is
  // therefore gone even when the new value is refused, and theValue must not be the element stored
  // under this name or a part of it.
  Undefine(theName);
  ElementCost aTotal = mDefinedCost;
  const ElementCost aCost = CostOf(theValue);
  Add(&aTotal, aCost);
  // The size test comes first, so a value refused for its size is not charged to the copy count.
  if (!WithinCaps(aTotal) || !Copying(aCost.mCount)) {
    delete theValue;
    return Error(L"Too Many Elements");
  }
  mDefineMap[Upper(theName)] = theValue;
  mDefinedCost = aTotal;
  return true;
}

// Judges by the first character alone: "-abc" passes as a literal, while ".5" does not and is
// looked up as a name; "0.5" avoids that.
bool DescParser::IsImmediate(const FaynString& theString) {
  if (theString.empty()) return false;
  wchar_t c = theString[0];
  return (c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || c == L'\'' || c == L'"';
}

// Text without a leading quote comes back untouched, backslashes included. Inside quotes, 'it''s'
// gives it's.
FaynString DescParser::Unquote(const FaynString& theQuotedString) {
  if (theQuotedString.empty() || (theQuotedString[0] != L'\'' && theQuotedString[0] != L'"'))
    return theQuotedString;

  const wchar_t aQuoteChar = theQuotedString[0];
  FaynString aResult;
  bool afterQuote = true;
  bool escaped = false;
  // The last character is taken as the closing quote, whatever it is.
  for (size_t i = 1; i + 1 < theQuotedString.size(); ++i) {
    wchar_t c = theQuotedString[i];
    // Only n and t have a special meaning after a backslash; any other character stands for
    // itself, which is how an escaped quote or backslash gets into the text.
    if (escaped) {
      if (c == L'n')
        aResult += L'\n';
      else if (c == L't')
        aResult += L'\t';
      else
        aResult += c;
      escaped = false;
    } else if (c == aQuoteChar) {
      // A doubled quote character stands for one.
      if (afterQuote) aResult += c;
      afterQuote = true;
    } else if (c == L'\\') {
      escaped = true;
      afterQuote = false;
    } else {
      aResult += c;
      afterQuote = false;
    }
  }
  return aResult;
}

// theValues is emptied first, so it must not be theSource. One running cost serves all nesting
// levels, which makes the caps hold for the expanded value as a whole. After a failure theValues
// keeps the part built so far.
bool DescParser::GetValues(ListDataElement* theSource, ListDataElement* theValues) {
  ClearList(theValues);
  ElementCost aUsed;
  return ExpandValues(theSource, theValues, 1, &aUsed);
}

// Copies theSource into theValues with names replaced by their definitions and quoted words
// unquoted. A definition is copied as it is stored: names inside it are not looked up again.
bool DescParser::ExpandValues(ListDataElement* theSource, ListDataElement* theValues, int theDepth,
                              ElementCost* theUsed) {
  for (DataElement* anElement : theSource->mElementVector) {
    // Each copy is priced before it is made: the caps stop a name repeated many times before the copies
    // take the memory.
    ElementCost aCost;
    DataElement* aDefinition = nullptr;
    if (anElement->mIsList) {
      // A list is priced without its items here; they are added one by one when the recursion
      // reaches them.
      aCost.mCount = 1;
      aCost.mBytes = OwnBytes(anElement);
    } else {
      const FaynString& aString = static_cast<SingleDataElement*>(anElement)->mString;
      if (aString.empty()) continue;
      if (aString[0] != L'\'' && aString[0] != L'"' && !IsImmediate(aString)) {
        aDefinition = Dereference(aString);
        if (aDefinition == nullptr) return Error(L"Unable to Dereference \"" + aString + L"\"");
        // A definition is copied whole, so its full tree is charged at once.
        aCost = CostOf(aDefinition);
      } else {
        aCost.mCount = 1;
        aCost.mBytes = OwnBytes(anElement);
      }
    }
    Add(theUsed, aCost);
    if (!WithinCaps(*theUsed) || !Copying(aCost.mCount)) return Error(L"Too Many Elements");
    // Definitions inside definitions could otherwise nest deeper than the stack that copies them.
    if (theDepth + std::max(aCost.mDepth, 1) > kMaxListDepth) return Error(L"Lists Nested Too Deeply");

    if (anElement->mIsList) {
      ListDataElement* aChildList = new ListDataElement();
      // The child joins the tree before it is filled, so a failure further down leaves it owned by
      // theValues and not leaked.
      theValues->mElementVector.push_back(aChildList);
      if (!ExpandValues(static_cast<ListDataElement*>(anElement), aChildList, theDepth + 1, theUsed))
        return false;
      continue;
    }
    const FaynString& aString = static_cast<SingleDataElement*>(anElement)->mString;
    if (aDefinition != nullptr)
      theValues->mElementVector.push_back(aDefinition->Duplicate());
    else if (aString[0] == L'\'' || aString[0] == L'"')
      theValues->mElementVector.push_back(new SingleDataElement(Unquote(aString)));
    else
      theValues->mElementVector.push_back(new SingleDataElement(aString));
  }
  return true;
}

// The enclose flag affects the outermost list only; inner lists always get parentheses. The list
// (a (b c)) becomes "(a, (b, c))" when enclosed and "a (b, c)" when not. Words appear as stored,
// quotes included.
FaynString DescParser::DataElementToString(const DataElement* theDataElement, bool enclose) {
  if (theDataElement->mIsList) {
    const ListDataElement* aList = static_cast<const ListDataElement*>(theDataElement);
    FaynString aString = enclose ? L"(" : L"";
    for (size_t i = 0; i < aList->mElementVector.size(); ++i) {
      if (i != 0) aString += enclose ? L", " : L" ";
      aString += DataElementToString(aList->mElementVector[i], true);
    }
    if (enclose) aString += L")";
    return aString;
  }

  const SingleDataElement* aSingle = static_cast<const SingleDataElement*>(theDataElement);
  if (aSingle->mValue != nullptr) return aSingle->mString + L"=" + DataElementToString(aSingle->mValue, true);
  return aSingle->mString;
}

// Looks up one level only: the text of a definition is not itself taken as a name. When the
// definition is a list, theText is left as it was.
bool DescParser::ResolveWord(const FaynString& theWord, FaynString* theText) {
  const DataElement* aDefinition = Dereference(theWord);
  if (aDefinition == nullptr) {
    *theText = Unquote(theWord);
    return true;
  }
  if (aDefinition->mIsList) return false;
  *theText = Unquote(static_cast<const SingleDataElement*>(aDefinition)->mString);
  return true;
}

bool DescParser::DataToString(DataElement* theSource, FaynString* theString) {
  *theString = L"";
  if (theSource->mIsList) return false;

  SingleDataElement* aSingle = static_cast<SingleDataElement*>(theSource);
  // A key=value pair is refused, as returning the key alone would silently lose the value;
  // DataToKeyAndValue takes such pairs.
  if (aSingle->mValue != nullptr) return false;
  return ResolveWord(aSingle->mString, theString);
}

// theValue points into theSource and is not a copy: the caller must not delete it, nor use it
// after the source is gone. It is left untouched if theSource is not a pair.
bool DescParser::DataToKeyAndValue(DataElement* theSource, FaynString* theKey, DataElement** theValue) {
  *theKey = L"";
  if (theSource->mIsList) return false;

  SingleDataElement* aSingle = static_cast<SingleDataElement*>(theSource);
  if (aSingle->mValue == nullptr) return false;
  *theValue = aSingle->mValue;
  return ResolveWord(aSingle->mString, theKey);
}

bool DescParser::DataToInt(DataElement* theSource, int* theInt) {
  *theInt = 0;
  FaynString aTempString;
  if (!DataToString(theSource, &aTempString)) return false;
  return StringToInt(aTempString, theInt);
}

bool DescParser::DataToDouble(DataElement* theSource, double* theDouble) {
  *theDouble = 0;
  FaynString aTempString;
  if (!DataToString(theSource, &aTempString)) return false;
  return StringToDouble(aTempString, theDouble);
}

// The return value tells whether the word was understood, theBool what it said. "No" gives true
// with theBool false, whereas "maybe" gives false with theBool false, so callers must check the
// return value.
bool DescParser::DataToBoolean(DataElement* theSource, bool* theBool) {
  *theBool = false;
  FaynString aTempString;
  if (!DataToString(theSource, &aTempString)) return false;

  aTempString = StringToLower(aTempString);
  if (aTempString == L"false" || aTempString == L"no" || aTempString == L"0") {
    *theBool = false;
    return true;
  }
  if (aTempString == L"true" || aTempString == L"yes" || aTempString == L"1") {
    *theBool = true;
    return true;
  }
  return false;
}

// A list written in place is expanded through GetValues, while a name must stand for a list and
// yields a plain copy of it. An unknown name, or one for a single element, returns false without
// recording an error.
bool DescParser::DataToList(DataElement* theSource, ListDataElement* theValues) {
  if (theSource->mIsList) return GetValues(static_cast<ListDataElement*>(theSource), theValues);

  DataElement* aDefinition = Dereference(static_cast<SingleDataElement*>(theSource)->mString);
  if (aDefinition == nullptr || !aDefinition->mIsList) return false;
  // The assignment below duplicates the whole definition, so it is charged beforehand, as every
  // other copy of a definition is.
  if (!Copying(CostOf(aDefinition).mCount)) return Error(L"Too Many Elements");
  *theValues = *static_cast<ListDataElement*>(aDefinition);
  return true;
}

bool DescParser::ResolveToItems(DataElement* theSource, ListDataElement* theItems) {
  if (!theSource->mIsList) {
    const FaynString& aName = static_cast<SingleDataElement*>(theSource)->mString;
    // Checked ahead of DataToList, which would fail on an unknown name without a message.
    if (Dereference(aName) == nullptr) return Error(L"Unable to Dereference \"" + aName + L"\"");
  }
  if (!DataToList(theSource, theItems)) return false;

  // The vector conversions cast each item to a single element, so a nested list has to be turned
  // down here.
  for (DataElement* anElement : theItems->mElementVector)
    if (anElement->mIsList) return false;
  return true;
}

bool DescParser::DataToStringVector(DataElement* theSource, std::vector<FaynString>* theStringVector) {
  theStringVector->clear();
  ListDataElement aItems;
  if (!ResolveToItems(theSource, &aItems)) return false;
  // Items of a list written in place arrive already unquoted; those copied from a named list keep
  // the form in which they were stored.
  for (DataElement* anElement : aItems.mElementVector)
    theStringVector->push_back(static_cast<SingleDataElement*>(anElement)->mString);
  return true;
}

// Stops at the first item that is not an integer. The numbers before it stay in theIntVector, so
// the contents count only when the result is true.
bool DescParser::DataToIntVector(DataElement* theSource, std::vector<int>* theIntVector) {
  theIntVector->clear();
  ListDataElement aItems;
  if (!ResolveToItems(theSource, &aItems)) return false;
  for (DataElement* anElement : aItems.mElementVector) {
    int anInt;
    if (!StringToInt(static_cast<SingleDataElement*>(anElement)->mString, &anInt)) return false;
    theIntVector->push_back(anInt);
  }
  return true;
}

bool DescParser::DataToDoubleVector(DataElement* theSource, std::vector<double>* theDoubleVector) {
  theDoubleVector->clear();
  ListDataElement aItems;
  if (!ResolveToItems(theSource, &aItems)) return false;
  for (DataElement* anElement : aItems.mElementVector) {
    double aDouble;
    if (!StringToDouble(static_cast<SingleDataElement*>(anElement)->mString, &aDouble)) return false;
    theDoubleVector->push_back(aDouble);
  }
  return true;
}

// Reads words, lists and pairs in one pass, calling itself for each "(" with a shared position.
// For the text Set k=(1 2) theList receives two elements: Set, and k whose mValue is the list of 1
// and 2. theList keeps what was parsed before an error.
bool DescParser::ParseToList(const FaynString& theString, ListDataElement* theList, bool expectListEnd,
                             int* theStringPos) {
  int aTempPos = 0;
  int* aPos = theStringPos != nullptr ? theStringPos : &aTempPos;

  bool inSingleQuotes = false;
  bool inDoubleQuotes = false;
  bool escaped = false;
  bool wordIsDone = false;
  SingleDataElement* aCurSingleDataElement = nullptr;
  SingleDataElement* aKeySingleDataElement = nullptr;
  int aValueChain = 0;  // how many "=" deep the current word sits: "a=b=c" nests like lists

  // A finished word is forgotten only when the next one begins, not at the separator. That lets an
  // "=" after a space still find its key, so "a = b" reads like "a=b".
  auto StartNewWord = [&]() {
    if (wordIsDone) {
      aCurSingleDataElement = nullptr;
      wordIsDone = false;
    }
  };

  // Elements go into the tree as soon as they are made, so nothing leaks on an error.
  auto Attach = [&](DataElement* theElement) {
    if (aKeySingleDataElement != nullptr) {
      delete aKeySingleDataElement->mValue;
      aKeySingleDataElement->mValue = theElement;
      aKeySingleDataElement = nullptr;
      ++aValueChain;
    } else {
      theList->mElementVector.push_back(theElement);
      aValueChain = 0;
    }
  };

  while (*aPos >= 0 && *aPos < (int)theString.size()) {
    wchar_t c = theString[(*aPos)++];
    bool doAdd = false;

    // The character after a backslash is taken as text, so an escaped quote does not open or close
    // a string and an escaped parenthesis does not touch the list structure.
    if (escaped) {
      doAdd = true;
    } else {
      if (c == L'\'' && !inDoubleQuotes)
        inSingleQuotes = !inSingleQuotes;
      else if (c == L'"' && !inSingleQuotes)
        inDoubleQuotes = !inDoubleQuotes;

      if (c == L'\\') {
        escaped = true;
      } else if (inSingleQuotes || inDoubleQuotes) {
        StartNewWord();
        doAdd = true;
      } else if (c == L')') {
        // The position already stands past the ")", so the enclosing call goes on with the
        // character after it.
        if (expectListEnd) return true;
        return Error(L"Unexpected List End");
      } else if (c == L'(') {
        StartNewWord();
        // A list may not touch the word before it: "a (1)" is fine, "a(1)" is an error.
        if (aCurSingleDataElement != nullptr) return Error(L"Unexpected List Start");
        if (mListDepth >= kMaxListDepth) return Error(L"Lists Nested Too Deeply");

        ListDataElement* aChildList = new ListDataElement();
        Attach(aChildList);
        mListDepth++;
        bool aChildOk = ParseToList(theString, aChildList, true, aPos);
        // Restored before the result is checked, so the depth is right on failure too.
        mListDepth--;
        if (!aChildOk) return false;
      } else if (c == L'=') {
        // A chain such as a=b=c is stored as values inside values, and copying, pricing and
        // deleting it recurse as for lists, so it falls under the same cap.
        if (mListDepth + aValueChain >= kMaxListDepth) return Error(L"Lists Nested Too Deeply");
        aKeySingleDataElement = aCurSingleDataElement;
        wordIsDone = true;
      } else if (IsWordSeparator(c)) {
        if (aCurSingleDataElement != nullptr && !aCurSingleDataElement->mString.empty()) wordIsDone = true;
      } else {
        StartNewWord();
        doAdd = true;
      }
    }

    if (doAdd) {
      if (aCurSingleDataElement == nullptr) {
        aCurSingleDataElement = new SingleDataElement();
        Attach(aCurSingleDataElement);
      }
      if (escaped) {
        // The backslash goes back into the text, because Unquote does the real decoding later and
        // needs to see it.
        aCurSingleDataElement->mString += L'\\';
        escaped = false;
      }
      aCurSingleDataElement->mString += c;
    }
  }

  // Reached only when the text runs out. An open quote is reported before an open list, since it
  // may have swallowed the closing parenthesis.
  if (inSingleQuotes) return Error(L"Unterminated Single Quotes");
  if (inDoubleQuotes) return Error(L"Unterminated Double Quotes");
  if (expectListEnd) return Error(L"Unterminated List");
  return true;
}

bool DescParser::ParseDescriptorLine(const FaynString& theDescriptorLine) {
  ListDataElement aParams;
  mListDepth = 0;
  if (!ParseToList(theDescriptorLine, &aParams, false, nullptr)) return false;
  // Text made up of separators alone is no command and no error.
  if (aParams.mElementVector.empty()) return true;
  if (aParams.mElementVector[0]->mIsList) return Error(L"Missing Command");
  // aParams is freed on return, so HandleCommand must duplicate whatever it wants to keep. Its
  // result becomes the result of the line, and false stops the load.
  return HandleCommand(aParams);
}

// Each turn of the outer loop gathers and runs one command. The definitions are not cleared, so
// names from a descriptor loaded earlier still resolve, while the error and the copy count start
// afresh.
bool DescParser::LoadDescriptor(const std::string& theFileName) {
  mCurrentLineNum = 0;
  mExpandedCount = 0;
  int aLineNumber = 0;
  mError.clear();
  mCurrentLine.clear();

  if (!OpenFile(theFileName)) return Error(L"Unable to open file: " + StringToWString(theFileName));

  bool aResult = true;
  while (aResult && !EndOfFile()) {
    // Also true just after a ";" in mid-line, so a "#" following it begins a comment. Elsewhere
    // within a line "#" is ordinary text.
    bool atLineStart = true;
    bool hasIndent = false;
    bool inComment = false;
    bool inSingleQuotes = false;
    bool inDoubleQuotes = false;
    bool escaped = false;
    bool aCommandDone = false;

    while (!aCommandDone) {
      wchar_t c = 0;
      GetCharResult aCharResult = GetChar(&c);
      if (aCharResult == CharEndOfInput) break;
      if (aCharResult == CharInvalid) {
        aResult = Error(L"Invalid Character");
        break;
      }
      if (aCharResult != CharOk) {
        aResult = Error(L"Internal Error");
        break;
      }

      // Dropped everywhere, so files with either kind of line ending parse alike.
      if (c == L'\r') continue;
      if (c == L'\n') aLineNumber++;

      if (atLineStart) {
        if (c == L' ' || c == L'\t') {
          hasIndent = true;
          continue;
        }
        if (c == L'\n') continue;
        // In this mode an unindented line starts a new command and an indented one continues the
        // last. The lines "A 1", "  2", "B 3" give two commands, A with 1 and 2, and B with 3.
        if ((mCmdSep & CMDSEP_NO_INDENT) != 0 && !hasIndent && !mCurrentLine.empty()) {
          // This character begins the next command.
          PutChar(c);
          break;
        }
        if (c == L'#') inComment = true;
        atLineStart = false;
      }

      if (c == L'\n') {
        hasIndent = false;
        atLineStart = true;
      }

      if (inComment) {
        if (c == L'\n') inComment = false;
        continue;
      }

      // Quotes are tracked here as well as in ParseToList, so that a ";" inside a string does not
      // end the command. The backslash is held back until the next character: in "a\";b" the
      // escaped quote leaves the string open and the semicolon stays text.
      if (c == L'\\' && (inSingleQuotes || inDoubleQuotes) && !escaped) {
        escaped = true;
        continue;
      }

      if (c == L'\'' && !inDoubleQuotes && !escaped)
        inSingleQuotes = !inSingleQuotes;
      else if (c == L'"' && !inSingleQuotes && !escaped)
        inDoubleQuotes = !inDoubleQuotes;

      if (c == L';' && !inSingleQuotes && !inDoubleQuotes && (mCmdSep & CMDSEP_SEMICOLON) != 0) {
        aCommandDone = true;
        continue;
      }

      if (escaped) {
        mCurrentLine += L'\\';
        escaped = false;
      }
      // Set at the first character of the command, so a message about a command spanning several
      // lines gives the line where it starts. After two newlines the number is 3.
      if (mCurrentLine.empty()) mCurrentLineNum = aLineNumber + 1;
      mCurrentLine += c;
    }

    // A last command without a separator is run as well. mCurrentLine is cleared only afterwards,
    // so HandleCommand and Error can still read the text and its line number.
    if (aResult && !mCurrentLine.empty() && !ParseDescriptorLine(mCurrentLine)) aResult = false;
    mCurrentLine.clear();
  }

  // Every way out leaves the object ready for the next file.
  mCurrentLine.clear();
  // mError outlives the load but the line number does not; an override of Error can still read it
  // while a command is being handled.
  mCurrentLineNum = 0;
  DropPendingText();
  CloseFile();
  return aResult;
}

}  // namespace Fayn
