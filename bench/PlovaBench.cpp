// Throughput of the parser-generator library: table-driven tokenizing (one lookup per byte) against the NFA
// simulation used before finalising, and a whole parse of an expression list into its abstract tree.
#include "FaynAppFramework/Parsers/Plova/PlovaLexMain.h"
#include "FaynAppFramework/Parsers/Plova/PlovaPrsMain.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Each statement must fit the grammar in BM_PlovaParseExpressions, or that benchmark stops with an
// error. The line holds an identifier, a decimal, a hex and a float, so all four of its named
// terminals occur.
std::string ScriptText(int statements) {
  std::string text;
  for (int i = 0; i < statements; ++i)
    text += "value_" + std::to_string(i) + " = (12 + alpha) * 0x1F - 3.5e2; // note\n";
  return text;
}

// The caller owns the result and releases it with LexDestroy.
PLOVA::ILexLexer* MakeLexer(bool finalize) {
  using namespace PLOVA;
  ILexLexer* lexer = ILexLexer::LexCreate();
  lexer->LexTokenPriority(0);
  // This pattern also matches characters that later ones take, such as '=' or ';', so it is
  // registered under a different priority from theirs.
  lexer->LexRegisterToken(0, ".");
  lexer->LexTokenPriority(1);
  const ELexStockRegex stock[] = {StockWhitespace, StockLineComment, StockIdentifier, StockDecimal,
                                  StockHex,        StockFloat,       StockString};
  for (ELexStockRegex which : stock)
    lexer->LexRegisterToken(which == StockWhitespace || which == StockLineComment ? 0 : uint32_t(which),
                            lexer->LexGetStockRegex(which));
  // Parentheses, plus and star are regex operators and need escaping to match literally. All seven
  // patterns can share one id because Tokenize only counts tokens.
  for (const char* punctuation : {"=", "\\(", "\\)", "\\+", "\\*", "-", ";"})
    lexer->LexRegisterToken(100, punctuation);
  if (finalize) lexer->LexFinalize();
  return lexer;
}

void Tokenize(benchmark::State& state, bool finalize) {
  PLOVA::ILexLexer* lexer = MakeLexer(finalize);
  std::string text = ScriptText(int(state.range(0)));
  for (auto _ : state) {
    // The previous pass read to the end of the text, so each iteration has to set it again.
    lexer->LexSetText(text.c_str(), 0, 0, 4);
    PLOVA::SLexToken token;
    uint32_t count = 0;
    while (lexer->LexGetToken(&token, true)) ++count;
    benchmark::DoNotOptimize(count);
  }
  // Counting bytes keeps the two tokenizer rates comparable although one runs on 100 statements
  // and the other on 10.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  lexer->LexDestroy();
}

void BM_PlovaTokenizeTable(benchmark::State& state) { Tokenize(state, true); }
BENCHMARK(BM_PlovaTokenizeTable)->Arg(100);

void BM_PlovaTokenizeNfa(benchmark::State& state) { Tokenize(state, false); }
BENCHMARK(BM_PlovaTokenizeNfa)->Arg(10);

void BM_PlovaParseExpressions(benchmark::State& state) {
  using namespace PLOVA;
  IPrsParser* parser = IPrsParser::PrsCreate(0);
  ILexLexer* lexer = parser->PrsGetLexer();
  lexer->LexRegisterToken(0, lexer->LexGetStockRegex(StockWhitespace));
  lexer->LexRegisterToken(0, lexer->LexGetStockRegex(StockLineComment));
  lexer->LexRegisterToken(1, lexer->LexGetStockRegex(StockIdentifier));
  lexer->LexRegisterToken(2, lexer->LexGetStockRegex(StockDecimal));
  lexer->LexRegisterToken(3, lexer->LexGetStockRegex(StockHex));
  lexer->LexRegisterToken(4, lexer->LexGetStockRegex(StockFloat));
  // The ids 1 to 4 repeat those given to the lexer above; change both together.
  parser->PrsRegisterT("ID", 1, 1);
  parser->PrsRegisterT("DEC", 2, 2);
  parser->PrsRegisterT("HEX", 3, 3);
  parser->PrsRegisterT("FLT", 4, 4);
  parser->PrsRegisterNT("start", "list", 0);
  parser->PrsRegisterNT("list", "stmt", 0);
  parser->PrsRegisterNT("list", "list:1 stmt:2", 7);
  parser->PrsRegisterNT("stmt", "ID:1 '=' add:2 ';'", 8);
  // Left recursion, with mul below add, sets the grouping: (12 + alpha) * 0x1F - 3.5e2 parses as
  // ((12 + alpha) * 0x1F) - 3.5e2.
  parser->PrsRegisterNT("add", "add:1 '+' mul:2", 9);
  parser->PrsRegisterNT("add", "add:1 '-' mul:2", 10);
  parser->PrsRegisterNT("add", "mul", 0);
  parser->PrsRegisterNT("mul", "mul:1 '*' atom:2", 11);
  parser->PrsRegisterNT("mul", "atom", 0);
  for (const char* atom : {"ID", "DEC", "HEX", "FLT", "'(' add:1 ')'"})
    parser->PrsRegisterNT("atom", atom, 0);
  // Built once ahead of the loop, so the timing covers parsing alone.
  parser->PrsBuild();
  std::string text = ScriptText(int(state.range(0)));
  for (auto _ : state) {
    IPrsNode* root = parser->PrsExecute(text.c_str(), 4);
    if (!root) {
      state.SkipWithError(parser->PrsGetLastError(nullptr, nullptr));
      break;
    }
    // Every pass yields its own tree; freeing it here keeps memory level and counts towards the
    // measured time.
    root->NodeDestroy();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  parser->PrsDestroy();
}
BENCHMARK(BM_PlovaParseExpressions)->Arg(100);

}  // namespace
