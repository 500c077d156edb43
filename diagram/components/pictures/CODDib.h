#pragma once
// The diagram's device-independent picture: the picture library's DIB as an archived object. Its
// record is the complete BMP file image (file header, info header, colour table, rows), with no
// schema word of its own; the class schema is fixed at 1.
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
};
