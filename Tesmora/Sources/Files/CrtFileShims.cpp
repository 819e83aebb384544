/*
 * Maps DeleteFileW's result to 0 or -1; null fails too.
 */
#include "Files/CrtFileShims.h"

#include "Files/FileSystem.h"

int _wremove(const wchar_t* path) { return path && DeleteFileW(path) ? 0 : -1; }
