// The PLOVA lexer generator: token rules given as regular expressions, matched longest first, by NFA
// simulation until finalised and by a minimised DFA afterwards.
#pragma once

#include <cstdint>

namespace PLOVA {

// One token. mText points into the lexer's input (not copied); line and column are 0-based and give the
// position where the token starts.
struct SLexToken {
  uint32_t mTag = 0;
  const char* mText = nullptr;
  uint32_t mLength = 0;
  uint32_t mLine = 0;
  uint32_t mColumn = 0;
};

class ILexLexer;

// Runs after a match, with the input already past the token. It may read on with LexGetChar, change the
// token (tag 0 skips it) or throw an XLibException.
typedef void (*LexInterceptFunc)(ILexLexer* lexer, SLexToken* token);

enum ELexStockRegex {
  StockWhitespace = 1,
  StockLineComment = 2,
  StockBlockCommentStart = 3,
  StockIdentifier = 4,
  StockDecimal = 5,
  StockHex = 6,
  StockOctal = 7,
  StockBase2 = 8,
  StockFloat = 9,
  StockString = 10,
  StockChar = 11,
};

class ILexLexer {
 public:
  static ILexLexer* LexCreate();

  virtual bool LexDestroy() = 0;
  virtual bool LexCaseSensitivity(bool caseSensitive) = 0;
  virtual bool LexRegisterToken(uint32_t tag, const char* regex) = 0;
  virtual uint8_t LexTokenPriority(uint8_t priority) = 0;
  virtual bool LexTokenIntercept(uint32_t tag, LexInterceptFunc intercept) = 0;
  virtual bool LexFinalize() = 0;
  virtual bool LexSetText(const char* text, uint32_t line, uint32_t column, uint32_t tabWidth) = 0;
  virtual const char* LexGetText(uint32_t* line, uint32_t* column) = 0;
  virtual char LexGetChar(bool consume) = 0;
  virtual uint32_t LexGetToken(SLexToken* token, bool consume) = 0;
  virtual const char* LexGetLastError() = 0;
  virtual const char* LexGetStockRegex(ELexStockRegex which) = 0;

 protected:
  ~ILexLexer() = default;
};

}  // namespace PLOVA
