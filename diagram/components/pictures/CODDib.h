#pragma once
// The diagram's device-independent picture: the picture library's DIB as an archived object, with
// the loading of bitmap resources, icon files and icon resources (icons drawn over a background
// colour). Its record is the complete BMP file image (file header, info header, colour table, rows),
// with no schema word of its own; the class schema is fixed at 1.
//
// Fills share their pattern picture by counted ownership; enable_shared_from_this lets a fill that
// meets a stored back-reference to a picture join the fill that read it first.
#include "platform/image/SECDib.h"
#include <memory>

class CArchive;

class CODDib : public SECDib, public std::enable_shared_from_this<CODDib> {
    DECLARE_SERIAL(CODDib)

public:
    CODDib() = default;

    // Storing an empty picture raises CArchiveException (genericException): it has no BMP image.
    // Loading raises endOfFile when the record is cut short and genericException when the bytes
    // are not an uncompressed BMP image; the picture is empty then.
    void Serialize(CArchive& ar) override;

    // The program's RT_BITMAP resource of that id. The colour table is read at the depth's full size
    // (2, 16 or 256 entries) whatever the header's colour count says. FALSE, with the picture empty,
    // when there is no such resource or its bits are cut short.
    virtual BOOL LoadBitmapResource(UINT id);
    // The first image of an icon file or of the program's icon group resource, drawn over the
    // background colour. FALSE, with the picture unchanged, when there is no first image or it is
    // damaged.
    virtual BOOL LoadIconFile(LPCTSTR fileName, COLORREF background);
    virtual BOOL LoadIconResource(UINT id, COLORREF background);
};
