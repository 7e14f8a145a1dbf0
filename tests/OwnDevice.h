#pragma once
// Devices of a test's own making, in a folder of its own: a test never writes to the
// machine's devices, which a fault could replace or fill.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace qxtest {

// Makes at the path a character device that refuses every write as a full disk does (the
// kernel's device 1, 7). False where the test cannot have one (not root, or a file system
// that does not open devices): such a test is skipped.
inline bool MakeFullDevice(const std::string& path) {
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool full = ::write(fd, "x", 1) < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}

}  // namespace qxtest
