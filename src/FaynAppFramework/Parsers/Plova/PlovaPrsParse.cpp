// The parse driver: runs the LR(0) automaton, settles its conflicts by shifting first and, within the
// backtrack window, comes back to the other choices when a path fails; then builds the abstract tree.
#include "FaynAppFramework/Parsers/Plova/PlovaPrsParser.h"

#include <cstdio>
#include <cstring>

namespace PLOVA {

namespace {

// Parses one text and returns its abstract tree, or null with the error set. Each round of
// PrsExecute reads the token at the current position, then shifts it or reduces the top of the
// stack; a reduction leaves the input alone, so the next round reads the same token again. Where a
// state allows several moves, ParseRun can save a copy of the position for each move not taken,
// and the newest copy is resumed when a path dies. Paths share concrete nodes, which live until
// the run ends; BuildTree turns the accepted ones into abstract nodes.
struct parsePosition_t {
  int32_t depth = 0;
  CPrsParseState** states = nullptr;
  CPrsCSTNode** nodes = nullptr;
  CPrsParseStateProd* pending = nullptr;
  const char* input = nullptr;
  uint32_t line = 0;
  uint32_t column = 0;
  parsePosition_t* next = nullptr;
  CPrsCSTNode* chain = nullptr;
  uint32_t tokenCount = 0;
};

void FreeStacks(parsePosition_t* position) {
  LIB_ClientFree(position->states);
  LIB_ClientFree(position->nodes);
  position->states = nullptr;
  position->nodes = nullptr;
}

// The working position gets kPrsStackLimit entries, a saved one just its own depth. A saved
// position can therefore be copied back into the working one, but must not be grown in place.
void AllocStacks(parsePosition_t* position, int32_t capacity) {
  size_t n = size_t(capacity > 0 ? capacity : 1);
  position->states = static_cast<CPrsParseState**>(LIB_ClientMalloc(sizeof(CPrsParseState*) * n));
  position->nodes = static_cast<CPrsCSTNode**>(LIB_ClientMalloc(sizeof(CPrsCSTNode*) * n));
}

void CopyPosition(parsePosition_t* to, const parsePosition_t* from) {
  to->depth = from->depth;
  std::memcpy(to->states, from->states, sizeof(CPrsParseState*) * size_t(from->depth));
  std::memcpy(to->nodes, from->nodes, sizeof(CPrsCSTNode*) * size_t(from->depth));
  to->pending = from->pending;
  to->input = from->input;
  to->line = from->line;
  to->column = from->column;
  to->chain = from->chain;
  to->tokenCount = from->tokenCount;
}

// Everything one parse owns; released however the parse ends.
struct ParseRun {
  parsePosition_t working;
  parsePosition_t* alternatives = nullptr;
  // Holds the nodes of dead paths too, in creation order, which BuildTree depends on.
  TDatArray<CPrsCSTNode*> made;

  ParseRun() { AllocStacks(&working, kPrsStackLimit); }
  ~ParseRun() {
    DropAlternatives(alternatives);
    alternatives = nullptr;
    FreeStacks(&working);
    for (int32_t i = 0; i < made.GetCount(); ++i) CPrsCSTNode::Free(made[i]);
  }
  ParseRun(const ParseRun&) = delete;
  ParseRun& operator=(const ParseRun&) = delete;

  static void DropAlternatives(parsePosition_t* first) {
    while (first) {
      parsePosition_t* next = first->next;
      FreeStacks(first);
      LIB_Delete(first);
      first = next;
    }
  }

  // Keeps the current position, with one reduction to try later, at the head of the list. The
  // working chain restarts empty: with nodes A and B made before the save and C after it, a
  // failure detaches C alone, and Restore brings back the chain that starts at B.
  void Save(CPrsParseStateProd* pending) {
    parsePosition_t* copy = LIB_New<parsePosition_t>();
    AllocStacks(copy, working.depth);
    CopyPosition(copy, &working);
    copy->pending = pending;
    copy->next = alternatives;
    alternatives = copy;
    working.chain = nullptr;
  }

  // Needs a non-empty list. DetachChain must come first, since the copy overwrites working.chain,
  // which links the nodes of the failed path.
  void Restore() {
    parsePosition_t* alternative = alternatives;
    alternatives = alternative->next;
    CopyPosition(&working, alternative);
    FreeStacks(alternative);
    LIB_Delete(alternative);
  }

  CPrsCSTNode* MakeNode(CPrsParseRule* rule, CPrsParseProd* prod) {
    // The slot is added and cleared before the node exists, so a failure in between leaves a null,
    // which Free skips, and not an unlisted node.
    made.AddNoConstruct(1);
    made[made.GetCount() - 1] = nullptr;
    CPrsCSTNode* node = CPrsCSTNode::Create(rule, prod);
    made[made.GetCount() - 1] = node;
    node->mLink = working.chain;
    working.chain = node;
    return node;
  }

  // Takes the nodes of the abandoned path out of the tree they were reduced into.
  void DetachChain() {
    for (CPrsCSTNode* node = working.chain; node; node = node->mLink) {
      CPrsCSTNode* parent = node->mParent;
      if (parent) {
        if (parent->mFirstChild == node)
          parent->mFirstChild = node->mNextSibling;
        else {
          CPrsCSTNode* sibling = parent->mFirstChild;
          while (sibling && sibling->mNextSibling != node) sibling = sibling->mNextSibling;
          if (!sibling) LIB_Errorf("DestroyParseNode: Badly formed node tree\n");
          sibling->mNextSibling = node->mNextSibling;
        }
        node->mParent = nullptr;
      }
      // Children may be older than the save and still be on the restored stack; without a parent
      // they can be adopted by another reduction.
      for (CPrsCSTNode* child = node->mFirstChild; child; child = child->mNextSibling)
        child->mParent = nullptr;
    }
    working.chain = nullptr;
  }
};

void AppendText(char* buffer, size_t size, const char* text) {
  size_t used = std::strlen(buffer);
  if (used + 1 < size) LIB_CopyText(buffer + used, size - used, text);
}

}  // namespace

void CPrsParser::SetParseError(const SLexToken& token, const CPrsParseState* state) {
  char message[kPrsLastErrorSize];
  std::snprintf(message, sizeof(message), "Found \"%.*s\"", int(token.mLength),
                token.mText ? token.mText : "");
  bool first = true;
  for (int32_t r = 0; r < mRuleCount && state; ++r) {
    if (!Transition(state, r) || !mRules[r].mAlias) continue;
    AppendText(message, sizeof(message), first ? ", expecting " : ", ");
    AppendText(message, sizeof(message), mRules[r].mAlias);
    first = false;
  }
  SetError(message, token.mLine + 1, token.mColumn + 1);
}

namespace {

// Abstract nodes move up from child to parent through mLink, one owner at a time, until the last
// one is taken from the root. This overwrites the parse chain, so no backtracking is possible
// afterwards.
CPrsASTNode* BuildTree(CPrsCSTNode* root, TDatArray<CPrsCSTNode*>& made) {
  // Mark what belongs to the accepted tree; nodes of abandoned paths stay out.
  TDatArray<CPrsCSTNode*> pending;
  pending.AddItem(root);
  while (pending.GetCount() > 0) {
    int32_t last = pending.GetCount() - 1;
    CPrsCSTNode* node = pending[last];
    pending.Remove(last, 1);
    node->mInTree = true;
    for (CPrsCSTNode* child = node->mFirstChild; child; child = child->mNextSibling) pending.AddItem(child);
  }

  // Children are always made before their parents, so creation order builds children first.
  CPrsASTNode* slots[kPrsItemsPerProduction + 1];
  for (int32_t i = 0; i < made.GetCount(); ++i) {
    CPrsCSTNode* node = made[i];
    if (!node->mInTree) continue;
    CPrsASTNode* result = nullptr;
    if (node->mProd) {
      CPrsParseProd* prod = node->mProd;
      uint32_t highest = 0;  // slots above it are clear
      int32_t index = 0;
      for (CPrsCSTNode* child = node->mFirstChild; child; child = child->mNextSibling, ++index) {
        // The child came earlier in the list, so its mLink already holds an abstract node or null
        // and no longer the chain. Clearing it moves ownership here.
        CPrsASTNode* ast = child->NodeGetASTNode();
        child->NodeSetASTNode(nullptr);
        if (!ast) continue;
        // Tree indices count from 1, and 0 drops the item. With indices 2, 0, 1 the first item
        // becomes the second child, the second is destroyed and the third becomes the first child.
        uint32_t slot = index < prod->mItemCount ? prod->mTreeIndices[index] : 0;
        if (slot == 0 || slot > uint32_t(kPrsItemsPerProduction)) {
          ast->NodeDestroy();  // not part of the abstract tree
          continue;
        }
        // Slots are cleared only as far as needed: if the first kept item has index 3, slots 1 to
        // 3 become null before slot 3 is filled. Gaps left at the end become null children.
        for (; highest < slot; ++highest) slots[highest + 1] = nullptr;
        if (slots[slot]) slots[slot]->NodeDestroy();
        slots[slot] = ast;
      }
      if (prod->mTreeTag) {
        result = CPrsASTNode::Create(prod->mTreeTag);
        if (highest) {
          result->mChildren =
              static_cast<CPrsASTNode**>(LIB_ClientMalloc(sizeof(CPrsASTNode*) * size_t(highest)));
          for (uint32_t s = 1; s <= highest; ++s) {
            result->mChildren[s - 1] = slots[s];
            if (slots[s]) slots[s]->mParent = result;
          }
          result->mChildCount = highest;
        }
      } else {
        // Without a tree tag the production makes no node and hands on slot 1; nodes in higher
        // slots would have no owner, so they are destroyed.
        result = highest >= 1 ? slots[1] : nullptr;
        for (uint32_t s = 2; s <= highest; ++s)
          if (slots[s]) slots[s]->NodeDestroy();
      }
    } else if (node->mRule && node->mRule->mTreeTag && node->mToken.mTag) {
      result = CPrsASTNode::Create(node->mRule->mTreeTag);
      result->mToken = node->mToken;
    } else if (node->mFirstChild) {
      result = node->mFirstChild->NodeGetASTNode();
      node->mFirstChild->NodeSetASTNode(nullptr);
    }
    node->NodeSetASTNode(result);
  }
  CPrsASTNode* tree = root->NodeGetASTNode();
  root->NodeSetASTNode(nullptr);
  return tree;
}

}  // namespace

IPrsNode* CPrsParser::PrsExecute(const char* text, uint32_t tabWidth) {
  if (!mBuilt) PrsBuild();
  CPrsParseRule* start = MakeRule("!start", nullptr, false);
  if (!start) LIB_Errorf("CPrsParser::Parse: No start rule");
  if (!text) text = "";

  ParseRun run;
  parsePosition_t& pos = run.working;
  pos.depth = 1;
  pos.states[0] = &mStates[0];
  pos.nodes[0] = nullptr;
  pos.input = text;

  SLexToken token;
  for (;;) {
    // Alternatives saved too many tokens ago are out of the window.
    if (mBacktrackLimit != 0xFFFFFFFFu) {
      parsePosition_t** link = &run.alternatives;
      // The list runs from newest to oldest, so everything after the first entry outside the
      // window is outside too. With a limit of 2, an alternative saved at token count 3 lasts
      // through count 5 and goes at 6. The 64-bit sum cannot wrap.
      while (*link && uint64_t((*link)->tokenCount) + mBacktrackLimit >= pos.tokenCount)
        link = &(*link)->next;
      ParseRun::DropAlternatives(*link);
      *link = nullptr;
    }

    // Set again each round, because the last round read past a token that a reduction did not
    // consume, or an alternative moved the position back.
    mTerminalLexer->LexSetText(pos.input, pos.line, pos.column, tabWidth);
    uint32_t tag = 0;
    try {
      tag = mTerminalLexer->LexGetToken(&token, true);
    } catch (XLibException& e) {
      SetError(e.LibExceptionGetText(), token.mLine + 1, token.mColumn + 1);
      return nullptr;
    }
    CPrsParseState* top = pos.states[pos.depth - 1];
    // Tag 0 comes both at the end of the text and at something the lexer cannot match; the
    // remaining text tells which.
    if (tag == 0) {
      uint32_t line = 0;
      uint32_t column = 0;
      const char* rest = mTerminalLexer->LexGetText(&line, &column);
      if (rest && *rest) {
        // Text that no expression matches is an error, not the end of the input.
        char shown[8];
        unsigned char byte = static_cast<unsigned char>(*rest);
        if (byte >= 0x20 && byte < 0x7F)
          std::snprintf(shown, sizeof(shown), "%c", byte);
        else
          std::snprintf(shown, sizeof(shown), "\\x%02X", byte);
        SLexToken bad;
        bad.mText = shown;
        bad.mLength = uint32_t(std::strlen(shown));
        bad.mLine = line;
        bad.mColumn = column;
        SetParseError(bad, top);
        return nullptr;
      }
      token.mTag = kPrsEndOfInputTag;
      token.mText = "(eoi)";
      token.mLength = 5;
    }
    CPrsParseRule* terminal = FindRuleByLexTag(token.mTag);
    if (!terminal) LIB_Errorf("CPrsParser::Parse: No rule matching terminal tag %d", int(token.mTag));

    // A restored position carries the reduction it was saved for. It is taken without looking at
    // the state's other moves, which would otherwise be saved a second time.
    CPrsParseStateProd* reduce = pos.pending;
    CPrsParseState* shift = nullptr;
    if (!reduce) {
      shift = Transition(top, terminal->mNumber);
      CPrsParseStateProd* lastComplete = nullptr;
      int32_t completeCount = 0;
      for (CPrsParseStateProd* item = top->mItems; item; item = item->mNext)
        if (item->IsComplete()) {
          lastComplete = item;
          ++completeCount;
        }
      // Saves are made in reverse order of trial. With complete items A, B, C and a possible
      // shift, the shift runs now, and later failures try C, then B, then A. At limit 0 the shift
      // beats the reductions, and C beats A and B.
      if (mBacktrackLimit != 0) {
        if (completeCount > 1)
          for (CPrsParseStateProd* item = top->mItems; item; item = item->mNext)
            if (item->IsComplete() && item != lastComplete) run.Save(item);
        if (shift && lastComplete) run.Save(lastComplete);
      }
      if (!shift && !lastComplete) {
        if (run.alternatives) {
          run.DetachChain();
          run.Restore();
          continue;
        }
        SetParseError(token, top);
        return nullptr;
      }
      if (!shift) reduce = lastComplete;
    }

    if (reduce) {
      CPrsParseProd* prod = reduce->mProd;
      int32_t count = prod->mItemCount;
      if (count >= pos.depth) LIB_Errorf("CPrsParser::Parse: Parse stack underflow");
      pos.depth -= count;
      // Reducing a !start production accepts the text. The node of its first item, still at index
      // 1 because popping erases nothing, is the root; nodes of further items stay out of the
      // tree.
      if (prod->mRule == start) {
        ParseRun::DropAlternatives(run.alternatives);
        run.alternatives = nullptr;
        return BuildTree(pos.nodes[1], run.made);
      }
      CPrsParseState* under = pos.states[pos.depth - 1];
      CPrsParseState* target = Transition(under, prod->mRule->mNumber);
      if (!target) {
        SetParseError(token, under);
        return nullptr;
      }
      CPrsCSTNode* node = run.MakeNode(prod->mRule, prod);
      CPrsCSTNode* previous = nullptr;
      for (int32_t i = 0; i < count; ++i) {
        CPrsCSTNode* child = pos.nodes[pos.depth + i];
        child->mParent = node;
        // The child may still carry a sibling link from a reduction on an abandoned path.
        child->mNextSibling = nullptr;
        if (previous)
          previous->mNextSibling = child;
        else
          node->mFirstChild = child;
        previous = child;
      }
      pos.states[pos.depth] = target;
      pos.nodes[pos.depth] = node;
      ++pos.depth;
      pos.pending = nullptr;
      continue;
    }

    // Checked before the push, so index 1023 is the last one a shift can fill.
    if (pos.depth >= kPrsStackLimit) {
      SetError("Parse stack overflow", token.mLine + 1, token.mColumn + 1);
      return nullptr;
    }
    // Only a shift consumes the token: the position moves to the text the lexer has left after it.
    pos.input = mTerminalLexer->LexGetText(&pos.line, &pos.column);
    ++pos.tokenCount;
    CPrsCSTNode* node = run.MakeNode(terminal, nullptr);
    node->mToken = token;
    pos.states[pos.depth] = shift;
    pos.nodes[pos.depth] = node;
    ++pos.depth;
  }
}

}  // namespace PLOVA
