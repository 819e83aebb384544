// The grammar, the LR(0) automaton and the syntax-tree nodes behind IPrsParser.
#pragma once

#include "FaynAppFramework/Parsers/Plova/PlovaLexMain.h"
#include "FaynAppFramework/Parsers/Plova/PlovaLibMain.h"
#include "FaynAppFramework/Parsers/Plova/PlovaPrsMain.h"

#include <cstddef>
#include <cstdint>

namespace PLOVA {

// Keeps a whole parser in one object, with rules, states and items in fixed arrays that refer to
// each other by pointer. Registration fills the rules and their productions, GenerateStates turns
// these into states joined by transitions indexed by rule number, and PrsExecute walks those
// states for each text. CPrsCSTNode records a single parse, while CPrsASTNode forms the tree that
// outlives it and belongs to the caller.
constexpr int32_t kPrsRuleLimit = 512;
constexpr int32_t kPrsStateLimit = 1024;
constexpr int32_t kPrsItemLimit = 16384;
constexpr int32_t kPrsItemsPerProduction = 256;
// Also the size of the item lists that GenerateStates keeps on the call stack.
constexpr int32_t kPrsItemsPerState = 1024;
constexpr int32_t kPrsStackLimit = 1024;
constexpr size_t kPrsLastErrorSize = 1024;
constexpr size_t kPrsLiteralNameLimit = 255;

// Given to the token when the lexer has run out of text. PrsExecute looks it up like other lexer
// tags, so a terminal rule has to carry it.
constexpr uint32_t kPrsEndOfInputTag = 0xFFFF1234;
constexpr uint32_t kPrsLiteralTagBit = 0x40000000;
constexpr uint32_t kPrsLiteralTreeTag = 0xFFFF0001;

enum : uint32_t {
  kPrsRuleTerminal = 1,
  // Scratch bit of GenerateStates: set once a rule's productions are in the state being closed,
  // and cleared before the next state.
  kPrsRuleClosureMark = 2,
  kPrsRuleLiteral = 4,
};

struct CPrsParseProd;

struct CPrsParseRule {
  char* mName = nullptr;
  char* mOrgName = nullptr;
  char* mAlias = nullptr;
  uint32_t mFlags = 0;
  // Index into each state's mTransitions, and a sort key: among complete items the one whose rule
  // has the lowest number is reduced first.
  int32_t mNumber = 0;
  uint32_t mLexTag = 0;
  CPrsParseProd* mProductions = nullptr;  // newest first
  uint32_t mTreeTag = 0;

  void SetOrgName(const char* orgName);
  bool IsTerminal() const { return (mFlags & kPrsRuleTerminal) != 0; }
};

struct CPrsParseProd {
  CPrsParseProd* mNext = nullptr;
  CPrsParseRule* mRule = nullptr;
  int32_t mItemCount = 0;
  // One entry per item: its 1-based place among the abstract children, or 0 to leave it out.
  uint16_t* mTreeIndices = nullptr;
  // 0 makes no node; the child in slot 1 takes its place.
  uint32_t mTreeTag = 0;
  char* mSourceText = nullptr;
  char** mItemTokens = nullptr;
  CPrsParseRule** mItemRules = nullptr;

  // Same rule, and the item rules agree over the length of the shorter production.
  bool Equals(const CPrsParseProd* other) const;
};

struct CPrsParseStateProd {
  CPrsParseStateProd* mNext = nullptr;
  CPrsParseProd* mProd = nullptr;
  // Number of items already passed, from 0 to mItemCount: a production of three items is complete
  // at dot 3.
  int32_t mDot = 0;
  // Scratch of GenerateStates: first whether closure has handled the item, then the number of its
  // group.
  int32_t mMark = 0;

  bool IsComplete() const { return mDot == mProd->mItemCount; }
  CPrsParseRule* RuleAfterDot() const { return IsComplete() ? nullptr : mProd->mItemRules[mDot]; }
};

struct CPrsParseState {
  CPrsParseStateProd* mItems = nullptr;
  CPrsParseState** mTransitions = nullptr;  // one per rule: shifts on terminals, gotos on nonterminals
  bool mGrouping = false;
  uint64_t mItemBloom = 0;  // quick rejection when looking for a state that holds given items
};

class CPrsASTNode final : public IPrsNode {
 public:
  static int32_t sNodeCount;

  static CPrsASTNode* Create(uint32_t tag);

  void NodeDestroy() override;
  uint32_t NodeGetTag() override { return mTag; }
  // Null for a node made from a production, as its token tag stays 0.
  const SLexToken* NodeGetToken() override { return mToken.mTag ? &mToken : nullptr; }
  IPrsNode* NodeGetParent() override { return mParent; }
  uint32_t NodeGetChildCount() override { return mChildCount; }
  IPrsNode* NodeGetChild(uint32_t index) override { return index < mChildCount ? mChildren[index] : nullptr; }
  void NodeSetAttr(IPrsAttr* attr) override;
  IPrsAttr* NodeGetAttr() override { return mAttr; }

  uint32_t mTag = 0;
  // Owns nothing; the subtree is owned through mChildren, whose entries may be null.
  CPrsASTNode* mParent = nullptr;
  uint32_t mChildCount = 0;
  CPrsASTNode** mChildren = nullptr;
  SLexToken mToken;
  IPrsAttr* mAttr = nullptr;
};

struct CPrsCSTNode {
  static int32_t sNodeCount;

  static CPrsCSTNode* Create(CPrsParseRule* rule, CPrsParseProd* prod);
  static void Free(CPrsCSTNode* node);

  // One field holds the parse chain first and the abstract node later, so the result is meaningful
  // only once BuildTree has called NodeSetASTNode on this node.
  CPrsASTNode* NodeGetASTNode() const { return reinterpret_cast<CPrsASTNode*>(mLink); }
  void NodeSetASTNode(CPrsASTNode* node) { mLink = reinterpret_cast<CPrsCSTNode*>(node); }
  const SLexToken* NodeGetToken() const { return mToken.mTag ? &mToken : nullptr; }
  const char* NodeGetName() const;

  CPrsCSTNode* mLink = nullptr;  // while parsing: the node made before it on the same path
  CPrsCSTNode* mParent = nullptr;
  CPrsCSTNode* mFirstChild = nullptr;
  CPrsCSTNode* mNextSibling = nullptr;
  SLexToken mToken;
  CPrsParseRule* mRule = nullptr;
  CPrsParseProd* mProd = nullptr;
  bool mInTree = false;  // scratch while the abstract tree is built
};

class CPrsParser final : public IPrsParser {
 public:
  explicit CPrsParser(uint32_t backtrackLimit);
  ~CPrsParser();
  CPrsParser(const CPrsParser&) = delete;
  CPrsParser& operator=(const CPrsParser&) = delete;

  bool PrsDestroy() override;
  ILexLexer* PrsGetLexer() override { return mTerminalLexer; }
  bool PrsRegisterT(const char* name, uint32_t lexTag, uint32_t treeTag) override;
  bool PrsRegisterNT(const char* name, const char* production, uint32_t treeTag) override;
  bool PrsBuild() override;
  bool PrsSetRuleAlias(const char* name, const char* alias) override;
  IPrsNode* PrsExecute(const char* text, uint32_t tabWidth) override;
  const char* PrsGetLastError(uint32_t* line, uint32_t* column) override;

  CPrsParseRule* MakeRule(const char* name, bool* exists, bool create);
  CPrsParseRule* FindRuleByLexTag(uint32_t lexTag);
  void RegisterTerminal(const char* name, uint32_t lexTag, uint32_t treeTag);
  void RegisterNonTerminal(const char* name, const char* text, uint32_t treeTag);
  void ResolveProductionItemRules();
  void GenerateStates();

  CPrsParseState* NewState();
  CPrsParseStateProd* NewItem(CPrsParseProd* prod, int32_t dot);
  static void AddItem(CPrsParseState* state, CPrsParseStateProd* item);
  bool StateHolds(const CPrsParseState* state, const CPrsParseProd* prod, int32_t dot) const;
  // The state's transition on the rule; rules registered after the build have none.
  CPrsParseState* Transition(const CPrsParseState* state, int32_t ruleNumber) const {
    return ruleNumber >= 0 && ruleNumber < mTransitionCount ? state->mTransitions[ruleNumber] : nullptr;
  }

  // Sets the last error to the found token and the aliases of what the state could take.
  void SetParseError(const SLexToken& token, const CPrsParseState* state);
  void SetError(const char* text, uint32_t line, uint32_t column);
  void Release();

  CPrsParseRule mRules[kPrsRuleLimit];
  int32_t mRuleCount = 0;
  // Items, transitions and the parse stacks hold addresses inside these arrays, so the elements
  // must stay where they are; a copied parser would still point into the old one.
  CPrsParseState mStates[kPrsStateLimit];
  int32_t mStateCount = 0;
  CPrsParseStateProd mItems[kPrsItemLimit];
  int32_t mItemCount = 0;
  ILexLexer* mProductionLexer = nullptr;
  char mLastError[kPrsLastErrorSize] = {};
  uint32_t mErrorLine = 0;
  uint32_t mErrorColumn = 0;
  ILexLexer* mTerminalLexer = nullptr;
  // While this is false, PrsExecute calls PrsBuild before parsing.
  bool mBuilt = false;
  uint32_t mBacktrackLimit = 0;
  int32_t mTransitionCount = 0;  // entries of every state's transition array (the rule count when built)
};

}  // namespace PLOVA
