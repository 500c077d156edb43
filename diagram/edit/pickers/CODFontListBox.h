#pragma once
// The font face picker: a sorted list of face names, each drawn in the list's font with the TrueType
// mark before the faces of that type. Each item owns a block of the face's font type and description,
// freed with the item.
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/controls/CListBox.h"

class CODFontListBox : public CListBox {
    DECLARE_DYNAMIC(CODFontListBox)

public:
    // An item's data.
    struct FontData {
        int nFontType; // RASTER_FONTTYPE, DEVICE_FONTTYPE or TRUETYPE_FONTTYPE
        LOGFONT logFont;
    };

    CODFontListBox();
    // The items' blocks go with the list, also when the object goes first.
    ~CODFontListBox() override;

    // The index of the new item; -1 when a face of that name (in any case) is listed already.
    int AddFont(const LOGFONT* pLogFont, int nFontType);
    // The item's block; for -1 the current item, else the item whose name is the list's window text,
    // else the first. Null in an empty list.
    FontData* GetFontData(int nIndex = -1) const;
    const LOGFONT* GetLogFont(int nIndex = -1) const;
    int GetFontType(int nIndex = -1) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

private:
    int GetTextHeight();

    CBitmap m_trueType;
    CBitmap m_trueTypeMask;
};
