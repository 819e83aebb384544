// The device-independent half of the renderer's state cache. Every piece of device state is one State
// holding the wanted value beside the value last sent; setting only records and marks dirty, and
// CommitState sends each real change once. Changes are journaled per Context so that contexts can be left,
// re-entered, marked and reverted. Main thread only; no locks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

class RenderStateManager {
 public:
  class State;
  typedef bool (*CommitFunc)(State* theState);

  class StateValue {
   public:
    enum EKind : uint32_t { KIND_Dword = 0, KIND_Float = 1, KIND_Ptr = 2, KIND_Vector = 3 };

    // Words 0 and 1 hold a pointer (64 bits here); the other kinds use 32-bit words.
    uint32_t mKind;
    uint32_t mWords[4];

    StateValue(unsigned long theDword = 0);
    StateValue(float theFloat);
    StateValue(void* thePtr);
    StateValue(float x, float y, float z, float w);
    StateValue(const StateValue& theOther) = default;
    StateValue& operator=(const StateValue& theOther) = default;

    uint32_t GetDword() const { return mWords[0]; }
    float GetFloat() const;
    void* GetPtr() const;
    void GetVector(float& x, float& y, float& z, float& w) const;

    // Decided by this value's kind alone; floats compare as floats (-0.0 == 0.0, NaN never equal).
    bool operator==(const StateValue& theOther) const;
    bool operator!=(const StateValue& theOther) const { return !(*this == theOther); }
  };

  class State {
   public:
    RenderStateManager* mOwner;
    unsigned long mGroup;
    unsigned long mFirst;
    unsigned long mSecond;
    unsigned long mThird;
    State* mPrevDirty;
    State* mNextDirty;
    StateValue mValue;
    StateValue mDefault;
    StateValue mContextDefault;
    StateValue mCommitted;
    State* mPrevDefault;
    State* mNextDefault;
    CommitFunc mCommitFunc;
    std::string mName;

    State(RenderStateManager* theOwner = nullptr, unsigned long theGroup = 0, unsigned long theFirst = 0,
          unsigned long theSecond = 0, unsigned long theThird = 0);
    // Only while a table is filled: same owner, place, values and commit function, in no list.
    State(const State& theOther);
    State& operator=(const State&) = delete;
    ~State();

    void Init(const StateValue& theValue, const std::string& theName);
    void Init(const StateValue& theDefault, const StateValue& theContextDefault, const std::string& theName);

    void SetValue(const StateValue& theValue);
    void SetValue(unsigned long theValue) { SetValue(StateValue(theValue)); }
    void SetValue(float theValue) { SetValue(StateValue(theValue)); }
    void SetValue(void* theValue) { SetValue(StateValue(theValue)); }
    void Reset() { mCommitted = mDefault; }

    void SetDirty();
    void ClearDirty();
    bool IsDirty() const { return mPrevDirty != this; }
    bool IsOnDefaultList() const { return mPrevDefault != this; }

    uint32_t GetDword() const { return mValue.GetDword(); }
    float GetFloat() const { return mValue.GetFloat(); }
    void* GetPtr() const { return mValue.GetPtr(); }
    void GetVector(float& x, float& y, float& z, float& w) const { mValue.GetVector(x, y, z, w); }

   private:
    void LinkSelf();
  };

  class Context {
   public:
    struct JournalEntry {
      State* mState = nullptr;
      StateValue mOldValue;
      StateValue mNewValue;
    };

    std::vector<JournalEntry> mJournal;
    unsigned long mMark = 0;
    std::vector<unsigned long> mMarkStack;
    Context* mParent = nullptr;
    std::vector<Context*> mChildren;

    Context() = default;
    // Copies nothing: a new, empty child of theParent.
    Context(const Context& theParent);
    Context& operator=(const Context&) = delete;
    ~Context();

    void PushState();
    void PopState();
    void RevertState();
    void SplitChildren();
    void Reacquire(bool thisOnly);
    void Unacquire(bool thisOnly);
  };

  State mDirtyHead;
  State mDefaultHead;
  Context* mCurrentContext;
  Context mDefaultContext;

  RenderStateManager();
  RenderStateManager(const RenderStateManager&) = delete;
  RenderStateManager& operator=(const RenderStateManager&) = delete;

  virtual CommitFunc GetCommitFunc(State* theState) = 0;
  virtual ~RenderStateManager();
  virtual void Init() = 0;
  virtual void Reset() = 0;
  virtual void Cleanup();
  virtual void Flush() {}

  void SetContext(Context* theContext);
  Context* GetContext() const { return mCurrentContext; }
  void PushState() { mCurrentContext->PushState(); }
  void PopState() { mCurrentContext->PopState(); }
  void RevertState() { mCurrentContext->RevertState(); }
  void ApplyContextDefaults();
  // True when every commit succeeded; every dirty state is visited once either way.
  bool CommitState();
  bool HasDirtyStates() const { return mDirtyHead.mNextDirty != &mDirtyHead; }
};

}  // namespace Fayn
