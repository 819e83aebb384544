#include "FaynAppFramework/Renderer/RenderStateManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Fayn::RenderStateManager;
using State = RenderStateManager::State;
using StateValue = RenderStateManager::StateValue;

// A manager with four dword states, one float and one pointer state; its commit function records what
// reaches the "device". State 3 has no commit function (never initialised).
class TestManager : public RenderStateManager {
 public:
  std::vector<State> mStates;
  std::vector<std::string> mSent;
  int mFlushes = 0;
  bool mFail = false;

  TestManager() {
    mStates.reserve(6);
    for (unsigned long i = 0; i < 6; ++i) mStates.emplace_back(this, 0, i, 0);
  }
  ~TestManager() override { Cleanup(); }

  static bool Commit(State* theState) {
    auto* aOwner = static_cast<TestManager*>(theState->mOwner);
    theState->ClearDirty();
    aOwner->mSent.push_back(std::to_string(theState->mFirst) + "=" + std::to_string(theState->GetDword()));
    return !aOwner->mFail;
  }
  CommitFunc GetCommitFunc(State*) override { return Commit; }
  void Init() override {
    mStates[0].Init(StateValue(0ul), "s0");
    mStates[1].Init(StateValue(1ul), StateValue(5ul), "s1");
    mStates[2].Init(StateValue(2ul), "s2");
    mStates[4].Init(StateValue(0.0f), "float");
    mStates[5].Init(StateValue(static_cast<void*>(nullptr)), "ptr");
  }
  void Reset() override {
    for (State& aState : mStates) aState.Reset();
  }
  void Flush() override { ++mFlushes; }

  std::vector<unsigned long> Values() const {
    return {mStates[0].GetDword(), mStates[1].GetDword(), mStates[2].GetDword(), mStates[3].GetDword()};
  }
};

class RenderStateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { mManager.Init(); }
  TestManager mManager;
  std::vector<State>& S() { return mManager.mStates; }
};

TEST(StateValueTest, EqualityByTheLeftKind) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  int aObjects[2];
  // Two pointers sharing their low 32 bits: only the full 64 bits tell them apart.
  void* aLow = reinterpret_cast<void*>(uintptr_t(0x0000000112345678ull));
  void* aHigh = reinterpret_cast<void*>(uintptr_t(0x0000000212345678ull));
  struct Row {
    StateValue left, right;
    bool equal;
  };
  const Row kRows[] = {
      {StateValue(0.0f), StateValue(-0.0f), true},
      {StateValue(kNaN), StateValue(kNaN), false},
      {StateValue(1.5f), StateValue(1.5f), true},
      {StateValue(7ul), StateValue(7ul), true},
      {StateValue(7ul), StateValue(8ul), false},
      // The left kind decides: a dword 0 equals the float 0.0 held as bits.
      {StateValue(0ul), StateValue(0.0f), true},
      {StateValue(static_cast<void*>(&aObjects[0])), StateValue(static_cast<void*>(&aObjects[0])), true},
      {StateValue(static_cast<void*>(&aObjects[0])), StateValue(static_cast<void*>(&aObjects[1])), false},
      {StateValue(aLow), StateValue(aHigh), false},
      {StateValue(1, 2, 3, 4), StateValue(1, 2, 3, 4), true},
      {StateValue(1, 2, 3, 4), StateValue(1, 2, 3, 5), false},
      {StateValue(0, 0, -0.0f, 0), StateValue(0, 0, 0, 0), true},
      {StateValue(0, 0, kNaN, 0), StateValue(0, 0, kNaN, 0), false},
  };
  for (size_t i = 0; i < std::size(kRows); ++i)
    EXPECT_EQ(kRows[i].left == kRows[i].right, kRows[i].equal) << i;
  EXPECT_EQ(StateValue(aHigh).GetPtr(), aHigh);
}

TEST_F(RenderStateManagerTest, EqualSetIsFreeAndChangesCommitOnce) {
  S()[0].SetValue(0ul);
  EXPECT_FALSE(S()[0].IsDirty());
  EXPECT_TRUE(mManager.mDefaultContext.mJournal.empty());
  EXPECT_EQ(mManager.mFlushes, 0);

  // Changed and changed back before a commit: two journal entries, nothing sent.
  S()[0].SetValue(9ul);
  S()[0].SetValue(0ul);
  EXPECT_EQ(mManager.mDefaultContext.mJournal.size(), 2u);
  EXPECT_EQ(mManager.mFlushes, 2);
  EXPECT_TRUE(mManager.CommitState());
  EXPECT_TRUE(mManager.mSent.empty());

  // Newest first; a state without a commit function is cleared without reaching the device.
  S()[2].SetValue(3ul);
  S()[3].SetValue(4ul);
  S()[0].SetValue(5ul);
  EXPECT_TRUE(mManager.CommitState());
  EXPECT_EQ(mManager.mSent, (std::vector<std::string>{"0=5", "2=3"}));
  EXPECT_FALSE(mManager.HasDirtyStates());
  EXPECT_EQ(S()[3].GetDword(), 4u);

  // A failure is reported but does not stop the pass, and is not retried.
  mManager.mSent.clear();
  mManager.mFail = true;
  S()[0].SetValue(6ul);
  S()[2].SetValue(7ul);
  EXPECT_FALSE(mManager.CommitState());
  EXPECT_EQ(mManager.mSent.size(), 2u);
  mManager.mFail = false;
  S()[0].SetDirty();
  EXPECT_TRUE(mManager.CommitState());
  EXPECT_EQ(mManager.mSent.size(), 2u);
}

TEST_F(RenderStateManagerTest, FloatNaNAndNegativeZero) {
  S()[4].SetValue(-0.0f);
  EXPECT_FALSE(S()[4].IsDirty());
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  S()[4].SetValue(kNaN);
  S()[4].SetValue(kNaN);
  EXPECT_EQ(mManager.mDefaultContext.mJournal.size(), 2u);
  EXPECT_TRUE(mManager.CommitState());
  // A committed NaN is sent again whenever the state is dirty.
  mManager.mSent.clear();
  S()[4].SetDirty();
  mManager.CommitState();
  EXPECT_EQ(mManager.mSent.size(), 1u);
}

TEST_F(RenderStateManagerTest, PushChangesPopAndRevertWithoutPush) {
  S()[0].SetValue(1ul);
  mManager.PushState();
  S()[0].SetValue(2ul);
  S()[1].SetValue(3ul);
  S()[2].SetValue(4ul);
  mManager.CommitState();
  mManager.PopState();
  EXPECT_EQ(mManager.Values(), (std::vector<unsigned long>{1, 1, 2, 0}));
  EXPECT_TRUE(S()[0].IsDirty() && S()[1].IsDirty() && S()[2].IsDirty());
  EXPECT_EQ(mManager.mDefaultContext.mJournal.size(), 1u);

  // Without a push the mark is 0: the whole journal goes.
  mManager.RevertState();
  EXPECT_EQ(mManager.Values(), (std::vector<unsigned long>{0, 1, 2, 0}));
  EXPECT_TRUE(mManager.mDefaultContext.mJournal.empty());
  // An unpaired pop is harmless.
  mManager.PopState();
  EXPECT_EQ(mManager.mDefaultContext.mMark, 0u);
}

TEST_F(RenderStateManagerTest, SplitChildrenKeepInheritedValues) {
  RenderStateManager::Context aParent;
  mManager.SetContext(&aParent);
  S()[0].SetValue(10ul);
  RenderStateManager::Context aChild(aParent);
  mManager.SetContext(&aChild);
  S()[1].SetValue(11ul);
  mManager.SetContext(&aParent);
  EXPECT_EQ(mManager.Values(), (std::vector<unsigned long>{10, 1, 2, 0}));

  // A change in the parent detaches the child, which takes the parent's journal along.
  S()[0].SetValue(20ul);
  EXPECT_TRUE(aParent.mChildren.empty());
  EXPECT_EQ(aChild.mParent, nullptr);
  ASSERT_EQ(aChild.mJournal.size(), 2u);
  EXPECT_EQ(aChild.mJournal[0].mNewValue.GetDword(), 10u);
  EXPECT_EQ(aChild.mMark, 1u);

  mManager.SetContext(&aChild);
  EXPECT_EQ(mManager.Values(), (std::vector<unsigned long>{10, 11, 2, 0}));
  mManager.SetContext(nullptr);
  EXPECT_EQ(mManager.GetContext(), &mManager.mDefaultContext);
  EXPECT_EQ(mManager.Values(), (std::vector<unsigned long>{0, 1, 2, 0}));
}

TEST_F(RenderStateManagerTest, SetContextRoutes) {
  RenderStateManager::Context aRootA;
  RenderStateManager::Context aRootB;
  mManager.SetContext(&aRootA);
  S()[0].SetValue(1ul);
  // Made after the parent's change: a change in the parent would detach it.
  RenderStateManager::Context aChildA(aRootA);
  mManager.SetContext(&aChildA);
  S()[1].SetValue(2ul);
  mManager.SetContext(&aRootB);
  S()[2].SetValue(3ul);

  struct Row {
    RenderStateManager::Context* target;
    std::vector<unsigned long> values;
    int flushes;  // one per journal undone or replayed
  };
  const Row kRows[] = {
      {&aRootA, {1, 1, 2, 0}, 2},   // unrelated: undo B, replay A
      {&aChildA, {1, 2, 2, 0}, 1},  // to a child: only its own journal
      {&aRootA, {1, 1, 2, 0}, 1},   // to the parent: only the child's journal undone
      {&aRootB, {0, 1, 3, 0}, 2},
      {&aChildA, {1, 2, 2, 0}, 3},  // unrelated: undo B, replay the chain from the root
      {&aChildA, {1, 2, 2, 0}, 0},  // already current
  };
  for (size_t i = 0; i < std::size(kRows); ++i) {
    mManager.mFlushes = 0;
    mManager.SetContext(kRows[i].target);
    EXPECT_EQ(mManager.Values(), kRows[i].values) << i;
    EXPECT_EQ(mManager.mFlushes, kRows[i].flushes) << i;
  }
  // Switching sends nothing by itself.
  EXPECT_TRUE(mManager.mSent.empty());
  mManager.SetContext(nullptr);
}

TEST_F(RenderStateManagerTest, ContextDefaultsResetAndDestruction) {
  S()[1].SetValue(9ul);
  mManager.CommitState();
  mManager.ApplyContextDefaults();
  EXPECT_EQ(S()[1].GetDword(), 5u);
  EXPECT_TRUE(S()[1].IsDirty());
  EXPECT_FALSE(S()[0].IsDirty());
  mManager.CommitState();

  // After a reset nothing is dirty; a state differing from its default is sent once marked dirty, a state
  // equal to its default is not.
  S()[0].SetValue(4ul);
  mManager.CommitState();
  mManager.mSent.clear();
  mManager.Reset();
  EXPECT_FALSE(mManager.HasDirtyStates());
  S()[0].SetDirty();
  S()[2].SetDirty();
  mManager.CommitState();
  EXPECT_EQ(mManager.mSent, (std::vector<std::string>{"0=4"}));

  // A destroyed parent hands its children to its own parent.
  RenderStateManager::Context aRoot;
  auto* aMiddle = new RenderStateManager::Context(aRoot);
  RenderStateManager::Context aLeaf(*aMiddle);
  delete aMiddle;
  EXPECT_EQ(aLeaf.mParent, &aRoot);
  EXPECT_EQ(aRoot.mChildren, (std::vector<RenderStateManager::Context*>{&aLeaf}));
}

}  // namespace
