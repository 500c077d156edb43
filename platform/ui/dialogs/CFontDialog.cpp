/*
 * Runs Qt's font dialog and translates between its QFont and the caller's LOGFONT. The constructor
 * fills m_lf from the given font or a default, DoModal starts the dialog from it, and on
 * acceptance ToLogFont writes the choice back over it. A cancelled dialog leaves m_lf and the
 * point size as they were.
 */
#include "platform/ui/dialogs/CFontDialog.h"
#include "platform/gdi/CFont.h"

#include <QFontDialog>
#include <QFontInfo>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

namespace {

// The choice as a LOGFONT; the face keeps the name of the original when both name the same family.
LOGFONT ToLogFont(const QFont& font, const LOGFONT& original)
{
    LOGFONT lf = original;
    // Qt gives a pixel size of -1 for a font sized in points, which is then converted at 96 dpi:
    // 12 points become 16 pixels. The height is stored negative, which in a LOGFONT means
    // character height, not cell height.
    double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    lf.lfHeight = -LONG(std::lround(pixels));
    lf.lfWidth = 0;
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic();
    lf.lfUnderline = font.underline();
    lf.lfStrikeOut = font.strikeOut();
    if (QFontInfo(GdiQtFont(original)).family() != QFontInfo(font).family()) {
        // Cleared first and filled one byte short, so that a long name is cut but still
        // terminated.
        std::memset(lf.lfFaceName, 0, LF_FACESIZE);
        std::strncpy(lf.lfFaceName, font.family().toUtf8().constData(), LF_FACESIZE - 1);
    }
    return lf;
}

} // namespace

CFontDialog::CFontDialog(const LOGFONT* lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.Flags = dwFlags;
    m_cf.lpLogFont = &m_lf;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    } else {
        m_lf.lfHeight = -16;
        m_lf.lfWeight = FW_NORMAL;
        std::strncpy(m_lf.lfFaceName, "Arial", LF_FACESIZE - 1);
    }
}

CString CFontDialog::GetFaceName() const { return CString(m_lf.lfFaceName); }

INT_PTR CFontDialog::DoModal()
{
    INT_PTR result = RunCommon([this](QWidget* parent) {
        QFontDialog dialog(GdiQtFont(m_lf), parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        m_lf = ToLogFont(dialog.selectedFont(), m_lf);
        return true;
    });
    // A height of -16 gives 16 * 720 / 96 = 120, that is 12 points.
    if (result == IDOK)
        m_cf.iPointSize = int(std::lround(std::abs(m_lf.lfHeight) * 720.0 / 96.0));
    return result;
}
