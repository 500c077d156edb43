#pragma once
// A picture file written row by row as the rows are made, so that the whole picture is never held in
// memory. A format's writer (SECImage::BeginRows) has written the file's header when it is made,
// takes the rows in the order its file holds them, and ends the file in Finish. A row is 24-bit
// (blue, green, red), DibRowBytes(width, 24) bytes, as a 24-bit picture stores it.
#include "platform/base/WinTypes.h"

class SECRowWriter {
public:
    virtual ~SECRowWriter() = default;

    // Whether the rows go from the bottom of the picture up (a BMP file's order), not top down.
    virtual bool IsBottomUp() const = 0;
    // Takes the next count rows, stored one after the other in the writer's order. FALSE once a write
    // has failed; the rows after it are not written.
    virtual BOOL WriteRows(const BYTE* rows, DWORD count) = 0;
    // Ends the file after the last row: FALSE when a write failed or rows are missing.
    virtual BOOL Finish() = 0;
};
