#include "FaynAppFramework/Parsers/XMLParser.h"

#include "Support/TextFileFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Fayn::XMLElement;
using Fayn::XMLParser;

namespace {

std::string Narrow(const std::wstring& theText) { return Fayn::WStringToUTF8String(theText); }

// One line per item: kind, value, attributes in their order, and the section in brackets; then how the
// reading ended: "end", or "fail: message @ line".
std::vector<std::string> Trace(XMLParser& theParser) {
  std::vector<std::string> aTrace;
  XMLElement anElement;
  for (int i = 0; i < 100; ++i) {
    if (!theParser.NextElement(&anElement)) {
      if (theParser.HasFailed())
        aTrace.push_back("fail: " + Narrow(theParser.GetErrorText()) + " @ " +
                         std::to_string(theParser.GetCurrentLineNum()));
      else
        aTrace.push_back("end");
      break;
    }
    std::string anItem;
    switch (anElement.mType) {
      case XMLElement::TypeStart:
        anItem = "start ";
        break;
      case XMLElement::TypeEnd:
        anItem = "end ";
        break;
      case XMLElement::TypeText:
        anItem = "text ";
        break;
      case XMLElement::TypeInstruction:
        anItem = "instr ";
        break;
      case XMLElement::TypeComment:
        anItem = "comment ";
        break;
      default:
        anItem = "none ";
        break;
    }
    anItem += Narrow(anElement.mValue);
    for (const Fayn::XMLParamMap::iterator& anAttribute : anElement.mAttributeIteratorList)
      anItem += " " + Narrow(anAttribute->first) + "=" + Narrow(anAttribute->second);
    if (!anElement.mInstruction.empty()) anItem += " {" + Narrow(anElement.mInstruction) + "}";
    anItem += " [" + Narrow(anElement.mSection) + "]";
    aTrace.push_back(anItem);
  }
  return aTrace;
}

std::vector<std::string> TraceString(const std::wstring& theText, bool allowComments = false) {
  XMLParser aParser;
  aParser.AllowComments(allowComments);
  aParser.SetStringSource(theText);
  return Trace(aParser);
}

struct XMLCase {
  const wchar_t* mText;
  bool mAllowComments;
  std::vector<std::string> mExpected;
};

void ExpectTraces(const std::vector<XMLCase>& theCases) {
  for (const XMLCase& aCase : theCases) {
    SCOPED_TRACE(Narrow(aCase.mText));
    EXPECT_EQ(TraceString(aCase.mText, aCase.mAllowComments), aCase.mExpected);
  }
}

}  // namespace

TEST(XMLParserTest, ReadsTheLenientDialect) {
  const std::vector<XMLCase> aCases = {
      {L"<a x=1 y=2 z>t  u</a>", false, {"start a x=1 y=2 z= []", "text t u [a]", "end a [a]", "end"}},
      {L"<a/>", false, {"start a []", "end a [a]", "end"}},
      {L"<a />", false, {"start a []", "end a [a]", "end"}},
      {L"<img path=dir/>", false, {"start img path=dir []", "end img [img]", "end"}},
      {L"<img path=\"dir\"/>", false, {"start img path=dir []", "end img [img]", "end"}},
      {L"<a y/>", false, {"start a y/= []", "end"}},
      {L"<a>x > y</a>", false, {"start a []", "fail: Unexpected '>' @ 1"}},
      {L"<a>say \"<b>\" now</a>", false, {"start a []", "text say \"<b>\" now [a]", "end a [a]", "end"}},
      {L"<a></b>", false, {"start a []", "fail: End 'b' Doesn't Match Start 'a' @ 1"}},
      {L"</a>", false, {"fail: Unexpected End @ 1"}},

      {L"<!-- c  --><a/>", true, {"comment !-- {c  } []", "start a []", "end a [a]", "end"}},
      {L"<!-- c --><a/>", false, {"start a []", "end a [a]", "end"}},
      {L"<?xml version=1.0?>", false, {"instr xml { version=1.0} []", "end"}},
      {L"<a k=x=y/>", false, {"start a k=xy []", "end a [a]", "end"}},
      {L"<a>a &amp; b</a>", false, {"start a []", "text a & b [a]", "end a [a]", "end"}},
      {L"<a></a>\n  \t", false, {"start a []", "end a [a]", "end"}},
      {L"<a></a>tail", false, {"start a []", "end a [a]", "fail: Unexpected End of File @ 1"}},
      {L"<a><b>", false, {"start a []", "start b [a]", "end"}},
      {L"<a k=1 j=2 k=3/>", false, {"start a k=3 j=2 []", "end a [a]", "end"}},
      {L"<a\n>\n</a>\n", false, {"start a []", "end a [a]", "end"}},
      {L"<a <b>", false, {"fail: Unexpected '<' @ 1"}},
      {L"<a>\x01</a>", false, {"start a []", "fail: Illegal Character @ 1"}},
      {L"<a>\n\n<b", false, {"start a []", "fail: Unexpected End of File @ 3"}},
      {L"<a / b=1>", false, {"start a b=1 []", "end"}},
      {L"<a b=\"x y\"  c = 2 >", false, {"start a b=x y c=2 []", "end"}},
      // A value that closes the tag is decoded once, like any other (found by fuzzing).
      {L"<a v=\"&amp;lt;\"/>", false, {"start a v=&lt; []", "end a [a]", "end"}},
      {L"<a v=&;;/>", false, {"start a v=&; []", "end a [a]", "end"}},
      // A closed tag whose quoted name holds what is illegal outside quotes.
      {L"<a=\"\x01 b\"/>", false, {"start a=\x01 b []", "end a=\x01 b [a=\x01 b]", "end"}},
      // Only tab to carriage return and the space are whitespace, whatever the locale says.
      {L"<a>x\u00A0\u2003y \u3000</a>",
       false,
       {"start a []", "text x\xC2\xA0\xE2\x80\x83y \xE3\x80\x80 [a]", "end a [a]", "end"}},
  };

  ExpectTraces(aCases);
}

TEST(XMLParserTest, CommentsNeedNothingAfterTheirOpening) {
  const std::vector<XMLCase> aCases = {
      {L"<!--x--><a/>", true, {"comment !-- {x} []", "start a []", "end a [a]", "end"}},
      {L"<a><!--x--></a>", false, {"start a []", "end a [a]", "end"}},
      {L"<!----><!--  two--><!--\tx -->",
       true,
       {"comment !-- []", "comment !-- { two} []", "comment !-- {x } []", "end"}},
      {L"<!--a-b--c--->", true, {"comment !-- {a-b--c-} []", "end"}},
      {L"<a><!--<b> \"x--></a>", true, {"start a []", "comment !-- {<b> \"x} [a]", "end a [a]", "end"}},
      {L"<!--x", true, {"fail: Unexpected End of File @ 1"}},
  };
  ExpectTraces(aCases);
}

TEST(XMLParserTest, ReadsCDataAsTextAndSkipsInternalSubsets) {
  const std::vector<XMLCase> aCases = {
      // A CDATA section is one item of text as written: markup, entities, spacing and "]]" kept.
      {L"<a>x<![CDATA[ <b> &amp;  ]] ]>]]>y</a>",
       false,
       {"start a []", "text x [a]", "text  <b> &amp;  ]] ]> [a]", "text y [a]", "end a [a]", "end"}},
      {L"<a><![CDATA[]]></a>", false, {"start a []", "end a [a]", "end"}},
      {L"<a><![CDATA[\n\n]]>\n<b",
       false,
       {"start a []", "text \n\n [a]", "fail: Unexpected End of File @ 4"}},
      {L"<a><![CDATA[x]]", false, {"start a []", "fail: Unexpected End of File @ 1"}},
      // The subset goes whole, with the ']' and '>' of its literals, comments and instructions.
      {L"<!DOCTYPE r [\n<!ENTITY e \"]>\">\n<!-- ] -->\n<?p ]?>\n<!ATTLIST r k CDATA '['>\n]>\n<r/>",
       false,
       {"start !DOCTYPE r= []", "start r [!DOCTYPE]", "end r [!DOCTYPE/r]", "end"}},
      {L"<!DOCTYPE r SYSTEM \"r.dtd\"[]><r/>",
       false,
       {"start !DOCTYPE r= SYSTEM= r.dtd= []", "start r [!DOCTYPE]", "end r [!DOCTYPE/r]", "end"}},
      {L"<!DOCTYPE r [\n<!ENTITY e \"]", false, {"fail: Unexpected End of File @ 2"}},
      // Brackets elsewhere in a tag are read as before.
      {L"<a k=[x] [j]=2 />", false, {"start a k=[x] [j]=2 []", "end a [a]", "end"}},
      {L"<a[1]>t</a[1]>", false, {"start a[1] []", "text t [a[1]]", "end a[1] [a[1]]", "end"}},
  };
  ExpectTraces(aCases);
}

TEST(XMLParserTest, QuotedValuesAreText) {
  const std::vector<XMLCase> aCases = {
      {L"<a href=\"x/\"></a>", false, {"start a href=x/ []", "end a [a]", "end"}},
      {L"<a href='x/' k=1></a>", false, {"start a href=x/ k=1 []", "end a [a]", "end"}},
      {L"<a q=\"m=n\" r='p=q'/>", false, {"start a q=m=n r=p=q []", "end a [a]", "end"}},
      {L"<a t='say \"hi\"' u=\"it's\" v = 'y z'>", false, {"start a t=say \"hi\" u=it's v=y z []", "end"}},
      {L"<a x='a/'/>", false, {"start a x=a/ []", "end a [a]", "end"}},
      {L"<a x='<b>'></a>", false, {"start a x=<b> []", "end a [a]", "end"}},
      // Unquoted, a single quote is part of the value; in text it is plain text.
      {L"<a n=it's>it's</a>", false, {"start a n=it's []", "text it's [a]", "end a [a]", "end"}},
  };
  ExpectTraces(aCases);
}

// A double quote in text opens a quoted stretch that runs to the next double quote, tags and all: a lone
// one (an inch mark in a description) leaves the rest of the document in it. Other readers take it as a
// character; this one reads to the end and reports it.
TEST(XMLParserTest, AQuoteInTextRunsToTheNextQuote) {
  const std::vector<XMLCase> aCases = {
      {L"<a>Foocorp 11\" Display</a>\n<b k=\"v\"/>",
       false,
       {"start a []", "fail: Unexpected End of File @ 2"}},
      {L"<a>11\" or 12\"</a>", false, {"start a []", "text 11\" or 12\" [a]", "end a [a]", "end"}},
  };
  ExpectTraces(aCases);
}

// Only a name that starts with '!' can turn into a comment or a CDATA section, however its characters come
// (quoted ones included); any other name reads on as a name.
TEST(XMLParserTest, OnlyANameStartingWithABangCanOpenAComment) {
  const std::vector<XMLCase> aCases = {
      {L"<!\"--\"x--><a/>", true, {"comment !-- {\"x} []", "start a []", "end a [a]", "end"}},
      {L"<a!--b k=1/>", false, {"start a!--b k=1 []", "end a!--b [a!--b]", "end"}},
      {L"<a![CDATA[x]]>", false, {"start a![CDATA[x]] []", "end"}},
      {L"<ab\"c d\"e k=1/>", false, {"start abc de k=1 []", "end abc de [abc de]", "end"}},
      {L"<ab\"c\nd\"e>\n<", false, {"start abc\nde []", "fail: Unexpected End of File @ 3"}},
  };
  ExpectTraces(aCases);
}

// Attribute values are stored in two maps and reused from element to element: an entity in one element's
// value must not leak into the next one's, nor a plain value lose its text to the reuse.
TEST(XMLParserTest, ValuesOfSuccessiveElementsStayTheirOwn) {
  XMLParser aParser;
  aParser.SetStringSource(L"<a k=\"x&amp;y\" j='1'/><a k=\"2\" j=\"&lt;\"/><a k=3 j=\"4\"/>");
  XMLElement anElement;
  std::vector<std::string> aSeen;
  while (aParser.NextElement(&anElement)) {
    if (anElement.mType != XMLElement::TypeStart) continue;
    aSeen.push_back(Narrow(anElement.mAttributes[L"k"] + L"," + anElement.mAttributes[L"j"] + L"/" +
                           anElement.mAttributesEncoded[L"k"] + L"," + anElement.mAttributesEncoded[L"j"]));
  }
  EXPECT_FALSE(aParser.HasFailed());
  EXPECT_EQ(aSeen, (std::vector<std::string>{"x&y,1/x&amp;y,1", "2,</2,&lt;", "3,4/3,4"}));
}

TEST(XMLParserTest, KeepsEncodedFormsAndLineCount) {
  XMLParser aParser;
  aParser.SetStringSource(L"<a t=\"&lt;b&gt;\">a &amp; b</a>\n\n");
  XMLElement anElement;
  ASSERT_TRUE(aParser.NextElement(&anElement));
  EXPECT_EQ(anElement.mAttributes[L"t"], L"<b>");
  EXPECT_EQ(anElement.mAttributesEncoded[L"t"], L"&lt;b&gt;");
  ASSERT_TRUE(aParser.NextElement(&anElement));
  EXPECT_EQ(anElement.mValue, L"a & b");
  EXPECT_EQ(anElement.mValueEncoded, L"a &amp; b");

  // A copy keeps its attribute order pointing into its own maps.
  XMLElement aCopy = anElement;
  ASSERT_TRUE(aParser.NextElement(&anElement));
  EXPECT_FALSE(aParser.NextElement(&anElement));
  EXPECT_FALSE(aParser.HasFailed());
  EXPECT_EQ(aParser.GetCurrentLineNum(), 3);
  EXPECT_EQ(aCopy.mValue, L"a & b");
}

TEST(XMLParserTest, CopiedElementsOwnTheirAttributeOrder) {
  XMLParser aParser;
  aParser.SetStringSource(L"<a z=1 b=2>");
  XMLElement anElement;
  ASSERT_TRUE(aParser.NextElement(&anElement));
  XMLElement aCopy(anElement);
  anElement.Reset();
  ASSERT_EQ(aCopy.mAttributeIteratorList.size(), 2u);
  EXPECT_EQ(aCopy.mAttributeIteratorList[0]->first, L"z");
  EXPECT_EQ(aCopy.mAttributeIteratorList[1]->second, L"2");
  EXPECT_EQ(aCopy.mAttributeEncodedIteratorList.size(), 2u);
}

TEST(XMLParserTest, ReadsFilesAndReportsOpenFailures) {
  TextFileFolder aFolder;
  XMLParser aParser;
  const std::string aMissing = aFolder.PathOf("missing.xml");
  EXPECT_FALSE(aParser.OpenFile(aMissing));
  EXPECT_TRUE(aParser.HasFailed());
  EXPECT_EQ(aParser.GetCurrentLineNum(), 0);
  EXPECT_EQ(Narrow(aParser.GetErrorText()), "Unable to open file " + aMissing);

  // A failed open after a good one reports neither the old file nor its line.
  ASSERT_TRUE(aParser.OpenFile(aFolder.Write("one.xml", "<a>\n<b>")));
  EXPECT_EQ(Trace(aParser), (std::vector<std::string>{"start a []", "start b [a]", "end"}));
  EXPECT_FALSE(aParser.OpenFile(aMissing));
  EXPECT_EQ(aParser.GetCurrentLineNum(), 0);
  EXPECT_EQ(aParser.GetFileName(), "");
  EXPECT_EQ(Trace(aParser), (std::vector<std::string>{"fail: Unable to open file " + aMissing + " @ 0"}));

  // UTF-16 with its mark; the reader is reset by a successful open.
  const std::string aName = aFolder.Write("doc.xml", std::string("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 18));
  ASSERT_TRUE(aParser.OpenFile(aName));
  EXPECT_FALSE(aParser.HasFailed());
  EXPECT_EQ(aParser.GetFileName(), aName);
  EXPECT_EQ(Trace(aParser),
            (std::vector<std::string>{"start a []", "text \xC3\xA9 [a]", "end a [a]", "end"}));

  // Malformed UTF-8 after a mark is an illegal character.
  ASSERT_TRUE(aParser.OpenFile(aFolder.Write("bad.xml", "\xEF\xBB\xBF<a>\n\xC0\x80</a>")));
  EXPECT_EQ(Trace(aParser), (std::vector<std::string>{"start a []", "fail: Illegal Character @ 2"}));
}
