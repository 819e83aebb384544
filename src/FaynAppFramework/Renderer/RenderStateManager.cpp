/*
 * Caches device state so that only real changes reach the commit functions. SetValue records the
 * old and new value in the current context's journal and puts the state on the dirty list;
 * CommitState empties that list and calls the commit function where the value differs from the
 * last committed one. Contexts form parent chains, and switching between them undoes one chain's
 * journals and replays the other's, touching cached values only until the next commit. The dirty
 * and default lists are circular, with heads in the manager as sentinels.
 */
#include "FaynAppFramework/Renderer/RenderStateManager.h"

#include <bit>
#include <cstring>

namespace Fayn {

RenderStateManager::StateValue::StateValue(unsigned long theDword) : mKind(KIND_Dword), mWords{} {
  // Only the low 32 bits are kept where unsigned long is wider.
  mWords[0] = static_cast<uint32_t>(theDword);
}

RenderStateManager::StateValue::StateValue(float theFloat) : mKind(KIND_Float), mWords{} {
  mWords[0] = std::bit_cast<uint32_t>(theFloat);
}

RenderStateManager::StateValue::StateValue(void* thePtr) : mKind(KIND_Ptr), mWords{} {
  // Widened to 64 bits first, so the shift by 32 below is also valid where pointers have 32 bits;
  // the high word is then 0.
  const uint64_t aBits = reinterpret_cast<uintptr_t>(thePtr);
  mWords[0] = static_cast<uint32_t>(aBits);
  mWords[1] = static_cast<uint32_t>(aBits >> 32);
}

RenderStateManager::StateValue::StateValue(float x, float y, float z, float w)
    : mKind(KIND_Vector),
      mWords{std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y), std::bit_cast<uint32_t>(z),
             std::bit_cast<uint32_t>(w)} {}

float RenderStateManager::StateValue::GetFloat() const { return std::bit_cast<float>(mWords[0]); }

void* RenderStateManager::StateValue::GetPtr() const {
  const uint64_t aBits = uint64_t(mWords[0]) | (uint64_t(mWords[1]) << 32);
  return reinterpret_cast<void*>(static_cast<uintptr_t>(aBits));
}

void RenderStateManager::StateValue::GetVector(float& x, float& y, float& z, float& w) const {
  x = std::bit_cast<float>(mWords[0]);
  y = std::bit_cast<float>(mWords[1]);
  z = std::bit_cast<float>(mWords[2]);
  w = std::bit_cast<float>(mWords[3]);
}

bool RenderStateManager::StateValue::operator==(const StateValue& theOther) const {
  switch (mKind) {
    case KIND_Dword:
      return mWords[0] == theOther.mWords[0];
    case KIND_Ptr:
      // All 64 bits: two pointers that share their low word are different objects.
      return mWords[0] == theOther.mWords[0] && mWords[1] == theOther.mWords[1];
    case KIND_Float:
      // Compared as floats, not bits: 0.0 equals -0.0, and a NaN equals nothing, itself included,
      // so setting a NaN always counts as a change.
      return std::bit_cast<float>(mWords[0]) == std::bit_cast<float>(theOther.mWords[0]);
    case KIND_Vector:
      for (int i = 0; i < 4; ++i)
        if (!(std::bit_cast<float>(mWords[i]) == std::bit_cast<float>(theOther.mWords[i]))) return false;
      return true;
    default:
      return false;
  }
}

// State ----------------------------------------------------------------------------------------------

RenderStateManager::State::State(RenderStateManager* theOwner, unsigned long theGroup, unsigned long theFirst,
                                 unsigned long theSecond, unsigned long theThird)
    : mOwner(theOwner),
      mGroup(theGroup),
      mFirst(theFirst),
      mSecond(theSecond),
      mThird(theThird),
      mCommitFunc(nullptr) {
  LinkSelf();
}

RenderStateManager::State::State(const State& theOther)
    : mOwner(theOther.mOwner),
      mGroup(theOther.mGroup),
      mFirst(theOther.mFirst),
      mSecond(theOther.mSecond),
      mThird(theOther.mThird),
      mValue(theOther.mValue),
      mDefault(theOther.mDefault),
      mContextDefault(theOther.mContextDefault),
      mCommitted(theOther.mCommitted),
      mCommitFunc(theOther.mCommitFunc) {
  // The copy starts on neither list, even when its source is dirty or has a context default.
  LinkSelf();
}

RenderStateManager::State::~State() {
  // A state leaving while linked would leave dangling list pointers behind.
  ClearDirty();
  if (IsOnDefaultList()) {
    mPrevDefault->mNextDefault = mNextDefault;
    mNextDefault->mPrevDefault = mPrevDefault;
  }
}

void RenderStateManager::State::LinkSelf() {
  // A node linked to itself is on no list; for a sentinel head the same links mean an empty list.
  mPrevDirty = mNextDirty = this;
  mPrevDefault = mNextDefault = this;
}

void RenderStateManager::State::Init(const StateValue& theValue, const std::string& theName) {
  // Value and committed value start equal and nothing is marked dirty: the device is taken to hold
  // theValue already. This form leaves the state off the default list, so ApplyContextDefaults
  // passes it by.
  mValue = mDefault = mContextDefault = mCommitted = theValue;
  mCommitFunc = mOwner != nullptr ? mOwner->GetCommitFunc(this) : nullptr;
  mName = theName;
}

void RenderStateManager::State::Init(const StateValue& theDefault, const StateValue& theContextDefault,
                                     const std::string& theName) {
  mValue = mDefault = mCommitted = theDefault;
  mContextDefault = theContextDefault;
  mCommitFunc = mOwner != nullptr ? mOwner->GetCommitFunc(this) : nullptr;
  mName = theName;
  // The list test keeps a second Init from linking the state twice, which would corrupt the ring.
  if (mOwner != nullptr && !IsOnDefaultList()) {
    State* aHead = &mOwner->mDefaultHead;
    mNextDefault = aHead->mNextDefault;
    mPrevDefault = aHead;
    // The old first node has to be reached through the head before the next line overwrites that
    // link.
    aHead->mNextDefault->mPrevDefault = this;
    aHead->mNextDefault = this;
  }
}

void RenderStateManager::State::SetValue(const StateValue& theValue) {
  // Setting the present value costs nothing: no flush, no journal entry, no dirty mark.
  if (theValue == mValue) return;
  if (mOwner != nullptr) {
    // Flush has to run while mValue still holds the old value.
    mOwner->Flush();
    if (Context* aContext = mOwner->mCurrentContext) {
      // Children build on this journal as it stands. They take their copy before it grows, so the
      // new entry does not leak into them.
      aContext->SplitChildren();
      aContext->mJournal.push_back({this, mValue, theValue});
    }
  }
  mValue = theValue;
  SetDirty();
}

void RenderStateManager::State::SetDirty() {
  if (IsDirty() || mOwner == nullptr) return;
  State* aHead = &mOwner->mDirtyHead;
  mNextDirty = aHead->mNextDirty;
  mPrevDirty = aHead;
  aHead->mNextDirty->mPrevDirty = this;
  aHead->mNextDirty = this;
}

void RenderStateManager::State::ClearDirty() {
  if (!IsDirty()) return;
  mPrevDirty->mNextDirty = mNextDirty;
  mNextDirty->mPrevDirty = mPrevDirty;
  // Linked back to itself, the state counts as clean and a second call does nothing.
  mPrevDirty = mNextDirty = this;
}

// Context --------------------------------------------------------------------------------------------

RenderStateManager::Context::Context(const Context& theParent) : mParent(const_cast<Context*>(&theParent)) {
  // The child starts with an empty journal and relies on the parent's. Registering here lets the
  // parent hand over its entries before it changes or is destroyed.
  mParent->mChildren.push_back(this);
}

RenderStateManager::Context::~Context() {
  // Children still need these entries, so they receive them and move to the grandparent before
  // this context goes.
  SplitChildren();
  if (mParent != nullptr) std::erase(mParent->mChildren, this);
}

void RenderStateManager::Context::PushState() {
  SplitChildren();
  mMarkStack.push_back(mMark);
  // The mark is the journal length at the push. With 3 entries it becomes 3; after two more
  // changes RevertState removes just those two.
  mMark = mJournal.size();
}

void RenderStateManager::Context::RevertState() {
  SplitChildren();
  // A mark beyond the journal (never made by PushState) reverts nothing rather than underflowing.
  const size_t aCount = mJournal.size() > mMark ? mJournal.size() - mMark : 0;
  // Newest first, so a state changed more than once ends at its oldest value: 1 to 2 to 3 goes
  // back through 2 to 1.
  for (size_t i = 0; i < aCount; ++i) {
    JournalEntry& anEntry = mJournal.back();
    if (i == 0 && anEntry.mState->mOwner != nullptr) anEntry.mState->mOwner->Flush();
    anEntry.mState->mValue = anEntry.mOldValue;
    anEntry.mState->SetDirty();
    mJournal.pop_back();
  }
}

void RenderStateManager::Context::PopState() {
  SplitChildren();
  // Reverts to the current mark first; only then may the outer mark be restored, or the outer
  // level's changes would be undone as well.
  RevertState();
  // An unpaired pop keeps the mark at 0 instead of reading an empty stack.
  if (mMarkStack.empty()) {
    mMark = 0;
    return;
  }
  mMark = mMarkStack.back();
  mMarkStack.pop_back();
}

void RenderStateManager::Context::SplitChildren() {
  if (mChildren.empty()) return;
  const size_t aCount = mJournal.size();
  for (Context* aChild : mChildren) {
    if (aCount > 0) {
      // The parent's entries go in front, since they happened first. Replaying the child from its
      // new parent then gives the same values as before.
      aChild->mJournal.insert(aChild->mJournal.begin(), mJournal.begin(), mJournal.end());
      // Marks are journal positions and must move with the entries: with 2 entries put in front, a
      // mark of 1 becomes 3.
      aChild->mMark += aCount;
      for (unsigned long& aMark : aChild->mMarkStack) aMark += aCount;
    }
    aChild->mParent = mParent;
    if (mParent != nullptr) mParent->mChildren.push_back(aChild);
  }
  mChildren.clear();
}

void RenderStateManager::Context::Unacquire(bool thisOnly) {
  // Undoes from newest to oldest and this context before its parent, the reverse of how the
  // changes were made. The journal is kept, so Reacquire can replay it.
  for (size_t i = mJournal.size(); i-- > 0;) {
    State* aState = mJournal[i].mState;
    if (i + 1 == mJournal.size() && aState->mOwner != nullptr) aState->mOwner->Flush();
    aState->mValue = mJournal[i].mOldValue;
    aState->SetDirty();
  }
  if (!thisOnly && mParent != nullptr) mParent->Unacquire(false);
}

void RenderStateManager::Context::Reacquire(bool thisOnly) {
  // The parent's changes lie beneath this context's, so they are replayed first, each journal from
  // oldest to newest.
  if (!thisOnly && mParent != nullptr) mParent->Reacquire(false);
  for (size_t i = 0; i < mJournal.size(); ++i) {
    State* aState = mJournal[i].mState;
    if (i == 0 && aState->mOwner != nullptr) aState->mOwner->Flush();
    aState->mValue = mJournal[i].mNewValue;
    aState->SetDirty();
  }
}

// Manager --------------------------------------------------------------------------------------------

RenderStateManager::RenderStateManager() : mDirtyHead(this), mDefaultHead(this), mCurrentContext(nullptr) {
  mCurrentContext = &mDefaultContext;
}

RenderStateManager::~RenderStateManager() {
  // The sentinels must not unlink states that outlive them in a subclass's tables (they do not: the
  // tables go first), so only detach the heads.
  mDirtyHead.mPrevDirty = mDirtyHead.mNextDirty = &mDirtyHead;
  mDefaultHead.mPrevDefault = mDefaultHead.mNextDefault = &mDefaultHead;
}

void RenderStateManager::Cleanup() {
  // Returns the cached values to those before the current chain's changes; the states are only
  // marked dirty, and nothing is committed here.
  if (mCurrentContext != nullptr) mCurrentContext->Unacquire(false);
}

void RenderStateManager::SetContext(Context* theContext) {
  Context* aTarget = theContext != nullptr ? theContext : &mDefaultContext;
  if (aTarget == mCurrentContext) return;
  // Moving to the direct parent undoes just the child's journal, as the parent's changes stay in
  // force. Moving to a direct child likewise replays only that child's.
  if (aTarget == mCurrentContext->mParent) {
    mCurrentContext->Unacquire(true);
    mCurrentContext = aTarget;
  } else if (aTarget->mParent == mCurrentContext) {
    mCurrentContext = aTarget;
    aTarget->Reacquire(true);
  } else {
    // Unrelated contexts, siblings included, go down the whole chain and up the other. A state
    // that ends at its committed value costs no commit call, because CommitState drops it.
    mCurrentContext->Unacquire(false);
    mCurrentContext = aTarget;
    aTarget->Reacquire(false);
  }
}

void RenderStateManager::ApplyContextDefaults() {
  for (State* aState = mDefaultHead.mNextDefault; aState != &mDefaultHead; aState = aState->mNextDefault) {
    // Written directly, without a journal entry, so RevertState has no record of this change.
    aState->mValue = aState->mContextDefault;
    aState->SetDirty();
  }
}

bool RenderStateManager::CommitState() {
  bool aResult = true;
  // Takes the first state each time and takes it off the list in every branch. States that a
  // commit function makes dirty are therefore handled in the same call.
  while (mDirtyHead.mNextDirty != &mDirtyHead) {
    State* aState = mDirtyHead.mNextDirty;
    // A state changed and then changed back is still on the list but needs no device call.
    if (aState->mValue == aState->mCommitted) {
      aState->ClearDirty();
      continue;
    }
    if (aState->mCommitFunc != nullptr) {
      const bool aCommitted = aState->mCommitFunc(aState);
      // One failure makes the result false, yet the remaining states are still committed.
      aResult = aCommitted && aResult;
      // A commit function must take its state off the list; make sure the loop ends even if not.
      aState->ClearDirty();
    } else {
      aState->ClearDirty();
    }
    aState->mCommitted = aState->mValue;
  }
  return aResult;
}

}  // namespace Fayn
