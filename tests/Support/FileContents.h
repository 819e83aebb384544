// Whole-file reads and writes for setting up and checking test files. A write makes the missing parent
// folders; a write that fails is reported as a test failure, since a test whose input never reached the
// disk would test nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

bool WriteFile(const std::filesystem::path& thePath, std::string_view theText);
bool WriteFile(const std::filesystem::path& thePath, std::span<const uint8_t> theBytes);

// The whole file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& thePath);
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& thePath);

}  // namespace TestSupport
