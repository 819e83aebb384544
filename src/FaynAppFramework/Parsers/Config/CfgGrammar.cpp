// The config language: its tokens and grammar registered with the parser generator, the library client
// the compiler installs, and the parse step that turns a script into a tree or a syntax-error text.
#include "FaynAppFramework/Parsers/Config/CfgCompiler.h"

#include <cstdio>
#include <cstdlib>

namespace Fayn {

namespace {

// Lexer token ids; the tree tags of the terminals are the same numbers.
enum {
  // The catch-all, whitespace and line-comment patterns all register under this id, and the
  // block-comment intercept switches its token to it, so none of that text has a terminal in the
  // grammar.
  kTokSkip = 0,
  kTokIdentifier = 1,
  kTokString = 2,
  kTokCharacter = 3,
  kTokFloat = 4,
  kTokDecInteger = 5,
  kTokHexInteger = 6,
  // The number 9 is also the tree tag of the "expr:1 ';'" production. The two don't meet, because
  // this id is never registered as a terminal and the intercept retags the token before it is
  // done. A new terminal needs a number that no production tag uses.
  kTokBlockComment = 9
};

// Allocation through malloc; a fatal library error is reported on the debug channel and, so that it is
// never silent, on stderr, and ends the process.
class PlovaClient : public PLOVA::ILibClient {
 public:
  void* LibMalloc(size_t size) override {
    void* aBlock = std::malloc(size);
    // LibError doesn't return, so the library never gets a null block from here and a failed
    // allocation ends the process.
    if (aBlock == nullptr) LibError("Out of memory");
    return aBlock;
  }
  void* LibRealloc(void* block, size_t size) override {
    // On failure the old block is still allocated, but it needs no release since LibError ends the
    // process.
    void* aBlock = std::realloc(block, size);
    if (aBlock == nullptr) LibError("Out of memory");
    return aBlock;
  }
  void LibFree(void* block) override {
    if (block != nullptr) std::free(block);
  }
  [[noreturn]] void LibError(const char* text) override {
    // A null text becomes an empty one, because building a std::string from a null pointer is
    // undefined.
    const std::string aLine = std::string("PLOVA Error: ") + (text ? text : "") + "\n";
    // The line goes in as an argument rather than as the format, so a percent sign in the
    // library's message is printed as it stands.
    OutputDebugStrF("%s", aLine.c_str());
    std::fputs(aLine.c_str(), stderr);
    std::fflush(stderr);
    std::exit(1);
  }
};

PlovaClient* GetPlovaClient() {
  // The object is created on the first call and never deleted, so the pointer given to the library
  // stays valid even while static objects are destroyed at exit.
  static PlovaClient* sClient = new PlovaClient();  // lives for the whole program
  return sClient;
}

// Runs once the lexer has matched the opening of a block comment, and reads on to the first
// closing pair, so comments don't nest. LexGetChar(true) takes a character and LexGetChar(false)
// only looks at the next one.
void BlockCommentIntercept(PLOVA::ILexLexer* theLexer, PLOVA::SLexToken* theToken) {
  for (;;) {
    const char c = theLexer->LexGetChar(true);
    // Zero is the end of the text. Without this test an unclosed comment would keep the loop
    // running forever.
    if (c == 0) throw CfgCompiler::PlovaException("Found block comment without terminating \"*/\"");
    if (c == '*' && theLexer->LexGetChar(false) == '/') {
      // Takes the slash that was only looked at; left in place, it would be lexed as the division
      // sign.
      theLexer->LexGetChar(true);
      theToken->mTag = kTokSkip;
      return;
    }
  }
}

// One grammar row. A ":n" after a symbol in mProduction gives its child slot, and alternatives of
// a rule keep the same slots: in func_decl the name is 1, the body 2, the return type 3 and the
// arguments 4, whichever of them are present. Rows with mTag 0 just pass on a single symbol.
struct Production {
  const char* mRule;
  const char* mProduction;
  uint32_t mTag;
};

// Precedence comes from the layering: add_expr takes mul_expr operands, so 1 + 2 * 3 groups as 1 +
// (2 * 3). Left recursion makes a - b - c group as (a - b) - c, while mov_expr recurses on the
// right, so a = b = c assigns b first. A function without parameters is declared with no
// parentheses, "function f { }", yet called with them, "call f()". Tag 7 is shared by all four
// list rules, and a list of one element uses the tag 0 row instead.
const Production kGrammar[] = {
    {"integer", "DECINTEGER", 0},
    {"integer", "HEXINTEGER", 0},
    {"integer", "CHARACTER", 0},
    {"statement_list", "statement", 0},
    {"statement_list", "statement_list:1 statement:2", 7},
    {"statement", "declaration_statement", 0},
    {"statement", "compound_statement", 0},
    {"statement", "expression_statement", 0},
    {"statement", "selection_statement", 0},
    {"statement", "log_statement", 0},
    {"statement", "return_statement", 0},
    {"log_statement", "\"log\" '(' expr:1 ')' ';'", 58},
    {"return_statement", "\"return\":0 ';'", 61},
    {"return_statement", "\"return\" expr:1 ';'", 61},
    {"declaration_statement", "var_decl:1 ';'", 0},
    {"declaration_statement", "func_decl:1", 0},
    {"compound_statement", "'{':0 '}'", 8},
    {"compound_statement", "'{' statement_list:1 '}'", 10},
    {"expression_statement", "';':0", 8},
    {"expression_statement", "expr:1 ';'", 9},
    {"selection_statement", "\"if\" '(' expr:1 ')' statement:2", 11},
    {"selection_statement", "\"if\" '(' expr:1 ')' statement:2 \"else\" statement:3", 11},
    {"var_decl", "\"var\" var_type:1 var_decl_ident_list:2", 12},
    {"var_decl", "\"property\" var_type:1 var_decl_ident_list:2", 13},
    {"var_decl_ident_list", "var_decl_ident", 0},
    {"var_decl_ident_list", "var_decl_ident_list:1 ',' var_decl_ident:2", 7},
    {"var_decl_ident", "IDENTIFIER:1", 14},
    {"var_decl_ident", "IDENTIFIER:1 '=' constant_expr:2", 14},
    {"func_decl", "\"function\" IDENTIFIER:1 '{' '}'", 19},
    {"func_decl", "\"function\" IDENTIFIER:1 '{' statement_list:2 '}'", 19},
    {"func_decl", "\"function\" '(' var_type:3 ')' IDENTIFIER:1 '{' '}'", 19},
    {"func_decl", "\"function\" '(' var_type:3 ')' IDENTIFIER:1 '{' statement_list:2 '}'", 19},
    {"func_decl", "\"function\" IDENTIFIER:1 '(' func_decl_arg_list:4 ')' '{' '}'", 19},
    {"func_decl", "\"function\" IDENTIFIER:1 '(' func_decl_arg_list:4 ')' '{' statement_list:2 '}'", 19},
    {"func_decl", "\"function\" '(' var_type:3 ')' IDENTIFIER:1 '(' func_decl_arg_list:4 ')' '{' '}'", 19},
    {"func_decl",
     "\"function\" '(' var_type:3 ')' IDENTIFIER:1 '(' func_decl_arg_list:4 ')' '{' statement_list:2 '}'",
     19},
    {"func_decl_arg_list", "func_decl_arg", 0},
    {"func_decl_arg_list", "func_decl_arg_list:1 ',' func_decl_arg:2", 7},
    {"func_decl_arg", "var_type:1 IDENTIFIER:2", 20},
    {"var_type", "var_type_specifier", 0},
    {"var_type_specifier", "\"bool\":0", 15},
    {"var_type_specifier", "\"int\":0", 16},
    {"var_type_specifier", "\"float\":0", 17},
    {"var_type_specifier", "\"string\":0", 18},
    {"primary_expr", "integer", 0},
    {"primary_expr", "FLOAT", 0},
    {"primary_expr", "STRING", 0},
    {"primary_expr", "IDENTIFIER", 0},
    {"primary_expr", "'(' expr:1 ')'", 0},
    {"postfix_expr", "primary_expr", 0},
    {"postfix_expr", "\"call\" IDENTIFIER:1 '(' ')'", 59},
    {"postfix_expr", "\"call\" IDENTIFIER:1 '(' argument_expr_list:2 ')'", 59},
    {"postfix_expr", "postfix_expr:1 \"++\"", 21},
    {"postfix_expr", "postfix_expr:1 \"--\"", 22},
    {"argument_expr_list", "argument_expr", 0},
    {"argument_expr_list", "argument_expr_list:1 ',' argument_expr:2", 7},
    {"argument_expr", "mov_expr", 60},
    {"unary_expr", "postfix_expr", 0},
    {"unary_expr", "\"++\" unary_expr:1", 23},
    {"unary_expr", "\"--\" unary_expr:1", 24},
    {"unary_expr", "'-' cast_expr:1", 25},
    {"unary_expr", "'~' cast_expr:1", 26},
    {"unary_expr", "'!' cast_expr:1", 27},
    {"cast_expr", "unary_expr", 0},
    {"cast_expr", "\"cast\" '<' var_type:1 '>' '(' cast_expr:2 ')'", 28},
    {"mul_expr", "cast_expr", 0},
    {"mul_expr", "mul_expr:1 '*' cast_expr:2", 29},
    {"mul_expr", "mul_expr:1 '/' cast_expr:2", 30},
    {"mul_expr", "mul_expr:1 '%' cast_expr:2", 31},
    {"add_expr", "mul_expr", 0},
    {"add_expr", "add_expr:1 '+' mul_expr:2", 32},
    {"add_expr", "add_expr:1 '-' mul_expr:2", 33},
    {"shift_expr", "add_expr", 0},
    {"shift_expr", "shift_expr:1 \"<<\" add_expr:2", 34},
    {"shift_expr", "shift_expr:1 \">>\" add_expr:2", 35},
    {"rel_expr", "shift_expr", 0},
    {"rel_expr", "rel_expr:1 '<' shift_expr:2", 36},
    {"rel_expr", "rel_expr:1 '>' shift_expr:2", 37},
    {"rel_expr", "rel_expr:1 \"<=\" shift_expr:2", 38},
    {"rel_expr", "rel_expr:1 \">=\" shift_expr:2", 39},
    {"equal_expr", "rel_expr", 0},
    {"equal_expr", "equal_expr:1 \"==\" rel_expr:2", 40},
    {"equal_expr", "equal_expr:1 \"!=\" rel_expr:2", 41},
    {"band_expr", "equal_expr", 0},
    {"band_expr", "band_expr:1 '&' equal_expr:2", 42},
    {"bxor_expr", "band_expr", 0},
    {"bxor_expr", "bxor_expr:1 '^' band_expr:2", 43},
    {"bor_expr", "bxor_expr", 0},
    {"bor_expr", "bor_expr:1 '|' bxor_expr:2", 44},
    {"land_expr", "bor_expr", 0},
    {"land_expr", "land_expr:1 \"&&\" bor_expr:2", 45},
    {"lor_expr", "land_expr", 0},
    {"lor_expr", "lor_expr:1 \"||\" land_expr:2", 46},
    {"question_expr", "lor_expr", 0},
    {"constant_expr", "question_expr", 0},
    {"mov_expr", "question_expr", 0},
    {"mov_expr", "unary_expr:1 '=' mov_expr:2", 47},
    {"expr", "mov_expr", 0},
};

}  // namespace

// Fills a newly created parser: first the lexer tokens, then the terminals that name them, then
// the productions built on those names.
void CfgCompiler::InitGrammar() {
  // A script is a statement_list, which needs at least one statement, so a text that is empty or
  // holds only comments doesn't match the grammar.
  mParser->PrsRegisterNT("start", "statement_list", 0);

  PLOVA::ILexLexer* aLexer = mParser->PrsGetLexer();
  // Keywords must be in lower case: "If" is lexed as an identifier.
  aLexer->LexCaseSensitivity(true);
  // Any character no other token matches is skipped without a message.
  aLexer->LexTokenPriority(0);
  aLexer->LexRegisterToken(kTokSkip, ".");
  // A one-letter name such as x matches both the catch-all and the identifier pattern at equal
  // length, so real tokens need a priority of their own to win.
  aLexer->LexTokenPriority(1);
  aLexer->LexRegisterToken(kTokSkip, aLexer->LexGetStockRegex(PLOVA::StockWhitespace));
  aLexer->LexRegisterToken(kTokSkip, aLexer->LexGetStockRegex(PLOVA::StockLineComment));
  // Matches just the two opening characters; the intercept consumes the rest of the comment.
  aLexer->LexRegisterToken(kTokBlockComment, "\\/\\*");
  aLexer->LexTokenIntercept(kTokBlockComment, BlockCommentIntercept);
  aLexer->LexRegisterToken(kTokIdentifier, aLexer->LexGetStockRegex(PLOVA::StockIdentifier));
  aLexer->LexRegisterToken(kTokString, aLexer->LexGetStockRegex(PLOVA::StockString));
  aLexer->LexRegisterToken(kTokFloat, aLexer->LexGetStockRegex(PLOVA::StockFloat));
  aLexer->LexRegisterToken(kTokDecInteger, aLexer->LexGetStockRegex(PLOVA::StockDecimal));
  aLexer->LexRegisterToken(kTokHexInteger, aLexer->LexGetStockRegex(PLOVA::StockHex));
  // The grammar lists CHARACTER under "integer", so a character literal may stand wherever an
  // integer can.
  aLexer->LexRegisterToken(kTokCharacter, aLexer->LexGetStockRegex(PLOVA::StockChar));

  // The quoted names must be spelled as in kGrammar, which refers to terminals by them.
  mParser->PrsRegisterT("IDENTIFIER", kTokIdentifier, kTokIdentifier);
  mParser->PrsRegisterT("STRING", kTokString, kTokString);
  mParser->PrsRegisterT("FLOAT", kTokFloat, kTokFloat);
  mParser->PrsRegisterT("DECINTEGER", kTokDecInteger, kTokDecInteger);
  mParser->PrsRegisterT("HEXINTEGER", kTokHexInteger, kTokHexInteger);
  mParser->PrsRegisterT("CHARACTER", kTokCharacter, kTokCharacter);

  for (const Production& aProduction : kGrammar)
    mParser->PrsRegisterNT(aProduction.mRule, aProduction.mProduction, aProduction.mTag);
  // Has to follow the last registration and come before the first PrsExecute.
  mParser->PrsBuild();
}

// Returns null on a syntax error and only then writes theErrorText; after success the string keeps
// what it held. theFileName serves only to label the message, and no file is opened here.
PLOVA::IPrsNode* CfgCompiler::ParseText(const char* theFileName, const std::string& theText,
                                        std::string& theErrorText) {
  // The parser is set up on the first call and kept in mParser, so later scripts reuse the built
  // grammar.
  if (mParser == nullptr) {
    // The client goes in before the parser is created, so that the library already has its
    // allocator and error handler by then.
    PLOVA::LIB_SetClient(GetPlovaClient());
    mParser = PLOVA::IPrsParser::PrsCreate(0);
    InitGrammar();
  }
  // The text ends at its first zero byte, as a C string does.
  PLOVA::IPrsNode* aTree = mParser->PrsExecute(theText.c_str(), 4);
  if (aTree == nullptr) {
    // Zeroed so that the message has defined numbers even if the library sets no position.
    uint32_t aLine = 0;
    uint32_t aColumn = 0;
    const char* aMessage = mParser->PrsGetLastError(&aLine, &aColumn);
    theErrorText = StrFormat("%s(%d) : syntax error(%d) : %s", theFileName, static_cast<int>(aLine),
                             static_cast<int>(aColumn), aMessage ? aMessage : "");
  }
  return aTree;
}

}  // namespace Fayn
