// Cost of the compatibility script: building a compiler (its grammar's lexer and parser tables, made once
// at every start; beside it, the standard library's regular expressions compiling the script's token
// classes, keywords and operators), compiling the script with a compiler whose parser is already built,
// and answering a question, which reads its facts afresh.
#include "FaynAppFramework/Parsers/Config/CfgCompat.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <regex>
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

void BM_BuildCompiler(benchmark::State& state) {
  std::string anError;
  for (auto _ : state) {
    Fayn::ICfgCompiler* aCompiler = Fayn::ICfgCompiler::CompilerCreate();
    Fayn::ICfgMachine* aMachine =
        aCompiler->CompilerCreateMachineFromText("compat.cfg", "var int warm;", anError);
    if (aMachine == nullptr) {
      state.SkipWithError(anError.c_str());
      break;
    }
    aMachine->MachineDestroy();
    aCompiler->CompilerDestroy();
  }
}
BENCHMARK(BM_BuildCompiler)->Unit(benchmark::kMillisecond);

// The anchor: one alternation of the same tokens, compiled by std::regex (which builds no table to match
// with; it only parses the pattern into its automaton).
void BM_BuildCompilerAnchorStdRegex(benchmark::State& state) {
  const char* aPattern =
      R"(\s+|//[^\n]*|/\*|\*/|[A-Za-z_][A-Za-z0-9_]*|"(\\.|[^"\\])*"|[0-9]+\.[0-9]*([eE][-+]?[0-9]+)?)"
      R"(|[0-9]+|0[xX][0-9A-Fa-f]+|'(\\.|[^'\\])'|bool|call|cast|else|float|function|if|int|log|property)"
      R"(|return|string|var|!=|&&|\+\+|--|<<|<=|==|>=|>>|\|\||[-!%&()*+,/;<=>^{|}~])";
  for (auto _ : state) {
    std::regex aTokens(aPattern);
    benchmark::DoNotOptimize(aTokens);
  }
}
BENCHMARK(BM_BuildCompilerAnchorStdRegex)->Unit(benchmark::kMillisecond);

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
