// The run-time library's file functions that go through the layer's own file functions.
#pragma once

#include <cwchar>

int _wremove(const wchar_t* path);
