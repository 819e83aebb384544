// Feeds arbitrary command files to the developer console's line splitter and its command lookup, over a
// context holding the board's command names with handlers that only check what they are given.
#include "BorlLib/CommandConsole.h"
#include "BorlLib/ConsoleLine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const wchar_t* const kNames[] = {L"gameover",    L"danger",    L"restart", L"nextlevel", L"nl",
                                 L"changelevel", L"cl",        L"ll",      L"reload",    L"soundres",
                                 L"lives",       L"score",     L"time",    L"beatzone",  L"Go",
                                 L"go",          L"challenge", L"hide"};

BorlLib::ConsoleContext MakeContext() {
  BorlLib::ConsoleContext aContext;
  aContext.mId = 1;
  for (const wchar_t* aName : kNames) {
    aContext.mHandlers[aName] = [](const Fayn::FaynString& theWord, const std::vector<Fayn::FaynString>&) {
      if (theWord.find(L' ') != Fayn::FaynString::npos) std::abort();
    };
  }
  return aContext;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  static const BorlLib::ConsoleContext sContext = MakeContext();
  // As the console reads its file: bounded, up to the first zero byte, one character a byte.
  Fayn::FaynString aLine;
  for (size_t i = 0; i < theSize && i < BorlLib::kConsoleLineMaxBytes && theData[i] != 0; ++i)
    aLine += wchar_t(theData[i]);
  const BorlLib::ConsoleLine aSplit = BorlLib::SplitConsoleLine(aLine);
  // Nothing is made up: the word and the arguments together are never longer than the line.
  size_t aTotal = aSplit.mWord.size();
  for (const Fayn::FaynString& anArg : aSplit.mArgs) aTotal += anArg.size();
  if (aTotal > aLine.size() || aSplit.mArgs.size() > aLine.size()) std::abort();
  if (const BorlLib::ConsoleHandler* aHandler = BorlLib::FindConsoleHandler(sContext, aSplit.mWord))
    (*aHandler)(aSplit.mWord, aSplit.mArgs);
  return 0;
}
