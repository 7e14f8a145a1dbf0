/*
 * Opens files, retrying when a signal interrupts the call. A descriptor that landed on 0, 1 or 2
 * moves to a close-on-exec duplicate above 2, and the low one is closed.
 */
#include "platform/core/Descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int AboveStandardDescriptors(int fd) {
    if (fd < 0 || fd > STDERR_FILENO) return fd;
    const int above = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    // Saved before close can change errno, so a failed duplicate reports fcntl's error.
    const int error = errno;
    ::close(fd);
    errno = error;
    return above;
}

int OpenFile(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return AboveStandardDescriptors(fd);
}
