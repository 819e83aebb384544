// The data bytes of a Fayn::Buffer: its vector up to GetDataLen(). Bit writes keep zero bytes after the
// data; any other byte there is reported as a test failure.
#pragma once

#include "FaynAppFramework/Foundation/Buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

inline Fayn::ByteVector DataBytes(const Fayn::Buffer& theBuffer) {
  const size_t aLen =
      std::min(static_cast<size_t>(std::max(theBuffer.GetDataLen(), 0)), theBuffer.mData.size());
  if (std::any_of(theBuffer.mData.begin() + static_cast<std::ptrdiff_t>(aLen), theBuffer.mData.end(),
                  [](uint8_t b) { return b != 0; }))
    ADD_FAILURE() << "a byte past the data is not zero";
  return Fayn::ByteVector(theBuffer.mData.begin(),
                          theBuffer.mData.begin() + static_cast<std::ptrdiff_t>(aLen));
}
