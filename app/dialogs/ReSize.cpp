#include "app/dialogs/ReSize.h"
#include "platform/ui/dialogs/CDataExchange.h"
#include "resources/KelResource.h"

#include <charconv>

namespace {

// A size as the dialog shows it: two decimals.
CString Shown(float fSize)
{
    CString strSize;
    strSize.Format("%0.2f", double(fSize));
    return strSize;
}

// ... and as the edit box's text reads back.
float ShownValue(float fSize)
{
    const CString strSize = Shown(fSize);
    float fValue = 0.0f;
    std::from_chars(strSize.GetString(), strSize.GetString() + strSize.GetLength(), fValue);
    return fValue;
}

} // namespace

ReSize::ReSize(CWnd* pParent)
    : CDialog(IDD_RESIZE, pParent)
{
}

void ReSize::SetDrawing(float fWidth, float fHeight, const CString& strUnit)
{
    m_fWidth = fWidth;
    m_fHeight = fHeight;
    m_strUnit = strUnit;
    m_fNewSize = fWidth;
}

BOOL ReSize::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString strText;
    strText.Format("Enter the size of the new dimension.\n\nYour diagram is:\n\t%0.2f %s wide and\n\t%0.2f %s tall.",
        double(m_fWidth), m_strUnit.GetString(), double(m_fHeight), m_strUnit.GetString());
    SetDlgItemText(IDC_RESIZE_TEXT, strText);
    SetDlgItemText(IDC_RESIZE_UNIT, m_strUnit);
    SetDlgItemText(IDC_RESIZE_NEW_SIZE, Shown(m_fWidth));
    return TRUE;
}

void ReSize::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_RESIZE_HORIZONTAL, m_nDirection);
    DDX_Text(pDX, IDC_RESIZE_NEW_SIZE, m_fNewSize);
    DDV_MinMaxFloat(pDX, m_fNewSize, 0.0f, 999999.0f);
}

void ReSize::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const BOOL bHorizontal = m_nDirection == kHorizontal;
    if (!bHorizontal && m_nDirection != kVertical) {
        m_fFactor = 100.0f;
    } else {
        const float fSize = bHorizontal ? m_fWidth : m_fHeight;
        // The size left as shown keeps the drawing as it is: over the exact size, its two decimals would
        // make a factor just short of 1, which cut to hundredths shrinks the drawing.
        m_fFactor = m_fNewSize == ShownValue(fSize) ? 1.0f : m_fNewSize / fSize;
    }
    EndDialog(IDOK);
}
