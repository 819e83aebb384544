// The framework's XML reader: a lenient pull reader. Each NextElement call delivers the next start tag,
// end tag, run of text, processing instruction or (when asked for) comment. Unquoted and valueless
// attributes and self-closing tags are accepted; entities are decoded. A CDATA section is an item of text
// as written; a DOCTYPE reads as a start tag "!DOCTYPE", its internal subset skipped.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Parsers/EncodingParser.h"

#include <map>
#include <string>
#include <vector>

namespace Fayn {

typedef std::map<FaynString, FaynString> XMLParamMap;
typedef std::vector<XMLParamMap::iterator> XMLParamMapIteratorList;

class XMLElement {
 public:
  enum { TypeNone, TypeStart, TypeEnd, TypeText, TypeInstruction, TypeComment };

 public:
  int mType;
  FaynString mSection;
  FaynString mValue;
  FaynString mValueEncoded;
  FaynString mInstruction;
  XMLParamMap mAttributes;
  XMLParamMap mAttributesEncoded;
  // Attribute names in the order of first appearance, as positions in the maps above.
  XMLParamMapIteratorList mAttributeIteratorList;
  XMLParamMapIteratorList mAttributeEncodedIteratorList;

 public:
  XMLElement();
  // Copies rebuild the order lists so that they point into the copy's own maps.
  XMLElement(const XMLElement& theElement);
  XMLElement& operator=(const XMLElement& theElement);

  void Reset();
  FaynString GetAttribute(const FaynString& theName) const;  // empty when absent
};

class XMLParser : public EncodingParser {
 protected:
  std::string mFileName;
  FaynString mErrorText;
  int mLineNum;
  bool mHasFailed;
  bool mAllowComments;
  FaynString mSection;

 protected:
  void Fail(const FaynString& theErrorText);
  void Init();

  bool AddAttribute(XMLElement* theElement, const FaynString& theAttributeKey,
                    const FaynString& theAttributeValue);
  bool AddAttributeEncoded(XMLElement* theElement, const FaynString& theAttributeKey,
                           const FaynString& theAttributeValue);

 private:
  // Kept from item to item so that reading a document allocates little: map nodes of earlier elements
  // (with their strings' storage) and the pending attribute's text.
  struct SpareMaps {
    bool mInUse = false;
    FaynString mName;  // the element's name as written
    XMLParamMap mAttributes;
    XMLParamMap mAttributesEncoded;
    XMLParamMapIteratorList mOrder[2];  // the element's order lists, when they still matched the maps
  };
  // A document has few kinds of elements with attributes.
  static constexpr size_t kMaxSpareMaps = 8;
  SpareMaps mSpareMaps[kMaxSpareMaps];
  size_t mNextSpareSlot = 0;
  std::vector<XMLParamMap::node_type> mSpareNodes;
  bool mHasStaleNodes = false;  // the element's maps came from mSpareMaps and may hold names not its own
  bool mSlashIsLive[2] = {false, false};
  // The order of the names in the maps taken from mSpareMaps, and whether this element has followed it.
  XMLParamMapIteratorList mExpectedOrder[2];
  bool mFollowsExpected[2] = {false, false};  // a "/" attribute (kept out of the order lists) belongs to it
  // The nodes of the attribute stored last, in the decoded and the written map.
  XMLParamMap::iterator mStoredNode[2];
  FaynString mAttributeKey;
  FaynString mAttributeValue;
  FaynString mDecodedKey;
  FaynString mDecodedValue;

  // Empties the element for the next item, keeping its maps for reuse.
  void RecycleElement(XMLElement* theElement);
  // Reads the end item of a self-closing tag from the push-back stack when that is what comes next.
  bool TakePushedBackEnd(XMLElement& theElement);
  // Leaves the innermost open section for an end tag of that name; fails otherwise.
  bool CloseSection(const FaynString& theName);
  void FinishItem(XMLElement& theElement);
  // Past the ']' that closes a DOCTYPE's internal subset; fails at the end of the input.
  bool SkipInternalSubset();
  void TakeSpareMaps(XMLElement* theElement);
  bool IsLive(const XMLParamMap::iterator& theNode, const XMLParamMapIteratorList& theOrder,
              int theMapIndex) const;
  void DropStaleNodes(XMLElement* theElement);
  // With theValueToTake (the same text as theValue), the stored value is swapped in from it instead of
  // copied; it is left holding some other text.
  bool InsertAttribute(XMLParamMap& theMap, XMLParamMapIteratorList& theOrder, int theMapIndex,
                       const FaynString& theKey, const FaynString& theValue,
                       FaynString* theValueToTake = nullptr);

 public:
  XMLParser();
  ~XMLParser() override;

  bool OpenFile(const std::string& theFilename) override;
  void SetStringSource(const std::wstring& theString) override;
  using EncodingParser::SetStringSource;
  virtual bool NextElement(XMLElement* theElement);

  FaynString GetErrorText();
  int GetCurrentLineNum();
  std::string GetFileName();

  void AllowComments(bool doAllow) { mAllowComments = doAllow; }
  bool HasFailed() { return mHasFailed; }
  // The start tags not yet closed, outermost first, joined by "/": at the end of the input, what the
  // file left open.
  const FaynString& GetOpenElements() const { return mSection; }
};

}  // namespace Fayn
