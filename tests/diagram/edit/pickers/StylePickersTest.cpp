// The style pickers: what a person picks in them with the mouse and the keys reaches the components on
// OK and nothing on Cancel; the lists' own rules (faces listed once, sizes in order, the value of an
// empty selection, the width samples) and the drawing of pictures without their background.
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/pickers/CODFontListBox.h"
#include "diagram/edit/pickers/CODHatchLB.h"
#include "diagram/edit/pickers/CODLineSizeLB.h"
#include "diagram/edit/pickers/CODSizeListBox.h"
#include "diagram/edit/pickers/ODTransparentBitmap.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/controls/WinControls.h"
#include "tests/diagram/edit/sheets/SheetTestSupport.h"

#include <QImage>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The pickers are tested at two levels. StylePickers opens the whole property sheet over a text
// component, plays one input per row and compares everything the component holds before and after,
// so that a picker changing more than its own value is noticed too. PickerLists puts a single list
// on a bare parent window and calls its methods directly, for rules that are hard to reach through
// the sheet. The last test draws a masked picture into an image and reads the pixels back.
constexpr UINT kProperties = 44546;
enum { kLineStyle = 1071, kLineWidth = 1073, kHatch = 1045, kFace = 1052, kFontStyle = 1058, kSize = 1054 };

class StylePickers : public SheetTest { };

// What a component holds that a picker sets.
struct Held {
    // Weight and italic are held apart although one list sets both: its Bold Italic entry changes
    // the two together.
    int nLineStyle, nLineWidth, nFillStyle, nHatch, nWeight, nItalic, nSize;
    CString strFace;
    bool operator==(const Held&) const = default;
};

// The casts are not checked, so the component must hold line, fill and font properties of these
// classes, as a text component does.
Held HeldBy(CODComponent* pComp)
{
    auto* pLine = dynamic_cast<CODLineProperties*>(pComp->FindProperty(OD_PROP_LINE));
    auto* pFill = dynamic_cast<CODFillProperties*>(pComp->FindProperty(OD_PROP_FILL));
    auto* pFont = dynamic_cast<CODFontProperties*>(pComp->FindProperty(OD_PROP_FONT));
    return Held { pLine->GetStyle(), pLine->GetWidth(), pFill->GetStyle(), pFill->GetHatch(), pFont->GetWeight(),
        pFont->IsItalic(), pFont->GetPointSize(), pFont->GetFaceName() };
}

// GoogleTest finds this operator by the argument's type and uses it to print both sides when a
// comparison of Held values fails.
std::ostream& operator<<(std::ostream& os, const Held& h)
{
    return os << "line " << h.nLineStyle << "/" << h.nLineWidth << " fill " << h.nFillStyle << "/" << h.nHatch
              << " font " << h.strFace.GetString() << " " << h.nSize << " " << h.nWeight
              << (h.nItalic ? " italic" : "");
}

TEST_F(StylePickers, KeysAndClicksInThePickersReachTheTextOnOkAndNothingOnCancel)
{
    auto* pText = new CODTextComponent;
    pText->CreateInRect(CRect(50, 200, 150, 230), nullptr);
    pText->SetText("Anna");
    m_window.m_model.AppendChild(pText);
    const Held before = HeldBy(pText);
    // Which faces are listed depends on the fonts installed, so the second one's name is read from
    // the list while the sheet is open. The row's change lambda reads it only after the sheet has
    // closed, when it is already filled.
    std::string secondFace;
    struct Row {
        const char* name;
        const char* page;
        std::function<void(SheetUser&)> input;
        std::function<void(Held&)> change; // what OK makes of what the text held
    };
    const Row rows[] = {
        { "a click on the width 3 Point", "Line", [](SheetUser& u) { u.ClickItem(kLineWidth, 3); },
            [](Held& h) { h.nLineWidth = 3; } },
        { "End in the width list", "Line", [](SheetUser& u) { u.Key(kLineWidth, Qt::Key_End); },
            [](Held& h) { h.nLineWidth = 8; } },
        { "width 0, then Down twice in the style list", "Line",
            [](SheetUser& u) {
                // The width goes to 0 first because a wider pen can only be solid. From item 0 of
                // the style list two Down keys then reach item 2, the dotted pen.
                u.ClickItem(kLineWidth, 0);
                u.ClickItem(kLineStyle, 0);
                u.Key(kLineStyle, Qt::Key_Down);
                u.Key(kLineStyle, Qt::Key_Down);
            },
            [](Held& h) { h.nLineStyle = PS_DOT, h.nLineWidth = 0; } },
        { "Down from No Hatch", "Fill", [](SheetUser& u) { u.Key(kHatch, Qt::Key_Down); },
            [](Held& h) { h.nFillStyle = CODFillProperties::StyleHatched, h.nHatch = HS_FDIAGONAL; } },
        { "a click on Vertical", "Fill", [](SheetUser& u) { u.ClickItem(kHatch, 6); },
            [](Held& h) { h.nFillStyle = CODFillProperties::StyleHatched, h.nHatch = HS_VERTICAL; } },
        { "a click on Bold Italic", "Font", [](SheetUser& u) { u.ClickItem(kFontStyle, 3); },
            [](Held& h) { h.nWeight = FW_BOLD, h.nItalic = TRUE; } },
        { "Down from 10 in the size list", "Font", [](SheetUser& u) { u.Key(kSize, Qt::Key_Down); },
            [](Held& h) { h.nSize = 11; } },
        { "a click on the second face", "Font",
            [&](SheetUser& u) {
                secondFace = u.ItemText(kFace, 1);
                u.ClickItem(kFace, 1);
            },
            [&](Held& h) { h.strFace = secondFace.c_str(); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Select({ pText });
        // Cancel comes first, while the text still holds its starting values; OK then makes the
        // one change that the Undo below takes back.
        for (UINT nButton : { UINT(IDCANCEL), UINT(IDOK) }) {
            Open(kProperties, [&](SheetUser& user) {
                // A failed assertion here leaves only this lambda, not the test, so the rest of
                // the row still runs.
                ASSERT_NE(user.Show(row.page), nullptr);
                row.input(user);
                user.Press(nButton);
            });
            // The expectation is the starting state plus the row's own change, so any other value
            // altered on the way makes the comparison fail.
            Held expected = before;
            if (nButton == IDOK)
                row.change(expected);
            EXPECT_EQ(HeldBy(pText), expected) << (nButton == IDOK ? "after OK" : "after Cancel");
        }
        // Each row relies on starting from the same state. If a single Undo does not restore it,
        // the later rows would mean nothing, hence the assertion that ends the test.
        m_window.m_model.Undo();
        ASSERT_EQ(HeldBy(pText), before);
    }
}

// Lists made in a window of their own, as a page makes them.
class PickerLists : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(
            0, "KelTestWindow", "lists", WS_OVERLAPPED | WS_VISIBLE, CRect(50, 50, 450, 350), nullptr, 0));
    }
    // Creates a plain list box and then attaches the picker object to it, the way a page attaches
    // to a control that already exists. The picker's methods need that window, so Make comes
    // before any other call on the list.
    template <class LIST> void Make(LIST& list, DWORD style, UINT nId)
    {
        ASSERT_TRUE(::CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | style, 10, 10,
            200, 200, m_parent, reinterpret_cast<HMENU>(UINT_PTR(nId)), nullptr, nullptr));
        ASSERT_TRUE(list.SubclassDlgItem(nId, &m_parent));
    }
    // A member of the fixture, so it outlives the pickers, which are locals of the test bodies.
    CWnd m_parent;
};

LOGFONT Face(const char* name)
{
    LOGFONT lf {};
    // Copies at most LF_FACESIZE - 1 characters into a zeroed structure, so the last byte stays
    // zero and even a name that is too long ends properly.
    std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
    return lf;
}

TEST_F(PickerLists, AFaceIsListedOnceByItsWholeName)
{
    CODFontListBox faces;
    Make(faces, LBS_SORT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 1052);
    LOGFONT black = Face("Arial Black"), arial = Face("Arial"), lower = Face("arial");
    // Arial Black gets index 0 in the empty list. Arial sorts before it, takes index 0 in turn and
    // pushes Arial Black to 1, the index used from there on. The type 4 given here is what
    // GetFontType returns at the end.
    EXPECT_EQ(faces.AddFont(&black, 4), 0);
    EXPECT_EQ(faces.AddFont(&arial, 4), 0) << "a face of its own, sorted before Arial Black";
    EXPECT_EQ(faces.AddFont(&lower, 4), -1) << "the same name in another case";
    EXPECT_EQ(faces.GetCount(), 2);
    EXPECT_STREQ(faces.GetLogFont(1)->lfFaceName, "Arial Black");
    // Nothing is selected yet, so the lookup without an index has to fall back: first to the face
    // named by the window text, then, when that text is empty, to the first item, which is Arial.
    faces.SetWindowText("Arial Black");
    EXPECT_STREQ(faces.GetLogFont()->lfFaceName, "Arial Black") << "no current item: the window text's";
    faces.SetWindowText("");
    EXPECT_STREQ(faces.GetLogFont()->lfFaceName, "Arial") << "else the first";
    faces.SetCurSel(1);
    EXPECT_EQ(faces.GetFontType(), 4);
}

TEST_F(PickerLists, SizesStayInOrderOnceEachAndAnUnlistedSizeIsDrawnAtItsSize)
{
    CODSizeListBox sizes;
    Make(sizes, 0, 1054);
    EXPECT_EQ(sizes.AddSize(10), 0);
    EXPECT_EQ(sizes.AddSize(10), -1);
    EXPECT_EQ(sizes.AddSize(9), 0) << "smaller sizes first";
    EXPECT_EQ(sizes.AddSize(14), 2);
    CString text;
    sizes.GetText(1, text);
    EXPECT_EQ(text, "10");
    // Heights are negative, as in a LOGFONT that asks for a character height. At 96 dpi 10 points
    // are 10 * 96 / 72 = 13.3, so -13; likewise 13 points give -17, 9 give -12 and 14 give -19.
    EXPECT_EQ(sizes.GetHeight(1), -13);
    sizes.SetWindowText("13");
    EXPECT_EQ(sizes.GetHeight(), -17) << "13 points on the screen, not the first size";
    sizes.SetWindowText("");
    EXPECT_EQ(sizes.GetHeight(), -12) << "the first size";
    sizes.SetCurSel(2);
    EXPECT_EQ(sizes.GetHeight(), -19);
}

TEST_F(PickerLists, AnEmptyHatchSelectionIsASolidFill)
{
    CODHatchLB hatches;
    Make(hatches, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 1045);
    hatches.AddItems();
    // No Hatch and the six HS_ patterns.
    EXPECT_EQ(hatches.GetCount(), 7);
    EXPECT_EQ(hatches.GetHatch(), 255);
    hatches.SelectHatch(HS_DIAGCROSS);
    EXPECT_EQ(hatches.GetHatch(), HS_DIAGCROSS);
    // 9 is none of the HS_ values, so the selection made just before must be cleared, not kept.
    // With no item selected the list answers 255, the same as before anything was chosen.
    hatches.SelectHatch(9);
    EXPECT_EQ(hatches.GetCurSel(), LB_ERR);
    EXPECT_EQ(hatches.GetHatch(), 255);
}

TEST_F(PickerLists, AWidthSampleIsAsThickAsItsPointsOnTheScreen)
{
    CODLineSizeLB widths;
    Make(widths, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 1073);
    widths.AddItems();
    // Pixels of the darkest column of the sample (at its middle) drawn for the item.
    auto thickness = [&](int nItem) {
        QImage image(200, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc;
        dc.CreateForImage(&image);
        // The item's rectangle runs from y = 5 to 35 in an image 40 pixels high, which leaves a
        // margin above and below. The item data is passed along because a real owner-draw request
        // carries it too.
        DRAWITEMSTRUCT dis { ODT_LISTBOX, 1073, UINT(nItem), ODA_DRAWENTIRE, 0, widths, &dc, RECT { 0, 5, 200, 35 },
            DWORD_PTR(widths.GetItemData(nItem)) };
        widths.DrawItem(&dis);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += qGray(image.pixel(30, y)) < 64;
        return n;
    };
    EXPECT_EQ(thickness(0), 1) << "0 points: one pixel";
    EXPECT_EQ(thickness(3), PointsToLogical(3, TRUE));
}

TEST(TransparentBitmap, ThePicturesBackgroundLeavesTheTargetAsItWas)
{
    const COLORREF magenta = RGB(255, 0, 255), blue = RGB(0, 0, 255), green = RGB(0, 160, 0);
    // A 4 x 1 picture: background, blue, background, white.
    const BYTE bits[16] = { 255, 0, 255, 0, 255, 0, 0, 0, 255, 0, 255, 0, 255, 255, 255, 0 };
    CBitmap picture, mask;
    ASSERT_TRUE(picture.CreateBitmap(4, 1, 1, 32, bits));
    // The mask is made without naming a background colour here, and with one bit per pixel it can
    // only say whether a pixel belongs to the picture.
    CreateBitmapMask(&picture, mask);
    BITMAP bm {};
    ASSERT_TRUE(mask.GetBitmap(&bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    QImage image(6, 3, QImage::Format_RGB32);
    CDC dc;
    dc.CreateForImage(&image);
    CRect all(0, 0, 6, 3);
    dc.FillSolidRect(&all, green);
    // Copying a one-bit bitmap to a colour target uses the target's text and background colours,
    // so drawing through a mask may have to change them. An unusual text colour makes it visible
    // if it is not put back.
    dc.SetTextColor(RGB(1, 2, 3));
    // The picture is drawn at (1, 1) with its own size of 4 x 1. In row 1 it covers columns 1 to
    // 4, so columns 0 and 5 must stay green, and so must 1 and 3, where the picture has its
    // background.
    DrawTransparentBitmap(&dc, &picture, &mask, 1, 1, 4, 1);
    std::vector<COLORREF> row;
    for (int x = 0; x < 6; ++x)
        row.push_back(dc.GetPixel(x, 1));
    EXPECT_EQ(row, (std::vector<COLORREF> { green, green, blue, green, RGB(255, 255, 255), green }));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3)) << "the target's colours are left as they were";
    (void)magenta;
}

} // namespace
