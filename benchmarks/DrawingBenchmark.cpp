// Drawing into a raster device context: 10,000 rectangles, each with a line of text.
#include "platform/gdi/CDC.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

// The image, pen, brush and font are made once, before timing; each pass then clears the image,
// draws a grid of 100 by 100 boxes in cells of 20 units, and flushes.
static void RectanglesWithText(benchmark::State& state)
{
    QImage image(2000, 2000, QImage::Format_RGB32);
    CDC dc;
    dc.CreateForImage(&image);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 128));
    CBrush brush(RGB(255, 255, 200));
    CFont font;
    LOGFONT lf {};
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    // Declared after the pen, brush and font, so it is destroyed before them, while the selected
    // objects still exist.
    CDCStateGuard guard(&dc);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    char text[32];
    for (auto _ : state) {
        image.fill(Qt::white);
        for (int i = 0; i < 10000; ++i) {
            // Item 257 is column 57, row 2, so its box starts at (1140, 40); item 9999 starts at
            // (1980, 1980), still inside the image.
            int x = (i % 100) * 20, y = (i / 100) * 20;
            dc.Rectangle(x, y, x + 19, y + 19);
            std::snprintf(text, sizeof(text), "%d", i);
            dc.TextOut(x + 2, y + 3, text);
        }
        dc.GetBackend()->Flush();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(RectanglesWithText)->Unit(benchmark::kMillisecond);
