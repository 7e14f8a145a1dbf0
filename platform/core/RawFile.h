#pragma once
// A file written as raw bytes. Every failure raises ErrorMessage: a write that does not
// reach the file is never silent.
#include <cstddef>
#include <string>

#include "platform/core/VxString.h"

class RawFile {
public:
    enum OpenMode : int {
        kRead = 1,
        kCreate = 2,  // write; the file is created, or emptied when it exists
        kAppend = 3,  // write after what the file holds; created when missing
    };

    RawFile() = default;
    virtual ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    // Opens the file under the name (its bytes as platform/core/FileName.h holds them;
    // UTF-8 text names the file of its UTF-8 bytes). The flag asks for the file to be
    // shared with other writers; it changes nothing here.
    void Open(const VxString& name, int mode, bool shared);
    // Writes to a descriptor the caller has opened for writing (a device, a pipe, standard
    // output), which the file now owns and closes; the name is the one its messages give.
    void Adopt(int fd, const VxString& name);
    bool IsOpen() const { return m_fd >= 0; }
    const VxString& GetName() const { return m_name; }

    // Both add the bytes after those written so far. Virtual so that a test can see
    // each write as it is made.
    virtual void write(const char* bytes, size_t count);
    virtual void append(const char* bytes, size_t count);
    void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
    void append(const std::string& bytes) { append(bytes.data(), bytes.size()); }

    // Closes the file; raises when the system reports that data was lost.
    void Close();

private:
    void WriteAll(const char* bytes, size_t count);
    [[noreturn]] void Fail(const char* what, int err) const;

    int m_fd = -1;
    VxString m_name;
};
