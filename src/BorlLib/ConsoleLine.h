// The developer console's command line: how a line splits into a command word and arguments, and the
// command file that carries a line from the edit line (or a script) to the console.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <cstddef>
#include <string>
#include <vector>

namespace BorlLib {

// The most of the command file that is read; the rest counts as absent.
inline constexpr size_t kConsoleLineMaxBytes = 4096;

struct ConsoleLine {
  Fayn::FaynString mWord;               // the text before the first space, or the whole line
  std::vector<Fayn::FaynString> mArgs;  // what follows, split at single spaces
};

// The line is used as it is (not trimmed): two spaces in a row give an empty argument, a line break stays
// in the word it ends. An argument that starts with a double quote and has a closing one is the text
// between them, spaces and all; a quote without a partner stays part of its word.
ConsoleLine SplitConsoleLine(const Fayn::FaynString& theLine);

// The command file's text up to its first zero byte, each byte one character, at most
// kConsoleLineMaxBytes bytes; empty when the file is missing, unreadable or not a regular file.
Fayn::FaynString ReadConsoleFile(const std::string& thePath);
// Replaces the file's content atomically with theText's low bytes (narrow); false when it cannot.
bool WriteConsoleFile(const std::string& thePath, const Fayn::FaynString& theText);

}  // namespace BorlLib
