// Reading a hostile version-check reply of 64 KiB to 4 MiB (the HTTP client's content cap) through the
// internet manager: one ad line of distinct file names, and as many one-file ad lines as fit (the
// tests' hostile lists). The anchor
// does the same work a linear reader must do at least: it cuts the same reply into lines and tokens and
// keeps each distinct name once, in order, in a hash set beside a list.
#include "FaynAppFramework/Diagnostics/InternetManager.h"
#include "Support/HostileAdLists.h"

#include "Repeated.h"

#include <benchmark/benchmark.h>

#include <list>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

void BM_AdReplyParse(benchmark::State& theState) {
  const std::string aReply =
      TestSupport::HostileAdList(static_cast<size_t>(theState.range(0)), theState.range(1) != 0, true);
  for (auto _ : theState) {
    Fayn::InternetManager aManager;
    aManager.mVersionCheckTransfer.mResult = Fayn::HTTPTransfer::RESULT_DONE;
    aManager.mVersionCheckTransfer.mContent = aReply;
    if (!aManager.ConfirmParsed()) theState.SkipWithError("the reply was not read");
    benchmark::DoNotOptimize(aManager.mDownloadQueue.size());
  }
  theState.SetBytesProcessed(static_cast<int64_t>(theState.iterations() * aReply.size()));
}

void BM_AdReplyAnchor(benchmark::State& theState) {
  const std::string aReply =
      TestSupport::HostileAdList(static_cast<size_t>(theState.range(0)), theState.range(1) != 0, true);
  for (auto _ : theState) {
    std::list<std::string> aQueue;
    std::unordered_set<std::string_view> aSeen;
    const std::string aContent = aReply;
    std::string_view aText(aContent);
    while (!aText.empty()) {
      const size_t anEnd = std::min(aText.find('\n'), aText.size());
      std::string_view aLine = aText.substr(0, anEnd);
      aText.remove_prefix(std::min(anEnd + 1, aText.size()));
      while (!aLine.empty()) {
        const size_t aSpace = std::min(aLine.find(' '), aLine.size());
        const std::string_view aToken = aLine.substr(0, aSpace);
        aLine.remove_prefix(std::min(aSpace + 1, aLine.size()));
        if (aToken.find('.') != std::string_view::npos && aSeen.insert(aToken).second)
          aQueue.emplace_back(aToken);
      }
    }
    benchmark::DoNotOptimize(aQueue.size());
  }
  theState.SetBytesProcessed(static_cast<int64_t>(theState.iterations() * aReply.size()));
}

void ReplySizes(benchmark::internal::Benchmark* theBench) {
  for (int isOneLine : {1, 0})
    for (int64_t aBytes : {64 << 10, 256 << 10, 1 << 20, 4 << 20}) theBench->Args({aBytes, isOneLine});
  theBench->ArgNames({"bytes", "one_line"});
}

REPEATED_BENCHMARK(BM_AdReplyParse)->Apply(ReplySizes)->Unit(benchmark::kMillisecond);
REPEATED_BENCHMARK(BM_AdReplyAnchor)->Apply(ReplySizes)->Unit(benchmark::kMillisecond);

}  // namespace
