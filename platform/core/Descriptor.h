#pragma once
// Descriptors of files a process opens, kept clear of standard input, output and error. A
// process may be started with any of them closed; a file opened then would take its
// number, and whatever is written to standard error would land in that file.
#include <sys/types.h>

// Opens the file as open(2) does, trying again when a signal interrupts it; the descriptor
// is above 2. -1, with errno set, when it cannot be opened.
int OpenFile(const char* path, int flags, mode_t mode = 0);

// The descriptor, or a duplicate of it above 2 that replaces it (the given one is closed);
// -1, with errno set and the given one closed, when no duplicate can be made.
int AboveStandardDescriptors(int fd);
