#pragma once
// What a JPEG file holds before any of it is decoded, from a walk over its markers: its frame, how much
// work its scans ask (a progressive file may repeat a scan any number of times, each a pass over the
// blocks it covers), the memory a decoder keeps for a file of several scans, and the orientation its
// EXIF segment gives. Every length is checked against the bytes there.
#include "platform/base/WinTypes.h"
#include <cstddef>
#include <cstdint>

struct SECJpegLayout {
    unsigned width = 0;
    unsigned height = 0;
    unsigned components = 0;
    int scans = 0;
    // The blocks the scans pass over, all scans together.
    uint64_t scanBlocks = 0;
    // The coefficients of every block, which a decoder keeps whole for a file of more than one scan.
    uint64_t coefficientBytes = 0;
    // 1 to 8 as EXIF counts them; 1 without one.
    int orientation = 1;
};

// False when the bytes hold no frame before their first scan, or a segment runs past their end.
bool SECReadJpegLayout(const BYTE* data, size_t size, SECJpegLayout& layout);

// The orientation an EXIF segment's first directory gives (the bytes after "Exif\0\0": a TIFF header
// and its directories), 1 to 8; 1 when it gives none or the bytes are not one.
int SECExifOrientation(const BYTE* data, size_t size);
