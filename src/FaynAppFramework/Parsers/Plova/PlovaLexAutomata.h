// Building blocks of the lexer generator: bit sets, the pooled NFA, the DFA table and the partitions that
// minimise it.
#pragma once

#include "FaynAppFramework/Parsers/Plova/PlovaLexMain.h"
#include "FaynAppFramework/Parsers/Plova/PlovaLibMain.h"

#include <cstdint>

namespace PLOVA {

// Bit set over client memory; = copies and |=, == work over the common length of the two sets.
class CLexBitSet {
 public:
  // Size in bits for sets built without one, where 0 selects the built-in fallback. It is read at
  // construction, so a change affects later sets only.
  static uint32_t defaultSize;

  CLexBitSet();
  explicit CLexBitSet(uint32_t bits);
  CLexBitSet(const CLexBitSet& other);
  ~CLexBitSet();

  CLexBitSet& operator+=(uint32_t bit);
  CLexBitSet& operator-=(uint32_t bit);
  CLexBitSet& operator=(const CLexBitSet& other);
  CLexBitSet& operator|=(const CLexBitSet& other);
  bool operator==(const CLexBitSet& other) const;

  void Invert();
  void Empty();
  // A bit past the end counts as absent, and the size test comes first so that no byte outside the
  // block is read.
  bool Contains(uint32_t bit) const { return bit < mBits && (mData[bit >> 3] >> (bit & 7)) & 1; }
  bool IsEmpty() const;

  uint8_t* mData = nullptr;
  uint32_t mBits = 0;
  uint32_t mBytes = 0;
};

// A node with none of these flags steps on the single byte in mChar. Epsilon nodes are followed
// without input, accept nodes end a match, and class nodes test mClass instead of mChar.
enum : uint32_t {
  kLexNodeEpsilon = 1,
  kLexNodeAccept = 2,
  kLexNodeClass = 4,
};

// One NFA state. The successor pointers do not own their targets; the pool does.
class CLexNfaNode {
 public:
  // One bit per byte value, so the class takes 32 bytes whatever the default set size is.
  CLexNfaNode() : mClass(256) {}

  static void* operator new(size_t, void* where) { return where; }
  // Matches the placement form of new and is called if the constructor throws; the storage belongs
  // to the pool, so there is nothing to release.
  static void operator delete(void*, void*) {}
  // Nodes live in their pool and go with it.
  static void operator delete(void*) { LIB_Errorf("CLexNfaNode: illegal operator delete"); }

  uint32_t mFlags = 0;
  uint32_t mTag = 0;
  uint8_t mChar = 0;
  uint8_t mPriority = 0;
  CLexNfaNode* mFirst = nullptr;
  // Followed by Closure from epsilon nodes only; a step on a byte uses mFirst alone.
  CLexNfaNode* mSecond = nullptr;
  CLexBitSet mClass;
  LexInterceptFunc mIntercept = nullptr;
};

class CLexNfaExpr {
 public:
  static void* operator new(size_t, void* where) { return where; }
  static void operator delete(void*, void*) {}
  static void operator delete(void*) { LIB_Errorf("CLexNfaExpr: illegal operator delete"); }

  CLexNfaNode* mStart = nullptr;
  CLexNfaNode* mEnd = nullptr;
};

// Also sizes the closure stack. Raising it calls for a larger default bit set too, because ids
// past a set's end are ignored when added.
constexpr int32_t kLexNfaLimit = 2048;

// Fixed pool: one array allocated at construction, elements handed out in order, all freed together.
template <typename T>
class TLexPool {
 public:
  // Only raw memory is obtained here; Alloc constructs the elements one at a time, so the
  // destructor must destroy just the first mCount.
  explicit TLexPool(int32_t limit) : mLimit(limit) {
    mItems = static_cast<T*>(LIB_ClientMalloc(sizeof(T) * size_t(limit)));
  }
  ~TLexPool() {
    for (int32_t i = 0; i < mCount; ++i) mItems[i].~T();
    LIB_ClientFree(mItems);
  }
  TLexPool(const TLexPool&) = delete;
  TLexPool& operator=(const TLexPool&) = delete;

  // The array never moves, so returned pointers stay valid for the life of the pool. The message
  // is a format string that receives the limit. The count rises only after construction, so an
  // element whose constructor throws is not destroyed later.
  T* Alloc(const char* limitMessage) {
    if (mCount >= mLimit) LIB_Errorf(limitMessage, mLimit);
    T* item = new (&mItems[mCount]) T();
    ++mCount;
    return item;
  }
  T* ForId(int32_t id) const { return (id >= 0 && id < mCount) ? &mItems[id] : nullptr; }
  // The item must come from this pool, as the id is its distance from the start of the array. Null
  // gives -1.
  int32_t IdFor(const T* item) const { return item ? int32_t(item - mItems) : -1; }

  int32_t mCount = 0;
  int32_t mLimit = 0;
  T* mItems = nullptr;
};

class CLexNfaNodeFactory : public TLexPool<CLexNfaNode> {
 public:
  explicit CLexNfaNodeFactory(int32_t limit = kLexNfaLimit) : TLexPool(limit) {}
  CLexNfaNode* AllocNode() { return Alloc("CLexNfaNodeFactory: AllocNode limit exceeded (%d)"); }
  CLexNfaNode* NodeForId(int32_t id) const { return ForId(id); }
  int32_t IdForNode(const CLexNfaNode* node) const { return IdFor(node); }
};

class CLexNfaExprFactory : public TLexPool<CLexNfaExpr> {
 public:
  explicit CLexNfaExprFactory(int32_t limit = kLexNfaLimit) : TLexPool(limit) {}
  CLexNfaExpr* AllocExpr() { return Alloc("CLexNfaExprFactory: AllocExpr limit exceeded (%d)"); }
  CLexNfaExpr* ExprForId(int32_t id) const { return ForId(id); }
  int32_t IdForExpr(const CLexNfaExpr* expr) const { return IdFor(expr); }
};

struct CLexDfaAcceptItem {
  uint32_t mTag = 0;
  uint32_t mFlags = 0;
  LexInterceptFunc mIntercept = nullptr;
  uint8_t mPriority = 0;

  // Every field counts when states are merged: two states with the same tag but different
  // priorities stay apart.
  bool operator==(const CLexDfaAcceptItem& other) const {
    return mTag == other.mTag && mFlags == other.mFlags && mIntercept == other.mIntercept &&
           mPriority == other.mPriority;
  }
};

// Must remain all one bits, since ComputeDFA fills the table bytewise with 0xFF; it also lies
// above every state number.
constexpr uint16_t kLexNoTransition = 0xFFFF;
constexpr int32_t kLexDfaStateLimit = 1024;
constexpr int32_t kLexColumns = 256;

struct CLexDfaTable {
  int32_t mColumnCount = kLexColumns;
  int32_t mStateCount = 0;
  int32_t mStartState = 0;
  uint16_t* mTransitions = nullptr;      // mStateCount rows of 256 columns
  int32_t* mStateToPartition = nullptr;  // only while minimising
  CLexDfaAcceptItem* mAcceptItems = nullptr;

  // No range check: the state must be below mStateCount. Rows follow one another, so state 2 on
  // byte 65 reads cell 2 * 256 + 65 = 577.
  uint16_t Next(int32_t state, uint8_t byte) const {
    return mTransitions[size_t(state) * kLexColumns + byte];
  }
  void Free();
};

// As many slots as the state limit, because MinimizeDFA first puts all states into a single
// partition.
constexpr int32_t kLexPartitionSlots = 1024;
constexpr int32_t kLexPartitionCount = 1024;

class CLexDfaPartition {
 public:
  void Reset(int32_t number, CLexDfaTable* table);
  void Add(int32_t state);
  void Remove(int32_t state);
  bool Owns(int32_t state) const;
  // The slot of the first member at or after the slot, or -1.
  int32_t Next(int32_t slot) const;

  // Highest slot in use, or -1 when empty; it bounds the scans, and slots below it may be free.
  int32_t mHighest = -1;
  int32_t mCount = 0;
  int16_t mSlots[kLexPartitionSlots];
  int32_t mNumber = 0;
  CLexDfaTable* mTable = nullptr;
};

class CLexDfaPartitionSet {
 public:
  void Reset(CLexDfaTable* table);
  int32_t Open();

  // Held inline at about 2 MiB in total, so an object of this class does not belong on the stack.
  CLexDfaPartition mPartitions[kLexPartitionCount];
  int32_t mCurrent = 0;  // partitions in use
  bool mPending = false;
  CLexDfaTable* mTable = nullptr;
};

}  // namespace PLOVA
