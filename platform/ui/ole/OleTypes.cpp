/*
 * Frees the data of a storage medium according to its tymed and then clears it, so that a second
 * release finds nothing, and keeps the process-wide flag AfxOleInit sets.
 */
#include "platform/ui/ole/OleTypes.h"
#include "platform/emf/CEnhMetaFile.h"

void ReleaseStgMedium(LPSTGMEDIUM medium)
{
    if (!medium)
        return;
    if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal)
        GlobalFree(medium->hGlobal);
    if (medium->tymed == TYMED_ENHMF && medium->hEnhMetaFile)
        DeleteEnhMetaFile(medium->hEnhMetaFile);
    *medium = STGMEDIUM {};
}

namespace {

BOOL g_bOleInitialized = FALSE;

} // namespace

BOOL AfxOleInit()
{
    g_bOleInitialized = TRUE;
    return TRUE;
}

BOOL AfxOleIsInitialized() { return g_bOleInitialized; }
