// The lexer behind ILexLexer.
#pragma once

#include "FaynAppFramework/Parsers/Plova/PlovaLexAutomata.h"
#include "FaynAppFramework/Parsers/Plova/PlovaLexMain.h"

#include <cstddef>
#include <cstdint>

namespace PLOVA {

constexpr size_t kLexLastErrorSize = 1024;

class CLexLexer final : public ILexLexer {
 public:
  CLexLexer();
  ~CLexLexer();
  CLexLexer(const CLexLexer&) = delete;
  CLexLexer& operator=(const CLexLexer&) = delete;

  bool LexDestroy() override;
  bool LexCaseSensitivity(bool caseSensitive) override;
  bool LexRegisterToken(uint32_t tag, const char* regex) override;
  uint8_t LexTokenPriority(uint8_t priority) override;
  bool LexTokenIntercept(uint32_t tag, LexInterceptFunc intercept) override;
  bool LexFinalize() override;
  bool LexSetText(const char* text, uint32_t line, uint32_t column, uint32_t tabWidth) override;
  const char* LexGetText(uint32_t* line, uint32_t* column) override;
  char LexGetChar(bool consume) override;
  uint32_t LexGetToken(SLexToken* token, bool consume) override;
  const char* LexGetLastError() override;
  const char* LexGetStockRegex(ELexStockRegex which) override;

  // Regular expression parsing and NFA construction; a failure sets the last error and returns null.
  CLexNfaExpr* ParseRegex(const char* regex);

  // The epsilon closure of the set, in place.
  void Closure(CLexBitSet& set);
  // The nodes reached from the set on the byte (before closure).
  void Move(const CLexBitSet& from, uint8_t byte, CLexBitSet& to);
  // The best accepting node of a set: highest priority; on a tie the oldest (NFA simulation) or the
  // newest (DFA construction).
  const CLexNfaNode* BestAccept(const CLexBitSet& set, bool newestWins) const;

  void ComputeDFA();
  void MinimizeDFA();

  CLexNfaNodeFactory mNodes;
  CLexNfaExprFactory mExprs;
  const char* mText = nullptr;
  CLexNfaNode* mRoot = nullptr;
  uint8_t mPriority = 0;
  CLexDfaTable mDfa;
  uint32_t mLine = 0;
  uint32_t mColumn = 0;
  uint32_t mTabWidth = 8;
  bool mFinalized = false;
  bool mCaseSensitive = true;
  CLexBitSet mUsedChars;
  char mLastError[kLexLastErrorSize] = {};
  CLexBitSet mMoveSet;
  CLexBitSet mSimulationSet;

 private:
  bool Fail(const char* message);
  uint8_t Fold(uint8_t byte) const;
  void Advance(uint8_t byte);
};

}  // namespace PLOVA
