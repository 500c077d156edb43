#pragma once
// Enhanced metafiles held in memory: the handle functions of GDI over a byte buffer. A handle is made
// only from bytes whose header and record chain are sound (every record's size within the buffer).
#include "platform/gdi/GdiTypes.h"

#include <vector>

struct EnhMetaFileData {
    std::vector<BYTE> m_bytes;
};

// A metafile from its bytes, or null when they are not a sound enhanced metafile.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
// Copies up to size bytes; with a null buffer answers the metafile's size. 0 on failure.
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE buffer);
// fileName null: a copy in memory; otherwise the bytes are also written to that file, as every output is
// (WriteEnhMetaFileBytes); null when that failed.
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metafile, LPCTSTR fileName);
HENHMETAFILE GetEnhMetaFile(LPCTSTR fileName);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// Copies the header (fields the file lacks read as 0); with a null header answers its size.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
// The description (UTF-8, its two strings separated by a zero); with a null buffer answers the length.
UINT GetEnhMetaFileDescription(HENHMETAFILE metafile, UINT size, LPTSTR buffer);

// Our own: writes a metafile's bytes to the file through a file that replaces it (CReplacingFile), so
// that a failure leaves the old file as it was and only a regular file that is not write-protected is
// replaced. Whether it did.
BOOL WriteEnhMetaFileBytes(const std::vector<BYTE>& bytes, LPCTSTR fileName);
// Our own: checks the header and every record's size; true when the bytes may be walked.
bool EmfIsSound(const BYTE* data, size_t size);
