// The layer's precondition check: a failed check writes the assertion line (source file, line number,
// condition text) to standard error and aborts. Unlike <cassert> it stays on in release builds, because
// the callers rely on a bad handle never going unnoticed.
#pragma once

namespace Halvorn {
[[noreturn]] void AssertFailed(const char* inCondition, const char* inFile, int inLine);
}

#define HALVORN_ASSERT(cond) \
  ((cond) ? static_cast<void>(0) : ::Halvorn::AssertFailed(#cond, __FILE__, __LINE__))
