#include "BorlLib/ZipDeflate.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace BorlLib {

// Named rather than unnamed: the header names the compressor's state, which holds these types.
namespace ZipDeflateDetail {

constexpr unsigned kWindowSize = 32768;  // the distance window
constexpr unsigned kWindowMask = kWindowSize - 1;
constexpr unsigned kWindowBuffer = 2 * kWindowSize;
constexpr unsigned kHashBits = 15;
constexpr unsigned kHashSize = 1u << kHashBits;
constexpr unsigned kHashMask = kHashSize - 1;
constexpr unsigned kHashShift = 5;  // three steps push a byte out of the 15 bits
constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = 258;
constexpr unsigned kMinLookahead = kMaxMatch + kMinMatch + 1;
constexpr unsigned kMaxDistance = kWindowSize - kMinLookahead;
constexpr unsigned kTooFar = 4096;  // a three-byte match farther back costs more than its literals

constexpr unsigned kLiteralBuffer = 32768;
constexpr unsigned kDistanceBuffer = 32768;

constexpr int kMaxBits = 15;
constexpr int kMaxBitLengthBits = 7;
constexpr int kLengthCodes = 29;
constexpr int kLiterals = 256;
constexpr int kLiteralCodes = kLiterals + 1 + kLengthCodes;
constexpr int kDistanceCodes = 30;
constexpr int kBitLengthCodes = 19;
constexpr int kHeapSize = 2 * kLiteralCodes + 1;
constexpr int kEndBlock = 256;
constexpr int kRepeat3To6 = 16;
constexpr int kZeros3To10 = 17;
constexpr int kZeros11To138 = 18;

constexpr int kExtraLengthBits[kLengthCodes] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kExtraDistanceBits[kDistanceCodes] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kExtraBitLengthBits[kBitLengthCodes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                      0, 0, 0, 0, 0, 0, 2, 3, 7};
constexpr uint8_t kBitLengthOrder[kBitLengthCodes] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

struct Tuning {
  uint16_t mGood;
  uint16_t mLazy;
  uint16_t mNice;
  uint16_t mChain;
};
constexpr Tuning kTuning[10] = {
    {0, 0, 0, 0},    {4, 4, 8, 4},      {4, 5, 16, 8},     {4, 6, 32, 32},       {4, 4, 16, 16},
    {8, 16, 32, 32}, {8, 16, 128, 128}, {8, 32, 128, 256}, {32, 128, 258, 1024}, {32, 258, 258, 4096}};

// One tree node: frequency or code, parent or code length, as the building step needs them.
struct Node {
  uint16_t mFreq;  // the code once the lengths are known
  uint16_t mLen;   // the parent while the tree is built
};

// The fixed tables of the format, made once.
struct StaticTables {
  Node mLiteralTree[kLiteralCodes + 2];
  Node mDistanceTree[kDistanceCodes];
  uint8_t mDistanceCode[512];
  uint8_t mLengthCode[kMaxMatch - kMinMatch + 1];
  int mBaseLength[kLengthCodes];
  int mBaseDistance[kDistanceCodes];

  StaticTables();
};

unsigned ReverseBits(unsigned theCode, int theLength) {
  unsigned result = 0;
  do {
    result |= theCode & 1;
    theCode >>= 1;
    result <<= 1;
  } while (--theLength > 0);
  return result >> 1;
}

void MakeCodes(Node* theTree, int theMaxCode, const uint16_t* theCounts) {
  uint16_t next[kMaxBits + 1];
  unsigned code = 0;
  for (int bits = 1; bits <= kMaxBits; ++bits) {
    code = (code + theCounts[bits - 1]) << 1;
    next[bits] = static_cast<uint16_t>(code);
  }
  for (int n = 0; n <= theMaxCode; ++n) {
    int len = theTree[n].mLen;
    if (len == 0) continue;
    theTree[n].mFreq = static_cast<uint16_t>(ReverseBits(next[len]++, len));
  }
}

StaticTables::StaticTables() {
  int length = 0;
  int code = 0;
  for (code = 0; code < kLengthCodes - 1; ++code) {
    mBaseLength[code] = length;
    for (int n = 0; n < (1 << kExtraLengthBits[code]); ++n)
      mLengthCode[length++] = static_cast<uint8_t>(code);
  }
  // Length 258 has a code of its own; the loop above gave its slot to code 27.
  mBaseLength[kLengthCodes - 1] = kMaxMatch - kMinMatch;
  mLengthCode[length - 1] = static_cast<uint8_t>(code);

  int distance = 0;
  for (code = 0; code < 16; ++code) {
    mBaseDistance[code] = distance;
    for (int n = 0; n < (1 << kExtraDistanceBits[code]); ++n)
      mDistanceCode[distance++] = static_cast<uint8_t>(code);
  }
  distance >>= 7;  // distances from 256 on are looked up by their upper bits
  for (; code < kDistanceCodes; ++code) {
    mBaseDistance[code] = distance << 7;
    for (int n = 0; n < (1 << (kExtraDistanceBits[code] - 7)); ++n)
      mDistanceCode[256 + distance++] = static_cast<uint8_t>(code);
  }

  uint16_t counts[kMaxBits + 1] = {};
  int n = 0;
  while (n <= 143) mLiteralTree[n++].mLen = 8, ++counts[8];
  while (n <= 255) mLiteralTree[n++].mLen = 9, ++counts[9];
  while (n <= 279) mLiteralTree[n++].mLen = 7, ++counts[7];
  while (n <= 287) mLiteralTree[n++].mLen = 8, ++counts[8];
  MakeCodes(mLiteralTree, kLiteralCodes + 1, counts);
  for (n = 0; n < kDistanceCodes; ++n) {
    mDistanceTree[n].mLen = 5;
    mDistanceTree[n].mFreq = static_cast<uint16_t>(ReverseBits(static_cast<unsigned>(n), 5));
  }
}

const StaticTables& Tables() {
  static const StaticTables sTables;
  return sTables;
}

struct TreeDesc {
  Node* mTree;
  int mMaxCode;
  const Node* mStaticTree;
  const int* mExtraBits;
  int mExtraBase;
  int mElements;
  int mMaxLength;
};

class ZipDeflateState {
 public:
  explicit ZipDeflateState(int theLevel);

  bool Run(ZipDeflateIO& theIO, uint8_t* theBuffer, unsigned theSize, uint32_t& outCompressed);
  const char* mError = nullptr;

 private:
  // Input and match finding.
  void FillWindow();
  unsigned LongestMatch(unsigned theCurrent);
  void UpdateHash(uint8_t theByte) { mHash = ((mHash << kHashShift) ^ theByte) & kHashMask; }
  unsigned InsertString(unsigned thePosition) {
    UpdateHash(mWindow[thePosition + kMinMatch - 1]);
    unsigned head = mHead[mHash];
    mPrev[thePosition & kWindowMask] = static_cast<uint16_t>(head);
    mHead[mHash] = thePosition;
    return head;
  }

  // Blocks and trees.
  void InitBlock();
  bool TallyLiteral(uint8_t theLiteral);
  bool TallyMatch(unsigned theDistance, unsigned theLength);
  bool EndOfBlockHeuristic();
  void FlushBlock(bool theLast);
  void BuildTree(TreeDesc& theDesc);
  void GenerateLengths(TreeDesc& theDesc);
  void DownHeap(const Node* theTree, int theIndex);
  void ScanTree(Node* theTree, int theMaxCode);
  void SendTree(const Node* theTree, int theMaxCode);
  int BuildBitLengthTree();
  void SendAllTrees(int theLiteralCodes, int theDistanceCodes, int theBitLengthCodes);
  void CompressBlock(const Node* theLiteralTree, const Node* theDistanceTree);
  unsigned DistanceCode(unsigned theDistance) const {
    return theDistance < 256 ? mTables.mDistanceCode[theDistance]
                             : mTables.mDistanceCode[256 + (theDistance >> 7)];
  }
  void Check(bool theCondition, const char* theText) {
    if (!theCondition && mError == nullptr) mError = theText;
  }

  // Bit output.
  void SendBits(unsigned theValue, int theLength) {
    mBitBuffer |= static_cast<uint64_t>(theValue) << mBitCount;
    mBitCount += theLength;
    if (mBitCount >= 32) {
      PutWord32(static_cast<uint32_t>(mBitBuffer));
      mBitBuffer >>= 32;
      mBitCount -= 32;
    }
  }
  void SendCode(int theSymbol, const Node* theTree) {
    SendBits(theTree[theSymbol].mFreq, theTree[theSymbol].mLen);
  }
  void WindUp();
  void PutByte(uint8_t theByte) {
    if (mOutCount == mOutSize) FlushOut();
    if (mFailed) return;
    mOut[mOutCount++] = theByte;
  }
  void PutWord32(uint32_t theWord) {
    if (mOutSize - mOutCount >= 4) {
      mOut[mOutCount] = static_cast<uint8_t>(theWord);
      mOut[mOutCount + 1] = static_cast<uint8_t>(theWord >> 8);
      mOut[mOutCount + 2] = static_cast<uint8_t>(theWord >> 16);
      mOut[mOutCount + 3] = static_cast<uint8_t>(theWord >> 24);
      mOutCount += 4;
      return;
    }
    for (int i = 0; i < 4; ++i) PutByte(static_cast<uint8_t>(theWord >> (8 * i)));
  }
  void PutBytes(const uint8_t* theBytes, unsigned theCount);
  void FlushOut();

  const StaticTables& mTables;
  Tuning mTuning;
  ZipDeflateIO* mIO = nullptr;

  // Window and match finder.
  uint8_t mWindow[kWindowBuffer + 8] = {};  // 8 spare bytes for the word-wise compare
  uint16_t mPrev[kWindowSize] = {};
  uint32_t mHead[kHashSize] = {};
  unsigned mHash = 0;
  long mBlockStart = 0;
  unsigned mStrStart = 0;
  unsigned mMatchStart = 0;
  unsigned mLookahead = 0;
  unsigned mPrevLength = 0;
  bool mEndOfInput = false;

  // Trees of the current block.
  Node mLiteralTree[kHeapSize] = {};
  Node mDistanceTree[2 * kDistanceCodes + 1] = {};
  Node mBitLengthTree[2 * kBitLengthCodes + 1] = {};
  TreeDesc mLiteralDesc;
  TreeDesc mDistanceDesc;
  TreeDesc mBitLengthDesc;
  uint16_t mBitLengthCount[kMaxBits + 1] = {};
  int mHeap[kHeapSize] = {};
  int mHeapLength = 0;
  int mHeapMax = 0;
  uint8_t mDepth[kHeapSize] = {};
  uint8_t mLiteralBuf[kLiteralBuffer] = {};
  uint16_t mDistanceBuf[kLiteralBuffer] = {};
  unsigned mLastLiteral = 0;
  unsigned mMatches = 0;
  unsigned long mOptimalLength = 0;
  unsigned long mStaticLength = 0;

  // Output.
  uint64_t mBitBuffer = 0;
  int mBitCount = 0;
  uint8_t* mOut = nullptr;
  unsigned mOutSize = 0;
  unsigned mOutCount = 0;
  uint32_t mCompressed = 0;
  bool mFailed = false;
};

ZipDeflateState::ZipDeflateState(int theLevel)
    : mTables(Tables()),
      mTuning(kTuning[std::clamp(theLevel, 4, 9)]),
      mLiteralDesc{mLiteralTree,  0,       Tables().mLiteralTree, kExtraLengthBits, kLiterals + 1,
                   kLiteralCodes, kMaxBits},
      mDistanceDesc{mDistanceTree,  0,       Tables().mDistanceTree, kExtraDistanceBits, 0,
                    kDistanceCodes, kMaxBits},
      mBitLengthDesc{mBitLengthTree, 0, nullptr, kExtraBitLengthBits, 0, kBitLengthCodes, kMaxBitLengthBits} {
}

void ZipDeflateState::FlushOut() {
  if (mFailed || mOutCount == 0) return;
  if (!mIO->FlushOutput(mOut, mOutCount)) {
    mFailed = true;
    return;
  }
  mCompressed += mOutCount;
  mOutCount = 0;
}

void ZipDeflateState::PutBytes(const uint8_t* theBytes, unsigned theCount) {
  while (theCount > 0 && !mFailed) {
    if (mOutCount == mOutSize) FlushOut();
    if (mFailed) return;
    unsigned piece = std::min(theCount, mOutSize - mOutCount);
    std::memcpy(mOut + mOutCount, theBytes, piece);
    mOutCount += piece;
    theBytes += piece;
    theCount -= piece;
  }
}

void ZipDeflateState::WindUp() {
  while (mBitCount > 0) {
    PutByte(static_cast<uint8_t>(mBitBuffer));
    mBitBuffer >>= 8;
    mBitCount -= 8;
  }
  mBitBuffer = 0;
  mBitCount = 0;
}

void ZipDeflateState::FillWindow() {
  do {
    unsigned more = kWindowBuffer - mLookahead - mStrStart;
    if (mStrStart >= kWindowSize + kMaxDistance) {
      // Slide the upper half down; positions that fall out of the window become "none".
      std::memmove(mWindow, mWindow + kWindowSize, kWindowSize - more);
      mMatchStart -= kWindowSize;
      mStrStart -= kWindowSize;
      mBlockStart -= static_cast<long>(kWindowSize);
      for (uint32_t& head : mHead) head = head >= kWindowSize ? head - kWindowSize : 0;
      for (uint16_t& link : mPrev) link = static_cast<uint16_t>(link >= kWindowSize ? link - kWindowSize : 0);
      more += kWindowSize;
    }
    if (mEndOfInput) return;
    unsigned got = mIO->ReadInput(mWindow + mStrStart + mLookahead, more);
    if (got == 0) {
      mEndOfInput = true;
    } else {
      Check(got <= more, "read past the window");
      mLookahead += std::min(got, more);
    }
    if (mLookahead >= kMinMatch) {
      mHash = mWindow[mStrStart];
      UpdateHash(mWindow[mStrStart + 1]);
    }
  } while (mLookahead < kMinLookahead && !mEndOfInput);
}

unsigned ZipDeflateState::LongestMatch(unsigned theCurrent) {
  unsigned chain = mTuning.mChain;
  const uint8_t* scan = mWindow + mStrStart;
  unsigned best = mPrevLength;
  unsigned nice = mTuning.mNice;
  unsigned limit = mStrStart > kMaxDistance ? mStrStart - kMaxDistance : 0;
  if (mPrevLength >= mTuning.mGood) chain >>= 2;
  if (nice > mLookahead) nice = mLookahead;
  uint8_t end1 = scan[best - 1];
  uint8_t end0 = scan[best];
  do {
    const uint8_t* match = mWindow + theCurrent;
    if (match[best] != end0 || match[best - 1] != end1 || match[0] != scan[0] || match[1] != scan[1])
      continue;
    // The first two bytes agree (the hash saw the third); compare the rest a word at a time.
    unsigned len = 2;
    while (len < kMaxMatch) {
      uint64_t a;
      uint64_t b;
      std::memcpy(&a, scan + len, 8);
      std::memcpy(&b, match + len, 8);
      uint64_t diff = a ^ b;
      if (diff != 0) {
        len += static_cast<unsigned>(__builtin_ctzll(diff)) >> 3;
        break;
      }
      len += 8;
    }
    if (len > kMaxMatch) len = kMaxMatch;
    if (len > best) {
      mMatchStart = theCurrent;
      best = len;
      if (len >= nice) break;
      end1 = scan[best - 1];
      end0 = scan[best];
    }
  } while ((theCurrent = mPrev[theCurrent & kWindowMask]) > limit && --chain != 0);
  return best <= mLookahead ? best : mLookahead;
}

void ZipDeflateState::InitBlock() {
  for (int n = 0; n < kLiteralCodes; ++n) mLiteralTree[n].mFreq = 0;
  for (int n = 0; n < kDistanceCodes; ++n) mDistanceTree[n].mFreq = 0;
  for (int n = 0; n < kBitLengthCodes; ++n) mBitLengthTree[n].mFreq = 0;
  mLiteralTree[kEndBlock].mFreq = 1;
  mOptimalLength = 0;
  mStaticLength = 0;
  mLastLiteral = 0;
  mMatches = 0;
}

bool ZipDeflateState::EndOfBlockHeuristic() {
  // Every 4096 symbols: end the block early when the data has turned poorly compressible, so the next
  // block gets trees of its own.
  if ((mLastLiteral & 0xFFF) != 0) return false;
  unsigned long bits = static_cast<unsigned long>(mLastLiteral) * 8;
  for (int code = 0; code < kDistanceCodes; ++code)
    bits += static_cast<unsigned long>(mDistanceTree[code].mFreq) * (5 + kExtraDistanceBits[code]);
  unsigned long bytes = bits >> 3;
  unsigned long input = static_cast<unsigned long>(static_cast<long>(mStrStart) - mBlockStart);
  return mMatches < mLastLiteral / 2 && bytes < input / 2;
}

bool ZipDeflateState::TallyLiteral(uint8_t theLiteral) {
  mDistanceBuf[mLastLiteral] = 0;
  mLiteralBuf[mLastLiteral++] = theLiteral;
  ++mLiteralTree[theLiteral].mFreq;
  return mLastLiteral == kLiteralBuffer - 1 || EndOfBlockHeuristic();
}

bool ZipDeflateState::TallyMatch(unsigned theDistance, unsigned theLength) {
  Check(theDistance >= 1 && theDistance <= kMaxDistance && theLength <= kMaxMatch - kMinMatch, "bad match");
  mDistanceBuf[mLastLiteral] = static_cast<uint16_t>(theDistance);
  mLiteralBuf[mLastLiteral++] = static_cast<uint8_t>(theLength);
  ++mMatches;
  ++mLiteralTree[mTables.mLengthCode[theLength] + kLiterals + 1].mFreq;
  ++mDistanceTree[DistanceCode(theDistance - 1)].mFreq;
  return mLastLiteral == kLiteralBuffer - 1 || mMatches == kDistanceBuffer || EndOfBlockHeuristic();
}

void ZipDeflateState::DownHeap(const Node* theTree, int theIndex) {
  auto smaller = [&](int n, int m) {
    return theTree[n].mFreq < theTree[m].mFreq ||
           (theTree[n].mFreq == theTree[m].mFreq && mDepth[n] <= mDepth[m]);
  };
  int v = mHeap[theIndex];
  int j = theIndex << 1;
  while (j <= mHeapLength) {
    if (j < mHeapLength && smaller(mHeap[j + 1], mHeap[j])) ++j;
    if (smaller(v, mHeap[j])) break;
    mHeap[theIndex] = mHeap[j];
    theIndex = j;
    j <<= 1;
  }
  mHeap[theIndex] = v;
}

void ZipDeflateState::GenerateLengths(TreeDesc& theDesc) {
  Node* tree = theDesc.mTree;
  for (uint16_t& count : mBitLengthCount) count = 0;
  tree[mHeap[mHeapMax]].mLen = 0;  // the root
  int overflow = 0;
  int h;
  for (h = mHeapMax + 1; h < kHeapSize; ++h) {
    int n = mHeap[h];
    int bits = tree[tree[n].mLen].mLen + 1;  // the parent already holds its length
    if (bits > theDesc.mMaxLength) bits = theDesc.mMaxLength, ++overflow;
    tree[n].mLen = static_cast<uint16_t>(bits);
    if (n > theDesc.mMaxCode) continue;  // not a leaf
    ++mBitLengthCount[bits];
    int extra = n >= theDesc.mExtraBase ? theDesc.mExtraBits[n - theDesc.mExtraBase] : 0;
    unsigned long freq = tree[n].mFreq;
    mOptimalLength += freq * static_cast<unsigned long>(bits + extra);
    if (theDesc.mStaticTree != nullptr)
      mStaticLength += freq * static_cast<unsigned long>(theDesc.mStaticTree[n].mLen + extra);
  }
  if (overflow == 0) return;

  // Some codes came out too long: move leaves down from the deepest levels, two at a time.
  do {
    int bits = theDesc.mMaxLength - 1;
    while (mBitLengthCount[bits] == 0) --bits;
    --mBitLengthCount[bits];
    mBitLengthCount[bits + 1] = static_cast<uint16_t>(mBitLengthCount[bits + 1] + 2);
    --mBitLengthCount[theDesc.mMaxLength];
    overflow -= 2;
  } while (overflow > 0);
  for (int bits = theDesc.mMaxLength; bits != 0; --bits) {
    int n = mBitLengthCount[bits];
    while (n != 0) {
      int m = mHeap[--h];
      if (m > theDesc.mMaxCode) continue;
      if (tree[m].mLen != bits) {
        mOptimalLength += (static_cast<unsigned long>(bits) - tree[m].mLen) * tree[m].mFreq;
        tree[m].mLen = static_cast<uint16_t>(bits);
      }
      --n;
    }
  }
}

void ZipDeflateState::BuildTree(TreeDesc& theDesc) {
  Node* tree = theDesc.mTree;
  int maxCode = -1;
  mHeapLength = 0;
  mHeapMax = kHeapSize;
  for (int n = 0; n < theDesc.mElements; ++n) {
    if (tree[n].mFreq != 0) {
      mHeap[++mHeapLength] = maxCode = n;
      mDepth[n] = 0;
    } else {
      tree[n].mLen = 0;
    }
  }
  // The format wants at least two codes of each kind: force some in.
  while (mHeapLength < 2) {
    int node = mHeap[++mHeapLength] = maxCode < 2 ? ++maxCode : 0;
    tree[node].mFreq = 1;
    mDepth[node] = 0;
    --mOptimalLength;
    if (theDesc.mStaticTree != nullptr) mStaticLength -= theDesc.mStaticTree[node].mLen;
  }
  theDesc.mMaxCode = maxCode;
  for (int n = mHeapLength / 2; n >= 1; --n) DownHeap(tree, n);

  int node = theDesc.mElements;
  do {
    int n = mHeap[1];
    mHeap[1] = mHeap[mHeapLength--];
    DownHeap(tree, 1);
    int m = mHeap[1];
    mHeap[--mHeapMax] = n;
    mHeap[--mHeapMax] = m;
    tree[node].mFreq = static_cast<uint16_t>(tree[n].mFreq + tree[m].mFreq);
    mDepth[node] = static_cast<uint8_t>(std::max(mDepth[n], mDepth[m]) + 1);
    tree[n].mLen = tree[m].mLen = static_cast<uint16_t>(node);
    mHeap[1] = node++;
    DownHeap(tree, 1);
  } while (mHeapLength >= 2);
  mHeap[--mHeapMax] = mHeap[1];

  GenerateLengths(theDesc);
  MakeCodes(tree, maxCode, mBitLengthCount);
}

namespace {

// Walks theTree's code lengths run by run as the bit-length codes cut them (runs of a length up to 6
// after its first, of zeros up to 138): theRun(length, count, previous run's length, least count repeated).
template <typename Node, typename Run>
void WalkLengthRuns(const Node* theTree, int theMaxCode, Run&& theRun) {
  int prevLen = -1;
  int nextLen = theTree[0].mLen;
  int count = 0;
  int maxCount = nextLen == 0 ? 138 : 7;
  int minCount = nextLen == 0 ? 3 : 4;
  for (int n = 0; n <= theMaxCode; ++n) {
    int curLen = nextLen;
    nextLen = theTree[n + 1].mLen;
    if (++count < maxCount && curLen == nextLen) continue;
    theRun(curLen, count, prevLen, minCount);
    count = 0;
    prevLen = curLen;
    if (nextLen == 0) {
      maxCount = 138, minCount = 3;
    } else if (curLen == nextLen) {
      maxCount = 6, minCount = 3;
    } else {
      maxCount = 7, minCount = 4;
    }
  }
}

}  // namespace

void ZipDeflateState::ScanTree(Node* theTree, int theMaxCode) {
  theTree[theMaxCode + 1].mLen = 0xFFFF;  // guard
  WalkLengthRuns(theTree, theMaxCode, [&](int curLen, int count, int prevLen, int minCount) {
    if (count < minCount) {
      mBitLengthTree[curLen].mFreq = static_cast<uint16_t>(mBitLengthTree[curLen].mFreq + count);
    } else if (curLen != 0) {
      if (curLen != prevLen) ++mBitLengthTree[curLen].mFreq;
      ++mBitLengthTree[kRepeat3To6].mFreq;
    } else if (count <= 10) {
      ++mBitLengthTree[kZeros3To10].mFreq;
    } else {
      ++mBitLengthTree[kZeros11To138].mFreq;
    }
  });
}

void ZipDeflateState::SendTree(const Node* theTree, int theMaxCode) {
  WalkLengthRuns(theTree, theMaxCode, [&](int curLen, int count, int prevLen, int minCount) {
    if (count < minCount) {
      do SendCode(curLen, mBitLengthTree);
      while (--count != 0);
    } else if (curLen != 0) {
      if (curLen != prevLen) {
        SendCode(curLen, mBitLengthTree);
        --count;
      }
      SendCode(kRepeat3To6, mBitLengthTree);
      SendBits(static_cast<unsigned>(count - 3), 2);
    } else if (count <= 10) {
      SendCode(kZeros3To10, mBitLengthTree);
      SendBits(static_cast<unsigned>(count - 3), 3);
    } else {
      SendCode(kZeros11To138, mBitLengthTree);
      SendBits(static_cast<unsigned>(count - 11), 7);
    }
  });
}

int ZipDeflateState::BuildBitLengthTree() {
  ScanTree(mLiteralTree, mLiteralDesc.mMaxCode);
  ScanTree(mDistanceTree, mDistanceDesc.mMaxCode);
  BuildTree(mBitLengthDesc);
  int last = kBitLengthCodes - 1;
  while (last >= 3 && mBitLengthTree[kBitLengthOrder[last]].mLen == 0) --last;
  mOptimalLength += 3 * (static_cast<unsigned long>(last) + 1) + 5 + 5 + 4;
  return last;
}

void ZipDeflateState::SendAllTrees(int theLiteralCodes, int theDistanceCodes, int theBitLengthCodes) {
  SendBits(static_cast<unsigned>(theLiteralCodes - 257), 5);
  SendBits(static_cast<unsigned>(theDistanceCodes - 1), 5);
  SendBits(static_cast<unsigned>(theBitLengthCodes - 4), 4);
  for (int rank = 0; rank < theBitLengthCodes; ++rank)
    SendBits(mBitLengthTree[kBitLengthOrder[rank]].mLen, 3);
  SendTree(mLiteralTree, theLiteralCodes - 1);
  SendTree(mDistanceTree, theDistanceCodes - 1);
}

void ZipDeflateState::CompressBlock(const Node* theLiteralTree, const Node* theDistanceTree) {
  for (unsigned i = 0; i < mLastLiteral && !mFailed; ++i) {
    unsigned distance = mDistanceBuf[i];
    unsigned symbol = mLiteralBuf[i];
    if (distance == 0) {
      SendCode(static_cast<int>(symbol), theLiteralTree);
      continue;
    }
    unsigned code = mTables.mLengthCode[symbol];
    SendCode(static_cast<int>(code) + kLiterals + 1, theLiteralTree);
    if (int extra = kExtraLengthBits[code]; extra != 0)
      SendBits(symbol - static_cast<unsigned>(mTables.mBaseLength[code]), extra);
    --distance;
    code = DistanceCode(distance);
    SendCode(static_cast<int>(code), theDistanceTree);
    if (int extra = kExtraDistanceBits[code]; extra != 0)
      SendBits(distance - static_cast<unsigned>(mTables.mBaseDistance[code]), extra);
  }
  SendCode(kEndBlock, theLiteralTree);
}

void ZipDeflateState::FlushBlock(bool theLast) {
  unsigned long storedLength = static_cast<unsigned long>(static_cast<long>(mStrStart) - mBlockStart);
  const uint8_t* stored = mBlockStart >= 0 ? mWindow + mBlockStart : nullptr;

  BuildTree(mLiteralDesc);
  BuildTree(mDistanceDesc);
  int lastBitLength = BuildBitLengthTree();
  unsigned long optimalBytes = (mOptimalLength + 3 + 7) >> 3;
  unsigned long staticBytes = (mStaticLength + 3 + 7) >> 3;
  if (staticBytes <= optimalBytes) optimalBytes = staticBytes;

  const unsigned last = theLast ? 1 : 0;
  if (stored != nullptr && storedLength <= 0xFFFF && storedLength + 4 <= optimalBytes) {
    SendBits(last, 3);  // stored block
    WindUp();
    PutByte(static_cast<uint8_t>(storedLength));
    PutByte(static_cast<uint8_t>(storedLength >> 8));
    PutByte(static_cast<uint8_t>(~storedLength));
    PutByte(static_cast<uint8_t>(~storedLength >> 8));
    PutBytes(stored, static_cast<unsigned>(storedLength));
  } else if (staticBytes == optimalBytes) {
    SendBits((1u << 1) + last, 3);
    CompressBlock(mTables.mLiteralTree, mTables.mDistanceTree);
  } else {
    SendBits((2u << 1) + last, 3);
    SendAllTrees(mLiteralDesc.mMaxCode + 1, mDistanceDesc.mMaxCode + 1, lastBitLength + 1);
    CompressBlock(mLiteralTree, mDistanceTree);
  }
  InitBlock();
  if (theLast) WindUp();
  mBlockStart = static_cast<long>(mStrStart);
}

bool ZipDeflateState::Run(ZipDeflateIO& theIO, uint8_t* theBuffer, unsigned theSize,
                          uint32_t& outCompressed) {
  mIO = &theIO;
  mOut = theBuffer;
  mOutSize = theSize;
  InitBlock();

  unsigned matchLength = kMinMatch - 1;
  unsigned prevMatch = 0;
  bool matchAvailable = false;
  for (;;) {
    if (mFailed) break;
    if (mLookahead < kMinLookahead) {
      FillWindow();
      if (mLookahead == 0) break;
    }
    unsigned head = 0;
    if (mLookahead >= kMinMatch) head = InsertString(mStrStart);

    mPrevLength = matchLength;
    prevMatch = mMatchStart;
    matchLength = kMinMatch - 1;
    if (head != 0 && mPrevLength < mTuning.mLazy && mStrStart - head <= kMaxDistance) {
      matchLength = LongestMatch(head);
      if (matchLength == kMinMatch && mStrStart - mMatchStart > kTooFar) matchLength = kMinMatch - 1;
    }

    if (mPrevLength >= kMinMatch && matchLength <= mPrevLength) {
      // The previous match was at least as good: emit it and skip over it.
      unsigned maxInsert = mStrStart + mLookahead - kMinMatch;
      bool end = TallyMatch(mStrStart - 1 - prevMatch, mPrevLength - kMinMatch);
      mLookahead -= mPrevLength - 1;
      mPrevLength -= 2;
      do {
        if (++mStrStart <= maxInsert) InsertString(mStrStart);
      } while (--mPrevLength != 0);
      matchAvailable = false;
      matchLength = kMinMatch - 1;
      ++mStrStart;
      if (end) FlushBlock(false);
    } else if (matchAvailable) {
      if (TallyLiteral(mWindow[mStrStart - 1])) FlushBlock(false);
      ++mStrStart;
      --mLookahead;
    } else {
      matchAvailable = true;
      ++mStrStart;
      --mLookahead;
    }
  }
  if (!mFailed) {
    if (matchAvailable) TallyLiteral(mWindow[mStrStart - 1]);
    FlushBlock(true);
    FlushOut();
  }
  outCompressed = mCompressed;
  return !mFailed;
}

}  // namespace ZipDeflateDetail

ZipDeflater::ZipDeflater(int theLevel)
    : mState(new (std::nothrow) ZipDeflateDetail::ZipDeflateState(theLevel)) {}

ZipDeflater::~ZipDeflater() = default;

bool ZipDeflater::Compress(ZipDeflateIO& theIO, uint8_t* theBuffer, unsigned theSize,
                           uint32_t& outCompressed) {
  outCompressed = 0;
  if (!mState || theBuffer == nullptr || theSize < 4) return false;
  return mState->Run(theIO, theBuffer, theSize, outCompressed);
}

const char* ZipDeflater::GetError() const { return mState ? mState->mError : "out of memory"; }

}  // namespace BorlLib
