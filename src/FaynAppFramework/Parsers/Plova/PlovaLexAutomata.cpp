// Bit sets, NFA closure and move, subset construction and DFA minimisation.
#include "FaynAppFramework/Parsers/Plova/PlovaLexLexer.h"

#include <algorithm>
#include <cstring>

namespace PLOVA {

uint32_t CLexBitSet::defaultSize = 0;

// With no default configured the size falls back to 2048 bits, the same figure as kLexNfaLimit, so
// a default-built set has room for the id of every node in a full default pool.
CLexBitSet::CLexBitSet() : CLexBitSet(defaultSize ? defaultSize : 2048) {}

// The byte count rounds up, so 9 bits take 2 bytes and 256 bits take 32. A set of zero bits still
// gets a one-byte block, which keeps mData pointing at real storage.
CLexBitSet::CLexBitSet(uint32_t bits) : mBits(bits), mBytes((bits + 7) / 8) {
  mData = static_cast<uint8_t*>(LIB_ClientMalloc(mBytes ? mBytes : 1));
  std::memset(mData, 0, mBytes ? mBytes : 1);
}

// A copy takes the size of its source, so the whole block can be copied. Assignment differs: the
// target keeps its own size.
CLexBitSet::CLexBitSet(const CLexBitSet& other) : CLexBitSet(other.mBits) {
  std::memcpy(mData, other.mData, mBytes);
}

CLexBitSet::~CLexBitSet() { LIB_ClientFree(mData); }

// The bit lives in byte bit / 8 under mask 1 << (bit % 8); bit 9 is byte 1, mask 2. A bit past the
// end is ignored, so a full walk over a set never yields an id that was too large for it.
CLexBitSet& CLexBitSet::operator+=(uint32_t bit) {
  if (bit < mBits) mData[bit >> 3] = uint8_t(mData[bit >> 3] | (1u << (bit & 7)));
  return *this;
}

CLexBitSet& CLexBitSet::operator-=(uint32_t bit) {
  if (bit < mBits) mData[bit >> 3] = uint8_t(mData[bit >> 3] & ~(1u << (bit & 7)));
  return *this;
}

CLexBitSet& CLexBitSet::operator=(const CLexBitSet& other) {
  if (this != &other) std::memcpy(mData, other.mData, mBytes < other.mBytes ? mBytes : other.mBytes);
  return *this;
}

CLexBitSet& CLexBitSet::operator|=(const CLexBitSet& other) {
  uint32_t common = mBytes < other.mBytes ? mBytes : other.mBytes;
  for (uint32_t i = 0; i < common; ++i) mData[i] = uint8_t(mData[i] | other.mData[i]);
  return *this;
}

// Sets of different sizes compare equal when their shared bytes match. ComputeDFA gives all its
// sets nodeCount bits, so there the comparison covers every node.
bool CLexBitSet::operator==(const CLexBitSet& other) const {
  uint32_t common = mBytes < other.mBytes ? mBytes : other.mBytes;
  return std::memcmp(mData, other.mData, common) == 0;
}

// Flips whole bytes and then trims the last one. With 10 bits the mask is (1 << 2) - 1 = 3, which
// leaves only bits 8 and 9 in byte 1; a size that is a multiple of 8 needs no trimming.
void CLexBitSet::Invert() {
  for (uint32_t i = 0; i < mBytes; ++i) mData[i] = uint8_t(~mData[i]);
  if (mBits & 7)  // keep the bits past the end clear so that comparisons stay exact
    mData[mBytes - 1] = uint8_t(mData[mBytes - 1] & ((1u << (mBits & 7)) - 1));
}

void CLexBitSet::Empty() { std::memset(mData, 0, mBytes); }

bool CLexBitSet::IsEmpty() const {
  for (uint32_t i = 0; i < mBytes; ++i)
    if (mData[i]) return false;
  return true;
}

// Resets the counts along with the arrays but leaves mColumnCount alone. MinimizeDFA may call this
// only after it has read all it needs from the old table, the start state included.
void CLexDfaTable::Free() {
  LIB_ClientFree(mTransitions);
  LIB_ClientFree(mStateToPartition);
  LIB_ClientFree(mAcceptItems);
  mTransitions = nullptr;
  mStateToPartition = nullptr;
  mAcceptItems = nullptr;
  mStateCount = 0;
  mStartState = 0;
}

// Filling with 0xFF bytes makes every 16-bit slot -1, the mark of a free slot. The table's
// state-to-partition map is not touched, so the caller must have set it to -1 for states that are
// to be added.
void CLexDfaPartition::Reset(int32_t number, CLexDfaTable* table) {
  mHighest = -1;
  mCount = 0;
  std::memset(mSlots, 0xFF, sizeof(mSlots));
  mNumber = number;
  mTable = table;
}

// A state belongs to at most one partition: one that is already owned, here or elsewhere, is
// silently left where it is. Moving a state therefore takes Remove on the old partition first,
// then Add on the new one.
void CLexDfaPartition::Add(int32_t state) {
  if (mTable->mStateToPartition[state] != -1) return;
  for (int32_t slot = 0; slot < kLexPartitionSlots; ++slot) {
    if (mSlots[slot] != -1) continue;
    // State numbers stay below kLexDfaStateLimit (1024), so they fit in 16 signed bits and cannot
    // collide with -1.
    mSlots[slot] = int16_t(state);
    if (slot > mHighest) mHighest = slot;
    ++mCount;
    mTable->mStateToPartition[state] = mNumber;
    return;
  }
  LIB_Errorf("CLexDfaPartition::Add: Out of room for states");
}

// Leaves a hole instead of closing up the slots, so a caller walking with Next can remove the
// current member and go on from the following slot. With slots {3, -1, 7}, removing 7 lowers
// mHighest from 2 to 0. A state that is not held here changes nothing.
void CLexDfaPartition::Remove(int32_t state) {
  for (int32_t slot = 0; slot <= mHighest; ++slot) {
    if (mSlots[slot] != state) continue;
    mSlots[slot] = -1;
    --mCount;
    mTable->mStateToPartition[state] = -1;
    while (mHighest >= 0 && mSlots[mHighest] == -1) --mHighest;
    return;
  }
}

bool CLexDfaPartition::Owns(int32_t state) const {
  for (int32_t slot = 0; slot <= mHighest; ++slot)
    if (mSlots[slot] == state) return true;
  return false;
}

// Returns a slot index, not a state; the state is mSlots[result]. A walk continues with Next(slot
// + 1), and both a negative start and one past mHighest end it with -1.
int32_t CLexDfaPartition::Next(int32_t slot) const {
  for (; slot >= 0 && slot <= mHighest; ++slot)
    if (mSlots[slot] != -1) return slot;
  return -1;
}

// Partitions from an earlier run keep their old contents until Open hands them out again and
// resets them.
void CLexDfaPartitionSet::Reset(CLexDfaTable* table) {
  mCurrent = 0;
  mPending = false;
  mTable = table;
}

// The returned number is both the index in mPartitions and the value written to the
// state-to-partition map. MinimizeDFA later uses it as the new state number.
int32_t CLexDfaPartitionSet::Open() {
  if (mCurrent >= kLexPartitionCount) LIB_Errorf("CLexDfaPartitionSet: Out of partitions");
  mPartitions[mCurrent].Reset(mCurrent, mTable);
  return mCurrent++;
}

// Scratch shared by every lexer (one lexer is finalised at a time). It is 2 MiB: made on first use, so
// that a program which never builds a lexer neither constructs it nor touches its pages at start-up.
static CLexDfaPartitionSet& SharedPartitionSet() {
  static CLexDfaPartitionSet sPartitionSet;
  return sPartitionSet;
}
// Work stack for Closure, shared by all calls, so two closures must not run at the same time. It
// has one entry for each node of a pool of the default limit.
static CLexNfaNode* sClosureStack[kLexNfaLimit];

namespace {

// Calls f(id) for every id below theLimit in the set, in rising order; whole empty bytes are skipped, which
// is what makes a walk over a sparse set of a large NFA cheap.
template <typename F>
void ForEachMember(const CLexBitSet& set, uint32_t theLimit, F f) {
  // The set may be larger or smaller than the id range, so the walk stops at the shorter of the
  // two. A limit of 10 reads two bytes, and the check on each id then drops 10 to 15.
  const uint32_t bytes = std::min(set.mBytes, (theLimit + 7) / 8);
  for (uint32_t i = 0; i < bytes; ++i) {
    uint32_t bits = set.mData[i];
    while (bits != 0) {
      // The lowest set bit gives the next id, and the line after clears it. If byte 2 holds 0x14,
      // bits 2 and 4 are set and the ids are 18 and 20.
      const uint32_t id = i * 8 + uint32_t(__builtin_ctz(bits));
      bits &= bits - 1;
      if (id < theLimit) f(id);
    }
  }
}

// Meaningful only for nodes that pass IsByteStep: an epsilon or accept node can still have its
// initial mChar of 0 and would seem to take byte 0.
bool TakesByte(const CLexNfaNode* node, uint8_t byte) {
  return (node->mFlags & kLexNodeClass) ? node->mClass.Contains(byte) : node->mChar == byte;
}

bool IsByteStep(const CLexNfaNode* node) {
  return !(node->mFlags & (kLexNodeEpsilon | kLexNodeAccept)) && node->mFirst;
}

}  // namespace

// Extends the set in place with every node reachable through epsilon edges alone. All members are
// stacked first, then each popped epsilon node adds its successors that are not in the set yet.
// Testing membership before pushing also ends the loop on epsilon cycles, such as those of a
// repetition.
void CLexLexer::Closure(CLexBitSet& set) {
  int32_t depth = 0;
  ForEachMember(set, uint32_t(mNodes.mCount),
                [&](uint32_t id) { sClosureStack[depth++] = mNodes.NodeForId(int32_t(id)); });
  while (depth > 0) {
    CLexNfaNode* node = sClosureStack[--depth];
    if (!(node->mFlags & kLexNodeEpsilon)) continue;
    CLexNfaNode* next[2] = {node->mFirst, node->mSecond};
    for (CLexNfaNode* successor : next) {
      if (!successor) continue;
      uint32_t id = uint32_t(mNodes.IdForNode(successor));
      if (set.Contains(id)) continue;
      set += id;
      sClosureStack[depth++] = successor;  // each node enters once, so the stack cannot overflow
    }
  }
}

// Collects the direct successors on one byte; the result is not closed, so epsilon edges out of it
// still need Closure. The two sets must be different objects, because the target is cleared before
// the source is read.
void CLexLexer::Move(const CLexBitSet& from, uint8_t byte, CLexBitSet& to) {
  to.Empty();
  if (!mUsedChars.Contains(byte)) return;
  ForEachMember(from, uint32_t(mNodes.mCount), [&](uint32_t id) {
    const CLexNfaNode* node = mNodes.NodeForId(int32_t(id));
    if (IsByteStep(node) && TakesByte(node, byte)) to += uint32_t(mNodes.IdForNode(node->mFirst));
  });
}

// The highest priority wins. The walk goes in rising id order, which is allocation order, so
// newestWins settles ties for the later node: with nodes 5 and 9 both at priority 3 it returns 9,
// otherwise 5. Returns null when the set holds no accept node.
const CLexNfaNode* CLexLexer::BestAccept(const CLexBitSet& set, bool newestWins) const {
  const CLexNfaNode* best = nullptr;
  ForEachMember(set, uint32_t(mNodes.mCount), [&](uint32_t id) {
    const CLexNfaNode* node = mNodes.NodeForId(int32_t(id));
    if (!(node->mFlags & kLexNodeAccept)) return;
    if (!best || node->mPriority > best->mPriority || (newestWins && node->mPriority == best->mPriority))
      best = node;
  });
  return best;
}

namespace {

// Equal sets of the same size give equal hashes because every byte is mixed in, in order.
// Different sets may still collide, so a match has to be confirmed by comparing the sets.
uint64_t HashSet(const CLexBitSet& set) {
  uint64_t hash = 1469598103934665603ull;
  for (uint32_t i = 0; i < set.mBytes; ++i) hash = (hash ^ set.mData[i]) * 1099511628211ull;
  return hash;
}

}  // namespace

// Subset construction: each DFA state stands for a closed set of NFA nodes, and state numbers
// follow the order in which the sets are first met. The table gets room for the full state limit
// here; MinimizeDFA replaces it with one of the exact size.
void CLexLexer::ComputeDFA() {
  const uint32_t nodeCount = uint32_t(mNodes.mCount);
  mDfa.Free();
  mDfa.mColumnCount = kLexColumns;
  mDfa.mTransitions =
      static_cast<uint16_t*>(LIB_ClientMalloc(sizeof(uint16_t) * size_t(kLexDfaStateLimit) * kLexColumns));
  // All bits set is kLexNoTransition in each 16-bit cell, so only the transitions that exist have
  // to be written below.
  std::memset(mDfa.mTransitions, 0xFF, sizeof(uint16_t) * size_t(kLexDfaStateLimit) * kLexColumns);
  mDfa.mAcceptItems = static_cast<CLexDfaAcceptItem*>(
      LIB_ClientMalloc(sizeof(CLexDfaAcceptItem) * size_t(kLexDfaStateLimit)));
  for (int32_t i = 0; i < kLexDfaStateLimit; ++i) new (&mDfa.mAcceptItems[i]) CLexDfaAcceptItem();

  // State sets hold one bit per NFA node; they are made as states appear.
  CLexBitSet** sets = static_cast<CLexBitSet**>(LIB_ClientMalloc(sizeof(CLexBitSet*) * kLexDfaStateLimit));
  uint64_t* hashes = static_cast<uint64_t*>(LIB_ClientMalloc(sizeof(uint64_t) * kLexDfaStateLimit));
  // The nodes of a state that step on a byte, found once per state rather than once per byte.
  const CLexNfaNode** steps =
      static_cast<const CLexNfaNode**>(LIB_ClientMalloc(sizeof(CLexNfaNode*) * (nodeCount ? nodeCount : 1)));
  int32_t stateCount = 0;
  // The states by their sets' hashes, open addressing: a set is looked up without a walk over all states.
  constexpr uint32_t kIndexSlots = 2 * uint32_t(kLexDfaStateLimit);
  // The probe wraps by masking with kIndexSlots - 1, which works only for a power of two.
  static_assert((kIndexSlots & (kIndexSlots - 1)) == 0);
  int32_t index[kIndexSlots];
  std::fill(index, index + kIndexSlots, -1);
  // Runs on both the normal and the throwing path. It deletes only the sets counted in stateCount,
  // which rises after a set is stored, so no uninitialised pointer is touched.
  const auto freeScratch = [&] {
    for (int32_t i = 0; i < stateCount; ++i) LIB_Delete(sets[i]);
    LIB_ClientFree(sets);
    LIB_ClientFree(hashes);
    LIB_ClientFree(steps);
  };
  CLexBitSet target(nodeCount);
  try {
    // The state of the set, made when it is new.
    auto stateOf = [&](const CLexBitSet& set) {
      const uint64_t hash = HashSet(set);
      uint32_t slot = uint32_t(hash) & (kIndexSlots - 1);
      // Linear probing ends at the first free slot. At most 1023 of the 2048 slots are ever
      // filled, so there is always one, and it is where a new state is entered.
      for (; index[slot] >= 0; slot = (slot + 1) & (kIndexSlots - 1))
        if (hashes[index[slot]] == hash && *sets[index[slot]] == set) return index[slot];
      // Stops at 1023 states, one below the limit. MinimizeDFA can then never run out of
      // partitions: at worst it needs one per state plus the non-accepting partition 0, which
      // makes 1024.
      if (stateCount >= kLexDfaStateLimit - 1) LIB_Errorf("ComputeDFA: Too many DFA states");
      sets[stateCount] = LIB_New<CLexBitSet>(set);
      hashes[stateCount] = hash;
      index[slot] = stateCount;
      // Ties between rules of equal priority go to the node allocated last. The winner's data is
      // copied, so the DFA does not refer back to the NFA for it.
      const CLexNfaNode* best = BestAccept(set, true);
      if (best) {
        CLexDfaAcceptItem& item = mDfa.mAcceptItems[stateCount];
        item.mTag = best->mTag;
        item.mFlags = kLexNodeAccept;
        item.mIntercept = best->mIntercept;
        item.mPriority = best->mPriority;
      }
      return stateCount++;
    };

    CLexBitSet start(nodeCount);
    start += uint32_t(mNodes.IdForNode(mRoot));
    Closure(start);
    // The first set ever looked up, so it becomes state 0; the start state set at the end relies
    // on this.
    stateOf(start);

    // The state list doubles as the work queue: stateOf may raise stateCount during the loop, and
    // the loop ends once every state found has had its row filled.
    for (int32_t state = 0; state < stateCount; ++state) {
      uint32_t stepCount = 0;
      ForEachMember(*sets[state], nodeCount, [&](uint32_t id) {
        const CLexNfaNode* node = mNodes.NodeForId(int32_t(id));
        if (IsByteStep(node)) steps[stepCount++] = node;
      });
      for (uint32_t byte = 0; byte < uint32_t(kLexColumns); ++byte) {
        if (!mUsedChars.Contains(byte)) continue;
        target.Empty();
        for (uint32_t i = 0; i < stepCount; ++i)
          if (TakesByte(steps[i], uint8_t(byte))) target += uint32_t(mNodes.IdForNode(steps[i]->mFirst));
        // An empty set means no way on, so the cell keeps kLexNoTransition and no dead state is
        // created.
        if (target.IsEmpty()) continue;
        Closure(target);
        mDfa.mTransitions[size_t(state) * kLexColumns + byte] = uint16_t(stateOf(target));
      }
    }
  } catch (...) {
    freeScratch();
    throw;
  }
  freeScratch();
  mDfa.mStateCount = stateCount;
  mDfa.mStartState = 0;
}

// Merges states by partition refinement: first split by what they accept, then by where their
// transitions lead, until a pass changes nothing. Each partition then becomes one state of a new
// table. ComputeDFA must have run before.
void CLexLexer::MinimizeDFA() {
  const int32_t stateCount = mDfa.mStateCount;
  mDfa.mStateToPartition = static_cast<int32_t*>(LIB_ClientMalloc(sizeof(int32_t) * size_t(stateCount)));
  for (int32_t s = 0; s < stateCount; ++s) mDfa.mStateToPartition[s] = -1;

  CLexDfaPartitionSet& parts = SharedPartitionSet();
  parts.Reset(&mDfa);
  parts.Open();
  for (int32_t s = 0; s < stateCount; ++s) parts.mPartitions[0].Add(s);

  // Accepting states are split by what they accept.
  for (int32_t s = 0; s < stateCount; ++s) {
    const CLexDfaAcceptItem& item = mDfa.mAcceptItems[s];
    if (!(item.mFlags & kLexNodeAccept)) continue;
    // Removal has to come first, since Add ignores a state that still has an owner.
    parts.mPartitions[0].Remove(s);
    int32_t home = -1;
    // Starts at 1 because partition 0 is kept for states that accept nothing. Looking at one
    // member is enough, as all members of an accepting partition share the same item.
    for (int32_t p = 1; p < parts.mCurrent && home < 0; ++p) {
      int32_t slot = parts.mPartitions[p].Next(0);
      if (slot >= 0 && mDfa.mAcceptItems[parts.mPartitions[p].mSlots[slot]] == item) home = p;
    }
    if (home < 0) home = parts.Open();
    parts.mPartitions[home].Add(s);
  }

  // Refine until no member differs from its partition's first member.
  bool changed = true;
  while (changed) {
    changed = false;
    // The count is read again on each round, so partitions opened by a split are examined in the
    // same pass.
    for (int32_t p = 0; p < parts.mCurrent; ++p) {
      CLexDfaPartition& part = parts.mPartitions[p];
      int32_t firstSlot = part.Next(0);
      if (firstSlot < 0) continue;
      // The reference member stays put: the scan starts after its slot, so a split never empties a
      // partition.
      int32_t first = part.mSlots[firstSlot];
      int32_t split = -1;
      for (int32_t slot = part.Next(firstSlot + 1); slot >= 0; slot = part.Next(slot + 1)) {
        int32_t member = part.mSlots[slot];
        bool differs = false;
        for (int32_t c = 0; c < kLexColumns && !differs; ++c) {
          // Targets are compared by partition, not by number. If one state goes to 4 and the other
          // to 7, they still agree as long as 4 and 7 share a partition.
          uint16_t a = mDfa.Next(first, uint8_t(c));
          uint16_t b = mDfa.Next(member, uint8_t(c));
          if ((a == kLexNoTransition) != (b == kLexNoTransition))
            differs = true;
          else if (a != kLexNoTransition && mDfa.mStateToPartition[a] != mDfa.mStateToPartition[b])
            differs = true;
        }
        if (!differs) continue;
        // All members that differ from the first go into one new partition per visit, even if they
        // differ among themselves; that partition is split further when its own turn comes.
        if (split < 0) split = parts.Open();
        // Opening a partition never moves the array, so the reference stays valid.
        part.Remove(member);
        parts.mPartitions[split].Add(member);
        // A moved state can make states in partitions already visited differ, so another full pass
        // is needed.
        changed = true;
      }
    }
  }

  const int32_t count = parts.mCurrent;
  uint16_t* transitions =
      static_cast<uint16_t*>(LIB_ClientMalloc(sizeof(uint16_t) * size_t(count) * kLexColumns));
  CLexDfaAcceptItem* accepts =
      static_cast<CLexDfaAcceptItem*>(LIB_ClientMalloc(sizeof(CLexDfaAcceptItem) * size_t(count)));
  for (int32_t p = 0; p < count; ++p) {
    new (&accepts[p]) CLexDfaAcceptItem();
    uint16_t* row = transitions + size_t(p) * kLexColumns;
    const CLexDfaPartition& part = parts.mPartitions[p];
    int32_t slot = part.Next(0);
    // Only partition 0 can be empty, which happens when every state accepts.
    if (slot < 0) {
      // No state lands here; the row must still be well defined.
      for (int32_t c = 0; c < kLexColumns; ++c) row[c] = kLexNoTransition;
      continue;
    }
    int32_t first = part.mSlots[slot];
    for (int32_t c = 0; c < kLexColumns; ++c) {
      uint16_t t = mDfa.Next(first, uint8_t(c));
      // Old state numbers are translated to partition numbers: if the first member goes to state 9
      // and state 9 is in partition 2, the cell becomes 2. Any member would give the same row,
      // since refinement left them in agreement.
      row[c] = t == kLexNoTransition ? kLexNoTransition : uint16_t(mDfa.mStateToPartition[t]);
    }
    accepts[p] = mDfa.mAcceptItems[first];
  }
  // Must be read before Free, which drops the map and resets the start state.
  int32_t start = mDfa.mStateToPartition[mDfa.mStartState];
  mDfa.Free();
  mDfa.mTransitions = transitions;
  mDfa.mAcceptItems = accepts;
  mDfa.mStateCount = count;
  mDfa.mStartState = start;
}

}  // namespace PLOVA
