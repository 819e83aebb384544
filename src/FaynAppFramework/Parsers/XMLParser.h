// The framework's XML reader: a lenient pull reader. Each NextElement call delivers the next start tag,
// end tag, run of text, processing instruction or (when asked for) comment. Unquoted and valueless
// attributes and self-closing tags are accepted; entities are decoded.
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
  std::vector<XMLParamMap::node_type> mSpareNodes;
  FaynString mAttributeKey;
  FaynString mAttributeValue;
  FaynString mLastAttributeKey;
  FaynString mLastAttributeKeyEncoded;
  FaynString mDecodedKey;
  FaynString mDecodedValue;

  // Empties the element for the next item, keeping its map nodes for reuse.
  void RecycleElement(XMLElement* theElement);
  bool InsertAttribute(XMLParamMap& theMap, XMLParamMapIteratorList& theOrder, const FaynString& theKey,
                       const FaynString& theValue);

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
};

}  // namespace Fayn
