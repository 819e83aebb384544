// Throughput of the XML reader over a manifest-sized document, and of the properties reader that the
// application runs at start-up.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Parsers/PropertiesParser.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Each resource adds one Image element, whose alphagrid attribute has no value, and one comment
// holding an entity, so the reader meets both cases on every round; the text grows linearly with
// theResources.
std::wstring Manifest(int theResources) {
  std::wstring aText = L"<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"Main\">\n";
  for (int i = 0; i < theResources; ++i)
    aText += L"    <Image id=\"IMAGE_" + std::to_wstring(i) + L"\" path=\"images/thing_" +
             std::to_wstring(i) + L"\" alphagrid/>\n    <!-- note &amp; more -->\n";
  aText += L"  </Resources>\n</ResourceManifest>\n";
  return aText;
}

}  // namespace

static void BM_XMLReaderManifest(benchmark::State& state) {
  const std::wstring aText = Manifest((int)state.range(0));
  for (auto _ : state) {
    // A new parser for each pass, because the loop below reads its source to the end; construction
    // and SetStringSource are therefore timed too.
    Fayn::XMLParser aParser;
    aParser.SetStringSource(aText);
    Fayn::XMLElement anElement;
    int aCount = 0;
    while (aParser.NextElement(&anElement)) aCount++;
    benchmark::DoNotOptimize(aCount);
  }
  // Counts one per wide character, not sizeof(wchar_t), so the rate is in characters per second,
  // like that of the narrow text below.
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)aText.size());
}
BENCHMARK(BM_XMLReaderManifest)->Arg(100)->Arg(2000);

static void BM_PropertiesBuffer(benchmark::State& state) {
  std::string aText = "<Properties>\n";
  // Each round writes two properties with distinct ids, for example "7" and "I7", so Arg(500)
  // gives 1000.
  for (int i = 0; i < state.range(0); ++i)
    aText += "  <String id=\"" + std::to_string(i) + "\">Text number " + std::to_string(i) +
             "</String><Integer id=\"I" + std::to_string(i) + "\">" + std::to_string(i) + "</Integer>\n";
  aText += "</Properties>\n";
  Fayn::Buffer aBuffer;
  aBuffer.SetData(std::vector<uint8_t>(aText.begin(), aText.end()));
  for (auto _ : state) {
    // Every pass fills a fresh application object, so its construction and destruction are part of
    // the measured time.
    Fayn::FaynAppBase anApp;
    Fayn::PropertiesParser aParser(&anApp);
    benchmark::DoNotOptimize(aParser.ParsePropertiesBuffer(aBuffer));
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)aText.size());
}
BENCHMARK(BM_PropertiesBuffer)->Arg(500);
