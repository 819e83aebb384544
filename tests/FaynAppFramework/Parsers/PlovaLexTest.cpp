/*
 * Runs small rule sets through the lexer and compares tokens, positions, error texts and automaton
 * sizes with expected values. Most tests build a lexer with Make and read it through Tokens or
 * direct LexGetToken calls, and several repeat the same input before and after LexFinalize,
 * because the two matching paths must agree except on ties. The fixture owns one lexer at a time,
 * so a new Make call invalidates pointers taken from the previous one. The last test leaves the
 * lexer aside and checks the bit sets by themselves.
 */
#include "FaynAppFramework/Parsers/Plova/PlovaLexLexer.h"
#include "FaynAppFramework/Parsers/Plova/PlovaLexMain.h"

#include "PlovaTestClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace PLOVA;

namespace {

struct Rule {
  uint32_t tag;
  const char* regex;
  uint8_t priority = 0;
};

class PlovaLex : public testing::Test {
 protected:
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so mScope still exists while the lexer is
    // released, also after a test that ended in a fatal error.
    if (mLexer) mLexer->LexDestroy();
  }

  // Replaces the fixture's lexer with a fresh one holding the given rules in order. The previous
  // lexer is destroyed first, so callers must go on with the returned pointer. With finalize false
  // the lexer stays on the NFA path.
  ILexLexer* Make(const std::vector<Rule>& rules, bool finalize, bool caseSensitive = true) {
    if (mLexer) mLexer->LexDestroy();
    mLexer = ILexLexer::LexCreate();
    mLexer->LexCaseSensitivity(caseSensitive);
    for (const Rule& rule : rules) {
      // The priority is a setting of the lexer that applies to the registration after it, so it is
      // set for each rule, zero included; otherwise a rule would inherit the value of the one
      // before.
      mLexer->LexTokenPriority(rule.priority);
      EXPECT_TRUE(mLexer->LexRegisterToken(rule.tag, rule.regex))
          << rule.regex << ": " << mLexer->LexGetLastError();
    }
    if (finalize) mLexer->LexFinalize();
    return mLexer;
  }

  // Reaches the mDfa table behind the interface. The cast relies on LexCreate having made a
  // CLexLexer.
  CLexLexer* Impl() { return static_cast<CLexLexer*>(mLexer); }

  // "tag:text" for every token of the text, "|" at the end when text is left over.
  std::string Tokens(const char* text) {
    // The arguments after the text are the starting line, the starting column and the tab width.
    mLexer->LexSetText(text, 0, 0, 4);
    std::string out;
    SLexToken token;
    while (mLexer->LexGetToken(&token, true))
      out += std::to_string(token.mTag) + ":" + std::string(token.mText, token.mLength) + " ";
    // LexGetToken returns 0 both at the end of the text and where no rule matches; what is left of
    // the input tells the two apart. For rules a and ab, "abx" gives "2:ab |" because the x stays
    // unread.
    if (*mLexer->LexGetText(nullptr, nullptr)) out += "|";
    return out;
  }

  PlovaClientScope mScope;
  ILexLexer* mLexer = nullptr;
};

// One rule set and input with two expected results, since the NFA and the DFA resolve ties between
// equal priorities differently.
struct MatchCase {
  const char* name;
  std::vector<Rule> rules;
  const char* input;
  const char* nfa;  // expected tokens before finalising
  const char* dfa;  // and after
  bool caseSensitive = true;
};

// Length decides first, then priority, then registration order. With "if" at priority 5 beside
// "[a-z]+", the text "if" is a tie in length and goes to tag 1, while "iff" is longer under the
// second rule and goes to tag 2. Without priorities the tie goes to the first rule before
// finalising and to the last one after it.
TEST_F(PlovaLex, MatchesLongestWithPrioritiesAndTieBreaks) {
  // A carriage return does not take part in matching but stays in the token's text and length:
  // "a\rb" matches "ab" with three characters. Turning case sensitivity off affects plain letters
  // and leaves classes as written, so "[A-Z]" then fails even on "A".
  const std::vector<MatchCase> cases = {
      {"longest", {{1, "a"}, {2, "ab"}}, "abx", "2:ab |", "2:ab |"},
      {"falls back to shorter", {{1, "a"}, {2, "ab"}}, "ax", "1:a |", "1:a |"},
      {"tie: NFA takes first, DFA last", {{1, "if"}, {2, "[a-z]+"}}, "if iff", "1:if |", "2:if |"},
      {"priority beats order",
       {{0, " "}, {1, "if", 5}, {2, "[a-z]+"}},
       "if iff",
       "1:if 2:iff ",
       "1:if 2:iff "},
      {"tag 0 is skipped", {{0, "[ \\t\\n]*"}, {3, "[0-9]+"}}, " 12\n\t 3 ", "3:12 3:3 ", "3:12 3:3 "},
      {"class, range, plus", {{1, "[a-c]+"}, {2, "x"}}, "abcabx", "1:abcab 2:x ", "1:abcab 2:x "},
      {"empty range adds nothing", {{1, "[z-a]x"}}, "ax", "|", "|"},
      {"negated class takes newline", {{1, "[^a]"}}, "\nb", "1:\n 1:b ", "1:\n 1:b "},
      {"dot stops at newline", {{1, "a.*"}, {2, "\n"}}, "ab c\nad", "1:ab c 2:\n 1:ad ", "1:ab c 2:\n 1:ad "},
      {"escapes", {{1, "\\.\\*\\n\\t\\\\"}}, ".*\n\t\\", "1:.*\n\t\\ ", "1:.*\n\t\\ "},
      {"dot inside a class", {{1, "[.]+"}}, "a.b\n", "1:a.b |", "1:a.b |"},
      {"optional and star", {{1, "ab?c*"}}, "aacccabc", "1:a 1:accc 1:abc ", "1:a 1:accc 1:abc "},
      {"alternation in groups", {{1, "(ab|cd)+e"}}, "abcdabe", "1:abcdabe ", "1:abcdabe "},
      {"high bytes index unsigned", {{1, "[^a]+"}}, "\xE9\xFF", "1:\xE9\xFF ", "1:\xE9\xFF "},
      {"carriage return rides along", {{1, "ab"}}, "a\rbab", "1:a\rb 1:ab ", "1:a\rb 1:ab "},
      {"folded letters", {{1, "abc"}}, "ABC", "1:ABC ", "1:ABC ", false},
      {"classes are not folded", {{1, "[A-Z]"}}, "A", "|", "|", false},
      {"stock string",
       {{1, "\\\"(\\\\.|[^\\\\\"])*\\\""}},
       "\"a\\\"b\"x",
       "1:\"a\\\"b\" |",
       "1:\"a\\\"b\" |"},
  };
  for (const MatchCase& c : cases) {
    Make(c.rules, false, c.caseSensitive);
    EXPECT_EQ(c.nfa, Tokens(c.input)) << c.name << " (NFA)";
    // The rules are registered again from scratch, so the DFA result cannot depend on anything the
    // NFA run left behind.
    Make(c.rules, true, c.caseSensitive);
    EXPECT_EQ(c.dfa, Tokens(c.input)) << c.name << " (DFA)";
  }
}

TEST_F(PlovaLex, StockExpressions) {
  // An empty lexer is enough here, as it serves just to look up the first expression.
  ILexLexer* lexer = Make({}, false);
  const struct {
    ELexStockRegex which;
    const char* input;
    const char* tokens;
  } cases[] = {
      {StockWhitespace, " \t\nx", "1: \t\n |"},
      {StockLineComment, "//x y\nz", "1://x y |"},
      {StockBlockCommentStart, "/**", "1:/* |"},
      {StockIdentifier, "_a9 9", "1:_a9 |"},
      {StockDecimal, "12a", "1:12 |"},
      {StockHex, "0x1fG", "1:0x1f |"},
      {StockOctal, "0q178", "1:0q17 |"},
      {StockBase2, "0b102", "1:0b10 |"},
      {StockFloat, "1e5 .5 2. 3.0e-2 7", "1:1e5 1:.5 1:2. 1:3.0e-2 |"},
      {StockString, "\"a\\\"b\" \"", "1:\"a\\\"b\" |"},
      {StockChar, "'\\'' ''", "1:'\\'' |"},
  };
  for (const auto& c : cases) {
    // Make destroys this lexer before it registers the expression, so the returned text has to
    // outlive the lexer that handed it out.
    const char* regex = lexer->LexGetStockRegex(c.which);
    ASSERT_NE(nullptr, regex);
    // The tag 0 rule skips single blanks between samples. In the float case four numbers are read
    // this way, and the final 7 is left over because it has neither a point nor an exponent.
    lexer = Make({{0, " "}, {1, regex}}, true);
    EXPECT_EQ(c.tokens, Tokens(c.input)) << regex;
  }
  // A value without a stock expression yields null instead of a fatal error.
  EXPECT_EQ(nullptr, lexer->LexGetStockRegex(ELexStockRegex(12)));
}

// The message depends on where parsing stops. "|a" has no term before the bar, so there is nothing
// to register; "a|" has one and misses the second; "a)" holds a complete expression followed by a
// character that cannot continue it.
TEST_F(PlovaLex, RejectsBadExpressionsWithTheirMessage) {
  const struct {
    const char* regex;
    const char* message;
  } cases[] = {
      {"a**", "Regex Syntax Error: Modifier '*' without expression"},
      {"*a", "Regex Syntax Error: Modifier '*' without expression"},
      {"a?+", "Regex Syntax Error: Modifier '+' without expression"},
      {"(?)", "Regex Syntax Error: Modifier '?' without expression"},
      {"a|", "Regex Syntax Error: '|' without trailing term"},
      {"(a", "Regex Syntax Error: Expecting ')'"},
      {"[a", "Regex Syntax Error: Expecting ']'"},
      {"[b-]", "Regex Syntax Error: '-' found in group without valid ending character"},
      {"[b-", "Regex Syntax Error: '-' found in group without valid ending character"},
      {"[a-(]", "Regex Syntax Error: Non-literal symbol is not a valid group character"},
      {"[a(]", "Regex Syntax Error: Illegal character in group"},
      {"ab\\", "Regex Syntax Error: Literal '\\' without character"},
      {"[\\", "Regex Syntax Error: Literal '\\' without character"},
      {nullptr, "Regex Syntax Error: NULL regex"},
      {"", "Regex Syntax Error: Nothing to register"},
      {"|a", "Regex Syntax Error: Nothing to register"},
      {"a)", "Regex Syntax Error: Regex parse incomplete"},
      {"a^", "Regex Syntax Error: Regex parse incomplete"},
  };
  // All bad expressions go to this one lexer, so remains of a failed registration would show up in
  // the tokens checked after the loop.
  ILexLexer* lexer = Make({{1, "x"}}, false);
  for (const auto& c : cases) {
    EXPECT_FALSE(lexer->LexRegisterToken(7, c.regex)) << (c.regex ? c.regex : "(null)");
    EXPECT_STREQ(c.message, lexer->LexGetLastError()) << (c.regex ? c.regex : "(null)");
  }
  // A failed expression leaves the lexer working.
  lexer->LexFinalize();
  EXPECT_EQ("1:x 1:x ", Tokens("xx"));
  // Registration is still accepted after LexFinalize. A minus directly after the opening bracket
  // is a plain character, and an escaped bracket does not close the class.
  EXPECT_TRUE(lexer->LexRegisterToken(2, "[-a\\]]"));
}

TEST_F(PlovaLex, TracksLinesColumnsAndTabs) {
  for (bool finalize : {false, true}) {
    ILexLexer* lexer = Make({{0, "[ \\t\\n]+"}, {1, "[a-z]+"}, {2, "\"[^\"]*\""}}, finalize);
    lexer->LexSetText("ab\n\tcd \"x\ny\" e", 0, 0, 4);
    const struct {
      const char* text;
      uint32_t line, column;
    } expected[] = {{"ab", 0, 0}, {"cd", 1, 4}, {"\"x\ny\"", 1, 7}, {"e", 2, 3}};
    for (const auto& e : expected) {
      SLexToken token;
      ASSERT_NE(0u, lexer->LexGetToken(&token, true));
      EXPECT_EQ(e.text, std::string(token.mText, token.mLength));
      EXPECT_EQ(e.line, token.mLine) << e.text;
      EXPECT_EQ(e.column, token.mColumn) << e.text;
    }
    uint32_t line = 0;
    uint32_t column = 0;
    EXPECT_STREQ("", lexer->LexGetText(&line, &column));
    EXPECT_EQ(2u, line);
    EXPECT_EQ(4u, column);
  }
}

TEST_F(PlovaLex, PositionStaysAtTheTokenEndAfterWalkingPastIt) {
  // "a" matches, the walk goes on through "\nb" hoping for "a\nbc", then falls back to "a".
  for (bool finalize : {false, true}) {
    ILexLexer* lexer = Make({{1, "a"}, {2, "a\nbc"}, {3, "\n"}, {4, "b"}}, finalize);
    lexer->LexSetText("a\nbb", 0, 0, 0);
    SLexToken token;
    const uint32_t expected[][3] = {{1, 0, 0}, {3, 0, 1}, {4, 1, 0}, {4, 1, 1}};
    for (const auto& e : expected) {
      ASSERT_EQ(e[0], lexer->LexGetToken(&token, true));
      EXPECT_EQ(e[1], token.mLine);
      EXPECT_EQ(e[2], token.mColumn);
    }
    // Unmatched text keeps the position where it starts.
    lexer->LexSetText("b?", 3, 5, 0);
    EXPECT_EQ(4u, lexer->LexGetToken(&token, true));
    EXPECT_EQ(0u, lexer->LexGetToken(&token, true));
    uint32_t line = 0;
    uint32_t column = 0;
    EXPECT_STREQ("?", lexer->LexGetText(&line, &column));
    EXPECT_EQ(3u, line);
    EXPECT_EQ(6u, column);
    // The token still held b from the call before, so null here shows that a failed call clears
    // it.
    EXPECT_EQ(nullptr, token.mText);
  }
}

TEST_F(PlovaLex, PeekingLeavesTheInputAlone) {
  ILexLexer* lexer = Make({{0, " +"}, {1, "[a-z]+"}}, true);
  lexer->LexSetText("  abc de", 0, 0, 0);
  SLexToken first;
  SLexToken second;
  // Peeking skips the blanks to find abc at column 2, yet the input position stays in front of
  // those blanks.
  EXPECT_EQ(1u, lexer->LexGetToken(&first, false));
  EXPECT_EQ(1u, lexer->LexGetToken(&second, false));
  EXPECT_EQ(first.mText, second.mText);
  EXPECT_EQ(3u, second.mLength);
  EXPECT_EQ(2u, second.mColumn);
  // The 9 is a marker that the call must overwrite with 0.
  uint32_t column = 9;
  EXPECT_EQ(' ', *lexer->LexGetText(nullptr, &column));
  EXPECT_EQ(0u, column);

  EXPECT_EQ(' ', lexer->LexGetChar(false));
  EXPECT_EQ(' ', lexer->LexGetChar(true));
  lexer->LexSetText("x\ny", 0, 0, 0);
  EXPECT_EQ('x', lexer->LexGetChar(true));
  EXPECT_EQ('\n', lexer->LexGetChar(true));
  uint32_t line = 0;
  EXPECT_STREQ("y", lexer->LexGetText(&line, &column));
  EXPECT_EQ(1u, line);
  EXPECT_EQ(0u, column);
  EXPECT_EQ('y', lexer->LexGetChar(true));
  // At the end of the text LexGetChar keeps returning 0 and does not step past the terminator,
  // however often it is called.
  EXPECT_EQ(0, lexer->LexGetChar(true));
  EXPECT_EQ(0, lexer->LexGetChar(true));
  // A null text behaves like an empty one.
  lexer->LexSetText(nullptr, 0, 0, 0);
  EXPECT_EQ(0, lexer->LexGetChar(true));
  EXPECT_EQ(0u, lexer->LexGetToken(&first, true));
}

// Swallows a block comment; an unterminated one is an error.
void SkipBlockComment(ILexLexer* lexer, SLexToken* token) {
  // Called when the opening characters have already been consumed, so it reads from the comment's
  // body on. Setting the tag to 0 makes the lexer drop the token and go on to the next one.
  for (;;) {
    char c = lexer->LexGetChar(true);
    // Without this exit the loop would not end, because LexGetChar returns 0 again and again at
    // the end of the input.
    if (c == 0) throw PlovaFatal("unterminated comment");
    if (c == '*' && lexer->LexGetChar(false) == '/') {
      lexer->LexGetChar(true);
      token->mTag = 0;
      return;
    }
  }
}

void Renumber(ILexLexer*, SLexToken* token) { token->mTag = 42; }

TEST_F(PlovaLex, InterceptsSkipRetagAndThrow) {
  // False finalises before the intercepts are set, true finalises after that; the results must be
  // the same.
  for (bool interceptAfterFinalize : {false, true}) {
    ILexLexer* lexer = Make({{0, " +"}, {9, "\\/\\*"}, {1, "[a-z]+"}, {2, "[0-9]+"}}, false);
    if (!interceptAfterFinalize) lexer->LexFinalize();
    EXPECT_TRUE(lexer->LexTokenIntercept(9, SkipBlockComment));
    EXPECT_TRUE(lexer->LexTokenIntercept(2, Renumber));
    // If this intercept ran, the blanks would turn up as tokens with tag 42.
    EXPECT_TRUE(lexer->LexTokenIntercept(0, Renumber));  // does nothing
    if (interceptAfterFinalize) lexer->LexFinalize();
    EXPECT_EQ("1:ab 42:12 1:cd ", Tokens("ab /* x * / */ 12 /**/cd"));

    lexer->LexSetText("a /* open", 0, 0, 0);
    SLexToken token;
    EXPECT_EQ(1u, lexer->LexGetToken(&token, true));
    // The peek has to come first, since the consuming call leaves the input at its end. After the
    // throw a peek is back at column 1, right behind the a, while a consuming call stays at column
    // 9, where the comment's text ran out. Both leave the token with tag 9 and the column where
    // the comment began.
    for (bool consume : {false, true}) {
      std::string text;
      try {
        lexer->LexGetToken(&token, consume);
      } catch (const XLibException& e) {
        text = e.LibExceptionGetText();
      }
      EXPECT_EQ("unterminated comment", text);
      EXPECT_EQ(9u, token.mTag);
      EXPECT_EQ(2u, token.mColumn);
      uint32_t column = 0;
      lexer->LexGetText(nullptr, &column);
      EXPECT_EQ(consume ? 9u : 1u, column);
    }
  }
}

TEST_F(PlovaLex, MinimisedTableHasOneStatePerBehaviour) {
  // The textbook expression whose smallest automaton has four states.
  Make({{1, "(a|b)*abb"}}, true);
  // States that accept the same continuations are merged, so the count is exact and a failing
  // merge would raise it.
  EXPECT_EQ(4, Impl()->mDfa.mStateCount);
  // Longest match again: the first eight characters end in abb, and the remaining "ab" does not.
  EXPECT_EQ("1:babbaabb |", Tokens("babbaabbab"));

  // Every state accepts, so no state lands in the partition of non-accepting states; its row is empty.
  Make({{1, "a*"}}, true);
  // Refers to a table inside the current lexer, so it must not be used after the next Make.
  const CLexDfaTable& dfa = Impl()->mDfa;
  ASSERT_EQ(2, dfa.mStateCount);
  EXPECT_NE(0, dfa.mStartState);
  for (int c = 0; c < 256; ++c) EXPECT_EQ(kLexNoTransition, dfa.Next(0, uint8_t(c)));
  EXPECT_EQ("1:aaa |", Tokens("aaab"));

  // Equal priorities on different tags keep their states apart.
  Make({{1, "ab"}, {2, "cb"}}, true);
  // The start, one state after a, one after c, and an accepting state for each tag. Were the two
  // accepting states merged, the states after a and c would merge too, leaving three.
  EXPECT_EQ(5, Impl()->mDfa.mStateCount);
  EXPECT_EQ("1:ab 2:cb ", Tokens("abcb"));
}

TEST_F(PlovaLex, LimitsAreFatal) {
  ILexLexer* lexer = Make({}, false);
  // At two nodes a letter, 1100 letters need 2200 nodes, more than the pool's 2048.
  std::string longRegex(1100, 'a');
  EXPECT_EQ("CLexNfaNodeFactory: AllocNode limit exceeded (2048)",
            PLOVA_FATAL_TEXT(lexer->LexRegisterToken(1, longRegex.c_str())));

  // Every letter takes two nodes and at most two fragments, so the node pool runs out first; the
  // fragment pool is checked on its own.
  CLexNfaExprFactory exprs(2);
  // Ids follow the order of allocation from 0, so the second expression gets id 1 and a third does
  // not fit.
  CLexNfaExpr* first = exprs.AllocExpr();
  EXPECT_EQ(1, exprs.IdForExpr(exprs.AllocExpr()));
  EXPECT_EQ(first, exprs.ExprForId(0));
  EXPECT_EQ("CLexNfaExprFactory: AllocExpr limit exceeded (2)", PLOVA_FATAL_TEXT(exprs.AllocExpr()));

  // The tenth symbol from the end needs 2^11 states to remember.
  lexer = Make({{1, "(a|b)*a(a|b)(a|b)(a|b)(a|b)(a|b)(a|b)(a|b)(a|b)(a|b)(a|b)"}}, false);
  // Registering the expression succeeds, as its NFA is small; the limit is met while LexFinalize
  // builds the DFA. TearDown then destroys a lexer whose finalising was cut short.
  EXPECT_EQ("ComputeDFA: Too many DFA states", PLOVA_FATAL_TEXT(lexer->LexFinalize()));
}

// Operations on sets of different sizes work on the bytes both have. Here that is two bytes, so
// bit 299 of the large set is neither compared nor overwritten.
TEST(PlovaLexBitSet, SetOperationsWorkOverTheCommonLength) {
  PlovaClientScope scope;
  CLexBitSet small(10);
  CLexBitSet large(300);
  EXPECT_EQ(2u, small.mBytes);
  EXPECT_TRUE(small.IsEmpty());

  small += 3;
  small += 9;
  small += 10;  // past the end: ignored
  EXPECT_TRUE(small.Contains(9));
  EXPECT_FALSE(small.Contains(10));
  small.Invert();
  EXPECT_FALSE(small.Contains(3));
  EXPECT_TRUE(small.Contains(0));
  // Ten bits use two bits of the second byte. Invert has to keep the other six clear, as IsEmpty
  // and comparisons could otherwise see members that do not exist.
  EXPECT_EQ(0, small.mData[1] & ~0x03);  // bits past the end stay clear
  small.Invert();

  large += 299;
  large |= small;
  EXPECT_TRUE(large.Contains(3) && large.Contains(9) && large.Contains(299));
  EXPECT_TRUE(large == small);  // equal over the first two bytes
  large -= 3;
  EXPECT_FALSE(large == small);

  large = small;  // copies the shorter length, leaves the rest
  EXPECT_TRUE(large.Contains(3));
  EXPECT_TRUE(large.Contains(299));
  // Unlike assignment, the copy constructor takes over the size as well, so bit 299 is copied.
  CLexBitSet copy(large);
  EXPECT_EQ(300u, copy.mBits);
  EXPECT_TRUE(copy.Contains(299));
  copy.Empty();
  EXPECT_TRUE(copy.IsEmpty());

  // This default is shared by all sets created without a size, so it is put back to 0 before the
  // test ends. With 0 the constructor falls back to 2048 bits.
  CLexBitSet::defaultSize = 64;
  CLexBitSet sized;
  CLexBitSet::defaultSize = 0;
  CLexBitSet standard;
  EXPECT_EQ(64u, sized.mBits);
  EXPECT_EQ(2048u, standard.mBits);
}

}  // namespace
