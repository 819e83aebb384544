// The process's one message queue: messages in order, index 0 the front.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "Window/MessageTypes.h"

namespace Halvorn {

// Which queued messages a retrieval accepts: a window filter (null: any window; -1: only messages
// without a window; else that window) and, when mRange is set, an inclusive message range. WM_QUIT is
// accepted whatever the filter says.
struct MessageFilter {
  HWND mWindow = nullptr;
  UINT mFirst = 0;
  UINT mLast = 0;
  bool mRange = false;

  bool Matches(const tagMSG& inMessage) const {
    if (inMessage.message == WM_QUIT) return true;
    const bool windowMatches =
        mWindow == nullptr ||
        (mWindow == reinterpret_cast<HWND>(intptr_t{-1}) && inMessage.hwnd == nullptr) ||
        mWindow == inMessage.hwnd;
    if (!windowMatches) return false;
    return !mRange || (mFirst <= inMessage.message && inMessage.message <= mLast);
  }
};

class CMessageQueue {
 public:
  // The main queue, made empty on first use and never destroyed.
  static CMessageQueue* GetMainMessageQueue();

  bool AddMessage(const tagMSG& inMessage);
  bool AddMessageFront(const tagMSG& inMessage);
  bool GetMessageA(size_t inIndex, tagMSG& outMessage) const;
  bool RemoveMessage(size_t inIndex);
  // Copies the first message the filter accepts, front to back, and with inRemove takes it out; false,
  // leaving outMessage alone, when none is accepted. One pass under one lock: the retrieval of every
  // message pump turn.
  bool FindFirst(const MessageFilter& inFilter, bool inRemove, tagMSG& outMessage);
  // The caller makes sure the queue is not empty.
  void GetLastMessage(tagMSG& outMessage) const;
  size_t GetMessageCount() const;
  bool isEmptyQueue() const { return GetMessageCount() == 0; }
  // Drops every message for a window, as it is destroyed; returns how many went.
  size_t RemoveWindowMessages(HWND inWindow);
  void Clear();

 private:
  // The messages live in a ring whose size is a power of two, so taking from the front and adding at
  // either end move no other message and, once the ring is large enough, allocate nothing.
  tagMSG& At(size_t inIndex) { return mRing[(mHead + inIndex) & (mRing.size() - 1)]; }
  const tagMSG& At(size_t inIndex) const { return mRing[(mHead + inIndex) & (mRing.size() - 1)]; }
  void GrowIfFull();
  void EraseLocked(size_t inIndex);

  // The queue is filled and emptied on the main thread; the lock only keeps a stray post from another
  // thread from corrupting it.
  mutable std::mutex mLock;
  std::vector<tagMSG> mRing;
  size_t mHead = 0;
  size_t mCount = 0;

  static CMessageQueue* mQueue;
};

}  // namespace Halvorn
