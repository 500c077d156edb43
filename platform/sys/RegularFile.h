#pragma once
// The files the program reads as documents (chart files, command files, symbol files) and the files it
// replaces (its outputs, command files it writes back) are regular files. A pipe named instead would
// keep the program waiting for ever, a device would be read without end, and replacing either (or a
// write-protected file) would destroy what the person did not ask to change.
#include "platform/base/CString.h"
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>

// The error number of a path that names a pipe, a device or a socket where a file is wanted.
constexpr int kNotARegularFile = ENODEV;

// Opens the path with the flags of open(2) (for reading) without waiting on a pipe, following links.
// -1 with errno set when it cannot be opened: EISDIR for a folder, kNotARegularFile for anything else
// that is not a regular file. The descriptor that is answered blocks as usual. A file opened while a
// run's inputs are noted is one of them (CRunInputs.h).
int OpenRegularFile(const char* path, int flags);

// 0 when a new file may take the path's place: nothing is there, or a regular file that is not
// write-protected (no write permission at all, or none for this user). Else kNotARegularFile, EISDIR,
// EROFS (its file system is read-only) or EACCES. Links are followed: what counts is the file they name.
int CheckReplaceable(const char* path);

// Reads a whole regular file, opened as OpenRegularFile opens it, into the bytes. 0, or the error number:
// those of OpenRegularFile, EFBIG for a file of more than maxSize bytes (known from its size before a
// byte is read, and checked again as it is read, should it grow), or that of a failed read.
int ReadRegularFile(const char* path, size_t maxSize, std::string& bytes);

// Writes all the bytes to the descriptor, going on after an interrupted write. 0, or the error number.
int WriteAll(int fd, const std::string& bytes);

// A stream of its own over the file open as the descriptor, through a copy of it (the descriptor given
// stays open), for a writer that writes to a stream: the caller closes it. Null with errno set when none
// could be made.
FILE* OpenStream(int fd, const char* mode);

// Why a file could not be read, from the error number of opening or reading it, in a sentence about
// "it" that a person can act on.
CString ReadErrorText(int error);
