#pragma once
// Renames a file without ever replacing an existing destination: 0, or the errno of the failure
// (EEXIST when the destination is there). Linux has renameat2(RENAME_NOREPLACE), with a hard link
// for file systems that lack it; Emscripten's file system has neither renameat2 nor link(), and
// a page runs a single thread, so nothing can take the name between the check and the rename.
namespace compat {

int RenameNoReplace(const char* source, const char* destination);

}  // namespace compat
