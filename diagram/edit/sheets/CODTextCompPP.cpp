/*
 * Shows the text record and reports the user's edits. Alignments live in the record as flag values
 * and in the members as radio indexes, with RadioOf and ValueOf converting between them. Most
 * handlers only set a mark and leave the reading to GetValues; the multiple-lines box must act at
 * once, because it drives the word-break box.
 */
#include "diagram/edit/sheets/CODTextCompPP.h"
#include "platform/ui/controls/WinControls.h"

IMPLEMENT_DYNAMIC(CODTextCompPP, CODPropertyPage)

namespace {

// The centre buttons, 1158 and 1161, need no names: the message map takes them in as part of a
// range.
enum { kMultiline = 1152, kText = 1153, kWordbreak = 1156, kLeft = 1157, kRight = 1159, kTop = 1160, kBottom = 1162 };

// The alignment values of the radio buttons, in their order (the system's text-drawing flags).
constexpr int kHorzValues[] = { 0, 1, 2 };
constexpr int kVertValues[] = { 0, 4, 8 };

// In the vertical table 4 gives index 1; a value not in the table gives -1, which leaves every
// button of the group clear.
template <size_t N> int RadioOf(const int (&values)[N], int nValue)
{
    for (size_t i = 0; i < N; ++i)
        if (values[i] == nValue)
            return int(i);
    return -1;
}

// The way back: index 2 of the vertical table gives 8, while -1 (no button) falls back to 0, left
// or top.
template <size_t N> int ValueOf(const int (&values)[N], int nRadio)
{
    return nRadio >= 0 && nRadio < int(N) ? values[nRadio] : 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CODTextCompPP, CODPropertyPage)
ON_EN_CHANGE(kText, OnTextChange)
ON_BN_CLICKED(kMultiline, OnMultilineClicked)
ON_BN_CLICKED(kWordbreak, OnWordbreakClicked)
ON_CONTROL_RANGE(BN_CLICKED, kLeft, kRight, OnHorzAlignClicked)
ON_CONTROL_RANGE(BN_CLICKED, kTop, kBottom, OnVertAlignClicked)
END_MESSAGE_MAP()

CODTextCompPP::CODTextCompPP(ODTextPageValues* pValues)
    : CODPropertyPage(IDD)
    , m_pValues(pValues)
{
}

BOOL CODTextCompPP::OnInitDialog()
{
    CLoading loading(*this);
    CODPropertyPage::OnInitDialog();
    if (m_pValues)
        SetValues(*m_pValues);
    // Must follow SetValues, whose EnableControls switches every control alike; a record that
    // forbids editing keeps the box off even with several lines.
    EnableItem(kWordbreak, m_nMultiline == BST_CHECKED && (!m_pValues || m_pValues->bEnabled));
    return TRUE;
}

void CODTextCompPP::DoDataExchange(CDataExchange* pDX)
{
    CODPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kText, m_strText);
    DDX_Check(pDX, kMultiline, m_nMultiline);
    DDX_Check(pDX, kWordbreak, m_nWordbreak);
    // The index counts from the named button to the next control with WS_GROUP, so the dialog
    // template's group styles and button order must fit the tables above.
    DDX_Radio(pDX, kLeft, m_nHorz);
    DDX_Radio(pDX, kTop, m_nVert);
}

// Values that differ among the components show those of the first text.
void CODTextCompPP::SetValues(const ODTextPageValues& values)
{
    CLoading loading(*this);
    m_strText = values.strText;
    m_nMultiline = values.bMultiline ? BST_CHECKED : BST_UNCHECKED;
    m_nWordbreak = values.bWordbreak ? BST_CHECKED : BST_UNCHECKED;
    m_nHorz = RadioOf(kHorzValues, values.nHorzAlign);
    m_nVert = RadioOf(kVertValues, values.nVertAlign);
    WriteControls();
    EnableControls(values.bEnabled);
}

void CODTextCompPP::GetValues(ODTextPageValues& values)
{
    BOOL bChanged = m_bTextMark || m_bMultilineMark || m_bWordbreakMark || m_bHorzMark || m_bVertMark;
    // Unmarked values are written too; the flags tell the receiver which of them the user changed.
    Report(values, m_pSnapshot, bChanged, [this](ODTextPageValues& v) {
        v.strText = m_strText;
        v.bMultiline = m_nMultiline == BST_CHECKED;
        v.bWordbreak = m_nWordbreak == BST_CHECKED;
        v.nHorzAlign = ValueOf(kHorzValues, m_nHorz);
        v.nVertAlign = ValueOf(kVertValues, m_nVert);
        v.bTextFlag = m_bTextMark;
        v.bMultilineFlag = m_bMultilineMark;
        v.bWordbreakFlag = m_bWordbreakMark;
        v.bHorzAlignFlag = m_bHorzMark;
        v.bVertAlignFlag = m_bVertMark;
    });
}

void CODTextCompPP::TakeSnapshot() { Snapshot(*this, m_pValues, m_pSnapshot); }

void CODTextCompPP::OnTextChange() { Mark(m_bTextMark); }

void CODTextCompPP::OnMultilineClicked()
{
    if (IsLoading())
        return;
    Mark(m_bMultilineMark);
    // Fetches the new box state and any text typed so far; without it WriteControls below would
    // put the old contents back.
    ReadControls();
    // Word breaks follow: on with several lines, off with one.
    if (m_nWordbreak != m_nMultiline) {
        // Switching lines on with word break 0 sets it to 1 and marks it; if both already agree,
        // only the multiple-lines mark is set.
        m_nWordbreak = m_nMultiline;
        Mark(m_bWordbreakMark);
    }
    // Rewrites the edit box too, but under the loading guard, so the text is not marked.
    WriteControls();
    EnableItem(kWordbreak, m_nMultiline == BST_CHECKED);
}

void CODTextCompPP::OnWordbreakClicked() { Mark(m_bWordbreakMark); }

void CODTextCompPP::OnHorzAlignClicked(UINT) { Mark(m_bHorzMark); }

void CODTextCompPP::OnVertAlignClicked(UINT) { Mark(m_bVertMark); }
