/*
 * Keeps a palette's colours in a GdiPaletteData behind the handle and copies runs of them in and
 * out. Reads and writes are cut to the entries present, so the table keeps the length it was
 * created with.
 */
#include "platform/gdi/CPalette.h"

BOOL CPalette::CreatePalette(const LOGPALETTE* logPalette)
{
    if (!logPalette)
        return FALSE;
    auto* p = new GdiPaletteData;
    p->m_entries.assign(logPalette->palPalEntry, logPalette->palPalEntry + logPalette->palNumEntries);
    return AttachNew(p);
}

int CPalette::GetEntryCount() const
{
    auto* p = static_cast<GdiPaletteData*>(m_hObject);
    return p ? int(p->m_entries.size()) : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    auto* p = static_cast<GdiPaletteData*>(m_hObject);
    if (!p || !entries || start >= p->m_entries.size())
        return 0;
    // start is below the size here, so the subtraction cannot wrap: 16 entries, start 10 and count
    // 20 give 6.
    UINT n = std::min<UINT>(count, UINT(p->m_entries.size()) - start);
    std::copy_n(p->m_entries.begin() + start, n, entries);
    return n;
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
{
    auto* p = static_cast<GdiPaletteData*>(m_hObject);
    if (!p || !entries || start >= p->m_entries.size())
        return 0;
    UINT n = std::min<UINT>(count, UINT(p->m_entries.size()) - start);
    std::copy_n(entries, n, p->m_entries.begin() + start);
    return n;
}
