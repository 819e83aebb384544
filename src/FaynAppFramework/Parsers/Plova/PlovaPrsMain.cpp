// Grammar registration: terminals, productions and their literals, and the build of the automaton.
#include "FaynAppFramework/Parsers/Plova/PlovaPrsMain.h"

#include "FaynAppFramework/Parsers/Plova/PlovaPrsParser.h"

#include <cstdio>
#include <cstring>

namespace PLOVA {

namespace {

// Tags of the production lexer.
enum : uint32_t {
  kProdCharLiteral = 1,
  kProdStringLiteral = 2,
  kProdName = 3,
  kProdNumber = 4,
  kProdColon = 5,
};

// Characters with a meaning in regular expressions. ResolveProductionItemRules puts a backslash
// before them so that a string literal matches as written.
const char kLiteralSpecials[] = "|*+?()[]^-\\.";

}  // namespace

IPrsParser* IPrsParser::PrsCreate(uint32_t backtrackLimit) { return LIB_New<CPrsParser>(backtrackLimit); }

// The rule owns its copy of the text. Passing null clears it.
void CPrsParseRule::SetOrgName(const char* orgName) {
  if (mOrgName && orgName && std::strcmp(mOrgName, orgName) == 0) return;
  LIB_ClientFree(mOrgName);
  mOrgName = LIB_StrDup(orgName);
}

bool CPrsParseProd::Equals(const CPrsParseProd* other) const {
  if (mRule != other->mRule) return false;
  int32_t common = mItemCount < other->mItemCount ? mItemCount : other->mItemCount;
  for (int32_t i = 0; i < common; ++i)
    if (mItemRules[i] != other->mItemRules[i]) return false;
  return true;
}

CPrsParser::CPrsParser(uint32_t backtrackLimit) : mBacktrackLimit(backtrackLimit) {
  mTerminalLexer = ILexLexer::LexCreate();
  try {
    // Takes rule number 0, and !eoi takes number 1, before the user can register anything.
    RegisterNonTerminal("NULL", "NULL", 0);
    RegisterTerminal("!eoi", kPrsEndOfInputTag, 0);
  } catch (...) {
    // The destructor does not run when a constructor throws, so what was built so far is freed
    // here.
    Release();
    throw;
  }
}

CPrsParser::~CPrsParser() { Release(); }

// Pointers and counts are cleared as it goes, so a second call finds nothing left to free.
void CPrsParser::Release() {
  if (mTerminalLexer) mTerminalLexer->LexDestroy();
  if (mProductionLexer) mProductionLexer->LexDestroy();
  mTerminalLexer = nullptr;
  mProductionLexer = nullptr;
  for (int32_t i = 0; i < mStateCount; ++i) {
    LIB_ClientFree(mStates[i].mTransitions);
    mStates[i].mTransitions = nullptr;
  }
  mStateCount = 0;
  for (int32_t r = 0; r < mRuleCount; ++r) {
    CPrsParseRule& rule = mRules[r];
    for (CPrsParseProd* prod = rule.mProductions; prod;) {
      CPrsParseProd* next = prod->mNext;
      // Item texts exist only until ResolveProductionItemRules has replaced them with rule
      // pointers.
      if (prod->mItemTokens)
        for (int32_t i = 0; i < prod->mItemCount; ++i) LIB_ClientFree(prod->mItemTokens[i]);
      LIB_ClientFree(prod->mItemTokens);
      LIB_ClientFree(prod->mSourceText);
      LIB_ClientFree(prod->mTreeIndices);
      LIB_ClientFree(prod->mItemRules);
      LIB_Delete(prod);
      prod = next;
    }
    rule.mProductions = nullptr;
    LIB_ClientFree(rule.mName);
    LIB_ClientFree(rule.mOrgName);
    LIB_ClientFree(rule.mAlias);
    rule.mName = rule.mOrgName = rule.mAlias = nullptr;
  }
  mRuleCount = 0;
}

bool CPrsParser::PrsDestroy() {
  LIB_Delete(this);
  return true;
}

// Looks a rule up by name and, if create is set, adds it when missing. The exists flag reports
// whether it was there before the call. A new rule's number is its index in mRules.
CPrsParseRule* CPrsParser::MakeRule(const char* name, bool* exists, bool create) {
  if (exists) *exists = false;
  for (int32_t r = 0; r < mRuleCount; ++r) {
    if (std::strcmp(mRules[r].mName, name) == 0) {
      if (exists) *exists = true;
      return &mRules[r];
    }
  }
  if (!create) return nullptr;
  if (mRuleCount >= kPrsRuleLimit) LIB_Errorf("CPrsParser::MakeRule: Exceeded maximum rule count");
  CPrsParseRule& rule = mRules[mRuleCount];
  rule = CPrsParseRule();
  rule.mName = LIB_StrDup(name);
  rule.mNumber = mRuleCount;
  ++mRuleCount;
  return &rule;
}

// Returns the first match, which is the only one because RegisterTerminal refuses a tag that is
// already in use.
CPrsParseRule* CPrsParser::FindRuleByLexTag(uint32_t lexTag) {
  for (int32_t r = 0; r < mRuleCount; ++r)
    if (mRules[r].IsTerminal() && mRules[r].mLexTag == lexTag) return &mRules[r];
  return nullptr;
}

// Both the name and the lexer tag must be new; either clash is a fatal error.
void CPrsParser::RegisterTerminal(const char* name, uint32_t lexTag, uint32_t treeTag) {
  if (MakeRule(name, nullptr, false))
    LIB_Errorf(
        "CPrsParser::RegisterTerminal: Rule \"%s\" already exists; terminal tags cannot share rules "
        "(share tags instead)",
        name);
  for (int32_t r = 0; r < mRuleCount; ++r)
    if (mRules[r].mLexTag == lexTag)
      LIB_Errorf("CPrsParser::RegisterTerminal: Rule \"%s\" has same tag as rule \"%s\"", name,
                 mRules[r].mName);
  CPrsParseRule* rule = MakeRule(name, nullptr, true);
  rule->mFlags |= kPrsRuleTerminal;
  rule->mLexTag = lexTag;
  rule->mTreeTag = treeTag;
}

bool CPrsParser::PrsRegisterT(const char* name, uint32_t lexTag, uint32_t treeTag) {
  // Lexer tag 0 cannot name a terminal, because LexGetToken returns 0 when it has no token to
  // give. Such a call is ignored but still returns true.
  if (name && lexTag != 0) RegisterTerminal(name, lexTag, treeTag);
  return true;
}

// Adds one production to a rule, creating the rule on its first production. Items are stored as
// text and looked up only in PrsBuild, so a production may name rules that are registered later.
void CPrsParser::RegisterNonTerminal(const char* name, const char* text, uint32_t treeTag) {
  if (!mProductionLexer) {
    ILexLexer* lexer = ILexLexer::LexCreate();
    mProductionLexer = lexer;
    bool ok = lexer->LexCaseSensitivity(true);
    lexer->LexTokenPriority(0);
    // The catch-all has tag 0 and the lowest priority, so stray characters are skipped. A
    // one-letter name matches both this rule and the name rule at length 1, and priority 1 decides
    // for the name.
    ok = ok && lexer->LexRegisterToken(0, ".");
    lexer->LexTokenPriority(1);
    ok = ok && lexer->LexRegisterToken(0, lexer->LexGetStockRegex(StockWhitespace));
    ok = ok && lexer->LexRegisterToken(kProdCharLiteral, lexer->LexGetStockRegex(StockChar));
    ok = ok && lexer->LexRegisterToken(kProdStringLiteral, lexer->LexGetStockRegex(StockString));
    ok = ok && lexer->LexRegisterToken(kProdName, "[a-zA-Z_!]([a-zA-Z_!]|[0-9])*");
    ok = ok && lexer->LexRegisterToken(kProdNumber, lexer->LexGetStockRegex(StockDecimal));
    ok = ok && lexer->LexRegisterToken(kProdColon, "\\:");
    if (!ok) LIB_Errorf("CPrsParser::RegisterNonTerminal: Cannot create production lexer");
    lexer->LexFinalize();
  }
  if (!name || !text) return;
  CPrsParseRule* existing = MakeRule(name, nullptr, false);
  if (existing && existing->IsTerminal())
    LIB_Errorf("CPrsParser::RegisterNonTerminal: Rule \"%s\" is used by a terminal", name);

  // Cut the text into items and markers first, so that a bad production allocates nothing.
  struct ItemText {
    const char* text;
    uint32_t length;
  };
  ItemText itemTexts[kPrsItemsPerProduction];
  uint16_t indices[kPrsItemsPerProduction];
  int32_t count = 0;
  bool anyMarker = false;
  bool afterItem = false;
  ILexLexer* lexer = mProductionLexer;
  lexer->LexSetText(text, 0, 0, 0);
  SLexToken token;
  // For the text expr:1 '+' expr:2 this gives three items with indices 1, 0 and 2.
  for (uint32_t tag; (tag = lexer->LexGetToken(&token, true)) != 0;) {
    if (tag == kProdColon) {
      SLexToken number;
      // A marker must directly follow an item, so a leading :1 and the second marker in a:1:2 are
      // both refused.
      if (!afterItem || lexer->LexGetToken(&number, true) != kProdNumber)
        LIB_Errorf("CPrsParser::RegisterNonTerminal: Rule \"%s\" has a production with an invalid AST marker",
                   name);
      uint32_t value = 0;
      // Stops once the value passes the limit, so a long run of digits cannot overflow before the
      // check below.
      for (uint32_t i = 0; i < number.mLength && value <= uint32_t(kPrsItemsPerProduction); ++i)
        value = value * 10 + uint32_t(number.mText[i] - '0');
      if (value > uint32_t(kPrsItemsPerProduction))
        LIB_Errorf("CPrsParser::RegisterNonTerminal: Rule \"%s\" has a production with an invalid AST marker",
                   name);
      indices[count - 1] = uint16_t(value);
      anyMarker = true;
      afterItem = false;
      continue;
    }
    if (count >= kPrsItemsPerProduction)
      LIB_Errorf("CPrsParser::RegisterNonTerminal: Rule \"%s\" has a production with more than %d items",
                 name, kPrsItemsPerProduction);
    itemTexts[count] = {token.mText, token.mLength};
    indices[count] = 0;
    ++count;
    afterItem = true;
  }
  // Drops the lexer's pointer to the caller's text. The item texts still point into it and are
  // copied before this method returns.
  lexer->LexSetText(nullptr, 0, 0, 0);
  if (count == 0)
    LIB_Errorf("CPrsParser::RegisterNonTerminal: Rule \"%s\" has production with no valid items", name);
  if (!anyMarker) indices[0] = 1;  // pass the first item's tree through

  // The rule is created only after all checks, so a refused production leaves no rule without
  // productions behind.
  CPrsParseRule* rule = existing ? existing : MakeRule(name, nullptr, true);
  CPrsParseProd* prod = LIB_New<CPrsParseProd>();
  prod->mRule = rule;
  prod->mTreeTag = treeTag;
  prod->mSourceText = LIB_StrDup(text);
  prod->mTreeIndices = static_cast<uint16_t*>(LIB_ClientMalloc(sizeof(uint16_t) * size_t(count)));
  prod->mItemTokens = static_cast<char**>(LIB_ClientMalloc(sizeof(char*) * size_t(count)));
  prod->mItemRules = static_cast<CPrsParseRule**>(LIB_ClientMalloc(sizeof(CPrsParseRule*) * size_t(count)));
  // The entries are cleared before the production is linked in. If a copy further down throws
  // through the client's LibError, Release can free the half-filled arrays.
  for (int32_t i = 0; i < count; ++i) {
    prod->mItemTokens[i] = nullptr;
    prod->mItemRules[i] = nullptr;
  }
  // Added at the front, so a rule lists its newest production first.
  prod->mNext = rule->mProductions;
  rule->mProductions = prod;
  prod->mItemCount = count;  // the production is owned by the rule from here on
  for (int32_t i = 0; i < count; ++i) {
    prod->mTreeIndices[i] = indices[i];
    prod->mItemTokens[i] = LIB_StrNDup(itemTexts[i].text, itemTexts[i].length);
  }
}

bool CPrsParser::PrsRegisterNT(const char* name, const char* production, uint32_t treeTag) {
  RegisterNonTerminal(name, production, treeTag);
  return true;
}

// Replaces each item's text with a pointer to its rule. A quoted literal that is not known yet
// becomes a new terminal and is registered with the terminal lexer.
void CPrsParser::ResolveProductionItemRules() {
  for (int32_t r = 0; r < mRuleCount; ++r)  // literals add rules while this runs
  {
    for (CPrsParseProd* prod = mRules[r].mProductions; prod; prod = prod->mNext) {
      if (!prod->mItemTokens) continue;
      for (int32_t i = 0; i < prod->mItemCount; ++i) {
        const char* item = prod->mItemTokens[i];
        size_t length = std::strlen(item);
        char name[kPrsLiteralNameLimit + 1];
        CPrsParseRule* itemRule = nullptr;
        // A literal's rule name is a dollar sign followed by its regular expression, so name + 1
        // can go straight to the lexer. Item names cannot contain a dollar sign, so a plain item
        // never refers to a literal by accident. A plus sign gets the same name in single and in
        // double quotes, and so shares one terminal.
        if (item[0] == '\'' || item[0] == '"') {
          if (item[0] == '\'')
            std::snprintf(name, sizeof(name), "$\\%c", item[1]);
          else {
            size_t used = 0;
            name[used++] = '$';
            // Runs between the quotes only: "a+b" becomes $a\+b.
            for (size_t k = 1; k + 1 < length; ++k) {
              bool special = std::strchr(kLiteralSpecials, item[k]) != nullptr;
              // Counts the backslash too and checks before writing, so the terminator still fits
              // in the last byte.
              if (used + (special ? 2 : 1) > kPrsLiteralNameLimit)
                LIB_Errorf(
                    "CPrsParser::ResolveProductionItemRules: Literal %s is longer than %d "
                    "characters",
                    item, int(kPrsLiteralNameLimit));
              if (special) name[used++] = '\\';
              name[used++] = item[k];
            }
            name[used] = 0;
          }
          itemRule = MakeRule(name, nullptr, false);
          if (!itemRule) {
            // RegisterTerminal is about to add the rule with exactly this number, so the tag
            // differs from those of other literals. The extra bit marks it as a literal's tag.
            uint32_t lexTag = uint32_t(mRuleCount) | kPrsLiteralTagBit;
            RegisterTerminal(name, lexTag, 0);
            itemRule = MakeRule(name, nullptr, false);
            itemRule->mFlags |= kPrsRuleLiteral;
            // At the highest priority a literal such as "if" beats a lower-priority identifier
            // rule of the same length. The longest match still comes first, so iffy stays an
            // identifier. The user's priority is put back afterwards.
            uint8_t previous = mTerminalLexer->LexTokenPriority(255);
            bool ok = mTerminalLexer->LexRegisterToken(lexTag, name + 1);
            mTerminalLexer->LexTokenPriority(previous);
            if (!ok)
              LIB_Errorf("CPrsParser::ResolveProductionItemRules: RegisterToken failure on \"%s\", tag %d",
                         name + 1, int(lexTag));
          }
          itemRule->SetOrgName(item);
          // The tag belongs to the shared terminal, so one marked use sets it for every production
          // that contains this literal.
          if (prod->mTreeIndices[i] != 0) itemRule->mTreeTag = kPrsLiteralTreeTag;
        } else {
          // All names have been registered by now, so one that is missing is a fatal error and not
          // a forward reference.
          itemRule = MakeRule(item, nullptr, false);
          if (!itemRule)
            LIB_Errorf("CPrsParser::ResolveProductionItemRules: Unknown terminal/nonterminal \"%s\"", item);
        }
        prod->mItemRules[i] = itemRule;
      }
      for (int32_t i = 0; i < prod->mItemCount; ++i) LIB_ClientFree(prod->mItemTokens[i]);
      LIB_ClientFree(prod->mItemTokens);
      LIB_ClientFree(prod->mSourceText);
      // Null marks the production as resolved, both for the check above and for Release.
      prod->mItemTokens = nullptr;
      prod->mSourceText = nullptr;
    }
  }
}

// Adds the two productions of !start: the end of input alone, which accepts empty input, and the
// user's rule start followed by the end of input. The grammar must therefore define start, or
// resolving fails. A second call returns false and changes nothing.
bool CPrsParser::PrsBuild() {
  if (mBuilt) return false;
  RegisterNonTerminal("!start", "!eoi", 0);
  char production[64];
  std::snprintf(production, sizeof(production), "%s !eoi", "start");
  RegisterNonTerminal("!start", production, 0);
  // Must come before GenerateStates, which follows with the item rules filled in, and before
  // LexFinalize, because the literals add their tokens to the terminal lexer here.
  ResolveProductionItemRules();
  GenerateStates();
  mTerminalLexer->LexFinalize();
  mBuilt = true;
  return true;
}

// The rule must already exist, otherwise false is returned. A null alias removes the current one.
bool CPrsParser::PrsSetRuleAlias(const char* name, const char* alias) {
  if (!name) return false;
  CPrsParseRule* rule = MakeRule(name, nullptr, false);
  if (!rule) return false;
  LIB_ClientFree(rule->mAlias);
  rule->mAlias = LIB_StrDup(alias);
  return true;
}

// The text is copied and cut to fit, so the caller may pass a temporary buffer.
void CPrsParser::SetError(const char* text, uint32_t line, uint32_t column) {
  LIB_CopyText(mLastError, sizeof(mLastError), text);
  mErrorLine = line;
  mErrorColumn = column;
}

const char* CPrsParser::PrsGetLastError(uint32_t* line, uint32_t* column) {
  if (line) *line = mErrorLine;
  if (column) *column = mErrorColumn;
  return mLastError;
}

}  // namespace PLOVA
