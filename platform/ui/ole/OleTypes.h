#pragma once
// The types of OLE data transfer that drag and drop uses: formats, media, drop effects and the
// answers of a drop source.
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/ole/Clipboard.h"
#include "platform/base/GlobalMemory.h"

typedef WORD CLIPFORMAT;
typedef DWORD DROPEFFECT;
typedef HRESULT SCODE;

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000

#define DRAGDROP_S_DROP ((SCODE)0x00040100L)
#define DRAGDROP_S_CANCEL ((SCODE)0x00040101L)
#define DRAGDROP_S_USEDEFAULTCURSORS ((SCODE)0x00040102L)

#define TYMED_NULL 0
#define TYMED_HGLOBAL 1
#define TYMED_FILE 2
#define TYMED_ISTREAM 4
#define TYMED_ENHMF 64

#define DVASPECT_CONTENT 1

struct FORMATETC {
    CLIPFORMAT cfFormat;
    void* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};
typedef FORMATETC* LPFORMATETC;

// The data of one format: a global block (TYMED_HGLOBAL) or a metafile (TYMED_ENHMF).
struct STGMEDIUM {
    DWORD tymed;
    HGLOBAL hGlobal;
    HENHMETAFILE hEnhMetaFile;
    void* pUnkForRelease;
};
typedef STGMEDIUM* LPSTGMEDIUM;

// Frees the medium's data and empties it.
void ReleaseStgMedium(LPSTGMEDIUM medium);
// The component-object layer has nothing to start here; TRUE.
BOOL AfxOleInit();
// Our own: whether AfxOleInit ran in this process (the thread's OLE-initialised flag).
BOOL AfxOleIsInitialized();
