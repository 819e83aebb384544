/*
 * Feeds XML text to the properties parser and checks what reaches the property store and what
 * error text comes back. Most tests go through one helper that builds a new parser on the caller's
 * store, so a failure never carries over to the next call while stored values do. A store subclass
 * notes setter calls before passing them on, which shows their order; the other tests read a plain
 * store through its getters and maps. The file test builds its parsers directly, because it needs
 * their state after a failure.
 */
#include "FaynAppFramework/Parsers/PropertiesParser.h"

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Support/TextFileFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Fayn::Buffer;
using Fayn::FaynAppBase;
using Fayn::PropertiesParser;

namespace {

// The bytes are copied as they are, with no terminator added, so a byte order mark or multi-byte
// sequence in a test string reaches the parser unchanged.
Buffer Utf8Buffer(const std::string& theText) {
  Buffer aBuffer;
  aBuffer.SetData(std::vector<uint8_t>(theText.begin(), theText.end()));
  return aBuffer;
}

bool Parse(FaynAppBase& theApp, const std::string& theText, std::wstring* theError = nullptr) {
  PropertiesParser aParser(&theApp);
  bool aResult = aParser.ParsePropertiesBuffer(Utf8Buffer(theText));
  // The parser ends with this function, so its error text has to be copied out here. It is fetched
  // after a success too; callers that only need the result pass no pointer.
  if (theError != nullptr) *theError = aParser.GetErrorText();
  return aResult;
}

// A property store that writes down every value handed to its setters, in order.
class RecordingStore : public FaynAppBase {
 public:
  // Entries read "kind id=value" and are added before the base setter runs.
  std::vector<std::string> mCalls;

  void SetBoolean(const std::string& theId, bool theValue) override {
    mCalls.push_back("bool " + theId + "=" + (theValue ? "true" : "false"));
    // Passing the value on keeps the store working as usual; the override only adds the note.
    FaynAppBase::SetBoolean(theId, theValue);
  }
  void SetInteger(const std::string& theId, int theValue) override {
    mCalls.push_back("int " + theId + "=" + std::to_string(theValue));
    FaynAppBase::SetInteger(theId, theValue);
  }
  void SetDouble(const std::string& theId, double theValue) override {
    // std::to_string writes six decimals, so a parsed .5 is noted as "double D=0.500000".
    mCalls.push_back("double " + theId + "=" + std::to_string(theValue));
    FaynAppBase::SetDouble(theId, theValue);
  }
  void SetString(const std::string& theId, const Fayn::FaynString& theValue) override {
    mCalls.push_back("string " + theId + "=" + Fayn::WStringToUTF8String(theValue));
    FaynAppBase::SetString(theId, theValue);
  }
};

}  // namespace

TEST(PropertiesParserTest, HandsValuesToTheStoreInDocumentOrderUntilTheFirstError) {
  RecordingStore aStore;
  std::wstring anError;
  // Names are narrowed to their low 8 bits: U+0141 becomes 'A'.
  EXPECT_FALSE(Parse(aStore,
                     "<Properties><String id=\"\xC5\x81x\">a</String><Integer id=I>7</Integer>"
                     "<?pi x?><!-- c --><Boolean id=B>yes</Boolean><Double id=D>.5</Double>\n"
                     "<Integer id=Bad>seven</Integer><String id=After>never</String></Properties>",
                     &anError));
  // The four values ahead of the bad integer stay stored, and the String after it is never handed
  // over. The instruction and the comment between the values leave no entry.
  EXPECT_EQ(aStore.mCalls,
            (std::vector<std::string>{"string Ax=a", "int I=7", "bool B=true", "double D=0.500000"}));
  EXPECT_EQ(anError, L"Invalid Integer Value: 'seven' on Line 2");
}

TEST(PropertiesParserTest, StoresEveryKindOfValue) {
  FaynAppBase anApp;
  ASSERT_TRUE(Parse(anApp,
                    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- settings -->\n"
                    "<Properties>\n"
                    "  <Boolean id=Music>on</Boolean> <Boolean id=\"Sfx\">False</Boolean>\n"
                    "  <Integer id=N>0x1F</Integer><Integer id=M>-12</Integer>\n"
                    "  <Double id=D>-2.5</Double>\n"
                    "  <String id=S/><String id=T>  caf\xC3\xA9 &amp;\n  more </String>\n"
                    "  <StringArray id=A><String>one</String><String>two</String></StringArray>\n"
                    "  <String id=\"100\">Hundred</String>\n"
                    "</Properties>\n<Properties><Integer id=N>2</Integer></Properties>"));
  EXPECT_TRUE(anApp.GetBoolean("Music"));
  // The default is true, so only a stored false can pass; a missing value would give true.
  EXPECT_FALSE(anApp.GetBoolean("Sfx", true));
  // The first section stored 0x1F, which is 31; the second Properties section then replaced it
  // with 2.
  EXPECT_EQ(anApp.GetInteger("N"), 2);  // the later value overwrites
  EXPECT_EQ(anApp.GetInteger("M"), -12);
  EXPECT_EQ(anApp.GetDouble("D"), -2.5);
  // The count shows that the self-closed String was stored as an empty value and not just skipped.
  EXPECT_EQ(anApp.mStringProperties.count("S"), 1u);
  EXPECT_EQ(anApp.GetString("S", L"absent"), L"");
  // Leading and trailing spaces go, the newline with its indent shrinks to one space, and the
  // entity is decoded.
  EXPECT_EQ(anApp.GetString("T"), L"caf\u00e9 & more");
  EXPECT_EQ(anApp.mStringVectorProperties["A"], (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(anApp.GetString("100"), L"Hundred");
}

TEST(PropertiesParserTest, FirstStringArrayStaysButStringsAreReplaced) {
  FaynAppBase anApp;
  ASSERT_TRUE(Parse(anApp,
                    "<Properties><StringArray id=A><String>a</String></StringArray>"
                    "<String id=S>first</String></Properties>"));
  // A second parser works on the same store, so both ids already hold a value when it starts.
  ASSERT_TRUE(Parse(anApp,
                    "<Properties><StringArray id=A><String>b</String></StringArray>"
                    "<String id=S>second</String></Properties>"));
  // The array keeps "a" and is neither replaced by "b" nor extended with it, unlike the string
  // below.
  EXPECT_EQ(anApp.mStringVectorProperties["A"], (std::vector<std::string>{"a"}));
  EXPECT_EQ(anApp.GetString("S"), L"second");
}

TEST(PropertiesParserTest, ReportsTheFirstErrorWithItsLine) {
  struct ErrorCase {
    const char* mText;
    const wchar_t* mError;
  };
  // Several texts leave their sections open: the error is met before the end of the text, so the
  // missing end tags don't matter. A bad Boolean is reported in upper case, 'MAYBE' for "maybe",
  // while bad numbers are quoted as written.
  const std::vector<ErrorCase> aCases = {
      {"<Properties>\n<Boolean id=B>maybe</Boolean>", L"Invalid Boolean Value: 'MAYBE' on Line 2"},
      {"<Properties><Integer id=N>1.5</Integer>", L"Invalid Integer Value: '1.5' on Line 1"},
      {"<Properties><Double id=D>1e3</Double>", L"Invalid Double Value: '1e3' on Line 1"},
      {"<Properties><String id=S>x<b></b></String>", L"Unexpected Section: 'b' on Line 1"},
      {"<Settings/>", L"Invalid Section 'Settings' on Line 1"},
      {"<Properties><Color id=C>red</Color>", L"Invalid Section 'Color' on Line 1"},
      {"<Properties><StringArray id=A><Item/></StringArray>", L"Invalid Section 'Item' on Line 1"},
      {"<Properties><StringArray id=A>loose</StringArray>", L"Element Not Expected 'loose' on Line 1"},
      {"stray", L"Unexpected End of File on Line 1"},
      {"<Properties>\n\nwords<String/>", L"Element Not Expected 'words' on Line 3"},
      {"<Properties></Other>", L"End 'Other' Doesn't Match Start 'Properties' on Line 1"},
      // File text holding format directives stays as it is.
      {"<Properties><Integer id=N>%s%n%d</Integer>", L"Invalid Integer Value: '%s%n%d' on Line 1"},
  };
  for (const ErrorCase& aCase : aCases) {
    SCOPED_TRACE(aCase.mText);
    FaynAppBase anApp;
    std::wstring anError;
    EXPECT_FALSE(Parse(anApp, aCase.mText, &anError));
    EXPECT_EQ(anError, aCase.mError);
  }
}

TEST(PropertiesParserTest, AcceptsEmptyAndUnfinishedDocuments) {
  // Text that ends with sections still open counts as success, even inside a String that has no
  // content yet.
  for (const char* aText :
       {"", "<?xml version=1.0?><!-- nothing -->", "<Properties><Integer id=N>5</Integer>",
        "<Properties><Integer id=N>5</Integer><String id=S>"}) {
    SCOPED_TRACE(aText);
    FaynAppBase anApp;
    EXPECT_TRUE(Parse(anApp, aText));
  }
  FaynAppBase anApp;
  ASSERT_TRUE(Parse(anApp, "<Properties><Integer id=N>5</Integer><Integer id=M>"));
  // The value completed before the text broke off is kept.
  EXPECT_EQ(anApp.GetInteger("N"), 5);
}

TEST(PropertiesParserTest, FileErrorsNameTheFile) {
  TextFileFolder aFolder;
  FaynAppBase anApp;

  const std::string aMissing = aFolder.PathOf("missing.xml");
  PropertiesParser aMissingParser(&anApp);
  EXPECT_FALSE(aMissingParser.ParsePropertiesFile(aMissing));
  // A file that can't be opened has no line to report, so the message carries only the path,
  // without the "on Line" and "in File" endings.
  EXPECT_EQ(aMissingParser.GetErrorText(), L"Unable to open file " + Fayn::StringToWString(aMissing));

  const std::string aName = aFolder.Write("p.xml", "<Properties>\n<Boolean id=B>2</Boolean></Properties>");
  PropertiesParser aParser(&anApp);
  EXPECT_FALSE(aParser.ParsePropertiesFile(aName));
  EXPECT_EQ(aParser.GetErrorText(),
            L"Invalid Boolean Value: '2' on Line 2 in File '" + Fayn::StringToWString(aName) + L"'");
  // The first failure stays for the life of the parser.
  const std::string aGood = aFolder.Write("good.xml", "<Properties><Integer id=I>1</Integer></Properties>");
  // The call returns false although this file is read: its value reaches the store, as the next
  // check shows. The result speaks for the parser's whole life, so a caller who wants a verdict
  // per file needs a new parser for each.
  EXPECT_FALSE(aParser.ParsePropertiesFile(aGood));
  EXPECT_EQ(anApp.GetInteger("I"), 1);
}
