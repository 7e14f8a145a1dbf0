/*
 * Wraps one POSIX file descriptor for raw byte output. Open or Adopt gives the object its
 * descriptor, closing any earlier one first. Both write overloads feed WriteAll, and Close or the
 * destructor releases the descriptor. Every failure goes through Fail, which throws ErrorMessage
 * naming the action, the file and the system's error text.
 */
#include "platform/core/RawFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/core/Descriptor.h"
#include "platform/core/ErrorMessage.h"
#include "platform/core/FileName.h"

RawFile::~RawFile() {
    if (m_fd >= 0) ::close(m_fd);
}

void RawFile::Open(const VxString& name, int mode, bool /*shared*/) {
    if (m_fd >= 0) Close();
    m_name = name;
    int flags = O_CLOEXEC;
    switch (mode) {
        case kRead: flags |= O_RDONLY; break;
        case kCreate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        case kAppend: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
        default: throw ErrorMessage(u"Unknown open mode for file " + name);
    }
    // Empty names and names with an embedded NUL are refused before conversion and reported as a
    // missing file. The mode switch above runs first, so an unknown mode wins over a bad name.
    if (name.empty() || name.find(u'\0') != VxString::npos) Fail("open", ENOENT);
    std::string path;
    if (!VxToFileName(name, path)) Fail("open", EILSEQ);
    const int fd = OpenFile(path.c_str(), flags, 0666);
    if (fd < 0) Fail("open", errno);
    m_fd = fd;
}

void RawFile::Adopt(int fd, const VxString& name) {
    if (m_fd >= 0) Close();
    m_name = name;
    m_fd = fd;
}

void RawFile::write(const char* bytes, size_t count) { WriteAll(bytes, count); }
void RawFile::append(const char* bytes, size_t count) { WriteAll(bytes, count); }

void RawFile::WriteAll(const char* bytes, size_t count) {
    if (m_fd < 0) throw ErrorMessage(u"The file " + m_name + u" is not open for writing");
    // write may take fewer bytes than asked, so the loop resumes after what was taken. A call
    // interrupted by a signal is retried. Any other error throws, and the bytes already written
    // stay in the file.
    while (count > 0) {
        ssize_t n = ::write(m_fd, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write", errno);
        }
        bytes += n;
        count -= static_cast<size_t>(n);
    }
}

void RawFile::Close() {
    if (m_fd < 0) return;
    int fd = m_fd;
    // The descriptor is forgotten before close, so a close that throws still leaves the object
    // closed, and neither a second Close nor the destructor closes it again.
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail("close", errno);
}

void RawFile::Fail(const char* what, int err) const {
    throw ErrorMessage(u"Cannot " + VxFromUtf8(what) + u" the file " + m_name + u": " + VxFromUtf8(std::strerror(err)));
}
