#include "FaynAppFramework/Parsers/DescParser.h"

#include "Support/TextFileFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Fayn::DataElement;
using Fayn::DescParser;
using Fayn::FaynString;
using Fayn::ListDataElement;
using Fayn::SingleDataElement;

namespace {

std::string Narrow(const std::wstring& theText) { return Fayn::WStringToUTF8String(theText); }

// Records each command as its text form with the line it began on; "Define name value..." stores a
// definition (a single value, or a list for several), and "Stop" ends the load.
class RecordingParser : public DescParser {
 public:
  std::vector<std::string> mCommands;

  ~RecordingParser() override {
    for (auto& aDefinition : mDefineMap) delete aDefinition.second;
  }

  bool HandleCommand(const ListDataElement& theParams) override {
    mCommands.push_back(std::to_string(mCurrentLineNum) + ": " +
                        Narrow(DataElementToString(&theParams, false)));
    const FaynString aName = static_cast<SingleDataElement*>(theParams.mElementVector[0])->mString;
    if (aName == L"Stop") return false;
    if (aName == L"Define" && theParams.mElementVector.size() >= 3) {
      const FaynString aKey =
          Fayn::Upper(static_cast<SingleDataElement*>(theParams.mElementVector[1])->mString);
      DataElement* aValue;
      if (theParams.mElementVector.size() == 3) {
        aValue = theParams.mElementVector[2]->Duplicate();
      } else {
        ListDataElement* aList = new ListDataElement();
        for (size_t i = 2; i < theParams.mElementVector.size(); ++i)
          aList->mElementVector.push_back(theParams.mElementVector[i]->Duplicate());
        aValue = aList;
      }
      delete mDefineMap[aKey];
      mDefineMap[aKey] = aValue;
    }
    return true;
  }

  // Parses a parameter text into a list owned by the caller.
  ListDataElement* Params(const std::wstring& theText) {
    ListDataElement* aList = new ListDataElement();
    EXPECT_TRUE(ParseToList(theText, aList, false, nullptr)) << Narrow(mError);
    return aList;
  }
};

struct LoadCase {
  const char* mName;
  int mCmdSep;
  std::string mText;
  bool mResult;
  std::vector<std::string> mCommands;
  const char* mError;
};

}  // namespace

TEST(DescParserTest, SplitsFilesIntoCommands) {
  const int kSemi = DescParser::CMDSEP_SEMICOLON;
  const int kIndent = DescParser::CMDSEP_NO_INDENT;
  std::string aChain = "Cmd a";
  for (int i = 0; i < 300; ++i) aChain += "=a";
  const std::vector<LoadCase> aCases = {
      {"comments and blank lines", kSemi, "# one\n\n   # two\r\n\t\n", true, {}, ""},
      {"semicolons", kSemi, "Foo 1; Bar 2\n", true, {"1: Foo 1", "1: Bar 2"}, ""},
      {"semicolon in quotes", kSemi, "Say \"a;b\" 'c;d'\n", true, {"1: Say \"a;b\" 'c;d'"}, ""},
      {"comment after a semicolon", kSemi, "Foo 1; # note; Bar\nBaz\n", true, {"1: Foo 1", "2: Baz"}, ""},
      {"hash inside a command", kSemi, "Foo a#b\n", true, {"1: Foo a#b"}, ""},
      {"line feeds separate parameters", kSemi, "Foo\n1\n2;\n\nBar", true, {"1: Foo 1 2", "5: Bar"}, ""},
      {"indentation continues",
       kIndent,
       "Foo 1\n  2\nBar 3\n\tBaz\n",
       true,
       {"1: Foo 1 2", "3: Bar 3 Baz"},
       ""},
      {"no semicolon split with indent rule", kIndent, "Foo 1; Bar\n", true, {"1: Foo 1; Bar"}, ""},
      {"key values and lists",
       kSemi,
       "Cmd a = b c=d e =(1, 2) f=(x (y z))\n",
       true,
       {"1: Cmd a=b c=d e=(1, 2) f=(x, (y, z))"},
       ""},
      {"escape in quotes kept", kSemi, "Say \"a\\\"b\"\n", true, {"1: Say \"a\\\"b\""}, ""},
      {"stop", kSemi, "A;Stop;B", false, {"1: A", "1: Stop"}, ""},
      {"unexpected list start", kSemi, "Cmd a(b)", false, {}, "Unexpected List Start"},
      {"unexpected list end", kSemi, "Cmd a)", false, {}, "Unexpected List End"},
      {"unterminated list", kSemi, "Cmd (a b", false, {}, "Unterminated List"},
      {"unterminated single", kSemi, "Cmd 'a", false, {}, "Unterminated Single Quotes"},
      {"unterminated double", kSemi, "Cmd \"a", false, {}, "Unterminated Double Quotes"},
      {"missing command", kSemi, "A; (x) y", false, {"1: A"}, "Missing Command"},
      // Each "=" nests its value one deeper, as a list would: a long chain would exhaust the stack.
      {"chain of key values", kSemi, aChain, false, {}, "Lists Nested Too Deeply"},
      {"invalid character",
       kSemi,
       "\xEF\xBB\xBF"
       "A;B \xC0\x80;C",
       false,
       {"1: A"},
       "Invalid Character"},
  };

  TextFileFolder aFolder;
  for (const LoadCase& aCase : aCases) {
    SCOPED_TRACE(aCase.mName);
    RecordingParser aParser;
    aParser.mCmdSep = aCase.mCmdSep;
    EXPECT_EQ(aParser.LoadDescriptor(aFolder.Write("d.txt", aCase.mText)), aCase.mResult);
    EXPECT_EQ(aParser.mCommands, aCase.mCommands);
    EXPECT_EQ(Narrow(aParser.mError), aCase.mError);
    EXPECT_EQ(aParser.mCurrentLineNum, 0);
    EXPECT_TRUE(aParser.mCurrentLine.empty());
  }
}

TEST(DescParserTest, FailedLoadLeavesTheParserReadyForTheNextFile) {
  TextFileFolder aFolder;
  RecordingParser aParser;
  EXPECT_FALSE(aParser.LoadDescriptor(aFolder.Write("bad.txt",
                                                    "\xEF\xBB\xBF"
                                                    "A 1\nB \xED\xA0\x80 tail\nC")));
  EXPECT_EQ(Narrow(aParser.mError), "Invalid Character");

  aParser.mCommands.clear();
  EXPECT_TRUE(aParser.LoadDescriptor(aFolder.Write("good.txt", "Next 2\n")));
  EXPECT_EQ(aParser.mCommands, (std::vector<std::string>{"1: Next 2"}));
  EXPECT_TRUE(aParser.mError.empty());

  const std::string aMissing = aFolder.PathOf("none.txt");
  EXPECT_FALSE(aParser.LoadDescriptor(aMissing));
  EXPECT_EQ(Narrow(aParser.mError), "Unable to open file: " + aMissing);
}

TEST(DescParserTest, UnquotesWords) {
  RecordingParser aParser;
  const std::vector<std::pair<std::wstring, std::wstring>> aCases = {
      {L"'it''s'", L"it's"},
      {L"\"a\\tb\"", L"a\tb"},
      {L"\"x\\ny\"", L"x\ny"},
      {L"plain\\t", L"plain\\t"},
      {L"\"q\\\"\"", L"q\""},
      {L"'abc", L"ab"},
      {L"\"", L""},
      {L"", L""},
  };
  for (const auto& aCase : aCases)
    EXPECT_EQ(aParser.Unquote(aCase.first), aCase.second) << Narrow(aCase.first);
}

TEST(DescParserTest, ConvertsElementsThroughDefinitions) {
  RecordingParser aParser;
  for (const wchar_t* aDefine :
       {L"Define Size 12", L"Define Pair 1 2.5", L"Define Name \"Big\"", L"Define Nested (1 2) 3"}) {
    std::unique_ptr<ListDataElement> aCommand(aParser.Params(aDefine));
    ASSERT_TRUE(aParser.HandleCommand(*aCommand));
  }

  std::unique_ptr<ListDataElement> aParams(
      aParser.Params(L"Cmd 0x10 size YES No name pair 'x' k=v maybe Nested (1, size, 'q') undefined -3.5"));
  ASSERT_EQ(aParams->mElementVector.size(), 14u);
  auto Item = [&](size_t i) { return aParams->mElementVector[i]; };

  int anInt = -1;
  EXPECT_TRUE(aParser.DataToInt(Item(1), &anInt));
  EXPECT_EQ(anInt, 16);
  EXPECT_TRUE(aParser.DataToInt(Item(2), &anInt));
  EXPECT_EQ(anInt, 12);
  EXPECT_FALSE(aParser.DataToInt(Item(7), &anInt));
  EXPECT_EQ(anInt, 0);
  double aDouble = 0;
  EXPECT_TRUE(aParser.DataToDouble(Item(13), &aDouble));
  EXPECT_EQ(aDouble, -3.5);

  bool aBool = false;
  EXPECT_TRUE(aParser.DataToBoolean(Item(3), &aBool));
  EXPECT_TRUE(aBool);
  EXPECT_TRUE(aParser.DataToBoolean(Item(4), &aBool));
  EXPECT_FALSE(aBool);
  EXPECT_FALSE(aParser.DataToBoolean(Item(9), &aBool));

  FaynString aString;
  EXPECT_TRUE(aParser.DataToString(Item(5), &aString));
  EXPECT_EQ(aString, L"Big");
  EXPECT_TRUE(aParser.DataToString(Item(7), &aString));
  EXPECT_EQ(aString, L"x");
  EXPECT_FALSE(aParser.DataToString(Item(6), &aString));  // names a list
  EXPECT_FALSE(aParser.DataToString(Item(8), &aString));  // has a value
  DataElement* aValue = nullptr;
  EXPECT_TRUE(aParser.DataToKeyAndValue(Item(8), &aString, &aValue));
  EXPECT_EQ(aString, L"k");
  EXPECT_EQ(aParser.DataElementToString(aValue), L"v");
  EXPECT_FALSE(aParser.DataToKeyAndValue(Item(7), &aString, &aValue));

  std::vector<FaynString> aStrings;
  EXPECT_TRUE(aParser.DataToStringVector(Item(11), &aStrings));
  EXPECT_EQ(aStrings, (std::vector<FaynString>{L"1", L"12", L"q"}));
  std::vector<int> anInts;
  EXPECT_FALSE(aParser.DataToIntVector(Item(11), &anInts));
  EXPECT_EQ(anInts, (std::vector<int>{1, 12}));  // the numbers before the failing text stay
  std::vector<double> aDoubles;
  EXPECT_TRUE(aParser.DataToDoubleVector(Item(6), &aDoubles));
  EXPECT_EQ(aDoubles, (std::vector<double>{1, 2.5}));
  EXPECT_FALSE(aParser.DataToStringVector(Item(10), &aStrings));  // an item is a list
  EXPECT_TRUE(aStrings.empty());
  EXPECT_FALSE(aParser.DataToStringVector(Item(5), &aStrings));  // a single definition
  EXPECT_TRUE(aParser.mError.empty());
  EXPECT_FALSE(aParser.DataToStringVector(Item(12), &aStrings));
  EXPECT_EQ(Narrow(aParser.mError), "Unable to Dereference \"undefined\"");

  ListDataElement aList;
  EXPECT_TRUE(aParser.DataToList(Item(10), &aList));
  EXPECT_EQ(aParser.DataElementToString(&aList), L"((1, 2), 3)");
  EXPECT_TRUE(aParser.DataToList(Item(11), &aList));
  EXPECT_EQ(aParser.DataElementToString(&aList), L"(1, 12, q)");
  EXPECT_FALSE(aParser.DataToList(Item(5), &aList));

  EXPECT_EQ(aParser.DataElementToString(aParams.get(), false),
            L"Cmd 0x10 size YES No name pair 'x' k=v maybe Nested (1, size, 'q') undefined -3.5");
}
