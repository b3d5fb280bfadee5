#include "compat/rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace compat {

#if defined(__EMSCRIPTEN__)

int RenameNoReplace(const char* source, const char* destination) {
    struct stat st {};
    if (::lstat(source, &st) != 0) return errno;
    if (::lstat(destination, &st) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return ::rename(source, destination) == 0 ? 0 : errno;
}

#else

int RenameNoReplace(const char* source, const char* destination) {
    if (::renameat2(AT_FDCWD, source, AT_FDCWD, destination, RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
    // The file system cannot rename without replacing: a hard link refuses an existing name too,
    // and the source is removed once the link stands.
    if (::link(source, destination) != 0) return errno;
    if (::unlink(source) != 0) {
        const int unlinkErr = errno;
        ::unlink(destination);
        return unlinkErr;
    }
    return 0;
}

#endif

}  // namespace compat
