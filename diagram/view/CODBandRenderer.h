#pragma once
// Renders a model into a 24-bit picture one band of device rows at a time: a 32-bit band of a few
// megabytes is drawn (its background, then the components the model's spatial index finds there),
// its rows are converted and handed on, into a picture in memory or straight into a picture file,
// and the band is reused for the next rows. The picture is the same, byte for byte, as one drawing
// of the whole, without a 32-bit image of the whole picture and a copy of it; written to a file, it
// is never held whole at all. The DC a band is drawn through stands for the whole picture but holds only the
// band's rows: drawings write through it and never read its pixels back.
#include "platform/base/CRect.h"
#include "platform/base/CSize.h"

#include <cstdio>
#include <functional>

class CDC;
class CODModel;
class QImage;
class QRect;
class SECImage;
class SECRowWriter;

class CODBandRenderer {
public:
    // Sets the mapping of a new DC on the whole picture: device (0, 0) is its top-left pixel.
    using SetUpFunction = std::function<void(CDC* pDC)>;
    // Draws the background over a logical rectangle (at least the band, perhaps more).
    using BackgroundFunction = std::function<void(CDC* pDC, const CRect& rcLogical)>;

    CODBandRenderer(CODModel* pModel, SetUpFunction setUp, BackgroundFunction background);

    // Rows of a band; by default as many as fill about kBandBytes.
    void SetBandRows(int nRows) { m_nBandRows = nRows; }

    // A new 24-bit picture of the device size, drawn. FALSE (and the picture empty) when it cannot be
    // made.
    BOOL Render(SECImage* pImage, CSize deviceSize);
    // The picture written into the file in the format of the (empty) picture given, which takes the
    // drawn picture's resolution; each band's rows go to the file as soon as it is drawn, so the
    // memory used is that of a band, whatever the picture's size. FALSE when the format cannot write
    // rows or a write failed.
    BOOL Render(SECImage& format, FILE* file, CSize deviceSize);

    static constexpr int kBandBytes = 8 << 20;
    // Rows converted to the file's layout and handed to the writer at a time: a band's worth would be a
    // second band in memory.
    static constexpr int kRowsPerWrite = 32;
    // Logical units a band's area is widened by when components are looked up, for drawings that
    // reach a little beyond their bounds.
    static constexpr int kMargin = 2;

private:
    // Draws the bands in the order the writer takes the rows, and hands it every row.
    BOOL Render(SECRowWriter& writer, CSize deviceSize);
    void DrawBand(QImage& picture, const QRect& rcBand);

    CODModel* m_pModel;
    SetUpFunction m_setUp;
    BackgroundFunction m_background;
    int m_nBandRows = 0;
};
