/*
 * Keeps one process-wide assert handler in an atomic, so one thread can swap it while another
 * reads it; the default handler prints to standard error and tells its caller to go on.
 */
#include "Corvane/Diagnostics/AssertHandler.h"

#include <atomic>
#include <cstdio>

namespace Fayn {

namespace {
// Any thread may assert.
std::atomic<AssertHandler> gCurrentMyAssertHandler{&MyAssertHandle};
}  // namespace

bool MyAssertHandle(const char* theExpression, const char* theMessage, const char*, const char*, int) {
  // Null becomes an empty string here, because printing a null pointer with %s is undefined.
  std::fprintf(stderr, "Assertion failed: %s (%s)\n", theMessage != nullptr ? theMessage : "",
               theExpression != nullptr ? theExpression : "");
  return true;
}

void SetMyAssertHandler(AssertHandler theHandler) {
  gCurrentMyAssertHandler.store(theHandler != nullptr ? theHandler : &MyAssertHandle);
}

AssertHandler GetMyAssertHandler() { return gCurrentMyAssertHandler.load(); }

bool BetaAssertHandle(const char* theExpression, const char* theMessage, const char* theFile,
                      const char* theFunction, int theLine) {
  return MyAssertHandle(theExpression, theMessage, theFile, theFunction, theLine);
}

}  // namespace Fayn
