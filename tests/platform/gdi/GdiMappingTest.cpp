// Mapping modes: every expected device point below was worked out by hand from GDI's rules
// (D = viewport origin + (L - window origin) * viewport extent / window extent, rounded to the
// nearest integer with halves going up; the fixed modes at 96 pixels per inch, y upward).
#include "tests/support/CRecordingDC.h"

#include <gtest/gtest.h>

namespace {

struct MappingCase {
    const char* name;
    int mode;
    POINT windowOrg, viewportOrg;
    SIZE windowExt, viewportExt; // set only in MM_ISOTROPIC / MM_ANISOTROPIC
    POINT logical;
    POINT device;
};

const MappingCase kCases[] = {
    { "text identity", MM_TEXT, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 5, 7 }, { 5, 7 } },
    { "text with both origins", MM_TEXT, { 10, 20 }, { 100, 50 }, { 0, 0 }, { 0, 0 }, { 15, 25 }, { 105, 55 } },
    { "text negative", MM_TEXT, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { -3, -9 }, { -3, -9 } },
    // 254 tenths of a millimetre = one inch = 96 pixels; y turns upward.
    { "lometric inch", MM_LOMETRIC, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 254, 254 }, { 96, -96 } },
    { "lometric 37.795 rounds to 38", MM_LOMETRIC, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 100, -100 }, { 38, 38 } },
    { "himetric", MM_HIMETRIC, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 2540, -1270 }, { 96, 48 } },
    { "loenglish 0.96 rounds to 1", MM_LOENGLISH, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 1, -50 }, { 1, 48 } },
    { "hienglish 0.48 rounds to 0", MM_HIENGLISH, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 5, -500 }, { 0, 48 } },
    { "twips", MM_TWIPS, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 1440, -15 }, { 96, 1 } },
    { "lometric with viewport origin", MM_LOMETRIC, { 0, 0 }, { 50, 400 }, { 0, 0 }, { 0, 0 }, { 508, 254 }, { 242, 304 } },
    // 5 * 3 / 10 = 1.5 goes up to 2; -1.5 goes up to -1; 4.5 to 5; -4.5 to -4.
    { "half up", MM_ANISOTROPIC, { 0, 0 }, { 0, 0 }, { 10, 10 }, { 3, 3 }, { 5, 15 }, { 2, 5 } },
    { "negative half goes up", MM_ANISOTROPIC, { 0, 0 }, { 0, 0 }, { 10, 10 }, { 3, 3 }, { -5, -15 }, { -1, -4 } },
    { "y up with viewport origin", MM_ANISOTROPIC, { 0, 0 }, { 0, 100 }, { 100, 100 }, { 50, -50 }, { 20, 20 }, { 10, 90 } },
    // x: -3 * 50 / 100 = -1.5 -> -1; y: 100 + (-3 * -50 / 100 = 1.5 -> 2) = 102.
    { "y up halves", MM_ANISOTROPIC, { 0, 0 }, { 0, 100 }, { 100, 100 }, { 50, -50 }, { -3, -3 }, { -1, 102 } },
    { "all four", MM_ANISOTROPIC, { 100, 100 }, { 10, 20 }, { 200, 200 }, { 100, -100 }, { 300, 50 }, { 110, 45 } },
    // Window 1000 x 1000, viewport 500 x -300: x would be stretched more than y, so the viewport's x
    // extent shrinks to 300; (500, 500) -> (150, -150).
    { "isotropic shrinks x", MM_ISOTROPIC, { 0, 0 }, { 0, 0 }, { 1000, 1000 }, { 500, -300 }, { 500, 500 }, { 150, -150 } },
    // Window 100 x 200, viewport 100 x 100: the x extent becomes 100 * 100 / 200 = 50.
    { "isotropic uneven window", MM_ISOTROPIC, { 0, 0 }, { 0, 0 }, { 100, 200 }, { 100, 100 }, { 100, 200 }, { 50, 100 } },
};

TEST(GdiMapping, HandWorkedCases)
{
    for (const MappingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CRecordingDC dc;
        dc.SetMapMode(c.mode);
        dc.SetWindowOrg(c.windowOrg.x, c.windowOrg.y);
        dc.SetViewportOrg(c.viewportOrg.x, c.viewportOrg.y);
        if (c.windowExt.cx) {
            dc.SetWindowExt(c.windowExt.cx, c.windowExt.cy);
            dc.SetViewportExt(c.viewportExt.cx, c.viewportExt.cy);
        }
        POINT p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p.x, c.device.x);
        EXPECT_EQ(p.y, c.device.y);
    }
}

TEST(GdiMapping, ExtentsOfTheModes)
{
    CRecordingDC dc;
    EXPECT_EQ(dc.SetWindowExt(5, 5), CSize(1, 1)); // ignored outside the two scalable modes
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    dc.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(dc.GetWindowExt(), CSize(254, 254));
    EXPECT_EQ(dc.GetViewportExt(), CSize(96, -96));
    // MM_ANISOTROPIC keeps the extents of the mode before it.
    dc.SetMapMode(MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetWindowExt(), CSize(254, 254));
    EXPECT_EQ(dc.GetViewportExt(), CSize(96, -96));
    EXPECT_EQ(dc.SetViewportExt(0, 5), CSize(96, -96)); // a zero extent is refused
    EXPECT_EQ(dc.GetViewportExt(), CSize(96, -96));
    // MM_ISOTROPIC starts from MM_LOMETRIC's extents whatever came before.
    dc.SetMapMode(MM_TEXT);
    dc.SetMapMode(MM_ISOTROPIC);
    EXPECT_EQ(dc.GetWindowExt(), CSize(254, 254));
    EXPECT_EQ(dc.GetViewportExt(), CSize(96, -96));
}

TEST(GdiMapping, SizesAndRectangles)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    SIZE s { 254, 127 };
    dc.LPtoDP(&s);
    EXPECT_EQ(s.cx, 96); // sizes use the absolute extents: no sign change
    EXPECT_EQ(s.cy, 48);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(1, 1);
    SIZE h { 3, -3 };
    dc.LPtoDP(&h);
    EXPECT_EQ(h.cx, 2); // 1.5 away from zero
    EXPECT_EQ(h.cy, -2);
    SIZE back { 2, -2 };
    dc.DPtoLP(&back);
    EXPECT_EQ(back.cx, 4);
    EXPECT_EQ(back.cy, -4);

    CRecordingDC lo;
    lo.SetMapMode(MM_LOMETRIC);
    CRect r(0, 0, 254, -254);
    lo.LPtoDP(&r); // as two points, not normalised
    EXPECT_EQ(r, CRect(0, 0, 96, 96));
}

TEST(GdiMapping, DeviceToLogicalUndoesLogicalToDeviceWhereExact)
{
    struct Setup {
        const char* name;
        int mode;
        POINT windowOrg, viewportOrg;
        SIZE windowExt, viewportExt;
    } setups[] = {
        { "text with origins", MM_TEXT, { 13, -7 }, { 40, 60 }, { 0, 0 }, { 0, 0 } },
        { "integer zoom y up", MM_ANISOTROPIC, { 5, 5 }, { 10, 300 }, { 1, 1 }, { 4, -4 } },
        { "mirrored x", MM_ANISOTROPIC, { 0, 0 }, { 200, 0 }, { -1, 1 }, { 3, 3 } },
        { "isotropic double", MM_ISOTROPIC, { -20, 30 }, { 0, 0 }, { 50, 50 }, { 100, -100 } },
    };
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.name);
        CRecordingDC dc;
        dc.SetMapMode(s.mode);
        dc.SetWindowOrg(s.windowOrg.x, s.windowOrg.y);
        dc.SetViewportOrg(s.viewportOrg.x, s.viewportOrg.y);
        if (s.windowExt.cx) {
            dc.SetWindowExt(s.windowExt.cx, s.windowExt.cy);
            dc.SetViewportExt(s.viewportExt.cx, s.viewportExt.cy);
        }
        for (int x = -25; x <= 25; x += 5) {
            for (int y = -25; y <= 25; y += 5) {
                POINT p { x, y };
                dc.LPtoDP(&p);
                dc.DPtoLP(&p);
                EXPECT_EQ(p.x, x) << "at " << x << "," << y;
                EXPECT_EQ(p.y, y) << "at " << x << "," << y;
            }
        }
    }
}

TEST(GdiMapping, PrimitivesReachTheBackEndInDevicePixels)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    dc.Rectangle(0, 0, 254, -254);
    POINT line[2] = { { 0, 0 }, { 127, -127 } };
    dc.Polyline(line, 2);
    ASSERT_EQ(dc.Calls().size(), 2u);
    EXPECT_EQ(dc.Calls()[0].rect, QRect(0, 0, 96, 96)) << dc.Log();
    EXPECT_EQ(dc.Calls()[1].points, (std::vector<QPoint> { QPoint(0, 0), QPoint(48, 48) })) << dc.Log();
}

} // namespace
