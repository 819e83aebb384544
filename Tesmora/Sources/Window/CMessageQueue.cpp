#include "Window/CMessageQueue.h"

#include <algorithm>

#include "System/HostAssert.h"

namespace Halvorn {

CMessageQueue* CMessageQueue::mQueue = nullptr;

CMessageQueue* CMessageQueue::GetMainMessageQueue() {
  static CMessageQueue* sQueue = mQueue = new CMessageQueue();
  return sQueue;
}

bool CMessageQueue::AddMessage(const tagMSG& inMessage) {
  std::lock_guard<std::mutex> lock(mLock);
  mMessages.push_back(inMessage);
  return true;
}

bool CMessageQueue::AddMessageFront(const tagMSG& inMessage) {
  std::lock_guard<std::mutex> lock(mLock);
  mMessages.push_front(inMessage);
  return true;
}

bool CMessageQueue::GetMessageA(size_t inIndex, tagMSG& outMessage) const {
  std::lock_guard<std::mutex> lock(mLock);
  if (inIndex >= mMessages.size()) return false;
  outMessage = mMessages[inIndex];
  return true;
}

bool CMessageQueue::RemoveMessage(size_t inIndex) {
  std::lock_guard<std::mutex> lock(mLock);
  if (inIndex >= mMessages.size()) return false;
  mMessages.erase(mMessages.begin() + static_cast<std::ptrdiff_t>(inIndex));
  return true;
}

void CMessageQueue::GetLastMessage(tagMSG& outMessage) const {
  std::lock_guard<std::mutex> lock(mLock);
  HALVORN_ASSERT(!mMessages.empty());
  outMessage = mMessages.back();
}

size_t CMessageQueue::GetMessageCount() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mMessages.size();
}

size_t CMessageQueue::RemoveWindowMessages(HWND inWindow) {
  std::lock_guard<std::mutex> lock(mLock);
  const size_t before = mMessages.size();
  mMessages.erase(std::remove_if(mMessages.begin(), mMessages.end(),
                                 [inWindow](const tagMSG& m) { return m.hwnd == inWindow; }),
                  mMessages.end());
  return before - mMessages.size();
}

void CMessageQueue::Clear() {
  std::lock_guard<std::mutex> lock(mLock);
  mMessages.clear();
}

}  // namespace Halvorn
