/*
 * Reads the [Box] and [Title] sections of a chart's command file and gives new boxes their
 * starting look. The values go into one static block, filled at most once until it is reset, and
 * each box then works on its own copy, so later changes to the block leave existing boxes alone.
 * SetLines and CreateFromParameters override parts of that copy and hand over to BuildContents,
 * while CreateTitle assembles its two parts itself and then calls AddPorts and LayOut. The fonts
 * are held apart from the copied block as ready-made font properties, so they have to be set again
 * whenever the block's fonts change.
 */
#include "charts/boxes/CIndiBox.h"
#include "charts/boxes/IndiBoxParts.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/view/CODViewport.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "genealogy/CCommandParser.h"
#include "platform/base/CArchive.h"
#include <algorithm>

IMPLEMENT_SERIAL(CIndiBox, CSymbol, VERSIONABLE_SCHEMA | 1)

IndiBoxSettings CIndiBox::s_settings;
BOOL CIndiBox::s_bLeftHandleResize = FALSE;
// A count rather than a flag, so that DeferredLayOut objects can nest: with two alive it is 2, and
// layout stays deferred until the outer one has gone too.
int CIndiBox::s_nLayOutsDeferred = 0;

namespace {

constexpr const char* kBox = "Box";

// Weight 700 for a value starting "BOLD", italic for one holding "ITAL" anywhere.
void ReadFontAttribute(const CString& sValue, int& nWeight, BOOL& bItalic)
{
    CString upper = sValue;
    upper.MakeUpper();
    // Only the start of the value is tested for bold: "Bold Italic" gives 700 and italic, but
    // "Italic Bold" gives 400 and italic. An empty value gives 400 and upright.
    nWeight = upper.Left(4) == "BOLD" ? 700 : 400;
    bItalic = upper.Find("ITAL") >= 0;
}

// A colour key that is missing or unreadable reads as "not set" and leaves the setting as it was.
void ReadColor(const CCommandParser& parser, const char* key, COLORREF& crColor)
{
    const COLORREF crRead = parser.ReadColor(kBox, key);
    if (crRead != CCommandParser::noColor)
        crColor = crRead;
}

// A width, a face or a size the section leaves out keeps the default: the reader's missing value (0 or
// "") would give boxes a few units wide and text in no usable font.
void ReadKept(const CCommandParser& parser, const char* key, int& nValue)
{
    // Presence is tested on the text, because the number alone cannot tell a missing key from a
    // written 0: "Width=0" does replace the default.
    if (!parser.ReadString(kBox, key).IsEmpty())
        nValue = parser.ReadInt(kBox, key);
}

void ReadKept(const CCommandParser& parser, const char* key, CString& sValue)
{
    if (CString sRead = parser.ReadString(kBox, key); !sRead.IsEmpty())
        sValue = sRead;
}

void ReadFont(const CCommandParser& parser, const char* prefix, IndiBoxFont& font)
{
    const CString sPrefix(prefix);
    ReadKept(parser, sPrefix + "Font", font.m_sFace);
    if (!parser.ReadString(kBox, sPrefix + "FontSize").IsEmpty())
        font.m_nPointSize = parser.ReadFontSize(kBox, sPrefix + "FontSize");
    // Unlike the face, size and colour, weight and italic are overwritten even when the key is
    // missing, so a default weight in the block does not survive the read.
    ReadFontAttribute(parser.ReadString(kBox, sPrefix + "FontAttribute"), font.m_nWeight, font.m_bItalic);
    ReadColor(parser, sPrefix + "FontColor", font.m_crColor);
}

void SetFont(CODFontProperties& font, const IndiBoxFont& from)
{
    font.SetFaceName(from.m_sFace);
    font.SetPointSize(from.m_nPointSize);
    font.SetWeight(from.m_nWeight);
    font.SetItalic(from.m_bItalic);
    font.SetColor(from.m_crColor);
}

// The adjustments after reading [Box]: picture sizes from the height, the box at least as large as
// its picture and its minimum height.
void AdjustSettings(IndiBoxSettings& s)
{
    // Any location other than "NONE" counts as having a picture. With Height 100 and no picture
    // sizes, the picture becomes 100 by 100: the width is taken from the height, so the height
    // must be settled first.
    if (s.m_sPictureLocation != "NONE") {
        if (s.m_nPictureHeight == 0)
            s.m_nPictureHeight = s.m_nHeight;
        if (s.m_nPictureWidth == 0)
            s.m_nPictureWidth = s.m_nPictureHeight;
    } else {
        // A token size of 1 by 1 keeps the comparisons below harmless; a Height of 0 still ends up
        // as 4 (1 + 3).
        s.m_nPictureHeight = s.m_nPictureWidth = 1;
    }
    // A picture 120 high in a box of 100 raises the box to 123. The long long constant makes the
    // addition 64-bit, so a huge value from the command file cannot overflow before ToInt.
    if (s.m_nPictureHeight > s.m_nHeight)
        s.m_nHeight = IndiBoxParts::ToInt(s.m_nPictureHeight + 3LL);
    if (s.m_nPictureWidth > s.m_nWidth)
        s.m_nWidth = IndiBoxParts::ToInt(s.m_nPictureWidth + 7LL);
    // Comes last so that the minimum also holds against a height just raised for the picture: 123
    // with a minimum of 150 gives 150.
    if (s.m_nMinBoxHeight > s.m_nHeight)
        s.m_nHeight = s.m_nMinBoxHeight;
}

// An upper-cased keyword value; an empty one becomes "NONE".
CString ReadLocation(const CCommandParser& parser, const char* key)
{
    CString sValue = parser.ReadString(kBox, key);
    // Callers compare the location with "NONE", so a missing key must never reach them as an empty
    // string.
    if (sValue.IsEmpty())
        sValue = "NONE";
    sValue.MakeUpper();
    return sValue;
}

} // namespace

CIndiBox::CIndiBox() { ApplySettings(); }

CIndiBox::CIndiBox(const CCommandParser& parser)
{
    ReadSettings(parser);
    // The viewport pointer in the box's copy is cleared, so the box does not hold on to a viewport
    // it was not given.
    m_look.m_pViewport = nullptr;
}

// The picture and frame pointers are left out on purpose and start as null: those of the source
// point at the source's own children. The two layout flags start as false for the same reason, as
// they describe an operation running on the source.
CIndiBox::CIndiBox(const CIndiBox& src)
    : CSymbol(src)
    , m_look(src.m_look)
    , m_nLineCount(src.m_nLineCount)
    , m_lines(src.m_lines)
    , m_nameFont(src.m_nameFont)
    , m_detailFont(src.m_detailFont)
{
}

void CIndiBox::ResetSettings() { s_settings = IndiBoxSettings(); }

void CIndiBox::ReadSettings(const CCommandParser& parser)
{
    // Once the flag is set, the parser passed in is ignored, even if it holds another command
    // file; ResetSettings has to run before a new chart's [Box] can take effect.
    if (!s_settings.m_bRead) {
        IndiBoxSettings& s = s_settings;
        s.m_bRead = true;
        s.m_pViewport = nullptr;
        ReadKept(parser, "Width", s.m_nWidth);
        s.m_nHeight = parser.ReadInt(kBox, "Height");
        s.m_nMinBoxHeight = parser.ReadInt(kBox, "MinBoxHeight");
        s.m_bCanGrow = parser.ReadBool(kBox, "CanGrow");
        s.m_bShowPorts = parser.ReadBool(kBox, "showPorts");
        s.m_sFrameFile = parser.ReadPath(kBox, "FrameFile");
        s.m_sFrameLocation = ReadLocation(parser, "FrameLocation");
        // One key supplies both the vertical and the horizontal frame width.
        s.m_nFrameWidthV = s.m_nFrameWidthH = parser.ReadInt(kBox, "FrameWidth");
        s.m_bFrameWidthFixed = parser.ReadBool(kBox, "FrameWidthFixed");
        ReadColor(parser, "FrameFillColor", s.m_crFrameFillColor);
        s.m_bFrameFillTransparent = parser.ReadBool(kBox, "FrameFillTransparent");
        ReadColor(parser, "FrameLineColor", s.m_crFrameLineColor);
        s.m_bFrameLineTransparent = parser.ReadBool(kBox, "FrameLineTransparent");
        s.m_bDeleteBlankLines = parser.ReadBool(kBox, "DeleteBlankLines");
        ReadColor(parser, "linecolor", s.m_crLineColor);
        s.m_nLineWidth = parser.ReadInt(kBox, "linewidth");
        s.m_nLineStyle = parser.ReadInt(kBox, "linestyle");
        s.m_bLineTransparent = parser.ReadBool(kBox, "LineTransparent");
        s.m_bFillTransparent = parser.ReadBool(kBox, "FillTransparent");
        ReadColor(parser, "DefaultFillColor", s.m_crDefaultFillColor);
        // A key holding '=' cannot be written in a command file: this colour keeps its default.
        ReadColor(parser, "Detail=FontColor", s.m_crFontColorOverride);
        CString sAlign = parser.ReadString(kBox, "TextAlign");
        sAlign.MakeUpper();
        // Anything but CENTER or RIGHT, a missing key included, gives 0.
        s.m_nTextAlign = sAlign == "CENTER" ? 1 : sAlign == "RIGHT" ? 2 : 0;
        ReadFont(parser, "Name", s.m_nameFont);
        ReadFont(parser, "Detail", s.m_detailFont);
        s.m_sPictureLocation = ReadLocation(parser, "PictureLocation");
        s.m_nPictureHeight = parser.ReadInt(kBox, "PictureHeight");
        s.m_nPictureWidth = parser.ReadInt(kBox, "PictureWidth");
        // Needs the box and picture sizes and the picture location, so it runs after all of them
        // have been read.
        AdjustSettings(s);
    }
    ApplySettings();
}

void CIndiBox::ApplySettings()
{
    m_look = s_settings;
    SetFont(m_nameFont, s_settings.m_nameFont);
    SetFont(m_detailFont, s_settings.m_detailFont);
    m_nLineCount = 5;
    // All ten texts are blanked, not just the five in use, so a box whose count is later raised to
    // 10 by CreateFromParameters shows blanks rather than empty strings.
    m_lines.fill(" ");
}

BOOL CIndiBox::SetLines(int nCount, const CString* pTexts)
{
    // The clamp keeps the loop inside the ten-element array and turns a negative count into 0.
    // Texts beyond the new count stay in the array, but the line count leaves them out.
    nCount = std::clamp(nCount, 0, maxLines);
    for (int i = 0; i < nCount; ++i)
        m_lines[size_t(i)] = pTexts[i];
    m_nLineCount = nCount;
    // The height and minimum from [Box] are dropped so that they do not influence a box made from
    // given lines.
    m_look.m_nHeight = 0;
    m_pPicture = nullptr;
    m_look.m_nPictureHeight = m_look.m_nPictureWidth = 0;
    m_look.m_nMinBoxHeight = 0;
    m_look.m_bDeleteBlankLines = TRUE;
    m_look.m_sPictureLocation = "NONE";
    m_look.m_pViewport = nullptr;
    return BuildContents();
}

BOOL CIndiBox::CreateFromParameters(CODViewport* pViewport, int nWidth, int nHeight, int nLineCount,
    COLORREF crLine, int nLineWidth, BOOL bOpaque, COLORREF crFill, LPCTSTR lpszFrameFile, int nFrameWidth)
{
    IndiBoxSettings& look = m_look;
    look.m_pViewport = pViewport;
    // Only the count is taken here; the texts are whatever the box already holds, which is blanks
    // for a newly constructed one.
    m_nLineCount = std::clamp(nLineCount, 0, maxLines);
    look.m_nWidth = nWidth;
    look.m_nHeight = nHeight;
    look.m_crLineColor = crLine;
    look.m_nLineWidth = nLineWidth;
    look.m_crDefaultFillColor = crFill;
    look.m_bLineTransparent = look.m_bFillTransparent = !bOpaque;
    look.m_nMinBoxHeight = 0;
    look.m_sFrameFile = lpszFrameFile ? lpszFrameFile : "";
    look.m_nFrameWidthV = look.m_nFrameWidthH = nFrameWidth;
    look.m_bFrameWidthFixed = TRUE;
    look.m_crFrameFillColor = RGB(255, 255, 255);
    look.m_bFrameFillTransparent = TRUE;
    look.m_crFrameLineColor = RGB(0, 0, 0);
    look.m_bFrameLineTransparent = TRUE;
    look.m_sFrameLocation = "SHADOW";
    if (look.m_sFrameFile.IsEmpty()) {
        // No frame: "NONE" rather than an empty location, which every test of the frame reads as one.
        look.m_sFrameLocation = "NONE";
        look.m_nFrameWidthV = look.m_nFrameWidthH = 0;
    }
    look.m_bDeleteBlankLines = FALSE;
    const CODPropertySet* pDefaults = pViewport ? pViewport->GetDefaultProperties() : nullptr;
    // Without a viewport the loop does not run and the shared name font stays as it is. If several
    // font properties are present, the last one wins.
    for (int i = 0; pDefaults && i < pDefaults->GetCount(); ++i) {
        if (auto* pFont = dynamic_cast<const CODFontProperties*>(pDefaults->GetAt(i))) {
            IndiBoxFont& name = s_settings.m_nameFont;
            name.m_sFace = pFont->GetFaceName();
            name.m_nPointSize = pFont->GetPointSize();
            name.m_crColor = pFont->GetColor();
            name.m_nWeight = pFont->GetWeight();
            name.m_bItalic = pFont->IsItalic();
        }
    }
    SetFont(m_nameFont, s_settings.m_nameFont);
    // Every line gets the same font here, as the viewport's defaults make no difference between
    // name and details.
    m_detailFont = m_nameFont;
    look.m_sPictureLocation = "NONE";
    m_pPicture = nullptr;
    BuildContents();
    // The viewport is needed only while the contents are built; the pointer is not kept beyond
    // this call.
    look.m_pViewport = nullptr;
    return TRUE;
}

BOOL CIndiBox::CreateTitle(const CCommandParser& parser)
{
    constexpr const char* kTitle = "Title";
    const CString sText = parser.ReadString(kTitle, "Text");
    if (sText.IsEmpty())
        return FALSE;
    CODLineProperties line;
    line.SetTransparent(TRUE);
    line.SetLogicalWidth(LogicalToPoints(1, TRUE));
    CODFillProperties fill;
    fill.SetTransparent(TRUE);
    CODFontProperties font;
    font.SetFaceName(parser.ReadString(kTitle, "Font"));
    // A missing or tiny size is raised to 2, so the text has a measurable extent when the box is
    // sized from it below.
    font.SetPointSize(std::max(2, parser.ReadFontSize(kTitle, "FontSize")));
    font.SetColor(parser.ReadColor(kTitle, "FontColor", RGB(0, 0, 0)));
    int nWeight = 400;
    BOOL bItalic = FALSE;
    ReadFontAttribute(parser.ReadString(kTitle, "FontAttribute"), nWeight, bItalic);
    font.SetWeight(nWeight);
    font.SetItalic(bItalic);

    auto* pText = new CODTextComponent;
    pText->CreateAtPoint(0, 0, nullptr);
    pText->SetText(sText);
    pText->SetProperty(&fill);
    pText->SetProperty(&line);
    pText->SetProperty(&font);
    pText->SizeToText(8, nullptr);
    // Fitted about its centre at the origin: its corner goes back there, so the title's corner lands
    // on the location below.
    pText->MoveTo(0, 0);
    CODBoolProperty multiline(OD_PROP_MULTILINE, TRUE), wordbreak(OD_PROP_WORDBREAK, TRUE);
    CODIntProperty align(OD_PROP_HORZ_ALIGN, 0);
    pText->SetProperty(&multiline);
    pText->SetProperty(&align);
    pText->SetProperty(&wordbreak);
    CODEditProperties edit;
    edit.SetCanMove(FALSE);
    pText->SetProperty(&edit);

    const CRect rcText = pText->GetBounds();
    // The rectangle is sized from the fitted text, so this must follow SizeToText: a text 200 wide
    // gives a box 210 wide, with the text's own height.
    m_look.m_nWidth = IndiBoxParts::ToInt(IndiBoxParts::WidthOf(rcText) + 10LL);
    m_look.m_nHeight = IndiBoxParts::HeightOf(rcText);
    auto* pRect = new CODRectComponent;
    pRect->Create(0, 0, m_look.m_nWidth, m_look.m_nHeight);
    pRect->SetType("MainBox");
    // The viewport's defaults go on first so that the title's own line and fill, set next, replace
    // them.
    if (m_look.m_pViewport)
        m_look.m_pViewport->ApplyDefaultProperties(pRect);
    // These are the objects already used for the text and they are still transparent, so the
    // colours stay unseen until someone turns transparency off.
    line.SetColor(m_look.m_crLineColor);
    fill.SetColor(m_look.m_crDefaultFillColor);
    pRect->SetProperty(&line);
    pRect->SetProperty(&fill);

    CODComponentSet set;
    set.Add(pRect);
    set.Add(pText);
    CreateFromSet(&set);
    SetType("sTitle");
    AddPorts();
    LayOut();
    // The title's corner is its main rectangle's: the box moves there once its parts are in place.
    const CRect rcMain = IndiBoxParts::ModelBox(this, IndiBoxParts::LocalBox(pRect));
    // Moves by the difference, not to an absolute position: with LocationX 100 and the rectangle's
    // left edge at -3, the shift is 103. The subtraction is done in 64 bits so that extreme
    // locations cannot overflow.
    Translate(IndiBoxParts::ToInt(static_cast<long long>(parser.ReadInt(kTitle, "LocationX")) - rcMain.left),
        IndiBoxParts::ToInt(static_cast<long long>(parser.ReadInt(kTitle, "LocationY")) - rcMain.top));
    return TRUE;
}

int CIndiBox::GetBoxHeight() const { return IndiBoxParts::HeightOf(GetRegion().GetBounds()); }

int CIndiBox::GetBoxWidth() const { return IndiBoxParts::WidthOf(GetRegion().GetBounds()); }

// The caller receives a new object; its picture and frame pointers are null, as the copy
// constructor leaves them.
CODComponent* CIndiBox::Clone() const { return new CIndiBox(*this); }

// None of the working fields is written, so a box read back has the values its default constructor
// took from the shared block until layout recovers what it needs.
void CIndiBox::Serialize(CArchive& ar) { CODSymbolComponent::Serialize(ar); }
