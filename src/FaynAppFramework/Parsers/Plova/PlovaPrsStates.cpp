// The LR(0) automaton: closure, grouping by the symbol after the dot, and the transitions between states.
#include "FaynAppFramework/Parsers/Plova/PlovaPrsParser.h"

#include <algorithm>

namespace PLOVA {

namespace {

// Builds the automaton from the registered productions, using mStates as its own work list.
// GenerateStates closes each state, groups its items by the rule after the dot, and links each
// group to a state where those dots have moved on by one, found with StateHolds or made with
// NewState. New states join the end of the array and are handled later by the same loop. A last
// pass sorts the items, which decides the reductions PrsExecute prefers.
uint64_t BloomBit(const CPrsParseProd* prod, int32_t dot) {
  return uint64_t(1) << ((uint32_t(prod->mRule->mNumber) * 31u + uint32_t(dot)) & 63u);
}

}  // namespace

// mTransitionCount has to be set first, since it sizes the array. A null entry means there is no
// move on that rule.
CPrsParseState* CPrsParser::NewState() {
  if (mStateCount >= kPrsStateLimit) LIB_Errorf("CPrsParseState: Too many states");
  CPrsParseState* state = &mStates[mStateCount];
  *state = CPrsParseState();
  state->mTransitions =
      static_cast<CPrsParseState**>(LIB_ClientMalloc(sizeof(CPrsParseState*) * size_t(mTransitionCount)));
  for (int32_t r = 0; r < mTransitionCount; ++r) state->mTransitions[r] = nullptr;
  ++mStateCount;
  return state;
}

CPrsParseStateProd* CPrsParser::NewItem(CPrsParseProd* prod, int32_t dot) {
  if (mItemCount >= kPrsItemLimit) LIB_Errorf("CPrsParseStateProd: Too many state kernel productions");
  CPrsParseStateProd* item = &mItems[mItemCount++];
  *item = CPrsParseStateProd();
  item->mProd = prod;
  item->mDot = dot;
  return item;
}

void CPrsParser::AddItem(CPrsParseState* state, CPrsParseStateProd* item) {
  item->mNext = state->mItems;
  state->mItems = item;
  state->mItemBloom |= BloomBit(item->mProd, item->mDot);
}

bool CPrsParser::StateHolds(const CPrsParseState* state, const CPrsParseProd* prod, int32_t dot) const {
  // A clear bit proves the item absent, but a set bit proves nothing: rule 2 with dot 1 gives 63,
  // and rule 4 with dot 3 gives 127, which masks to 63 as well. The list still has to be searched.
  if (!(state->mItemBloom & BloomBit(prod, dot))) return false;
  for (const CPrsParseStateProd* item = state->mItems; item; item = item->mNext)
    if (item->mDot == dot && item->mProd->Equals(prod)) return true;
  return false;
}

void CPrsParser::GenerateStates() {
  CPrsParseRule* start = MakeRule("!start", nullptr, false);
  if (!start) LIB_Errorf("CPrsParser::GenerateStates: No start rule");

  // Kernel items are added in front, so adding them in reverse keeps the productions' order.
  mTransitionCount = mRuleCount;
  CPrsParseState* first = NewState();
  {
    CPrsParseProd* prods[kPrsItemsPerState];
    int32_t count = 0;
    for (CPrsParseProd* prod = start->mProductions; prod && count < kPrsItemsPerState; prod = prod->mNext)
      prods[count++] = prod;
    while (count > 0) AddItem(first, NewItem(prods[--count], 0));
  }
  // The productions of !start are already in the first state, so closure must not add them again.
  start->mFlags |= kPrsRuleClosureMark;

  int32_t groupOfRule[kPrsRuleLimit];
  CPrsParseRule* ruleOfGroup[kPrsRuleLimit + 1];
  CPrsParseStateProd* members[kPrsItemsPerState];

  // mStateCount grows inside the loop, which ends once no group needs a new state.
  for (int32_t s = 0; s < mStateCount; ++s) {
    CPrsParseState* state = &mStates[s];

    // Closure: every rule after a dot brings its productions in once.
    for (CPrsParseStateProd* item = state->mItems; item; item = item->mNext) item->mMark = 0;
    // AddItem puts items at the front, behind the one being visited and out of this pass's reach,
    // so passes repeat until one finds nothing unmarked.
    for (bool changed = true; changed;) {
      changed = false;
      for (CPrsParseStateProd* item = state->mItems; item; item = item->mNext) {
        if (item->mMark) continue;
        item->mMark = 1;
        changed = true;
        CPrsParseRule* next = item->RuleAfterDot();
        if (!next || (next->mFlags & kPrsRuleClosureMark)) continue;
        next->mFlags |= kPrsRuleClosureMark;
        for (CPrsParseProd* prod = next->mProductions; prod; prod = prod->mNext)
          AddItem(state, NewItem(prod, 0));
      }
    }
    // The marks hold for one state only; left set, they would keep these productions out of the
    // next closure.
    for (int32_t r = 0; r < mRuleCount; ++r) mRules[r].mFlags &= ~uint32_t(kPrsRuleClosureMark);

    // Grouping by the rule after the dot; complete items form group 0.
    state->mGrouping = true;
    for (int32_t r = 0; r < mRuleCount; ++r) groupOfRule[r] = 0;
    int32_t groups = 0;
    for (CPrsParseStateProd* item = state->mItems; item; item = item->mNext) {
      CPrsParseRule* next = item->RuleAfterDot();
      if (!next) {
        // Groups count from 1, so 0 keeps complete items out of the transitions.
        item->mMark = 0;
        continue;
      }
      if (groupOfRule[next->mNumber] == 0) {
        groupOfRule[next->mNumber] = ++groups;
        ruleOfGroup[groups] = next;
      }
      item->mMark = groupOfRule[next->mNumber];
    }

    for (int32_t g = 1; g <= groups; ++g) {
      CPrsParseRule* rule = ruleOfGroup[g];
      if (!rule) LIB_Errorf("CPrsParser::GenerateStates: No TransRule");
      int32_t count = 0;
      for (CPrsParseStateProd* item = state->mItems; item; item = item->mNext) {
        if (item->mMark != g) continue;
        if (count >= kPrsItemsPerState) LIB_Errorf("CPrsParser::GenerateStates: Too many items in a state");
        members[count++] = item;
      }
      if (count == 0) LIB_Errorf("CPrsParser::GenerateStates: No production to link on");

      CPrsParseState* target = nullptr;
      // Reusing a state that holds the advanced items lets recursive grammars finish: a list rule
      // leads back to a state already made.
      for (int32_t t = 0; t < mStateCount && !target; ++t) {
        bool all = true;
        for (int32_t i = 0; i < count && all; ++i)
          all = StateHolds(&mStates[t], members[i]->mProd, members[i]->mDot + 1);
        if (all) target = &mStates[t];
      }
      if (!target) {
        // NewState may not move the array: states live in a fixed array inside the parser.
        target = NewState();
        for (int32_t i = count; i-- > 0;) AddItem(target, NewItem(members[i]->mProd, members[i]->mDot + 1));
      }
      state->mTransitions[rule->mNumber] = target;
    }
    state->mGrouping = false;
  }

  // Items of the highest-numbered rules first; the driver reduces by the last complete item.
  for (int32_t s = 0; s < mStateCount; ++s) {
    CPrsParseState* state = &mStates[s];
    int32_t count = 0;
    for (CPrsParseStateProd* item = state->mItems; item; item = item->mNext) {
      if (count >= kPrsItemsPerState) LIB_Errorf("CPrsParser::GenerateStates: Too many items in a state");
      members[count++] = item;
    }
    // Complete items of rules 9 and 4 end up in that order, so the driver reduces by rule 4 first
    // and, when backtracking is on, saves rule 9 for later. Items with equal numbers keep their
    // order.
    std::stable_sort(members, members + count, [](const CPrsParseStateProd* a, const CPrsParseStateProd* b) {
      return a->mProd->mRule->mNumber > b->mProd->mRule->mNumber;
    });
    state->mItems = nullptr;
    // Linked from the back, so that prepending yields the sorted order.
    for (int32_t i = count; i-- > 0;) {
      members[i]->mNext = state->mItems;
      state->mItems = members[i];
    }
  }
}

}  // namespace PLOVA
