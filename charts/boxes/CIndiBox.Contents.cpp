// Building the parts of a person box from its fields: the frame, the main rectangle, a text part per
// line and the picture, then the twelve ports.
#include "charts/boxes/CIndiBox.h"
#include "charts/boxes/IndiBoxParts.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The Type of a line's text part: its number over all lines, then its text right-aligned in 20 (as
// "[%d]%20s" lays it out, spaces counted in bytes), put together without a formatter.
CString LineType(int nLine, const CString& sText)
{
    const std::string_view text(sText.GetString());
    std::string type(1, '[');
    type += std::to_string(nLine);
    type += ']';
    // The length is tested before the subtraction because both sides are unsigned and 20 - size
    // would wrap for a longer text. "Ann" gets 17 spaces in front; a text of 20 bytes or more gets
    // none and is kept whole.
    type.append(text.size() < 20 ? 20 - text.size() : 0, ' ');
    type.append(text);
    return CString(type);
}

} // namespace

// Makes the part for line nLine, counted from 1, with its top at y; the caller takes it over. The
// height of 6 is only a start, which SizeToText replaces once the text and its properties are in
// place.
CODTextComponent* CIndiBox::MakeLine(int nLine, int nWidth, int y)
{
    const IndiBoxSettings& look = m_look;
    auto* pText = new CODTextComponent;
    pText->CreateInRect(CRect(0, 0, nWidth, 6), nullptr);
    CODBoolProperty multiline(OD_PROP_MULTILINE, TRUE), wordbreak(OD_PROP_WORDBREAK, TRUE);
    CODIntProperty align(OD_PROP_HORZ_ALIGN, look.m_nTextAlign);
    CODEditProperties edit;
    edit.SetCanMove(FALSE);
    CODFillProperties fill;
    fill.SetTransparent(TRUE);
    CODLineProperties line;
    line.SetTransparent(TRUE);
    line.SetLogicalWidth(LogicalToPoints(1, TRUE));
    CODFontProperties font(GetFont(nLine));
    // Accent and generation share this one colour field. FillFromDatabase runs TakeAccent last, so
    // a colour it brings replaces the generation's.
    if (look.m_bAccentFontColor || look.m_bGenerationFontColor)
        font.SetColor(look.m_crFontColorOverride);
    // The font and the wrapping are set before the text is measured below, since the measured
    // height depends on them.
    for (const CODProperty* pProp : std::initializer_list<const CODProperty*> {
             &multiline, &align, &wordbreak, &edit, &fill, &line, &font })
        pText->SetProperty(pProp);
    const CString& sText = m_lines[size_t(nLine - 1)];
    pText->SetText(sText);
    pText->SetType(LineType(nLine, sText));
    pText->SizeToText(8, nullptr);
    // Beside a picture on the left the text starts one unit past the picture's area: a width of 40
    // gives x = 41. The 1LL makes the sum 64 bits wide, so it cannot overflow before ToInt.
    pText->MoveTo(look.m_sPictureLocation == "LEFT" ? IndiBoxParts::ToInt(look.m_nPictureWidth + 1LL) : 1, y);
    return pText;
}

CODRectComponent* CIndiBox::MakeMainBox()
{
    const IndiBoxSettings& look = m_look;
    auto* pRect = new CODRectComponent;
    pRect->Create(0, 0, look.m_nWidth, look.m_nHeight);
    CODLineProperties line;
    line.SetColor(look.m_crLineColor);
    line.SetLogicalWidth(look.m_nLineWidth);
    line.SetStyle(look.m_nLineStyle);
    line.SetTransparent(look.m_bLineTransparent);
    CODFillProperties fill;
    fill.SetStyle(0);
    fill.SetColor(look.m_crDefaultFillColor);
    fill.SetTransparent(look.m_bFillTransparent);
    pRect->SetProperty(&line);
    pRect->SetProperty(&fill);
    pRect->SetType(IndiBoxParts::mainBoxType);
    return pRect;
}

// Shrinks the picture to its area by one factor for both directions, so its proportions stay, and
// never enlarges it. A picture of 200 x 100 in an area of 50 x 50 gives fx = 0.25 and fy = 0.5;
// the smaller makes it 50 x 25.
void CIndiBox::PlacePicture()
{
    const IndiBoxSettings& look = m_look;
    const CRect rc = IndiBoxParts::LocalBox(m_pPicture);
    const int w = IndiBoxParts::WidthOf(rc), h = IndiBoxParts::HeightOf(rc);
    const float fx = w > look.m_nPictureWidth ? float(look.m_nPictureWidth) / float(w) : 1.0f;
    const float fy = h > look.m_nPictureHeight ? float(look.m_nPictureHeight) / float(h) : 1.0f;
    if (fx != 1.0f || fy != 1.0f) {
        const float k = std::min(fx, fy);
        m_pPicture->Scale(k, k, 0.0f, 0.0f);
    }
    // Measured again, as scaling has changed the width. On the right, a box 200 wide and a picture
    // 50 wide give x = 148, which leaves two units to the edge.
    const long long nWidth = IndiBoxParts::WidthOf(IndiBoxParts::LocalBox(m_pPicture));
    m_pPicture->MoveTo(look.m_sPictureLocation == "LEFT" ? 2 : IndiBoxParts::ToInt(look.m_nWidth - nWidth - 2), 2);
}

// Makes the text parts first, because their summed heights decide the size of the main rectangle
// and the frame, and only then gathers the parts in a set. The settings and m_lines must be filled
// beforehand. The sizes found here are a first layout; LayOut works them out again from the
// finished parts.
BOOL CIndiBox::BuildContents()
{
    IndiBoxSettings& look = m_look;
    CODComponentSet texts;
    int y = 0;
    if (m_nLineCount > 0) {
        // A box 200 wide with a line of 2 and a picture area of 40 leaves 151 for the text.
        const int nTextWidth = IndiBoxParts::ToInt(
            static_cast<long long>(look.m_nWidth) - look.m_nLineWidth - look.m_nPictureWidth - 4 - 3);
        m_nLineCount = std::min(m_nLineCount, maxLines);
        for (int j = 1; j <= m_nLineCount; ++j) {
            if (m_lines[size_t(j - 1)].IsEmpty() && look.m_bDeleteBlankLines)
                continue;
            CODTextComponent* pText = MakeLine(j, nTextWidth, y);
            CRect rcText;
            y = IndiBoxParts::ToInt(y + static_cast<long long>(IndiBoxParts::HeightOf(pText->GetUprightBox(rcText))));
            texts.Add(pText);
        }
        // From here the count is of parts made, not of entries read, so it no longer serves as a
        // bound for m_lines when blanks were skipped.
        m_nLineCount = texts.GetCount();
    }
    // The taller of text and picture counts, then the line width is added: text of 45, a picture
    // area of 60 and a line of 2 give 62. The minimum height below can only raise that.
    look.m_nHeight = IndiBoxParts::ToInt(
        static_cast<long long>(y < look.m_nPictureHeight ? look.m_nPictureHeight : y) + look.m_nLineWidth);
    look.m_nHeight = std::max(look.m_nHeight, look.m_nMinBoxHeight);

    CODComponentSet set;
    // Cleared first, so that a box whose frame is not wanted or fails to load has no frame for
    // GetPortTargets to reckon with.
    m_pFrame = nullptr;
    if (look.m_sFrameLocation != "NONE" && !look.m_sFrameFile.IsEmpty())
        m_pFrame = LoadFrame(look.m_sFrameFile);
    // Only a framed box gets these properties. PlaceFrame, SetOuterHeight and
    // FollowFrameWidthRatio test for them and read the frame's widths back from them.
    if (m_pFrame) {
        m_pFrame->SetRect(FrameRect(CRect(0, 0, look.m_nWidth, look.m_nHeight)));
        StyleFrame();
        set.Add(m_pFrame);
        AddIntProperty(INDI_PROP_FRAME_WIDTH_V, look.m_nFrameWidthV);
        AddIntProperty(INDI_PROP_FRAME_WIDTH_H, look.m_nFrameWidthH);
        CODBoolProperty fixed(INDI_PROP_FRAME_WIDTH_FIXED, look.m_bFrameWidthFixed);
        AddProperty(&fixed);
        CODStringProperty location(INDI_PROP_FRAME_LOCATION, look.m_sFrameLocation);
        AddProperty(&location);
    }
    set.Add(MakeMainBox());
    for (int i = 0; i < texts.GetCount(); ++i)
        set.Add(texts.GetAt(i));
    if (look.m_sPictureLocation != "NONE" && m_pPicture) {
        PlacePicture();
        set.Add(m_pPicture);
    }
    // The parts must be the box's children before the steps below: AddPorts and LayOut look for
    // the main rectangle among the children, and ApplyProperties looks there for a picture or
    // frame that forbids turning.
    CreateFromSet(&set);
    SetType(m_lines[0]);
    AddPorts();
    ApplyProperties(nullptr);
    LayOut();
    return TRUE;
}

// "CENTER" widens the rectangle on all four sides; any other location shifts it right and down at
// its own size. With both widths 5, a box of (0, 0, 100, 50) gives (-5, -5, 105, 55) centred and
// (5, 5, 105, 55) otherwise.
CRect CIndiBox::FrameRect(const CRect& rc) const
{
    using IndiBoxParts::ToInt;
    const long long h = m_look.m_nFrameWidthH, v = m_look.m_nFrameWidthV;
    if (m_look.m_sFrameLocation == "CENTER")
        return CRect(ToInt(rc.left - h), ToInt(rc.top - v), ToInt(rc.right + h), ToInt(rc.bottom + v));
    return CRect(ToInt(rc.left + h), ToInt(rc.top + v), ToInt(rc.right + h), ToInt(rc.bottom + v));
}

// Needs m_pFrame set; both callers see to that before the call.
void CIndiBox::StyleFrame()
{
    CODFillProperties fill;
    fill.SetColor(m_look.m_crFrameFillColor);
    fill.SetTransparent(m_look.m_bFrameFillTransparent);
    CODLineProperties line;
    line.SetColor(m_look.m_crFrameLineColor);
    line.SetTransparent(m_look.m_bFrameLineTransparent);
    m_pFrame->SetProperty(&fill);
    m_pFrame->SetProperty(&line);
    m_pFrame->SetType(IndiBoxParts::frameType);
}

// Replaces all ports by twelve in the order of GetPortTargets. That order must stay, since
// PlacePortsAtTargets later pairs port and target by index.
void CIndiBox::AddPorts()
{
    RemoveAllPorts();
    POINT targets[portCount];
    GetPortTargets(IndiBoxParts::ModelBox(this, IndiBoxParts::LocalBox(GetMainBox())), targets);
    // The first port is made in full and the others are copies of it at their targets: the same ports,
    // without building each one's properties from the start.
    CODCirclePort* pFirst = nullptr;
    for (const POINT& pt : targets) {
        if (pFirst) {
            pFirst->CopyTo(this, pt);
            continue;
        }
        pFirst = new CODCirclePort;
        AddPort(pFirst);
        pFirst->Create(pt.x, pt.y, 1);
        // Set on the first port before any copy is made, so the copies carry the same visibility.
        CODBoolProperty visible(OD_PROP_VISIBLE, m_look.m_bShowPorts);
        pFirst->SetProperty(&visible);
    }
}

// Gives the middles of the left, right, top and bottom sides, then the quarter points. Without a
// frame, a box of (0, 0, 100, 40) has its first port at (0, 20), its fifth at (0, 10) and its
// ninth at (25, 0).
void CIndiBox::GetPortTargets(const CRect& rc, POINT targets[portCount]) const
{
    using IndiBoxParts::ToInt;
    const bool bFrame = m_pFrame != nullptr;
    const bool bCenter = bFrame && m_look.m_sFrameLocation == "CENTER";
    const long long fh = m_look.m_nFrameWidthH, fv = m_look.m_nFrameWidthV;
    const long long l = rc.left, t = rc.top;
    const long long W = static_cast<long long>(rc.right) - l, H = static_cast<long long>(rc.bottom) - t;
    // The outer edges follow FrameRect: a centred frame moves all four outwards, a shifted one
    // only the right and bottom, where it shows past the box. Positions along a side still divide
    // the main rectangle, not the frame.
    const int L = ToInt(bCenter ? l - fh : l), T = ToInt(bCenter ? t - fv : t);
    const int R = ToInt(bFrame ? rc.right + fh : rc.right), B = ToInt(bFrame ? rc.bottom + fv : rc.bottom);
    const POINT table[portCount] = { { L, ToInt(t + H / 2) }, { R, ToInt(t + H / 2) }, { ToInt(l + W / 2), T },
        { ToInt(l + W / 2), B }, { L, ToInt(t + H / 4) }, { L, ToInt(t + 3 * H / 4) }, { R, ToInt(t + H / 4) },
        { R, ToInt(t + 3 * H / 4) }, { ToInt(l + W / 4), T }, { ToInt(l + 3 * W / 4), T }, { ToInt(l + W / 4), B },
        { ToInt(l + 3 * W / 4), B } };
    std::copy(std::begin(table), std::end(table), targets);
}
