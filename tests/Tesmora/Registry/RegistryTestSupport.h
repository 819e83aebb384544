// Temporary folders for the registry tests, and the store every test process uses: it starts from the
// fixture file in a folder of its own, so no test ever touches the real preferences.
#pragma once

#include <string>

std::string MakeTestFolder(const std::string& inName);
std::string ReadFile(const std::string& inPath);
void WriteFile(const std::string& inPath, const std::string& inText);
bool FileExists(const std::string& inPath);
