// A client for the parser-generator library whose error hook throws, so that fatal messages can be
// checked, and which counts the blocks it hands out.
#pragma once

#include "FaynAppFramework/Parsers/Plova/PlovaLibMain.h"

#include <cstdlib>
#include <string>

struct PlovaFatal : PLOVA::XLibException {
  explicit PlovaFatal(const char* text) : mText(text) {}
  const char* LibExceptionGetText() const override { return mText.c_str(); }
  std::string mText;
};

class PlovaThrowingClient : public PLOVA::ILibClient {
 public:
  void* LibMalloc(size_t size) override {
    ++mMallocs;
    return std::malloc(size);
  }
  void* LibRealloc(void* block, size_t size) override {
    ++mReallocs;
    return std::realloc(block, size);
  }
  void LibFree(void* block) override {
    if (block) ++mFrees;
    std::free(block);
  }
  void LibError(const char* text) override { throw PlovaFatal(text); }

  int mMallocs = 0;
  int mReallocs = 0;
  int mFrees = 0;
};

// Installs a throwing client for its lifetime.
class PlovaClientScope {
 public:
  PlovaClientScope() : mPrevious(PLOVA::LIB_SetClient(&mClient)) {}
  ~PlovaClientScope() { PLOVA::LIB_SetClient(mPrevious); }
  PlovaThrowingClient mClient;

 private:
  PLOVA::ILibClient* mPrevious;
};

// The fatal message of a statement, or "(no error)".
#define PLOVA_FATAL_TEXT(statement)     \
  [&]() -> std::string {                \
    try {                               \
      statement;                        \
    } catch (const PlovaFatal& fatal) { \
      return fatal.mText;               \
    }                                   \
    return "(no error)";                \
  }()
