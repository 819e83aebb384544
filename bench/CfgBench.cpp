// Cost of the compatibility script: compiling it with a compiler whose parser is already built (the
// grammar is set up once per compiler), and answering a question, which reads its facts afresh.
#include "FaynAppFramework/Parsers/Config/CfgCompat.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string CompatText() {
  // The script lives beside this folder in the source tree.
  std::string aPath = __FILE__;
  aPath = aPath.substr(0, aPath.find_last_of('/') + 1) + "../data/compat.cfg";
  std::ifstream aFile(aPath, std::ios::binary);
  std::stringstream aText;
  aText << aFile.rdbuf();
  return aText.str();
}

void BM_CompileCompatScript(benchmark::State& state) {
  const std::string aText = CompatText();
  Fayn::ICfgCompiler* aCompiler = Fayn::ICfgCompiler::CompilerCreate();
  std::string anError;
  aCompiler->CompilerCreateMachineFromText("compat.cfg", "var int warm;", anError)->MachineDestroy();
  for (auto _ : state) {
    Fayn::ICfgMachine* aMachine = aCompiler->CompilerCreateMachineFromText("compat.cfg", aText, anError);
    if (aMachine == nullptr) {
      state.SkipWithError(anError.c_str());
      break;
    }
    aMachine->MachineDestroy();
  }
  aCompiler->CompilerDestroy();
}
BENCHMARK(BM_CompileCompatScript);

void BM_AskDefaultResolution(benchmark::State& state) {
  Fayn::FaynAppBase anApp;
  anApp.SetInteger("compat_AppVidMemory", 256);
  Fayn::CfgCompat aCompat;
  std::string aPopup;
  if (!aCompat.StartUpFromText("compat.cfg", CompatText(), &aPopup)) {
    state.SkipWithError(aPopup.c_str());
    return;
  }
  int aRes = 0;
  for (auto _ : state) {
    aCompat.AskInteger(Fayn::kCompatGetAppDefaultRes, &aRes);
    benchmark::DoNotOptimize(aRes);
  }
}
BENCHMARK(BM_AskDefaultResolution);

}  // namespace
