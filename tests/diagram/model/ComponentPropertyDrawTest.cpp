// A component draws with the pen, brush and font of its line, fill and font properties.
#include "tests/diagram/model/ComponentTestSupport.h"
#include "tests/support/CRecordingDC.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A box that writes a letter in it and notes what was selected while it drew.
class CLetterBox : public CTestBox {
public:
    using CTestBox::CTestBox;
    void DrawContents(CDC* pDC) override
    {
        m_pPen = pDC->GetCurrentPen();
        m_pBrush = pDC->GetCurrentBrush();
        CTestBox::DrawContents(pDC);
        pDC->TextOut(m_rcShape.left + 2, m_rcShape.top + 2, "A");
    }
    CPen* m_pPen = nullptr;
    CBrush* m_pBrush = nullptr;
};

// A red dashed line of 6 points, a green cross hatch on blue, blue 12-point Arial.
void GiveProperties(CODComponent& box)
{
    CODLineProperties line;
    line.SetColor(kRed);
    line.SetWidth(6);
    line.SetStyle(PS_DASH);
    box.SetProperty(&line);
    CODFillProperties fill;
    fill.SetColor(kGreen);
    fill.SetStyle(CODFillProperties::StyleHatched);
    fill.SetHatch(HS_CROSS);
    fill.SetBackgroundMode(OPAQUE);
    fill.SetBackgroundColor(kBlue);
    box.SetProperty(&fill);
    CODFontProperties font;
    font.SetFaceName("Arial");
    font.SetPointSize(12);
    font.SetColor(kBlue);
    box.SetProperty(&font);
}

TEST(ComponentPropertyDraw, DrawsWithThePropertiesPenBrushAndFont)
{
    CLetterBox box(CRect(10, 10, 90, 90));
    GiveProperties(box);
    CRecordingDC dc;
    dc.SetBkMode(TRANSPARENT);
    box.Draw(&dc);

    auto* pLine = dynamic_cast<CODLineProperties*>(box.FindProperty(OD_PROP_LINE));
    auto* pFill = dynamic_cast<CODFillProperties*>(box.FindProperty(OD_PROP_FILL));
    ASSERT_TRUE(pLine && pFill);
    EXPECT_EQ(box.m_pPen, pLine->GetPen(&dc)) << "the line object's own cached pen";
    EXPECT_EQ(box.m_pBrush, pFill->GetBrush(&dc)) << "the fill object's own cached brush";

    ASSERT_EQ(dc.Calls().size(), 2u) << dc.Log();
    const RecordedCall& rect = dc.Calls()[0];
    EXPECT_EQ(rect.op, "Rectangle");
    EXPECT_EQ(rect.penStyle & PS_STYLE_MASK, DWORD(PS_DASH));
    EXPECT_EQ(rect.penWidth, 8);
    EXPECT_EQ(rect.penColor, kRed);
    EXPECT_EQ(rect.brushStyle, UINT(BS_HATCHED));
    EXPECT_EQ(rect.brushHatch, HS_CROSS);
    EXPECT_EQ(rect.brushColor, kGreen);
    EXPECT_EQ(rect.bkMode, OPAQUE);
    const RecordedCall& text = dc.Calls()[1];
    EXPECT_EQ(text.op, "Text");
    EXPECT_EQ(text.font.lfHeight, -16);
    EXPECT_STREQ(text.font.lfFaceName, "Arial");
    EXPECT_EQ(text.textColor, kBlue);

    // The context is left as it was found.
    EXPECT_NE(dc.GetCurrentPen(), pLine->GetPen(&dc));
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
}

TEST(ComponentPropertyDraw, HatchAndOutlineOnARasterContext)
{
    CTestBox box(CRect(10, 10, 90, 90));
    GiveProperties(box);
    CODFillProperties fill(*dynamic_cast<CODFillProperties*>(box.FindProperty(OD_PROP_FILL)));
    fill.SetHatch(HS_HORIZONTAL);
    box.SetProperty(&fill);
    CODLineProperties line(*dynamic_cast<CODLineProperties*>(box.FindProperty(OD_PROP_LINE)));
    line.SetStyle(PS_SOLID);
    box.SetProperty(&line);

    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    ASSERT_TRUE(dc.CreateForImage(&image));
    box.Draw(&dc);
    // Column 50 from the top: white, then the 8-pixel red outline centred on y = 10, then rows of
    // the green hatch with the blue background between them.
    int outline = 0, green = 0, blue = 0;
    for (int y = 0; y < 50; ++y) {
        COLORREF c = dc.GetPixel(50, y);
        outline += c == kRed;
        green += c == kGreen && y > 14;
        blue += c == kBlue && y > 14;
    }
    EXPECT_EQ(outline, 8);
    EXPECT_EQ(dc.GetPixel(50, 2), RGB(255, 255, 255));
    EXPECT_GT(green, 0);
    EXPECT_GT(blue, green);
}

} // namespace
