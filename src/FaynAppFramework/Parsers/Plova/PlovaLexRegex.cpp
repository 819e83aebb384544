// Regular expressions to NFA fragments: recursive descent over the expression text, Thompson construction.
#include "FaynAppFramework/Parsers/Plova/PlovaLexLexer.h"

#include <cstring>

namespace PLOVA {

namespace {

const char kNonLiterals[] = "[]()*?+^|";

// strchr also finds the terminating zero, so without the first test the end of the text would
// count as a special character.
bool IsNonLiteral(char c) { return c != 0 && std::strchr(kNonLiterals, c) != nullptr; }

bool IsModifier(char c) { return c == '*' || c == '+' || c == '?'; }

// Expression handles alternation, Term sequences, Factor modifiers, and Primary single items and
// brackets. A null result with mError set is a failure; null without it means that nothing starts
// here, and the caller decides whether that is allowed. Each fragment has one start and one end
// node, and the end stays without edges until a caller links it on.
class RegexParser {
 public:
  RegexParser(CLexLexer& lexer, const char* text) : mLexer(lexer), mPos(text) {}

  CLexNfaExpr* Parse() {
    CLexNfaExpr* expr = Expression();
    if (mError) return nullptr;
    if (!expr) return SetError("Regex Syntax Error: Nothing to register");
    // Catches text that the grammar stopped at, such as the bracket left over in a).
    if (*mPos) return SetError("Regex Syntax Error: Regex parse incomplete");
    return expr;
  }

  const char* mError = nullptr;

 private:
  CLexNfaExpr* SetError(const char* message) {
    // Keeps the first error, which lies closest to the cause, when outer levels report again.
    if (!mError) mError = message;
    return nullptr;
  }

  CLexNfaNode* NewNode() { return mLexer.mNodes.AllocNode(); }

  CLexNfaExpr* NewExpr(CLexNfaNode* start, CLexNfaNode* end) {
    CLexNfaExpr* expr = mLexer.mExprs.AllocExpr();
    expr->mStart = start;
    expr->mEnd = end;
    return expr;
  }

  static void MakeEpsilon(CLexNfaNode* node, CLexNfaNode* first, CLexNfaNode* second) {
    node->mFlags |= kLexNodeEpsilon;
    node->mFirst = first;
    node->mSecond = second;
  }

  // A letter: the byte, after a backslash the next byte (\n and \t being newline and tab).
  bool ReadLetter(uint8_t& byte) {
    if (*mPos == '\\') {
      if (mPos[1] == 0) {
        SetError("Regex Syntax Error: Literal '\\' without character");
        return false;
      }
      char c = mPos[1];
      // Any other escaped character stands for itself, so an escaped dot or plus is matched
      // literally.
      byte = c == 'n' ? '\n' : c == 't' ? '\t' : uint8_t(c);
      mPos += 2;
      return true;
    }
    byte = uint8_t(*mPos++);
    return true;
  }

  CLexNfaExpr* CharNode(uint8_t byte) {
    CLexNfaNode* start = NewNode();
    start->mChar = byte;
    start->mFirst = NewNode();
    mLexer.mUsedChars += byte;
    return NewExpr(start, start->mFirst);
  }

  CLexNfaExpr* ClassNode(const CLexBitSet& set) {
    CLexNfaNode* start = NewNode();
    start->mFlags = kLexNodeClass;
    start->mClass = set;
    start->mFirst = NewNode();
    mLexer.mUsedChars |= set;
    return NewExpr(start, start->mFirst);
  }

  static void AddAnyByte(CLexBitSet& set, uint32_t last) {
    // Starts at 1 because byte 0 ends the input, and leaves out newline so that a dot stops at the
    // end of the line.
    for (uint32_t b = 1; b <= last; ++b)
      if (b != '\n') set += b;
  }

  CLexNfaExpr* Class() {
    ++mPos;  // '['
    bool negate = false;
    if (*mPos == '^') {
      negate = true;
      ++mPos;
    }
    CLexBitSet set(256);
    while (*mPos != ']') {
      if (*mPos == 0) return SetError("Regex Syntax Error: Expecting ']'");
      if (*mPos == '.') {
        AddAnyByte(set, 253);
        ++mPos;
        continue;
      }
      // Special characters inside a group need a backslash, including a caret that is not in first
      // place.
      if (IsNonLiteral(*mPos)) return SetError("Regex Syntax Error: Illegal character in group");
      uint8_t low = 0;
      if (!ReadLetter(low)) return nullptr;
      // A hyphen makes a range only after a letter. In [-a] it is read as the low letter itself
      // and added alone, while [a-] is an error.
      if (*mPos != '-') {
        set += low;
        continue;
      }
      ++mPos;
      if (*mPos == 0 || *mPos == ']')
        return SetError("Regex Syntax Error: '-' found in group without valid ending character");
      if (*mPos == '.' || IsNonLiteral(*mPos))
        return SetError("Regex Syntax Error: Non-literal symbol is not a valid group character");
      uint8_t high = 0;
      if (!ReadLetter(high)) return nullptr;
      // The counter is wider than a byte, since a uint8_t would wrap at 255 and never pass a high
      // end of 255. A reversed range adds nothing.
      for (uint32_t b = low; b <= high; ++b) set += b;
    }
    ++mPos;  // ']'
    if (negate) set.Invert();
    return ClassNode(set);
  }

  CLexNfaExpr* Primary() {
    char c = *mPos;
    if (c == '(') {
      ++mPos;
      CLexNfaExpr* inner = Expression();
      if (mError) return nullptr;
      if (!inner) return SetError("Regex Syntax Error: Nothing to register");
      if (*mPos != ')') return SetError("Regex Syntax Error: Expecting ')'");
      ++mPos;
      return inner;
    }
    if (c == '[') return Class();
    if (c == '.') {
      ++mPos;
      CLexBitSet set(256);
      AddAnyByte(set, 254);
      return ClassNode(set);
    }
    // The end of the text, a closing bracket or a bar is no error here. It tells Term that the
    // sequence is over.
    if (c == 0 || IsNonLiteral(c)) return nullptr;
    uint8_t byte = 0;
    if (!ReadLetter(byte)) return nullptr;
    // Case is folded when the pattern is parsed, so LexCaseSensitivity must be called before the
    // rules it should affect are registered.
    if (!mLexer.mCaseSensitive && byte >= 'A' && byte <= 'Z') byte = uint8_t(byte - 'A' + 'a');
    return CharNode(byte);
  }

  CLexNfaExpr* Factor() {
    // Also rejects a doubled modifier: in a** the first star is taken with the letter, and the
    // second then stands at the start of the next factor.
    if (IsModifier(*mPos)) {
      static const char* const kMessages[] = {
          "Regex Syntax Error: Modifier '*' without expression",
          "Regex Syntax Error: Modifier '+' without expression",
          "Regex Syntax Error: Modifier '?' without expression",
      };
      return SetError(kMessages[*mPos == '*' ? 0 : *mPos == '+' ? 1 : 2]);
    }
    CLexNfaExpr* expr = Primary();
    if (!expr) return nullptr;
    char modifier = *mPos;
    if (!IsModifier(modifier)) return expr;
    ++mPos;
    CLexNfaNode* start = NewNode();
    CLexNfaNode* end = NewNode();
    if (modifier == '?') {
      // For a? the new start leads either into the letter or straight to the new end.
      MakeEpsilon(start, expr->mStart, end);
      MakeEpsilon(expr->mEnd, end, nullptr);
    } else {
      // '+' loops back to the fragment's start; '*' may also skip it entirely.
      MakeEpsilon(start, expr->mStart, modifier == '*' ? end : nullptr);
      MakeEpsilon(expr->mEnd, end, expr->mStart);
    }
    return NewExpr(start, end);
  }

  // Chains factors until one is missing. Returns null without an error if there was not even one.
  CLexNfaExpr* Term() {
    CLexNfaExpr* term = nullptr;
    for (;;) {
      CLexNfaExpr* factor = Factor();
      if (mError) return nullptr;
      if (!factor) return term;
      if (!term) {
        term = factor;
        continue;
      }
      // For ab, the end of a gets an empty edge to the start of b, and the joined fragment runs
      // from the start of a to the end of b.
      MakeEpsilon(term->mEnd, factor->mStart, nullptr);
      term = NewExpr(term->mStart, factor->mEnd);
    }
  }

  // Alternatives group from the left: a|b|c becomes (a|b)|c, with a new start that branches and a
  // new end that joins at each bar.
  CLexNfaExpr* Expression() {
    CLexNfaExpr* expr = Term();
    if (!expr) return nullptr;
    while (*mPos == '|') {
      ++mPos;
      CLexNfaExpr* other = Term();
      if (mError) return nullptr;
      if (!other) return SetError("Regex Syntax Error: '|' without trailing term");
      CLexNfaNode* start = NewNode();
      CLexNfaNode* end = NewNode();
      MakeEpsilon(start, expr->mStart, other->mStart);
      MakeEpsilon(expr->mEnd, end, nullptr);
      MakeEpsilon(other->mEnd, end, nullptr);
      expr = NewExpr(start, end);
    }
    return expr;
  }

  CLexLexer& mLexer;
  const char* mPos;
};

}  // namespace

// On failure the nodes made so far stay in the lexer's factories, but nothing links them to mRoot,
// so they cannot match.
CLexNfaExpr* CLexLexer::ParseRegex(const char* regex) {
  if (!regex) {
    Fail("Regex Syntax Error: NULL regex");
    return nullptr;
  }
  RegexParser parser(*this, regex);
  CLexNfaExpr* expr = parser.Parse();
  if (!expr) Fail(parser.mError ? parser.mError : "Regex Syntax Error: Nothing to register");
  return expr;
}

// The rule takes the priority set at this moment, and its intercept starts empty. LexTokenPriority
// must therefore be called before this and LexTokenIntercept after it.
bool CLexLexer::LexRegisterToken(uint32_t tag, const char* regex) {
  CLexNfaExpr* expr = ParseRegex(regex);
  if (!expr) return false;
  CLexNfaNode* accept = expr->mEnd;
  accept->mFlags |= kLexNodeAccept;
  accept->mTag = tag;
  accept->mPriority = mPriority;
  accept->mIntercept = nullptr;
  if (!mRoot->mFirst) {
    mRoot->mFlags |= kLexNodeEpsilon;
    mRoot->mFirst = expr->mStart;
  } else {
    // A node has only two outgoing edges, so later rules hang from a chain of empty link nodes,
    // newest first. After rules A, B and C, the root's first edge leads to A and its second to the
    // link of C, which leads on to the link of B.
    CLexNfaNode* link = mNodes.AllocNode();
    link->mFlags = kLexNodeEpsilon;
    link->mFirst = expr->mStart;
    link->mSecond = mRoot->mSecond;
    mRoot->mSecond = link;
  }
  return true;
}

}  // namespace PLOVA
