/*
 * Maps the picked radio button to a repagination kind, whose numbering differs: choice 0 gives 2,
 * 1 gives 0, 2 gives 1.
 */
#include "app/dialogs/CRepaginate.h"
#include "platform/ui/dialogs/CDataExchange.h"
#include "resources/KelResource.h"

CRepaginate::CRepaginate(CWnd* pParent)
    : CDialog(IDD_REPAGINATE, pParent)
{
}

int CRepaginate::GetKind() const
{
    switch (m_nChoice) {
    case kChoiceAcross:
        return 0;
    case kChoiceDown:
        return 1;
    // Also takes -1, which DDX_Radio stores when no button is picked.
    default:
        return 2;
    }
}

void CRepaginate::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_REPAGINATE_BOTH, m_nChoice);
}
