/*
 * Feeds grammars and texts to the parser and compares the resulting trees, written out as strings,
 * with expected ones. Make creates a parser with blanks, numbers and identifiers, a test adds its
 * rules, and Parse runs a text and returns either the tree or the error with its position. The
 * tables are built by PrsBuild or, failing that, by the first PrsExecute, and rules added later do
 * not change them. The fixture compares node counts before and after, so a test also fails when an
 * abandoned or failed parse leaves nodes behind.
 */
#include "FaynAppFramework/Parsers/Plova/PlovaLexMain.h"
#include "FaynAppFramework/Parsers/Plova/PlovaPrsMain.h"
#include "FaynAppFramework/Parsers/Plova/PlovaPrsParser.h"

#include "PlovaTestClient.h"

#include <gtest/gtest.h>

#include <string>

using namespace PLOVA;

namespace {

// The lexer reports these tags and the parser finds its terminals by them, so both sides must
// register the same values.
enum : uint32_t {
  kNum = 1,
  kId = 2,
  kComment = 9,
};

class PlovaPrs : public testing::Test {
 protected:
  // Compared with the counts at the start and not with zero, so nodes left by an earlier test do
  // not fail this one.
  void SetUp() override {
    mAstBefore = CPrsASTNode::sNodeCount;
    mCstBefore = CPrsCSTNode::sNodeCount;
  }
  void TearDown() override {
    // The parser goes first, so that nodes it still holds are not counted as left behind.
    if (mParser) mParser->PrsDestroy();
    EXPECT_EQ(mAstBefore, CPrsASTNode::sNodeCount);
    EXPECT_EQ(mCstBefore, CPrsCSTNode::sNodeCount);
  }

  // A parser whose lexer knows blanks, numbers and identifiers.
  IPrsParser* Make(uint32_t backtrackLimit = 0) {
    // Destroys the previous parser together with its grammar, so rules have to be registered again
    // after each call.
    if (mParser) mParser->PrsDestroy();
    mParser = IPrsParser::PrsCreate(backtrackLimit);
    ILexLexer* lexer = mParser->PrsGetLexer();
    lexer->LexTokenPriority(1);
    EXPECT_TRUE(lexer->LexRegisterToken(0, lexer->LexGetStockRegex(StockWhitespace)));
    EXPECT_TRUE(lexer->LexRegisterToken(kNum, lexer->LexGetStockRegex(StockDecimal)));
    EXPECT_TRUE(lexer->LexRegisterToken(kId, lexer->LexGetStockRegex(StockIdentifier)));
    // The last argument is the tree tag, which a leaf returns from NodeGetTag; the token tag in
    // the middle is what links the terminal to the lexer.
    mParser->PrsRegisterT("NUM", kNum, 100);
    mParser->PrsRegisterT("ID", kId, 101);
    return mParser;
  }

  // Gives the tests access to rules, productions and flags that the interface does not expose.
  CPrsParser* Impl() { return static_cast<CPrsParser*>(mParser); }

  // The tree as text: a leaf is its token text, a node "(tag children...)", a null child "_".
  static std::string Show(IPrsNode* node) {
    // Recurses once per tree level, so very deep trees must not be passed in. On the way it also
    // checks that each child points back to its parent.
    if (!node) return "_";
    if (const SLexToken* token = node->NodeGetToken()) return std::string(token->mText, token->mLength);
    std::string out = "(" + std::to_string(node->NodeGetTag());
    for (uint32_t i = 0; i < node->NodeGetChildCount(); ++i) {
      IPrsNode* child = node->NodeGetChild(i);
      EXPECT_TRUE(!child || child->NodeGetParent() == node);
      out += " " + Show(child);
    }
    return out + ")";
  }

  // Parses and shows the tree, or "error L:C text".
  std::string Parse(const char* text, uint32_t tabWidth = 4) {
    // A null root means a syntax error or a parse whose tree is empty. In the second case the last
    // error is left from an earlier text, so tests for such input call PrsExecute themselves.
    IPrsNode* root = mParser->PrsExecute(text, tabWidth);
    if (root) {
      EXPECT_EQ(nullptr, root->NodeGetParent());
      // Written out before NodeDestroy, because the walk needs the nodes.
      std::string shown = Show(root);
      root->NodeDestroy();
      return shown;
    }
    uint32_t line = 0;
    uint32_t column = 0;
    const char* error = mParser->PrsGetLastError(&line, &column);
    return "error " + std::to_string(line) + ":" + std::to_string(column) + " " + error;
  }

  // Left recursion makes operators group to the left, and the split into expr, term and factor
  // gives '*' the higher rank. Tree tag 0 creates no node and hands up the child in slot 1, which
  // is how parentheses vanish: "(1+x)*-y" becomes "(2 (1 1 x) (3 - y))".
  void ExpressionGrammar() {
    Make();
    mParser->PrsRegisterNT("start", "expr", 0);
    mParser->PrsRegisterNT("expr", "expr:1 '+' term:2", 1);
    mParser->PrsRegisterNT("expr", "term", 0);
    mParser->PrsRegisterNT("term", "term:1 '*' factor:2", 2);
    mParser->PrsRegisterNT("term", "factor", 0);
    mParser->PrsRegisterNT("factor", "NUM", 0);
    mParser->PrsRegisterNT("factor", "ID", 0);
    mParser->PrsRegisterNT("factor", "\"-\":1 factor:2", 3);
    mParser->PrsRegisterNT("factor", "'(' expr:1 ')'", 0);
  }

  PlovaClientScope mScope;
  IPrsParser* mParser = nullptr;
  int32_t mAstBefore = 0;
  int32_t mCstBefore = 0;
};

TEST_F(PlovaPrs, ProductionsKeepTheirItemsAndMarkers) {
  Make();
  // The expected numbers are the slots of the items, with 0 for an item that is dropped. A
  // production without markers gets slot 1 for its first item, so "x y" gives 1, 0. An explicit 0
  // counts as a marker, so "\"return\":0 ';'" keeps nothing. Blanks inside quotes do not split an
  // item.
  const struct {
    const char* production;
    std::vector<uint16_t> indices;
  } cases[] = {
      {"a:1 ',' b:2", {1, 0, 2}},
      {"x y", {1, 0}},
      {"\"return\":0 ';'", {0, 0}},
      {"x:256 \"a b\"   'q'", {256, 0, 0}},
  };
  for (const auto& c : cases) {
    mParser->PrsRegisterNT("r", c.production, 7);
    // With false as its last argument MakeRule just looks the rule up. The newest production
    // stands at the head of the list, which is why the loop can keep adding to the same rule.
    CPrsParseProd* prod = Impl()->MakeRule("r", nullptr, false)->mProductions;
    ASSERT_EQ(int32_t(c.indices.size()), prod->mItemCount) << c.production;
    EXPECT_EQ(7u, prod->mTreeTag);
    for (size_t i = 0; i < c.indices.size(); ++i)
      EXPECT_EQ(c.indices[i], prod->mTreeIndices[i]) << c.production << " item " << i;
  }
  EXPECT_STREQ("'q'", Impl()->MakeRule("r", nullptr, false)->mProductions->mItemTokens[2]);
}

TEST_F(PlovaPrs, BadGrammarsAreFatal) {
  const std::string invalidMarker =
      "CPrsParser::RegisterNonTerminal: Rule \"r\" has a production with an invalid AST marker";
  // Slots end at 256, so 257 is refused, and so is a number too large for any integer type instead
  // of wrapping round to a valid slot.
  const struct {
    const char* production;
    std::string message;
  } cases[] = {
      {":1 x", invalidMarker},
      {"x :", invalidMarker},
      {"x : y", invalidMarker},
      {"x:1:2", invalidMarker},
      {"x:257", invalidMarker},
      {"x:99999999999999999999", invalidMarker},
      {"  ", "CPrsParser::RegisterNonTerminal: Rule \"r\" has production with no valid items"},
  };
  Make();
  for (const auto& c : cases)
    EXPECT_EQ(c.message, PLOVA_FATAL_TEXT(mParser->PrsRegisterNT("r", c.production, 0))) << c.production;

  std::string many;
  for (int i = 0; i < 257; ++i) many += "x ";
  EXPECT_EQ("CPrsParser::RegisterNonTerminal: Rule \"r\" has a production with more than 256 items",
            PLOVA_FATAL_TEXT(mParser->PrsRegisterNT("r", many.c_str(), 0)));
  // Each item takes two characters, so this cuts the text to exactly 256 items, the most that is
  // accepted.
  many.resize(256 * 2);
  EXPECT_EQ("(no error)", PLOVA_FATAL_TEXT(mParser->PrsRegisterNT("r", many.c_str(), 0)));

  EXPECT_EQ("CPrsParser::RegisterNonTerminal: Rule \"NUM\" is used by a terminal",
            PLOVA_FATAL_TEXT(mParser->PrsRegisterNT("NUM", "x", 0)));
  EXPECT_EQ(
      "CPrsParser::RegisterTerminal: Rule \"NUM\" already exists; terminal tags cannot share rules (share "
      "tags instead)",
      PLOVA_FATAL_TEXT(mParser->PrsRegisterT("NUM", 77, 0)));
  EXPECT_EQ("CPrsParser::RegisterTerminal: Rule \"NUM2\" has same tag as rule \"NUM\"",
            PLOVA_FATAL_TEXT(mParser->PrsRegisterT("NUM2", kNum, 0)));
  // A missing name or the tag 0 is accepted without creating a rule, as the lookup of ZERO shows;
  // tag 0 marks skipped tokens and does not reach the parser.
  EXPECT_TRUE(mParser->PrsRegisterT(nullptr, 5, 0));
  EXPECT_TRUE(mParser->PrsRegisterT("ZERO", 0, 0));
  EXPECT_EQ(nullptr, Impl()->MakeRule("ZERO", nullptr, false));

  // Names are resolved when building.
  Make();
  // Registering an unknown name succeeds, because a rule may be used before it is defined.
  mParser->PrsRegisterNT("start", "NUM missing", 0);
  EXPECT_EQ("CPrsParser::ResolveProductionItemRules: Unknown terminal/nonterminal \"missing\"",
            PLOVA_FATAL_TEXT(mParser->PrsBuild()));
  Make();
  // A literal of 202 characters still builds, while the one of 254 below is refused. That message
  // is compared by its beginning, since it quotes the long literal.
  mParser->PrsRegisterNT("start", ("\"" + std::string(200, 'a') + "..\"").c_str(), 0);
  EXPECT_EQ("(no error)", PLOVA_FATAL_TEXT(mParser->PrsBuild()));
  Make();
  mParser->PrsRegisterNT("start", ("\"" + std::string(252, 'a') + "..\"").c_str(), 0);
  EXPECT_EQ(
      0u,
      PLOVA_FATAL_TEXT(mParser->PrsBuild()).find("CPrsParser::ResolveProductionItemRules: Literal \"aaa"));
  Make();
  mParser->PrsRegisterNT("start", "\"\"", 0);
  // The lexer rejects an empty expression, which makes the build fail. A literal's token tag is
  // its rule number, 6 here, combined with 0x40000000, which keeps it apart from the small tags
  // the tests choose.
  EXPECT_EQ(std::string("CPrsParser::ResolveProductionItemRules: RegisterToken failure on \"\", tag ") +
                std::to_string(0x40000000 | 6),
            PLOVA_FATAL_TEXT(mParser->PrsBuild()));
}

TEST_F(PlovaPrs, LiteralsBecomeTerminals) {
  Make();
  mParser->PrsRegisterNT("start", "'(' NUM ')'", 0);
  mParser->PrsRegisterNT("start", "'(':1 ID \"<=\" \"||\" \"if\"", 0);
  EXPECT_TRUE(mParser->PrsBuild());
  // The tables exist already, so a second call reports false and does nothing more.
  EXPECT_FALSE(mParser->PrsBuild());

  // A literal's rule is named by a dollar sign and its text escaped as a regex, so '(' is found as
  // "$\\(". Aliases for literals need the same spelling.
  CPrsParseRule* paren = Impl()->MakeRule("$\\(", nullptr, false);
  ASSERT_NE(nullptr, paren);
  EXPECT_EQ(uint32_t(kPrsRuleTerminal | kPrsRuleLiteral), paren->mFlags);
  EXPECT_EQ(uint32_t(paren->mNumber) | 0x40000000u, paren->mLexTag);
  EXPECT_STREQ("'('", paren->mOrgName);
  EXPECT_EQ(0xFFFF0001u, paren->mTreeTag);
  int parens = 0;
  // Both productions use '(', but they must share one rule; two would mean two token tags for the
  // same text.
  for (int32_t r = 0; r < Impl()->mRuleCount; ++r) parens += std::string(Impl()->mRules[r].mName) == "$\\(";
  EXPECT_EQ(1, parens);
  EXPECT_NE(nullptr, Impl()->MakeRule("$<=", nullptr, false));
  EXPECT_NE(nullptr, Impl()->MakeRule("$\\|\\|", nullptr, false));

  // Literals outrank the identifier expression.
  ILexLexer* lexer = mParser->PrsGetLexer();
  SLexToken token;
  // The word if fits both the literal and the identifier rule and goes to the literal. For iff the
  // identifier match is longer, so it wins.
  lexer->LexSetText("if iff (", 0, 0, 0);
  EXPECT_EQ(Impl()->MakeRule("$if", nullptr, false)->mLexTag, lexer->LexGetToken(&token, true));
  EXPECT_EQ(uint32_t(kId), lexer->LexGetToken(&token, true));
  EXPECT_EQ(paren->mLexTag, lexer->LexGetToken(&token, true));

  // An alias needs an existing rule; an unknown name returns false.
  EXPECT_FALSE(mParser->PrsSetRuleAlias("nothing", "x"));
  EXPECT_TRUE(mParser->PrsSetRuleAlias("NUM", "number"));
  EXPECT_STREQ("number", Impl()->MakeRule("NUM", nullptr, false)->mAlias);
}

TEST_F(PlovaPrs, ExpressionsParseIntoTrees) {
  ExpressionGrammar();
  const struct {
    const char* text;
    const char* tree;
  } cases[] = {
      {"7", "7"},
      {"1+2*3", "(1 1 (2 2 3))"},
      {"1*2+3", "(1 (2 1 2) 3)"},
      {"(1+x)*-y", "(2 (1 1 x) (3 - y))"},
      {"1+2+3+4", "(1 (1 (1 1 2) 3) 4)"},
      {"\r\n  a \t*\r\n b ", "(2 a b)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.tree, Parse(c.text)) << c.text;
}

TEST_F(PlovaPrs, SyntaxErrorsNameWhatWasFoundAndExpected) {
  ExpressionGrammar();
  // Literal rules come into being during the build, so it has to happen before "$\\(" can be given
  // an alias below.
  mParser->PrsBuild();
  // Positions count from 1, with tabs expanded: the tab and two blanks put the ')' at column 7.
  // The end of the input is reported at the last character, so "1+" gives column 2. A character
  // that no token matches is named as found, and an unprintable one is written as an escape.
  const struct {
    const char* text;
    const char* error;
  } withoutAliases[] = {
      {"1+*2", "error 1:3 Found \"*\""},   {"1 +\n\t  )", "error 2:7 Found \")\""},
      {"1+", "error 1:2 Found \"(eoi)\""}, {"(1", "error 1:2 Found \"(eoi)\""},
      {"1 2", "error 1:3 Found \"2\""},    {"1+\xFF", "error 1:3 Found \"\\xFF\""},
      {"1 # 2", "error 1:3 Found \"#\""},
  };
  for (const auto& c : withoutAliases) EXPECT_EQ(c.error, Parse(c.text)) << c.text;

  mParser->PrsSetRuleAlias("NUM", "number");
  mParser->PrsSetRuleAlias("ID", "identifier");
  mParser->PrsSetRuleAlias("$\\(", "'('");
  mParser->PrsSetRuleAlias("factor", "factor");
  // Only rules with an alias are listed as expected. A minus would fit here as well but has none,
  // so it is left out. Nonterminals such as factor can appear too.
  EXPECT_EQ("error 1:3 Found \"*\", expecting number, identifier, factor, '('", Parse("1+*2"));
  EXPECT_EQ("error 1:1 Found \"(eoi)\", expecting number, identifier, factor, '('", Parse("-"));

  // A successful parse leaves the last error alone, and so does the empty input.
  uint32_t line = 0;
  uint32_t column = 0;
  EXPECT_EQ("1", Parse("1"));
  EXPECT_EQ(nullptr, mParser->PrsExecute("  ", 0));
  EXPECT_STREQ("Found \"(eoi)\", expecting number, identifier, factor, '('",
               mParser->PrsGetLastError(&line, &column));
  EXPECT_EQ(1u, line);
  EXPECT_EQ(1u, column);
}

// After the inner statement an else could be shifted, or the shorter if could be reduced. Shifting
// wins, which ties the else to the inner if; an outer if gets one only when a second else follows.
TEST_F(PlovaPrs, DanglingElseBindsToTheNearestIf) {
  Make();
  mParser->PrsRegisterNT("start", "stmt", 0);
  mParser->PrsRegisterNT("stmt", "\"if\" ID:1 stmt:2", 10);
  mParser->PrsRegisterNT("stmt", "\"if\" ID:1 stmt:2 \"else\" stmt:3", 11);
  mParser->PrsRegisterNT("stmt", "\"go\":1", 0);
  EXPECT_EQ("(10 a (11 b go go))", Parse("if a if b go else go"));
  EXPECT_EQ("(11 a (11 b go go) go)", Parse("if a if b go else go else go"));
  EXPECT_EQ("go", Parse("go"));
}

// The limit counts the tokens shifted since the conflict. In "p p z" one p has been shifted when z
// fails, so a limit of 1 is enough to return and reduce the first p to a. In "p p p z" there are
// two, so 1 fails and 2 succeeds. With 0 there is no way back. When the other path fails as well,
// the result is an ordinary syntax error.
TEST_F(PlovaPrs, BacktrackingRevisitsConflictsInsideTheWindow) {
  // After the first "p" the driver shifts; only the reduction to "a" leads to a sentence.
  const struct {
    uint32_t limit;
    const char* text;
    const char* result;
  } cases[] = {
      {0, "p p z", "error 1:5 Found \"z\""},
      {1, "p p z", "(1 (5 p))"},
      {0xFFFFFFFF, "p p z", "(1 (5 p))"},
      {0, "p p y", "(2 p)"},
      {1, "p p p z", "error 1:7 Found \"z\""},
      {2, "p p p z", "(1 (5 p))"},
      {0xFFFFFFFF, "p p p z", "(1 (5 p))"},
      {0xFFFFFFFF, "p p p y", "(2 p)"},
      {0xFFFFFFFF, "p p q", "error 1:5 Found \"q\""},
  };
  // The limit is fixed when the parser is created, so each case needs a new parser and its grammar
  // again.
  for (const auto& c : cases) {
    Make(c.limit);
    mParser->PrsRegisterNT("start", "s", 0);
    mParser->PrsRegisterNT("s", "a:1 'p' 'z'", 1);
    mParser->PrsRegisterNT("s", "a:1 'p' 'p' 'z'", 1);
    mParser->PrsRegisterNT("s", "'p' 'p' 'y'", 2);
    mParser->PrsRegisterNT("s", "'p' 'p' 'p' 'y'", 2);
    mParser->PrsRegisterNT("a", "'p'", 5);
    EXPECT_EQ(c.result, Parse(c.text)) << c.limit << " " << c.text;
  }

  // The abandoned path has reduced "p" into "c" before failing; that node must let go of its child.
  Make(0xFFFFFFFF);
  mParser->PrsRegisterNT("start", "s", 0);
  mParser->PrsRegisterNT("s", "a:1 'p':2 'z'", 1);
  mParser->PrsRegisterNT("s", "'p' c:1 'y'", 2);
  mParser->PrsRegisterNT("a", "'p'", 5);
  mParser->PrsRegisterNT("c", "'p'", 6);
  // Nodes of the abandoned path that were not released would show up in the count check in
  // TearDown.
  EXPECT_EQ("(1 (5 p) p)", Parse("p p z"));
  EXPECT_EQ("(2 (6 p))", Parse("p p y"));
}

TEST_F(PlovaPrs, MarkersDecideTheAbstractTree) {
  Make();
  mParser->PrsRegisterNT("start", "list", 0);
  mParser->PrsRegisterNT("list", "item", 0);
  mParser->PrsRegisterNT("list", "list:1 ',' item:2", 7);
  mParser->PrsRegisterNT("item", "'[' NUM:2 ']'", 0);       // slot 1 empty: no node at all
  mParser->PrsRegisterNT("item", "'<' NUM:3 ID:1 '>'", 8);  // a gap in the slots
  mParser->PrsRegisterNT("item", "ID:0 NUM", 9);            // a marker 0 keeps nothing
  mParser->PrsRegisterNT("item", "'!':1 '!':1", 0);         // the later child takes the slot
  mParser->PrsRegisterNT("item", "NUM", 0);
  // An empty slot before a filled one stays as a null child, so "<2 x>" shows "_" between x and 2.
  // Empty slots at the end are not counted: [5] yields null for slot 2, and its list node has a
  // single child.
  EXPECT_EQ("(7 (7 (7 (8 x _ 2) (9))) 4)", Parse("<2 x>, y 3, [5], 4"));
  EXPECT_EQ("(7 ! 1)", Parse("! !, 1"));
  // The text is valid, but its one item yields no node, so null is returned without an error.
  EXPECT_EQ(nullptr, mParser->PrsExecute("[1]", 0));

  // The tree owns the attributes attached to it.
  struct Attr : IPrsAttr {
    explicit Attr(int* destroyed) : mDestroyed(destroyed) {}
    // Just counts, as the objects live on the stack and must not be deleted.
    void AttrDestroy() override { ++*mDestroyed; }
    int* mDestroyed;
  };
  int destroyed = 0;
  Attr first(&destroyed);
  Attr second(&destroyed);
  IPrsNode* root = mParser->PrsExecute("1, 2", 0);
  ASSERT_NE(nullptr, root);
  root->NodeSetAttr(&first);
  // Setting the attribute a node already has must not destroy it, or the node would keep a
  // destroyed object.
  root->NodeSetAttr(&first);
  EXPECT_EQ(0, destroyed);
  root->NodeGetChild(1)->NodeSetAttr(&second);
  EXPECT_EQ(&second, root->NodeGetChild(1)->NodeGetAttr());
  // An index past the last child returns null.
  EXPECT_EQ(nullptr, root->NodeGetChild(2));
  EXPECT_EQ(100u, root->NodeGetChild(0)->NodeGetTag());
  root->NodeDestroy();
  EXPECT_EQ(2, destroyed);
}

void CommentIntercept(ILexLexer* lexer, SLexToken* token) {
  // Stops with 0 at the end of the input, which leads to the throw below; a found end of comment
  // returns with tag 0, so the comment is skipped.
  for (char c; (c = lexer->LexGetChar(true)) != 0;)
    if (c == '*' && lexer->LexGetChar(false) == '/') {
      lexer->LexGetChar(true);
      token->mTag = 0;
      return;
    }
  throw PlovaFatal("Found block comment without terminating \"*/\"");
}

TEST_F(PlovaPrs, InterceptFailuresBecomeSyntaxErrors) {
  ExpressionGrammar();
  ILexLexer* lexer = mParser->PrsGetLexer();
  // The parser has no terminal for this tag and needs none, because the intercept either sets the
  // tag to 0 or throws.
  lexer->LexRegisterToken(kComment, lexer->LexGetStockRegex(StockBlockCommentStart));
  lexer->LexTokenIntercept(kComment, CommentIntercept);
  EXPECT_EQ("(1 1 2)", Parse("1 /* + 3 */ + /**/ 2"));
  // PrsExecute turns the exception into a failed parse with the exception's text as the last
  // error, placed where the comment starts and not where the input ends.
  EXPECT_EQ("error 2:5 Found block comment without terminating \"*/\"", Parse("1 +\n2 * /* 3"));
}

TEST_F(PlovaPrs, DeepInputFailsInsteadOfOverflowing) {
  Make();
  mParser->PrsRegisterNT("start", "list", 0);
  // With right recursion nothing can be reduced before the last number, so every number stays on
  // the parse stack. Each takes two columns, so column 2047 is the 1024th number, the one that no
  // longer fits.
  mParser->PrsRegisterNT("list", "NUM:1 list:2", 7);
  mParser->PrsRegisterNT("list", "NUM", 0);
  std::string text;
  for (int i = 0; i < 1100; ++i) text += "1 ";
  EXPECT_EQ("error 1:2047 Parse stack overflow", Parse(text.c_str()));
  // Cuts the text to 1000 numbers, which do fit.
  text.resize(2 * 1000);
  std::string tree = Parse(text.c_str());
  EXPECT_EQ(0u, tree.find("(7 1 (7 1 (7 1"));

  // Long left-recursive lists build and release deep trees without recursion.
  Make();
  mParser->PrsRegisterNT("start", "list", 0);
  // With the list on the left a reduction follows each number, so the stack stays short while the
  // tree grows by one level per number.
  mParser->PrsRegisterNT("list", "list:1 NUM:2", 7);
  mParser->PrsRegisterNT("list", "NUM", 0);
  text.assign(100000 * 2, ' ');
  for (size_t i = 0; i < text.size(); i += 2) text[i] = '1';
  // Calls PrsExecute directly, since Show would recurse through some hundred thousand levels.
  IPrsNode* root = mParser->PrsExecute(text.c_str(), 0);
  ASSERT_NE(nullptr, root);
  EXPECT_EQ(2u, root->NodeGetChildCount());
  root->NodeDestroy();
}

TEST_F(PlovaPrs, GrammarLimitsAreFatal) {
  Make();
  std::string message;
  // Registers r4 to r511, 508 rules on top of those present after Make, which fills the table; one
  // more name is then refused.
  for (int i = 4; i < 512 && message.empty(); ++i)
    mParser->PrsRegisterNT(("r" + std::to_string(i)).c_str(), "NUM", 0);
  EXPECT_EQ("CPrsParser::MakeRule: Exceeded maximum rule count",
            PLOVA_FATAL_TEXT(mParser->PrsRegisterNT("last", "NUM", 0)));

  // Five chains of 250 symbols need more than 1024 states.
  Make();
  std::string chain;
  for (int i = 0; i < 250; ++i) chain += " NUM";
  // The different first literals keep the chains from sharing states, so they need at least 5 *
  // 250 = 1250.
  for (const char* head : {"'a'", "'b'", "'c'", "'d'", "'e'"})
    mParser->PrsRegisterNT("start", (head + chain).c_str(), 0);
  EXPECT_EQ("CPrsParseState: Too many states", PLOVA_FATAL_TEXT(mParser->PrsBuild()));

  // Two hundred alternatives, each reopened after every one of them, overflow the item pool.
  Make();
  mParser->PrsRegisterNT("start", "e", 0);
  // Each of the 200 states behind a literal holds all 201 alternatives again, over 40000 items,
  // while the number of states stays well under its own limit.
  for (int i = 0; i < 200; ++i) mParser->PrsRegisterNT("e", ("\"k" + std::to_string(i) + "\" e").c_str(), 0);
  mParser->PrsRegisterNT("e", "NUM", 0);
  EXPECT_EQ("CPrsParseStateProd: Too many state kernel productions", PLOVA_FATAL_TEXT(mParser->PrsBuild()));
}

TEST_F(PlovaPrs, RegisteringAfterTheBuildLeavesTheAutomatonAlone) {
  ExpressionGrammar();
  // Known to the lexer but not to the parser, so the token is a fatal grammar mistake and not a
  // syntax error in the text.
  mParser->PrsGetLexer()->LexRegisterToken(50, "@");
  EXPECT_TRUE(mParser->PrsBuild());
  EXPECT_EQ("CPrsParser::Parse: No rule matching terminal tag 50",
            PLOVA_FATAL_TEXT(mParser->PrsExecute("1+@", 0)));

  // These calls are accepted, but the tables stay as built. The parser now recognises tag 50 as a
  // terminal, yet no state has an action for it, so the same text ends in a syntax error. The new
  // aliases are not listed, since no state expects those rules.
  mParser->PrsRegisterT("AT", 50, 0);
  mParser->PrsRegisterNT("factor", "AT", 0);
  mParser->PrsRegisterNT("late", "NUM", 0);
  mParser->PrsSetRuleAlias("AT", "at");
  mParser->PrsSetRuleAlias("late", "late");
  EXPECT_EQ("error 1:3 Found \"@\"", Parse("1+@"));
  // The parser also has to remain usable after the fatal error and the failed parse before this.
  EXPECT_EQ("(1 1 2)", Parse("1+2"));
}

}  // namespace
