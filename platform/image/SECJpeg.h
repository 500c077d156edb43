#pragma once
// JPEG pictures through libjpeg. Grey pictures read as 8-bit ones with a grey ramp, all others as
// 24-bit ones (CMYK converted), turned as their EXIF orientation says; one larger than its fit
// (SECImage::SetFitBox) is decoded at a fraction of its size (1/2, 1/4, 1/8) as far as that still
// covers the fit, and reduced to it as it is read. A truncated stream is an error, not a grey-filled
// picture.
// Written as baseline JFIF with the quality (1 to 100) and smoothing (0 to 100) set here; any
// depth is written, palette-based pictures through their colour table.
#include "platform/image/SECImage.h"

struct SECJpegLayout;

class SECJpeg : public SECImage {
public:
    static constexpr int kDefaultQuality = 75;
    // A progressive file may repeat a scan any number of times, each a pass over the whole picture;
    // encoders make a few dozen at most. A file of more is refused (and noted, NoteRefusedForScans),
    // as libjpeg-turbo's own TurboJPEG interface refuses one when asked to limit scans; so is one whose
    // scans together pass over more blocks of 8 x 8 pixels than this (NoteRefusedScanWork), some
    // seconds of decoding: encoders pass over a picture's blocks a dozen times at most, and one of the
    // most coefficients a picture may keep (SECImage::kMaxDecodingBytes) has 1.5 million blocks. Both
    // are counted before anything is decoded.
    static constexpr int kMaxScans = 500;
    static constexpr uint64_t kMaxScanBlocks = uint64_t(64) << 20;

    // Values outside the ranges above are brought into them: the export hands on whatever a
    // command file or the dialog gave (a smoothing up to 65000), and libjpeg's smoothing
    // arithmetic breaks down above 100.
    void SetQuality(int quality);
    void SetSmoothing(int smoothing);
    int GetQuality() const { return m_quality; }
    int GetSmoothing() const { return m_smoothing; }
    // At most 65500 pixels each way.
    BOOL CanSave(DWORD width, DWORD height) const override;
    bool CanWriteRows() const override { return true; }
    std::unique_ptr<SECRowWriter> BeginRows(FILE* file, DWORD width, DWORD height) const override;

protected:
    BOOL DoLoadImage(const BYTE* data, size_t size) override;
    BOOL DoSaveImage(std::vector<BYTE>& out) const override;
    BOOL DoSaveFile(FILE* file) const override;

private:
    // Whether the file's scans and the memory they keep lie within the limits; refused and noted if not.
    bool WithinBounds(const SECJpegLayout& layout) const;

    int m_quality = kDefaultQuality;
    int m_smoothing = 0;
};
