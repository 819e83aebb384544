// The process's one message queue: messages in order, index 0 the front.
#pragma once

#include <deque>
#include <mutex>

#include "Window/MessageTypes.h"

namespace Halvorn {

class CMessageQueue {
 public:
  // The main queue, made empty on first use and never destroyed.
  static CMessageQueue* GetMainMessageQueue();

  bool AddMessage(const tagMSG& inMessage);
  bool AddMessageFront(const tagMSG& inMessage);
  bool GetMessageA(size_t inIndex, tagMSG& outMessage) const;
  bool RemoveMessage(size_t inIndex);
  // The caller makes sure the queue is not empty.
  void GetLastMessage(tagMSG& outMessage) const;
  size_t GetMessageCount() const;
  bool isEmptyQueue() const { return GetMessageCount() == 0; }
  // Drops every message for a window, as it is destroyed; returns how many went.
  size_t RemoveWindowMessages(HWND inWindow);
  void Clear();

 private:
  // The queue is filled and emptied on the main thread; the lock only keeps a stray post from another
  // thread from corrupting it.
  mutable std::mutex mLock;
  std::deque<tagMSG> mMessages;

  static CMessageQueue* mQueue;
};

}  // namespace Halvorn
