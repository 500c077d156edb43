// Text layout: line breaking, measuring, margins and fitting the box to the text.
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/components/text/CODLineBreakSet.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/sys/Utf8Cut.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {

// Sets the window extent so that one logical unit is one device unit horizontally and the vertical
// scale keeps its ratio to the horizontal one, for a scope: line breaks then do not depend on the zoom.
class UnzoomedScope {
public:
    explicit UnzoomedScope(CDC* pDC)
        : m_pDC(pDC)
        , m_window(pDC->GetWindowExt())
    {
        CSize viewport = pDC->GetViewportExt();
        if (m_window.cx == 0)
            return;
        double height = double(viewport.cx) / double(m_window.cx) * double(m_window.cy);
        m_pDC->SetWindowExt(viewport.cx, int(std::clamp(std::trunc(height), double(INT_MIN), double(INT_MAX))));
    }
    ~UnzoomedScope() { m_pDC->SetWindowExt(m_window); }
    UnzoomedScope(const UnzoomedScope&) = delete;
    UnzoomedScope& operator=(const UnzoomedScope&) = delete;

private:
    CDC* m_pDC;
    CSize m_window;
};

// Selects a font made from the component's font properties for a scope, then puts the previous font
// back and deletes it; without font properties the context's own font stays.
class FontScope {
public:
    FontScope(CODComponent* pComp, CDC* pDC)
        : m_pDC(pDC)
    {
        if (auto* pFont = dynamic_cast<CODFontProperties*>(pComp->FindProperty(OD_PROP_FONT))) {
            m_pFont.reset(pFont->CreateFont(pDC));
            m_pOld = pDC->SelectObject(m_pFont.get());
        }
    }
    ~FontScope()
    {
        if (m_pFont)
            m_pDC->SelectObject(m_pOld);
    }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    CDC* m_pDC;
    std::unique_ptr<CFont> m_pFont;
    CFont* m_pOld = nullptr;
};

// The screen-compatible DC that fits a box when the caller gives none, kept for the thread: fitting
// leaves a DC's state as it found it, and a new DC would look its font's measures up anew each time.
CDC* ScreenDC()
{
    thread_local CDC screen;
    if (!screen.GetSafeHdc())
        screen.CreateCompatibleDC(nullptr);
    return &screen;
}

int ClampToInt(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

bool IsBreak(char c) { return c == ' ' || c == '\r' || c == '\n'; }

int LineWidth(CDC* pDC, const char* pText, int nCount)
{
    SIZE size { 0, 0 };
    pDC->GetTextExtentPoint32(pText, nCount, &size);
    return size.cx;
}

// The end of the line from start (its line break, or the end of the text) when the whole line fits
// the room; -1 when it does not, or holds one word, which a line holds whatever its width. A text is
// never narrower than a start of it, so a walk word by word would break nowhere before that end.
int EndIfFitsWhole(CDC* pDC, const char* text, int start, int len, long long roomWidth)
{
    int end = start;
    while (end < len && text[end] != '\r' && text[end] != '\n')
        ++end;
    int wordsEnd = end;
    while (wordsEnd > start && text[wordsEnd - 1] == ' ')
        --wordsEnd;
    int first = start;
    while (first < wordsEnd && text[first] == ' ')
        ++first;
    if (std::find(text + first, text + wordsEnd, ' ') == text + wordsEnd)
        return -1;
    return LineWidth(pDC, text + start, wordsEnd - start) <= roomWidth ? end : -1;
}

} // namespace

int CODTextComponent::LayoutLength(const CString& strText)
{
    return int(Utf8CutLength(strText.GetString(), size_t(strText.GetLength()), CODLineBreakSet::kMaxOffset));
}

CRect CODTextComponent::InnerBox(const CRect& rcBox, CDC* pDC)
{
    CSize border;
    GetBorderSize(border, pDC);
    CRect margins;
    GetTextMargins(margins, pDC);
    // Wide sums: a box read from a file may lie anywhere in the int range.
    auto inset = [](LONG side, long long by) { return ClampToInt(static_cast<long long>(side) + by); };
    const long long bw = border.cx, bh = border.cy;
    return CRect(inset(rcBox.left, std::max(1LL, bw / 2) + margins.left),
        inset(rcBox.top, std::max(1LL, bh / 2) + margins.top),
        inset(rcBox.right, -(std::max(1LL, bw - bw / 2) + margins.right)),
        inset(rcBox.bottom, -(std::max(1LL, bh - bh / 2) + margins.bottom)));
}

int CODTextComponent::BreakLines(CDC* pDC, CODLineBreakSet& lines)
{
    lines.RemoveAll();
    const CString strText = LayoutText();
    const char* text = strText.GetString();
    const int len = LayoutLength(strText);
    const int nStyle = GetDrawTextFlags();
    if (nStyle & DT_SINGLELINE) {
        lines.SetStart(0, 0);
        lines.SetLength(0, len);
        return 1;
    }
    UnzoomedScope unzoomed(pDC);
    CRect rcUpright;
    CRect room = InnerBox(GetUprightBox(rcUpright), pDC);
    const long long roomWidth = static_cast<long long>(room.right) - room.left + 1;
    const bool bWordBreak = (nStyle & DT_WORDBREAK) != 0;

    for (int pos = 0; pos < len;) {
        const int start = pos;
        int count = 0, words = 0, beforeLastWord = 0;
        long long width = 0;
        // Most lines of a chart fit whole: one measure for the line, not one for each of its words.
        if (const int end = bWordBreak ? EndIfFitsWhole(pDC, text, start, len, roomWidth) : -1; end >= 0) {
            pos = end;
            count = end - start;
        } else {
            for (; pos < len && text[pos] == ' '; ++pos)
                ++count;
            for (;;) {
                beforeLastWord = count;
                for (; pos < len && !IsBreak(text[pos]); ++pos)
                    ++count;
                // Only a breaking layout needs the width; measuring costs one call per word. The first
                // word is not measured: a line holds it whatever its width, and where it alone is too
                // wide, so is the line with the next word, which then breaks before that word just the
                // same.
                if (bWordBreak && words > 0)
                    width = LineWidth(pDC, text + start, count);
                ++words;
                for (; pos < len && text[pos] == ' '; ++pos)
                    ++count;
                if ((bWordBreak && width > roomWidth) || pos >= len || text[pos] == '\r' || text[pos] == '\n')
                    break;
            }
        }
        int next = pos;
        bool bAtLineBreak = false;
        if (bWordBreak && width > roomWidth && words > 1) {
            count = beforeLastWord; // the last word begins the next line
            next = start + beforeLastWord;
        } else if (pos < len && text[pos] == '\r') {
            next = pos + 1 < len && text[pos + 1] == '\n' ? pos + 2 : pos + 1;
            bAtLineBreak = true;
        } else if (pos < len && text[pos] == '\n') {
            next = pos + 1;
            bAtLineBreak = true;
        }
        int nLine = lines.GetCount();
        lines.SetStart(nLine, start);
        lines.SetLength(nLine, count);
        // A text that ends with a line break ends with an empty line.
        if (bAtLineBreak && next == len) {
            lines.SetStart(nLine + 1, len);
            lines.SetLength(nLine + 1, 0);
        }
        pos = next;
    }
    return lines.GetCount();
}

CSize CODTextComponent::GetTextExtent(CSize& size, CDC* pDC)
{
    FontScope font(this, pDC);
    const CString strText = LayoutText();
    CODLineBreakSet lines;
    BreakLines(pDC, lines);
    TEXTMETRIC tm {};
    pDC->GetTextMetrics(&tm);
    const LONG emptyHeight = tm.tmHeight + tm.tmExternalLeading;
    size = CSize(0, 0);
    for (int i = 0; i < lines.GetCount(); ++i) {
        SIZE line { 1, emptyHeight };
        if (lines.GetLength(i) > 0)
            pDC->GetTextExtentPoint32(strText.GetString() + lines.GetStart(i), lines.GetLength(i), &line);
        size.cx = std::max(size.cx, line.cx);
        size.cy += line.cy;
    }
    if (size.cx == 0 && size.cy == 0)
        size = CSize(tm.tmAveCharWidth, emptyHeight);
    return size;
}

CRect CODTextComponent::GetTextMargins(CRect& rcMargins, CDC* pDC)
{
    FontScope font(this, pDC);
    TEXTMETRIC tm {};
    pDC->GetTextMetrics(&tm);
    rcMargins.left = (4 * tm.tmAveCharWidth) / 2;
    rcMargins.right = 4 * tm.tmAveCharWidth - rcMargins.left;
    rcMargins.top = tm.tmExternalLeading / 2;
    rcMargins.bottom = tm.tmExternalLeading - rcMargins.top;
    return rcMargins;
}

CSize CODTextComponent::GetBorderSize(CSize& size, CDC*)
{
    auto* pLine = dynamic_cast<CODLineProperties*>(FindProperty(OD_PROP_LINE));
    int w = pLine ? pLine->GetLogicalWidth() : 0;
    size = CSize(w, w);
    return size;
}

void CODTextComponent::SizeToText(int nAnchor, CDC* pDC) { FitBox(nAnchor, pDC, false); }

void CODTextComponent::AutoSize(int nAnchor, CDC* pDC)
{
    if (IntProperty(OD_PROP_TEXT_AUTOSIZE, 1) != 0)
        FitBox(nAnchor, pDC, true);
}

void CODTextComponent::FitBox(int nAnchor, CDC* pDC, bool bGrowOnly)
{
    if (GetVertexCount() != 4)
        return;
    if (!pDC)
        pDC = ScreenDC();
    CRect rc;
    GetUprightBox(rc);
    CSize border, text;
    CRect margins;
    GetBorderSize(border, pDC);
    GetTextMargins(margins, pDC);
    GetTextExtent(text, pDC);
    // Wide arithmetic: a box read from a file may lie anywhere in the int range.
    long long left = rc.left, top = rc.top, right = rc.right, bottom = rc.bottom;
    long long nw = static_cast<long long>(text.cx) + margins.left + margins.right + border.cx;
    const long long nh = static_cast<long long>(text.cy) + margins.top + margins.bottom + border.cy;
    if (IntProperty(OD_PROP_WORDBREAK, 0) == 1)
        nw = right - left; // the width stays; the text wraps in it
    if (nAnchor == 0) {
        if (!bGrowOnly || right - left < nw)
            right = left + nw;
        if (!bGrowOnly || bottom - top < nh)
            bottom = top + nh;
    } else if (nAnchor == 8) {
        if (!bGrowOnly || right - left < nw) {
            left = left + (right - left) / 2 - nw / 2;
            right = left + nw;
        }
        if (!bGrowOnly || bottom - top < nh) {
            top = top + (bottom - top) / 2 - nh / 2;
            bottom = top + nh;
        }
    }
    rc.SetRect(ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom));
    SetUprightBox(rc);
    UpdateRegion(TRUE);
}
