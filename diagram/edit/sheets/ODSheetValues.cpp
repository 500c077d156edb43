/*
 * Copies font, line, fill, edit and label settings between property objects and flat records in
 * which a value is paired with a flag. The Values functions read an object into a record, and the
 * Merge functions compare that record with another object's and clear the flags of values that
 * differ. A merge leaves the record's own values alone, so after several merges they are still
 * those of the first object. The FromValues functions go the other way: a flag decides whether its
 * value is written, and the returned mask tells the caller what was written, zero when no flag was
 * set.
 */
#include "diagram/edit/sheets/ODSheetValues.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODOrientationProperties.h"

namespace {

// Clears the flag and never sets it, so one difference is remembered through all later merges.
// With sizes 10, 12 and 10, merging the 12 clears the size flag, and merging the last 10 leaves it
// cleared although it equals the first.
template <class T> void ClearIfDiffers(BOOL& bFlag, const T& a, const T& b)
{
    // Written with == alone, so a value type needs no operator!= to be merged.
    if (!(a == b))
        bFlag = FALSE;
}

typedef ODFontPageValues FontV;
typedef ODEditPageValues EditV;

// Each permission's mask bit, in the record's order.
constexpr DWORD kEditMasks[EditV::kCount] = { CODEditProperties::MaskCanEditProps, CODEditProperties::MaskEditReadOnly,
    CODEditProperties::MaskCanMove, CODEditProperties::MaskCanRotate, CODEditProperties::MaskCanScale,
    CODEditProperties::MaskCanSelect, CODEditProperties::MaskCanStretch, CODEditProperties::MaskCanEditVertices,
    CODEditProperties::MaskCanContain };

// An index with no case of its own reads CanContain. A permission added to the record therefore
// needs a case here and in SetEditFlag, and its bit at the same position in kEditMasks; a bit left
// out at the end of that table would be zero, and the change would be written but not reported in
// the mask.
BOOL EditFlag(const CODEditProperties& edit, int nIndex)
{
    switch (nIndex) {
    case EditV::CanEditProps:
        return edit.GetCanEditProps();
    case EditV::EditReadOnly:
        return edit.GetEditReadOnly();
    case EditV::CanMove:
        return edit.GetCanMove();
    case EditV::CanRotate:
        return edit.GetCanRotate();
    case EditV::CanScale:
        return edit.GetCanScale();
    case EditV::CanSelect:
        return edit.GetCanSelect();
    case EditV::CanStretch:
        return edit.GetCanStretch();
    case EditV::CanEditVertices:
        return edit.GetCanEditVertices();
    default:
        return edit.GetCanContain();
    }
}

// The cases have to pair index and permission as EditFlag does, or EditFromValues would store a
// value in another permission than the one it was read from.
void SetEditFlag(CODEditProperties& edit, int nIndex, BOOL bValue)
{
    switch (nIndex) {
    case EditV::CanEditProps:
        edit.SetCanEditProps(bValue);
        break;
    case EditV::EditReadOnly:
        edit.SetEditReadOnly(bValue);
        break;
    case EditV::CanMove:
        edit.SetCanMove(bValue);
        break;
    case EditV::CanRotate:
        edit.SetCanRotate(bValue);
        break;
    case EditV::CanScale:
        edit.SetCanScale(bValue);
        break;
    case EditV::CanSelect:
        edit.SetCanSelect(bValue);
        break;
    case EditV::CanStretch:
        edit.SetCanStretch(bValue);
        break;
    case EditV::CanEditVertices:
        edit.SetCanEditVertices(bValue);
        break;
    default:
        edit.SetCanContain(bValue);
        break;
    }
}

} // namespace

// ---- Font

ODFontPageValues FontValues(const CODFontProperties& font)
{
    FontV v;
    v.strFace = font.GetFaceName();
    v.nSize = font.GetPointSize();
    BOOL bItalic = font.IsItalic();
    // Only a weight of exactly FW_BOLD (700) counts as bold. An upright font of weight 600 gets
    // kRegular here, and the cleared style flag below is what tells it from a true regular font.
    if (font.GetWeight() == FW_BOLD)
        v.nStyle = bItalic ? FontV::kBoldItalic : FontV::kBold;
    else
        v.nStyle = bItalic ? FontV::kItalic : FontV::kRegular;
    // A weight the page cannot show is no style it offers.
    v.bStyleFlag = bItalic || font.GetWeight() == FW_NORMAL || font.GetWeight() == FW_BOLD;
    v.bStrikeout = font.IsStrikeout();
    v.bUnderline = font.IsUnderline();
    v.crColor = font.GetColor();
    return v;
}

void MergeFontValues(ODFontPageValues& v, const ODFontPageValues& other)
{
    ClearIfDiffers(v.bFaceFlag, v.strFace, other.strFace);
    ClearIfDiffers(v.bSizeFlag, v.nSize, other.nSize);
    ClearIfDiffers(v.bStyleFlag, v.nStyle, other.nStyle);
    // Comparing the styles is not enough: an upright 600 and a normal 400 both carry kRegular and
    // look equal. The other record's cleared flag shows that its weight has no style on the page,
    // so it is carried over.
    if (!other.bStyleFlag)
        v.bStyleFlag = FALSE;
    ClearIfDiffers(v.bStrikeoutFlag, v.bStrikeout, other.bStrikeout);
    ClearIfDiffers(v.bUnderlineFlag, v.bUnderline, other.bUnderline);
    ClearIfDiffers(v.bColorFlag, v.crColor, other.crColor);
}

DWORD FontFromValues(const ODFontPageValues& v, CODFontProperties& font, CDC* pDC)
{
    DWORD dwMask = 0;
    if (v.bFaceFlag) {
        font.SetFaceName(v.strFace);
        dwMask |= CODFontProperties::MaskFaceName;
    }
    if (v.bSizeFlag) {
        font.SetPointSize(v.nSize, pDC);
        dwMask |= CODFontProperties::MaskSize;
    }
    // Weight and slant are one choice on the page, so they are written and reported together. The
    // style is tested bit by bit, which requires kBoldItalic to contain the bits of both kBold and
    // kItalic.
    if (v.bStyleFlag) {
        font.SetWeight((v.nStyle & FontV::kBold) ? FW_BOLD : FW_NORMAL);
        font.SetItalic((v.nStyle & FontV::kItalic) != 0);
        dwMask |= CODFontProperties::MaskWeight | CODFontProperties::MaskItalic;
    }
    if (v.bStrikeoutFlag) {
        font.SetStrikeout(v.bStrikeout);
        dwMask |= CODFontProperties::MaskStrikeout;
    }
    if (v.bUnderlineFlag) {
        font.SetUnderline(v.bUnderline);
        dwMask |= CODFontProperties::MaskUnderline;
    }
    if (v.bColorFlag) {
        font.SetColor(v.crColor);
        dwMask |= CODFontProperties::MaskColor;
    }
    return dwMask;
}

// ---- Line

ODLinePageValues LineValues(const CODLineProperties& line)
{
    ODLinePageValues v;
    v.crColor = line.GetColor();
    v.nStyle = line.GetStyle();
    v.nWidth = line.GetWidth();
    v.bTransparent = line.IsTransparent();
    return v;
}

void MergeLineValues(ODLinePageValues& v, const ODLinePageValues& other)
{
    ClearIfDiffers(v.bColorFlag, v.crColor, other.crColor);
    ClearIfDiffers(v.bStyleFlag, v.nStyle, other.nStyle);
    ClearIfDiffers(v.bWidthFlag, v.nWidth, other.nWidth);
    ClearIfDiffers(v.bTransparentFlag, v.bTransparent, other.bTransparent);
}

// Properties whose flag is clear keep what the passed line already holds, so a caller can pass a
// line filled from an object and change just part of it.
DWORD LineFromValues(const ODLinePageValues& v, CODLineProperties& line, CDC* pDC)
{
    DWORD dwMask = 0;
    if (v.bColorFlag) {
        line.SetColor(v.crColor);
        dwMask |= CODLineProperties::MaskColor;
    }
    if (v.bStyleFlag) {
        line.SetStyle(v.nStyle);
        dwMask |= CODLineProperties::MaskStyle;
    }
    if (v.bWidthFlag) {
        line.SetWidth(v.nWidth, pDC);
        dwMask |= CODLineProperties::MaskWidth;
    }
    if (v.bTransparentFlag) {
        line.SetTransparent(v.bTransparent);
        dwMask |= CODLineProperties::MaskTransparent;
    }
    return dwMask;
}

// ---- Fill

ODFillPageValues FillValues(const CODFillProperties& fill)
{
    ODFillPageValues v;
    v.crColor = fill.GetColor();
    v.crBackground = fill.GetBackgroundColor();
    // A solid fill has its own entry, kNoHatch, in the hatch value, so style and hatch travel as
    // one value and are merged under one flag. The hatch stored in a solid fill is not shown.
    v.nHatch = fill.GetStyle() == CODFillProperties::StyleSolid ? ODFillPageValues::kNoHatch : fill.GetHatch();
    // Two different states of the property give the same value: the transparent flag, and the
    // hollow style whatever that flag says.
    v.bTransparentFill = fill.IsTransparent() || fill.GetStyle() == CODFillProperties::StyleHollow;
    v.bTransparentBackground = fill.GetBackgroundMode() == TRANSPARENT;
    return v;
}

void MergeFillValues(ODFillPageValues& v, const ODFillPageValues& other)
{
    ClearIfDiffers(v.bColorFlag, v.crColor, other.crColor);
    ClearIfDiffers(v.bBackgroundFlag, v.crBackground, other.crBackground);
    ClearIfDiffers(v.bHatchFlag, v.nHatch, other.nHatch);
    ClearIfDiffers(v.bTransparentFillFlag, v.bTransparentFill, other.bTransparentFill);
    ClearIfDiffers(v.bTransparentBackgroundFlag, v.bTransparentBackground, other.bTransparentBackground);
}

DWORD FillFromValues(const ODFillPageValues& v, CODFillProperties& fill)
{
    DWORD dwMask = 0;
    if (v.bColorFlag) {
        fill.SetColor(v.crColor);
        dwMask |= CODFillProperties::MaskColor;
    }
    if (v.bBackgroundFlag) {
        fill.SetBackgroundColor(v.crBackground);
        dwMask |= CODFillProperties::MaskBackgroundColor;
    }
    if (v.bHatchFlag) {
        // Undoes the folding done in FillValues. For kNoHatch only the style changes and the fill
        // keeps its stored hatch; for another value the hatch and the hatched style are both set.
        // The mask reports style and hatch in either case, because the one flag covers both.
        if (v.nHatch == ODFillPageValues::kNoHatch) {
            fill.SetStyle(CODFillProperties::StyleSolid);
        } else {
            fill.SetHatch(v.nHatch);
            fill.SetStyle(CODFillProperties::StyleHatched);
        }
        dwMask |= CODFillProperties::MaskStyle | CODFillProperties::MaskHatch;
    }
    if (v.bTransparentFillFlag) {
        fill.SetTransparent(v.bTransparentFill);
        dwMask |= CODFillProperties::MaskTransparent;
    }
    if (v.bTransparentBackgroundFlag) {
        // The record holds a yes or no, while the property holds a GDI background mode, so the
        // value is translated here and in FillValues by the same pairing.
        fill.SetBackgroundMode(v.bTransparentBackground ? TRANSPARENT : OPAQUE);
        dwMask |= CODFillProperties::MaskBackgroundMode;
    }
    return dwMask;
}

// ---- Edit

ODEditPageValues EditValues(const CODEditProperties& edit)
{
    EditV v;
    for (int i = 0; i < EditV::kCount; ++i)
        v.values[i] = EditFlag(edit, i);
    return v;
}

void MergeEditValues(ODEditPageValues& v, const ODEditPageValues& other)
{
    // The negations reduce each BOOL to true or false before the comparison. Values of 1 and 2
    // both mean yes, but compared directly they would differ and clear the flag.
    for (int i = 0; i < EditV::kCount; ++i)
        ClearIfDiffers(v.flags[i], !v.values[i], !other.values[i]);
}

DWORD EditFromValues(const ODEditPageValues& v, CODEditProperties& edit)
{
    DWORD dwMask = 0;
    for (int i = 0; i < EditV::kCount; ++i) {
        // A permission without its flag is neither written nor reported, so objects that differ in
        // it keep their own settings.
        if (!v.flags[i])
            continue;
        SetEditFlag(edit, i, v.values[i]);
        dwMask |= kEditMasks[i];
    }
    return dwMask;
}

// ---- Labels

ODLabelsPageValues OrientationValues(const CODOrientationProperties& orientation)
{
    ODLabelsPageValues v;
    v.nControlPoint = orientation.GetControlPoint();
    v.nHorzSpacing = orientation.GetHorzSpacing();
    v.nVertSpacing = orientation.GetVertSpacing();
    return v;
}

// Touches the flags of the control point and the two spacings alone; the flags for percent along
// and distance stay as the caller left them.
void MergeOrientationValues(ODLabelsPageValues& v, const ODLabelsPageValues& other)
{
    ClearIfDiffers(v.bControlPointFlag, v.nControlPoint, other.nControlPoint);
    ClearIfDiffers(v.bHorzSpacingFlag, v.nHorzSpacing, other.nHorzSpacing);
    ClearIfDiffers(v.bVertSpacingFlag, v.nVertSpacing, other.nVertSpacing);
}

DWORD OrientationFromValues(const ODLabelsPageValues& v, CODOrientationProperties& orientation)
{
    DWORD dwMask = 0;
    if (v.bControlPointFlag) {
        orientation.SetControlPoint(v.nControlPoint);
        dwMask |= CODOrientationProperties::MaskControlPoint;
    }
    // One mask bit stands for both spacings, so both are written even if one flag is set. With
    // only the horizontal flag set, a horizontal spacing of 20 and a vertical one of 5 are both
    // stored, so the record must hold a usable value for the unflagged one too.
    if (v.bHorzSpacingFlag || v.bVertSpacingFlag) {
        orientation.SetHorzSpacing(v.nHorzSpacing);
        orientation.SetVertSpacing(v.nVertSpacing);
        dwMask |= CODOrientationProperties::MaskSpacing;
    }
    return dwMask;
}

// The two bits are independent: the result is 0x5 when both values are written and 0 when neither
// flag is set.
DWORD LineOrientationFromValues(const ODLabelsPageValues& v, CODLineOrientation& orientation)
{
    DWORD dwMask = 0;
    if (v.bPercentAlongFlag) {
        orientation.SetPercentAlong(v.nPercentAlong);
        dwMask |= 0x1;
    }
    if (v.bDistanceFlag) {
        orientation.SetDistance(v.nDistance);
        dwMask |= 0x4;
    }
    return dwMask;
}
