/*
 * Splits a console line into a word and arguments, and passes lines through a file of single-byte
 * characters. Writing keeps the low byte of each character and reading widens it again, so only
 * characters up to 255 survive the trip.
 */
#include "BorlLib/ConsoleLine.h"

#include "Files/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BorlLib {

ConsoleLine SplitConsoleLine(const Fayn::FaynString& theLine) {
  ConsoleLine aLine;
  const size_t aSpace = theLine.find(L' ');
  if (aSpace == Fayn::FaynString::npos) {
    aLine.mWord = theLine;
    return aLine;
  }
  aLine.mWord = theLine.substr(0, aSpace);
  Fayn::FaynString aRest = theLine.substr(aSpace + 1);
  // Each pass removes one argument and its separator, so a single trailing space adds no empty
  // argument. The line: say "a b" c yields the arguments a b and c.
  while (!aRest.empty()) {
    if (aRest[0] == L'"') {
      // Starts at 1 to skip the opening quote.
      const size_t aClose = aRest.find(L'"', 1);
      if (aClose != Fayn::FaynString::npos) {
        aLine.mArgs.push_back(aRest.substr(1, aClose - 1));
        // The space that ends the quoted run separates it from the next argument.
        size_t aNext = aClose + 1;
        if (aNext < aRest.size() && aRest[aNext] == L' ') ++aNext;
        aRest.erase(0, aNext);
        continue;
      }
    }
    const size_t anEnd = aRest.find(L' ');
    if (anEnd == Fayn::FaynString::npos) {
      aLine.mArgs.push_back(aRest);
      break;
    }
    aLine.mArgs.push_back(aRest.substr(0, anEnd));
    aRest.erase(0, anEnd + 1);
  }
  return aLine;
}

Fayn::FaynString ReadConsoleFile(const std::string& thePath) {
  // Non-blocking, so a pipe or device planted under the name cannot hold the game; only a regular file
  // is read.
  const int aFile = ::open(thePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (aFile < 0) return {};
  struct stat aStat {};
  Fayn::FaynString aText;
  if (::fstat(aFile, &aStat) == 0 && S_ISREG(aStat.st_mode)) {
    char aBytes[kConsoleLineMaxBytes];
    size_t aCount = 0;
    // A read may return fewer bytes than asked for, so it repeats until the buffer is full, the
    // file ends or an error occurs; bytes already read are kept.
    while (aCount < sizeof(aBytes)) {
      const ssize_t aRead = ::read(aFile, aBytes + aCount, sizeof(aBytes) - aCount);
      if (aRead <= 0) break;
      aCount += size_t(aRead);
    }
    for (size_t i = 0; i < aCount && aBytes[i] != 0; ++i)
      aText += wchar_t(static_cast<unsigned char>(aBytes[i]));
  }
  ::close(aFile);
  return aText;
}

bool WriteConsoleFile(const std::string& thePath, const Fayn::FaynString& theText) {
  std::string aBytes;
  aBytes.reserve(theText.size());
  for (wchar_t c : theText) aBytes += char(static_cast<unsigned char>(c & 0xFF));
  return Halvorn::WriteOwnFileAtomically(thePath, aBytes.data(), aBytes.size());
}

}  // namespace BorlLib
