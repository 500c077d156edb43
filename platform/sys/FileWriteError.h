#pragma once
// Why a file could not be written or put in place, as the person can act on it.
#include "platform/base/CString.h"

// The system's error number of a failure to write the file at the path, or to put it in place, said of
// that file (not of the temporary file beside it that was being written): which folder is missing,
// whether the file is write-protected or its file system read-only, whether the disk has no space left
// or no room for another file, and so on.
CString FileWriteError(int nError, const CString& path);
