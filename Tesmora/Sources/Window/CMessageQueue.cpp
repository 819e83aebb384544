/*
 * Stores messages in a growing ring, where At turns a queue position into a slot counted from
 * mHead. The methods that read or change the ring take mLock once; GrowIfFull and EraseLocked rely
 * on it being held already and must not take it again. At masks with the ring size minus one, so
 * the size has to stay a power of two and room must be made before a slot is addressed.
 */
#include "Window/CMessageQueue.h"

#include "System/HostAssert.h"

namespace Halvorn {

namespace {

constexpr size_t kFirstRingSize = 64;

}  // namespace

CMessageQueue* CMessageQueue::mQueue = nullptr;

CMessageQueue* CMessageQueue::GetMainMessageQueue() {
  static CMessageQueue* sQueue = mQueue = new CMessageQueue();
  return sQueue;
}

void CMessageQueue::GrowIfFull() {
  if (mCount < mRing.size()) return;
  std::vector<tagMSG> grown(mRing.empty() ? kFirstRingSize : mRing.size() * 2);
  // Copied in queue order through the old head, so the front lands in slot 0 and mHead may be
  // reset only after the swap.
  for (size_t i = 0; i < mCount; ++i) grown[i] = At(i);
  mRing.swap(grown);
  mHead = 0;
}

void CMessageQueue::EraseLocked(size_t inIndex) {
  // Close the gap from the nearer end; the front is the usual case and moves nothing.
  if (inIndex < mCount / 2) {
    // With 6 messages, erasing index 1 moves message 0 up a slot and advances the head; erasing
    // index 4 just moves message 5 down.
    for (size_t i = inIndex; i > 0; --i) At(i) = At(i - 1);
    mHead = (mHead + 1) & (mRing.size() - 1);
  } else {
    for (size_t i = inIndex; i + 1 < mCount; ++i) At(i) = At(i + 1);
  }
  --mCount;
}

bool CMessageQueue::AddMessage(const tagMSG& inMessage) {
  std::lock_guard<std::mutex> lock(mLock);
  GrowIfFull();
  At(mCount) = inMessage;
  ++mCount;
  return true;
}

bool CMessageQueue::AddMessageFront(const tagMSG& inMessage) {
  std::lock_guard<std::mutex> lock(mLock);
  GrowIfFull();
  // Adding the size first keeps the unsigned sum from going below zero: in a ring of 64, head 0
  // steps back to 63.
  mHead = (mHead + mRing.size() - 1) & (mRing.size() - 1);
  At(0) = inMessage;
  ++mCount;
  return true;
}

bool CMessageQueue::GetMessageA(size_t inIndex, tagMSG& outMessage) const {
  std::lock_guard<std::mutex> lock(mLock);
  if (inIndex >= mCount) return false;
  outMessage = At(inIndex);
  return true;
}

bool CMessageQueue::RemoveMessage(size_t inIndex) {
  std::lock_guard<std::mutex> lock(mLock);
  if (inIndex >= mCount) return false;
  EraseLocked(inIndex);
  return true;
}

bool CMessageQueue::FindFirst(const MessageFilter& inFilter, bool inRemove, tagMSG& outMessage) {
  std::lock_guard<std::mutex> lock(mLock);
  for (size_t i = 0; i < mCount; ++i) {
    if (!inFilter.Matches(At(i))) continue;
    outMessage = At(i);
    if (inRemove) EraseLocked(i);
    return true;
  }
  return false;
}

void CMessageQueue::GetLastMessage(tagMSG& outMessage) const {
  std::lock_guard<std::mutex> lock(mLock);
  HALVORN_ASSERT(mCount != 0);
  outMessage = At(mCount - 1);
}

size_t CMessageQueue::GetMessageCount() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mCount;
}

size_t CMessageQueue::RemoveWindowMessages(HWND inWindow) {
  std::lock_guard<std::mutex> lock(mLock);
  size_t kept = 0;
  for (size_t i = 0; i < mCount; ++i) {
    // The other messages slide forward in their order. A null window drops the messages that carry
    // no window.
    if (At(i).hwnd == inWindow) continue;
    if (kept != i) At(kept) = At(i);
    ++kept;
  }
  const size_t removed = mCount - kept;
  mCount = kept;
  return removed;
}

void CMessageQueue::Clear() {
  std::lock_guard<std::mutex> lock(mLock);
  mHead = 0;
  mCount = 0;
}

}  // namespace Halvorn
