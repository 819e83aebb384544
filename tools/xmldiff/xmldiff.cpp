// Reads every *.xml file under a folder with the framework's XML reader and with expat and prints how
// the two readings differ, by kind, with counts and a few examples of each.
//
// Both readings become one list of events: start (name and attributes, sorted), text, end. Text is
// compared the way the reader keeps it: runs of whitespace as one space, none at either end, runs of text
// split only by comments joined. Kinds that come from the reader's lenient dialect are named as such:
// declarations such as <!DOCTYPE ...> read as a start tag, and whitespace inside quoted attribute values
// kept as written (expat turns each such character into a space).
//
// Usage: pellacord-xmldiff FOLDER [EXAMPLES]   (EXAMPLES per kind, default 3)
#include "FaynAppFramework/Parsers/XMLParser.h"

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const size_t kMaxFileBytes = 16u << 20;

struct Reading {
  bool mFailed = false;
  std::string mError;
  std::vector<std::string> mEvents;  // "S name", "A name=value", "T text", "E name"
  bool mSawDeclaration = false;      // a <!...> declaration was read as a start tag and left out
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string Collapse(const std::string& theText) {
  std::string aResult;
  bool aSpace = false;
  for (char c : theText) {
    if (IsSpace(c)) {
      aSpace = !aResult.empty();
      continue;
    }
    if (aSpace) aResult += ' ';
    aSpace = false;
    aResult += c;
  }
  return aResult;
}

// Attribute values with every whitespace character as a space: what expat makes of a quoted value.
std::string SpacedOut(const std::string& theText) {
  std::string aResult = theText;
  for (char& c : aResult)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return aResult;
}

class EventList {
 public:
  explicit EventList(Reading* theReading) : mReading(theReading) {}

  // An item of text of the reader: items split only by a comment are one run.
  void TextItem(const std::string& theText) {
    if (!mText.empty()) mText += ' ';
    mText += theText;
  }
  // A piece of expat's character data: pieces of one run come one after the other.
  void TextPiece(const char* theText, size_t theLen) { mText.append(theText, theLen); }
  void Start(const std::string& theName, std::vector<std::pair<std::string, std::string>> theAttributes) {
    Flush();
    mReading->mEvents.push_back("S " + theName);
    std::sort(theAttributes.begin(), theAttributes.end());
    for (const auto& anAttribute : theAttributes)
      mReading->mEvents.push_back("A " + anAttribute.first + "=" + anAttribute.second);
  }
  void End(const std::string& theName) {
    Flush();
    mReading->mEvents.push_back("E " + theName);
  }
  void Flush() {
    const std::string aText = Collapse(mText);
    if (!aText.empty()) mReading->mEvents.push_back("T " + aText);
    mText.clear();
  }

 private:
  Reading* mReading;
  std::string mText;
};

// --- expat ---

void XMLCALL ExpatStart(void* theData, const XML_Char* theName, const XML_Char** theAttributes) {
  std::vector<std::pair<std::string, std::string>> anAttributes;
  for (const XML_Char** anAttr = theAttributes; *anAttr != nullptr; anAttr += 2)
    anAttributes.emplace_back(anAttr[0], anAttr[1]);
  static_cast<EventList*>(theData)->Start(theName, std::move(anAttributes));
}

void XMLCALL ExpatEnd(void* theData, const XML_Char* theName) {
  static_cast<EventList*>(theData)->End(theName);
}

void XMLCALL ExpatText(void* theData, const XML_Char* theText, int theLen) {
  static_cast<EventList*>(theData)->TextPiece(theText, (size_t)theLen);
}

Reading ReadWithExpat(const std::string& theBytes) {
  Reading aReading;
  EventList aList(&aReading);
  XML_Parser aParser = XML_ParserCreate(nullptr);
  XML_SetUserData(aParser, &aList);
  XML_SetElementHandler(aParser, ExpatStart, ExpatEnd);
  XML_SetCharacterDataHandler(aParser, ExpatText);
  if (XML_Parse(aParser, theBytes.data(), (int)theBytes.size(), 1) != XML_STATUS_OK) {
    aReading.mFailed = true;
    aReading.mError = XML_ErrorString(XML_GetErrorCode(aParser));
  }
  aList.Flush();
  XML_ParserFree(aParser);
  return aReading;
}

// --- the reader ---

std::string Narrow(const std::wstring& theText) { return Fayn::WStringToUTF8String(theText); }

Reading ReadWithReader(const std::string& thePath, const std::string& theBytes) {
  Reading aReading;
  EventList aList(&aReading);
  Fayn::XMLParser aParser;
  // Files without a mark are taken as UTF-8, the way expat takes them; a mark decides otherwise.
  const bool hasMark =
      theBytes.size() >= 2 && ((unsigned char)theBytes[0] == 0xFF || (unsigned char)theBytes[0] == 0xFE);
  if (!hasMark) aParser.SetEncodingType(Fayn::EncodingParser::UTF_8);
  // Names of the file layer are resource names: below the resource folder, which is the root here.
  if (!aParser.OpenFile(thePath.substr(1))) {
    aReading.mFailed = true;
    aReading.mError = Narrow(aParser.GetErrorText());
    return aReading;
  }
  std::vector<bool> anOpen;  // for each open start tag: is it a declaration
  Fayn::XMLElement anElement;
  while (aParser.NextElement(&anElement)) {
    switch (anElement.mType) {
      case Fayn::XMLElement::TypeStart: {
        const bool isDeclaration = !anElement.mValue.empty() && anElement.mValue[0] == L'!';
        anOpen.push_back(isDeclaration);
        if (isDeclaration) {
          aReading.mSawDeclaration = true;
          break;
        }
        std::vector<std::pair<std::string, std::string>> anAttributes;
        for (const auto& anAttr : anElement.mAttributes)
          anAttributes.emplace_back(Narrow(anAttr.first), Narrow(anAttr.second));
        aList.Start(Narrow(anElement.mValue), std::move(anAttributes));
        break;
      }
      case Fayn::XMLElement::TypeEnd: {
        const bool isDeclaration = !anOpen.empty() && anOpen.back();
        if (!anOpen.empty()) anOpen.pop_back();
        if (!isDeclaration) aList.End(Narrow(anElement.mValue));
        break;
      }
      case Fayn::XMLElement::TypeText:
        aList.TextItem(Narrow(anElement.mValue));
        break;
      default:
        break;
    }
  }
  if (aParser.HasFailed()) {
    aReading.mFailed = true;
    aReading.mError = Narrow(aParser.GetErrorText());
  }
  aList.Flush();
  return aReading;
}

// --- comparison ---

struct Kind {
  int mCount = 0;
  std::vector<std::string> mExamples;
};

std::string Kind0(const std::string& theEvent) {
  switch (theEvent.empty() ? ' ' : theEvent[0]) {
    case 'S':
    case 'E':
      return "element names";
    case 'A':
      return "attributes";
    case 'T':
      return "text";
    default:
      return "structure";
  }
}

// The first event where the lists part, or -1.
long FirstDifference(const std::vector<std::string>& theOne, const std::vector<std::string>& theOther) {
  const size_t aCount = std::min(theOne.size(), theOther.size());
  for (size_t i = 0; i < aCount; i++)
    if (theOne[i] != theOther[i]) return (long)i;
  return theOne.size() == theOther.size() ? -1 : (long)aCount;
}

std::vector<std::string> Spaced(const std::vector<std::string>& theEvents) {
  std::vector<std::string> aResult = theEvents;
  for (std::string& anEvent : aResult)
    if (!anEvent.empty() && anEvent[0] == 'A') anEvent = SpacedOut(anEvent);
  return aResult;
}

std::string Clip(const std::string& theText) {
  return theText.size() > 100 ? theText.substr(0, 100) + "..." : theText;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [EXAMPLES]\n", argv[0]);
    return 2;
  }
  const std::string aRoot = std::filesystem::absolute(argv[1]).lexically_normal().string();
  const int anExamples = argc > 2 ? std::atoi(argv[2]) : 3;
  setenv("PELLACORD_DATA", "/", 1);

  std::vector<std::string> aPaths;
  std::error_code anError;
  for (std::filesystem::recursive_directory_iterator
           anItr(aRoot, std::filesystem::directory_options::skip_permission_denied, anError),
       anEnd;
       !anError && anItr != anEnd; anItr.increment(anError)) {
    if (anItr->path().extension() == ".xml" && anItr->is_regular_file(anError) &&
        anItr->file_size(anError) <= kMaxFileBytes)
      aPaths.push_back(anItr->path().string());
  }
  std::sort(aPaths.begin(), aPaths.end());

  std::map<std::string, Kind> aKinds;
  std::map<std::string, int> aReaderErrors, anExpatErrors;
  int aSame = 0;
  auto Note = [&](const std::string& theKind, const std::string& theExample) {
    Kind& aKind = aKinds[theKind];
    aKind.mCount++;
    if ((int)aKind.mExamples.size() < anExamples) aKind.mExamples.push_back(theExample);
  };

  for (const std::string& aPath : aPaths) {
    std::ifstream aStream(aPath, std::ios::binary);
    std::ostringstream aText;
    aText << aStream.rdbuf();
    const std::string aBytes = aText.str();

    const Reading anExpat = ReadWithExpat(aBytes);
    const Reading aReader = ReadWithReader(aPath, aBytes);
    if (anExpat.mFailed) anExpatErrors[anExpat.mError]++;
    if (aReader.mFailed) aReaderErrors[aReader.mError]++;

    if (anExpat.mFailed || aReader.mFailed) {
      const char* aKind = anExpat.mFailed && aReader.mFailed ? "failures: both"
                          : anExpat.mFailed                  ? "failures: expat only"
                                                             : "failures: reader only";
      Note(aKind, aPath + ": reader '" + aReader.mError + "', expat '" + anExpat.mError + "'");
      continue;
    }
    const long aDiff = FirstDifference(aReader.mEvents, anExpat.mEvents);
    if (aDiff < 0) {
      aSame++;
      if (aReader.mSawDeclaration) Note("lenient: declaration read as a start tag (left out)", aPath);
      continue;
    }
    auto At = [&](const std::vector<std::string>& theEvents) {
      return (size_t)aDiff < theEvents.size() ? Clip(theEvents[(size_t)aDiff]) : std::string("(nothing)");
    };
    const std::string anExample =
        aPath + ": reader [" + At(aReader.mEvents) + "] expat [" + At(anExpat.mEvents) + "]";
    if (FirstDifference(Spaced(aReader.mEvents), Spaced(anExpat.mEvents)) < 0)
      Note("lenient: whitespace kept in quoted attribute values", anExample);
    else
      Note(Kind0((size_t)aDiff < aReader.mEvents.size() ? aReader.mEvents[(size_t)aDiff]
                                                        : anExpat.mEvents[(size_t)aDiff]),
           anExample);
  }

  std::printf("files: %zu, read the same: %d\n", aPaths.size(), aSame);
  for (const auto& [aName, aKind] : aKinds) {
    std::printf("%-55s %d\n", aName.c_str(), aKind.mCount);
    for (const std::string& anExample : aKind.mExamples) std::printf("    %s\n", anExample.c_str());
  }
  if (!aReaderErrors.empty()) std::printf("reader failures by message:\n");
  for (const auto& [aMessage, aCount] : aReaderErrors)
    std::printf("    %-50s %d\n", aMessage.c_str(), aCount);
  if (!anExpatErrors.empty()) std::printf("expat failures by message:\n");
  for (const auto& [aMessage, aCount] : anExpatErrors)
    std::printf("    %-50s %d\n", aMessage.c_str(), aCount);
  return 0;
}
