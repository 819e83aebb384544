/*
 * Turns text into tokens by walking an automaton from the current input position. LexSetText sets
 * that position, LexGetToken moves it past each match, and an intercept may move the same mText,
 * mLine and mColumn further through LexGetChar. Until LexFinalize runs, matching simulates the NFA
 * that hangs from mRoot; afterwards it reads the table in mDfa. The input is not copied, so the
 * caller's text must outlive both the lexing and the tokens that point into it.
 */
#include "FaynAppFramework/Parsers/Plova/PlovaLexMain.h"

#include "FaynAppFramework/Parsers/Plova/PlovaLexLexer.h"

namespace PLOVA {

ILexLexer* ILexLexer::LexCreate() { return LIB_New<CLexLexer>(); }

CLexLexer::CLexLexer()
    : mUsedChars(256), mMoveSet(uint32_t(kLexNfaLimit)), mSimulationSet(uint32_t(kLexNfaLimit)) {
  // The root exists before any rule, because LexRegisterToken hangs each rule from it and the
  // simulation starts there.
  mRoot = mNodes.AllocNode();
}

CLexLexer::~CLexLexer() { mDfa.Free(); }

bool CLexLexer::LexDestroy() {
  LIB_Delete(this);
  return true;
}

bool CLexLexer::LexCaseSensitivity(bool caseSensitive) {
  mCaseSensitive = caseSensitive;
  return true;
}

uint8_t CLexLexer::LexTokenPriority(uint8_t priority) {
  uint8_t previous = mPriority;
  mPriority = priority;
  return previous;
}

// Sets the hook on accepting entries that exist now, so the rule must be registered first. Before
// finalising these are NFA nodes, afterwards DFA states. Tag 0 is ignored but still reported as
// success.
bool CLexLexer::LexTokenIntercept(uint32_t tag, LexInterceptFunc intercept) {
  if (tag == 0) return true;
  if (mFinalized) {
    for (int32_t s = 0; s < mDfa.mStateCount; ++s)
      if ((mDfa.mAcceptItems[s].mFlags & kLexNodeAccept) && mDfa.mAcceptItems[s].mTag == tag)
        mDfa.mAcceptItems[s].mIntercept = intercept;
    return true;
  }
  for (int32_t id = 0; id < mNodes.mCount; ++id) {
    CLexNfaNode* node = mNodes.NodeForId(id);
    if ((node->mFlags & kLexNodeAccept) && node->mTag == tag) node->mIntercept = intercept;
  }
  return true;
}

// ComputeDFA must fill the table before MinimizeDFA can shrink it. Further calls change nothing.
bool CLexLexer::LexFinalize() {
  if (mFinalized) return true;
  ComputeDFA();
  MinimizeDFA();
  mFinalized = true;
  return true;
}

bool CLexLexer::LexSetText(const char* text, uint32_t line, uint32_t column, uint32_t tabWidth) {
  mText = text;
  mLine = line;
  mColumn = column;
  mTabWidth = tabWidth ? tabWidth : 8;
  return true;
}

const char* CLexLexer::LexGetText(uint32_t* line, uint32_t* column) {
  if (line) *line = mLine;
  if (column) *column = mColumn;
  return mText;
}

char CLexLexer::LexGetChar(bool consume) {
  if (!mText) return 0;
  char c = *mText;
  // The terminating zero is returned but not stepped over, so reading at the end keeps giving 0.
  if (consume && c != 0) {
    ++mColumn;
    if (c == '\n') {
      ++mLine;
      mColumn = 0;
    }
    ++mText;
  }
  return c;
}

const char* CLexLexer::LexGetLastError() { return mLastError; }

const char* CLexLexer::LexGetStockRegex(ELexStockRegex which) {
  switch (which) {
    case StockWhitespace:
      return "[ \\t\\n]*";
    case StockLineComment:
      return "//.*";
    case StockBlockCommentStart:
      return "\\/\\*";
    case StockIdentifier:
      return "[a-zA-Z_]([a-zA-Z0-9_])*";
    case StockDecimal:
      return "[0-9]+";
    case StockHex:
      return "0[xX][0-9a-fA-F]+";
    case StockOctal:
      return "0[qQ][0-7]+";
    case StockBase2:
      return "0[bB][0-1]+";
    case StockFloat:
      // Three forms: digits with an exponent (1e5), a fraction with optional leading digits (.5),
      // and digits with a point (5.). A plain 12 matches none of them.
      return "([0-9]+[Ee][\\+\\-]?[0-9]+)|([0-9]*\\.[0-9]+([Ee][\\+\\-]?[0-9]+)?)|"
             "([0-9]+\\.[0-9]*([Ee][\\+\\-]?[0-9]+)?)";
    case StockString:
      return "\\\"(\\\\.|[^\\\\\"])*\\\"";
    case StockChar:
      return "'(\\\\.|[^\\\\'])+'";
  }
  return nullptr;
}

bool CLexLexer::Fail(const char* message) {
  LIB_CopyText(mLastError, sizeof(mLastError), message);
  return false;
}

// Lowers input letters to the form in which Primary stores pattern letters when case is ignored.
uint8_t CLexLexer::Fold(uint8_t byte) const {
  if (!mCaseSensitive && byte >= 'A' && byte <= 'Z') return uint8_t(byte - 'A' + 'a');
  return byte;
}

void CLexLexer::Advance(uint8_t byte) {
  if (byte == '\n') {
    ++mLine;
    mColumn = 0;
  } else if (byte == '\t')
    mColumn += mTabWidth;
  else
    ++mColumn;
}

// Takes the longest match, runs its intercept and starts again while the tag is 0. Without
// consume, the position goes back to where the call began.
uint32_t CLexLexer::LexGetToken(SLexToken* out, bool consume) {
  const char* savedText = mText;
  const uint32_t savedLine = mLine;
  const uint32_t savedColumn = mColumn;
  auto restore = [&] {
    mText = savedText;
    mLine = savedLine;
    mColumn = savedColumn;
  };

  for (;;) {
    if (!mText) {
      if (out) {
        out->mTag = 0;
        out->mText = nullptr;
        out->mLength = 0;
      }
      return 0;
    }
    const uint32_t startLine = mLine;
    const uint32_t startColumn = mColumn;

    // Walk as far as the automaton goes, remembering the last accepting point and its position.
    bool matched = false;
    // The walk may run past the last accepting point. With the stock decimal and float rules,
    // 12e+x is walked as far as the plus sign, but the last acceptance was at length 2, so the
    // token is 12.
    uint32_t acceptLength = 0;
    uint32_t acceptLine = 0;
    uint32_t acceptColumn = 0;
    CLexDfaAcceptItem accept;
    uint32_t length = 0;
    if (mFinalized) {
      int32_t state = mDfa.mStartState;
      for (;; ++length) {
        uint8_t byte = uint8_t(mText[length]);
        if (byte == 0) break;
        // A carriage return changes neither state nor column but still counts in the length: ab,
        // carriage return, cd as an identifier gives length 5 and moves the column by 4.
        if (byte == '\r') continue;
        uint16_t next = mDfa.Next(state, Fold(byte));
        if (next == kLexNoTransition) break;
        state = next;
        Advance(byte);
        const CLexDfaAcceptItem& item = mDfa.mAcceptItems[state];
        if (item.mFlags & kLexNodeAccept) {
          matched = true;
          accept = item;
          acceptLength = length + 1;
          acceptLine = mLine;
          acceptColumn = mColumn;
        }
      }
    } else {
      CLexBitSet& current = mSimulationSet;
      current.Empty();
      current += uint32_t(mNodes.IdForNode(mRoot));
      Closure(current);
      for (;; ++length) {
        uint8_t byte = uint8_t(mText[length]);
        if (byte == 0) break;
        if (byte == '\r') continue;
        Move(current, Fold(byte), mMoveSet);
        if (mMoveSet.IsEmpty()) break;
        Closure(mMoveSet);
        current = mMoveSet;
        Advance(byte);
        const CLexNfaNode* best = BestAccept(current, false);
        if (best) {
          matched = true;
          accept.mTag = best->mTag;
          accept.mFlags = kLexNodeAccept;
          accept.mIntercept = best->mIntercept;
          accept.mPriority = best->mPriority;
          acceptLength = length + 1;
          acceptLine = mLine;
          acceptColumn = mColumn;
        }
      }
    }

    // A match is recorded only after a byte was taken, so a rule that accepts empty text, such as
    // the stock whitespace, yields no empty token and the loop cannot stall on it.
    if (!matched) {
      if (out) {
        out->mTag = 0;
        out->mText = nullptr;
        out->mLength = 0;
      }
      // The position stays at the unmatched text, so callers can report where it is.
      mLine = startLine;
      mColumn = startColumn;
      // Skipped tokens may already have moved mText, so a peek returns to the start of the call,
      // not to the unmatched text.
      if (!consume) restore();
      return 0;
    }

    SLexToken token;
    token.mTag = accept.mTag;
    token.mText = mText;
    token.mLength = acceptLength;
    token.mLine = startLine;
    token.mColumn = startColumn;
    mText += acceptLength;
    // After walking past the last accepting state the position belongs to the token's end.
    mLine = acceptLine;
    mColumn = acceptColumn;

    // The hook also runs on a peek, so its side effects can happen again when the token is
    // consumed later. If it throws, the caller still receives the token as the hook left it.
    if (accept.mIntercept) {
      try {
        accept.mIntercept(this, &token);
      } catch (XLibException&) {
        if (!consume) restore();
        if (out) *out = token;
        throw;
      }
    }
    if (token.mTag == 0) continue;
    if (!consume) restore();
    if (out) *out = token;
    return token.mTag;
  }
}

}  // namespace PLOVA
