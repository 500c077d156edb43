#pragma once
// The clipboard formats as MIME data, shared by the clipboard and drag and drop. The data handles are
// global memory blocks, and metafile handles for CF_ENHMETAFILE. Data taken from MIME data is outside
// input: a metafile is made only from sound bytes.
#include "platform/ui/ole/Clipboard.h"

#include <QString>
#include <vector>

class QMimeData;

QString MimeTypeOf(UINT format);
// Puts a copy of the handle's data into the MIME data; FALSE when the handle holds nothing usable.
bool PutFormatData(QMimeData& mime, UINT format, HANDLE data);
// A new handle (the caller's) with the format's data, or null.
HANDLE GetFormatData(const QMimeData& mime, UINT format);
bool HasFormatData(const QMimeData& mime, UINT format);
// The formats the MIME data offers, in the order of its MIME types.
std::vector<UINT> FormatsOf(const QMimeData& mime);
// Frees a handle of the format (a metafile or a global block).
void FreeFormatData(UINT format, HANDLE data);
