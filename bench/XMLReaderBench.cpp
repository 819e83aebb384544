// The XML reader against expat, used the way a user of each would: the same bytes, from memory and from
// files, every element and attribute counted. Inputs: the XML files installed under /usr/share (bounded)
// on which both build the same tree, those of them with CDATA sections or DOCTYPE internal subsets, and a
// generated 20 MB document. Reader and anchor run in the same program, so their ratio is what counts.
// The installed files left out of the corpus are listed on standard error with the reason.
#include "FaynAppFramework/Parsers/XMLParser.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const size_t kMaxFileBytes = 4u << 20;
const size_t kMaxCorpusBytes = 64u << 20;
const size_t kMaxCorpusFiles = 2000;

struct Document {
  std::string mPath;
  std::string mBytes;
};

struct Counts {
  int64_t mElements = 0;
  int64_t mAttributes = 0;
};

std::string ReadWhole(const std::string& thePath) {
  std::ifstream aStream(thePath, std::ios::binary);
  std::ostringstream aText;
  aText << aStream.rdbuf();
  return aText.str();
}

// --- expat, as its users drive it ---

void XMLCALL ExpatStart(void* theData, const XML_Char*, const XML_Char** theAttributes) {
  Counts* aCounts = static_cast<Counts*>(theData);
  aCounts->mElements++;
  for (const XML_Char** anAttr = theAttributes; *anAttr != nullptr; anAttr += 2) aCounts->mAttributes++;
}

void XMLCALL ExpatText(void*, const XML_Char*, int) {}

XML_Parser NewExpat(Counts* theCounts) {
  XML_Parser aParser = XML_ParserCreate(nullptr);
  XML_SetUserData(aParser, theCounts);
  XML_SetStartElementHandler(aParser, ExpatStart);
  XML_SetCharacterDataHandler(aParser, ExpatText);
  return aParser;
}

// The bytes handed over in the 64 KiB pieces the reader decodes them in: a whole document in one call
// would first be copied by expat whole.
bool ExpatMemory(const std::string& theBytes, Counts* theCounts) {
  const size_t kPiece = 64 * 1024;
  XML_Parser aParser = NewExpat(theCounts);
  bool isOk = true;
  size_t anAt = 0;
  do {
    const size_t aLen = std::min(kPiece, theBytes.size() - anAt);
    const bool isLast = anAt + aLen == theBytes.size();
    isOk = XML_Parse(aParser, theBytes.data() + anAt, (int)aLen, isLast) == XML_STATUS_OK;
    anAt += aLen;
  } while (isOk && anAt < theBytes.size());
  XML_ParserFree(aParser);
  return isOk;
}

bool ExpatFile(const std::string& thePath, Counts* theCounts) {
  FILE* aFile = std::fopen(thePath.c_str(), "rb");
  if (aFile == nullptr) return false;
  XML_Parser aParser = NewExpat(theCounts);
  bool isOk = true;
  for (;;) {
    void* aBuffer = XML_GetBuffer(aParser, 64 * 1024);
    const size_t aRead = std::fread(aBuffer, 1, 64 * 1024, aFile);
    const bool isLast = aRead == 0;
    if (XML_ParseBuffer(aParser, (int)aRead, isLast) != XML_STATUS_OK) {
      isOk = false;
      break;
    }
    if (isLast) break;
  }
  XML_ParserFree(aParser);
  std::fclose(aFile);
  return isOk;
}

// --- the reader ---

// A declaration such as <!DOCTYPE ...> reads as a start tag whose name starts with '!': it is no element.
bool IsElement(const Fayn::XMLElement& theElement) {
  return theElement.mType == Fayn::XMLElement::TypeStart &&
         (theElement.mValue.empty() || theElement.mValue[0] != L'!');
}

bool ReadAll(Fayn::XMLParser& theParser, Counts* theCounts) {
  Fayn::XMLElement anElement;
  while (theParser.NextElement(&anElement)) {
    if (!IsElement(anElement)) continue;
    theCounts->mElements++;
    theCounts->mAttributes += (int64_t)anElement.mAttributeIteratorList.size();
  }
  return !theParser.HasFailed();
}

// The bytes where they are, decoded block by block like a file.
bool OursMemory(const std::string& theBytes, Counts* theCounts) {
  Fayn::XMLParser aParser;
  aParser.SetEncodingType(Fayn::EncodingParser::UTF_8);
  aParser.SetByteSource(theBytes.data(), theBytes.size());
  return ReadAll(aParser, theCounts);
}

// The bytes widened to a wide string first, the older way to read text held in memory.
bool OursWideString(const std::string& theBytes, Counts* theCounts) {
  Fayn::XMLParser aParser;
  aParser.SetStringSource(Fayn::UTF8StringToWString(theBytes));
  return ReadAll(aParser, theCounts);
}

bool OursFile(const std::string& thePath, Counts* theCounts) {
  Fayn::XMLParser aParser;
  // A UTF-8 file without a mark is read as UTF-8, as expat reads it.
  aParser.SetEncodingType(Fayn::EncodingParser::UTF_8);
  // Names of the file layer are resource names; the resource folder is the root here (see sRootAsResources).
  if (!aParser.OpenFile(thePath.substr(1))) return false;
  return ReadAll(aParser, theCounts);
}

// Lets the file layer open absolute paths: resource names are looked up below the root.
[[maybe_unused]] const bool sRootAsResources = setenv("PELLACORD_DATA", "/", 1) == 0;

// The paths of the installed XML files of at most kMaxFileBytes, sorted.
std::vector<std::string> InstalledXMLPaths() {
  std::vector<std::string> aPaths;
  std::error_code anError;
  for (std::filesystem::recursive_directory_iterator
           anItr("/usr/share", std::filesystem::directory_options::skip_permission_denied, anError),
       anEnd;
       anItr != anEnd; anItr.increment(anError)) {
    if (anError) break;
    if (anItr->path().extension() == ".xml" && anItr->is_regular_file(anError) &&
        anItr->file_size(anError) <= kMaxFileBytes)
      aPaths.push_back(anItr->path().string());
  }
  std::sort(aPaths.begin(), aPaths.end());
  return aPaths;
}

// The tree a reader builds, as text: each element's name and its attributes (name=value, sorted), one
// element a line, in document order. Text is left out: the reader keeps it with its whitespace collapsed.
void XMLCALL ExpatTreeStart(void* theData, const XML_Char* theName, const XML_Char** theAttributes) {
  // By name, as the reader's map holds them (UTF-8 byte order is code point order).
  std::vector<std::pair<std::string, std::string>> anAttributes;
  for (const XML_Char** anAttr = theAttributes; *anAttr != nullptr; anAttr += 2)
    anAttributes.emplace_back(anAttr[0], anAttr[1]);
  std::sort(anAttributes.begin(), anAttributes.end());
  std::string& aTree = *static_cast<std::string*>(theData);
  aTree += theName;
  for (const auto& anAttribute : anAttributes) {
    aTree += ' ';
    aTree += anAttribute.first;
    aTree += '=';
    aTree += anAttribute.second;
  }
  aTree += "\n";
}

std::string ExpatTree(const std::string& theBytes) {
  std::string aTree;
  XML_Parser aParser = XML_ParserCreate(nullptr);
  XML_SetUserData(aParser, &aTree);
  XML_SetStartElementHandler(aParser, ExpatTreeStart);
  XML_Parse(aParser, theBytes.data(), (int)theBytes.size(), 1);
  XML_ParserFree(aParser);
  return aTree;
}

std::string ReaderTree(const std::string& theBytes) {
  Fayn::XMLParser aParser;
  aParser.SetEncodingType(Fayn::EncodingParser::UTF_8);
  aParser.SetByteSource(theBytes.data(), theBytes.size());
  std::string aTree;
  Fayn::XMLElement anElement;
  while (aParser.NextElement(&anElement)) {
    if (!IsElement(anElement)) continue;
    aTree += Fayn::WStringToUTF8String(anElement.mValue);
    // The map is in code-unit order, which for UTF-8 is byte order too.
    for (const auto& anAttribute : anElement.mAttributes) {
      aTree += ' ';
      aTree += Fayn::WStringToUTF8String(anAttribute.first);
      aTree += '=';
      aTree += Fayn::WStringToUTF8String(anAttribute.second);
    }
    aTree += "\n";
  }
  return aTree;
}

// Why the two readers build different trees of theBytes: the first element where they part.
std::string TreeDifference(const std::string& theBytes) {
  std::istringstream anExpat(ExpatTree(theBytes)), aReader(ReaderTree(theBytes));
  std::string anExpatLine, aReaderLine;
  for (int anElement = 1;; ++anElement) {
    const bool hasExpat = bool(std::getline(anExpat, anExpatLine));
    const bool hasReader = bool(std::getline(aReader, aReaderLine));
    if (!hasExpat && !hasReader) return std::string();
    if (hasExpat && hasReader && anExpatLine == aReaderLine) continue;
    auto aCut = [](const std::string& theLine) {
      return theLine.size() > 100 ? theLine.substr(0, 100) + "..." : theLine;
    };
    return "element " + std::to_string(anElement) + ": expat [" + (hasExpat ? aCut(anExpatLine) : "none") +
           "], reader [" + (hasReader ? aCut(aReaderLine) : "none") + "]";
  }
}

// The installed XML files that both readers read to their end and on which they build the same tree, in a
// fixed order. The others are listed on standard error with the reason.
const std::vector<Document>& Corpus() {
  static const std::vector<Document> sCorpus = [] {
    const std::vector<std::string> aPaths = InstalledXMLPaths();
    std::vector<Document> aDocuments;
    size_t aTotal = 0;
    std::vector<std::string> aLeftOut;
    for (const std::string& aPath : aPaths) {
      if (aDocuments.size() >= kMaxCorpusFiles || aTotal >= kMaxCorpusBytes) break;
      Document aDocument{aPath, ReadWhole(aPath)};
      // UTF-16 files and files with a mark are left out: the same bytes must mean the same to both.
      if (aDocument.mBytes.size() >= 2 && (unsigned char)aDocument.mBytes[0] >= 0xEF) {
        aLeftOut.push_back(aPath + ": a byte-order mark or UTF-16");
        continue;
      }
      Counts anExpat, anOurs;
      if (!ExpatMemory(aDocument.mBytes, &anExpat)) {
        aLeftOut.push_back(aPath + ": expat refuses it");
        continue;
      }
      if (!OursFile(aPath, &anOurs)) {
        aLeftOut.push_back(aPath + ": the reader refuses it");
        continue;
      }
      if (const std::string aDifference = TreeDifference(aDocument.mBytes); !aDifference.empty()) {
        aLeftOut.push_back(aPath + ": another tree, " + aDifference);
        continue;
      }
      aTotal += aDocument.mBytes.size();
      aDocuments.push_back(std::move(aDocument));
    }
    std::fprintf(stderr, "XML corpus: %zu files; %zu left out:\n", aDocuments.size(), aLeftOut.size());
    for (const std::string& aLine : aLeftOut) std::fprintf(stderr, "  %s\n", aLine.c_str());
    return aDocuments;
  }();
  return sCorpus;
}

// The installed files that hold a CDATA section or a DOCTYPE with an internal subset and that expat
// reads: the reader once refused them all. Each is kept whether or not the reader reads it, so a refusal
// shows as an error of its row.
const std::vector<Document>& MarkupCorpus() {
  static const std::vector<Document> sCorpus = [] {
    std::vector<Document> aDocuments;
    for (const std::string& aPath : InstalledXMLPaths()) {
      Document aDocument{aPath, ReadWhole(aPath)};
      const std::string& b = aDocument.mBytes;
      if (b.size() >= 2 && (unsigned char)b[0] >= 0xEF) continue;
      const size_t aDoctype = b.find("<!DOCTYPE");
      const size_t aSubset = aDoctype == std::string::npos ? aDoctype : b.find_first_of("[>", aDoctype);
      const bool hasSubset = aSubset != std::string::npos && b[aSubset] == '[';
      Counts aCounts;
      if ((hasSubset || b.find("<![CDATA[") != std::string::npos) && ExpatMemory(b, &aCounts))
        aDocuments.push_back(std::move(aDocument));
    }
    return aDocuments;
  }();
  return sCorpus;
}

// A 20 MB document of the shape the game's data files have: nested sections, attributes, text, comments.
const Document& Generated() {
  static const Document sDocument = [] {
    std::string aText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Manifest version=\"3\">\n";
    for (int i = 0; aText.size() < (20u << 20); ++i) {
      const std::string n = std::to_string(i);
      aText += "  <Resources id=\"Group" + n + "\" kind='images'>\n";
      aText += "    <!-- group " + n + ": tiles &amp; sprites -->\n";
      aText +=
          "    <Image id=\"IMAGE_" + n + "\" path=\"images/tile_" + n + ".png\" cols=\"4\" rows=\"2\"/>\n";
      aText += "    <Sound id=\"SOUND_" + n + "\" path=\"sounds/hit_" + n + ".ogg\" volume=\"0.8\"/>\n";
      aText +=
          "    <Text id=\"T" + n + "\">Level " + n + " &lt;bonus&gt; text with some words in it</Text>\n";
      aText += "  </Resources>\n";
    }
    aText += "</Manifest>\n";
    Document aDocument{(std::filesystem::temp_directory_path() / "pellacord-xmlbench.xml").string(), aText};
    std::ofstream(aDocument.mPath, std::ios::binary) << aText;
    return aDocument;
  }();
  return sDocument;
}

template <bool (*theRead)(const std::string&, Counts*), bool theFromFile,
          const std::vector<Document>& (*theCorpus)() = Corpus>
void RunCorpus(benchmark::State& state) {
  const std::vector<Document>& aCorpus = theCorpus();
  int64_t aBytes = 0;
  Counts aCounts;
  for (auto _ : state) {
    aCounts = Counts();
    for (const Document& aDocument : aCorpus) {
      if (!theRead(theFromFile ? aDocument.mPath : aDocument.mBytes, &aCounts))
        state.SkipWithError("read failed");
      aBytes += (int64_t)aDocument.mBytes.size();
    }
    benchmark::DoNotOptimize(aCounts);
  }
  state.SetBytesProcessed(aBytes);
  state.counters["files"] = (double)aCorpus.size();
  state.counters["elements"] = (double)aCounts.mElements;
  state.counters["attributes"] = (double)aCounts.mAttributes;
}

template <bool (*theRead)(const std::string&, Counts*), bool theFromFile>
void RunGenerated(benchmark::State& state) {
  const Document& aDocument = Generated();
  Counts aCounts;
  for (auto _ : state) {
    aCounts = Counts();
    if (!theRead(theFromFile ? aDocument.mPath : aDocument.mBytes, &aCounts))
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(aCounts);
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)aDocument.mBytes.size());
  state.counters["elements"] = (double)aCounts.mElements;
  state.counters["attributes"] = (double)aCounts.mAttributes;
}

}  // namespace

BENCHMARK(RunCorpus<ExpatMemory, false>)->Name("Corpus/Memory/expat")->Unit(benchmark::kMillisecond);
BENCHMARK(RunCorpus<OursMemory, false>)->Name("Corpus/Memory/reader")->Unit(benchmark::kMillisecond);
BENCHMARK(RunCorpus<OursWideString, false>)->Name("Corpus/Memory/reader-wide")->Unit(benchmark::kMillisecond);
BENCHMARK(RunCorpus<ExpatFile, true>)->Name("Corpus/File/expat")->Unit(benchmark::kMillisecond);
BENCHMARK(RunCorpus<OursFile, true>)->Name("Corpus/File/reader")->Unit(benchmark::kMillisecond);
BENCHMARK(RunCorpus<ExpatFile, true, MarkupCorpus>)->Name("Markup/File/expat")->Unit(benchmark::kMillisecond);
BENCHMARK(RunCorpus<OursFile, true, MarkupCorpus>)->Name("Markup/File/reader")->Unit(benchmark::kMillisecond);
BENCHMARK(RunGenerated<ExpatMemory, false>)
    ->Name("Generated20MB/Memory/expat")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RunGenerated<OursMemory, false>)
    ->Name("Generated20MB/Memory/reader")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RunGenerated<OursWideString, false>)
    ->Name("Generated20MB/Memory/reader-wide")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RunGenerated<ExpatFile, true>)->Name("Generated20MB/File/expat")->Unit(benchmark::kMillisecond);
BENCHMARK(RunGenerated<OursFile, true>)->Name("Generated20MB/File/reader")->Unit(benchmark::kMillisecond);
