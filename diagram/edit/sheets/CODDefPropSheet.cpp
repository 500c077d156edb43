/*
 * Edits a list of property objects in place, without components or commands. SetupPages fills the
 * pages from the list, and the base class keeps a copy of each property gathered. Once something
 * has been applied, OK and Cancel first write those copies back; OK then applies the page values
 * to the list.
 */
#include "diagram/edit/sheets/CODDefPropSheet.h"

IMPLEMENT_DYNAMIC(CODDefPropSheet, CODCompPropSheet)

CODDefPropSheet::CODDefPropSheet(
    CODPropertySet* pProps, CODViewport* pViewport, LPCTSTR lpszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CODCompPropSheet(nullptr, pViewport, lpszCaption, kDefaultPages, pParentWnd, iSelectPage)
    , m_pProps(pProps)
{
}

CODDefPropSheet::CODDefPropSheet(
    CODPropertySet* pProps, CODViewport* pViewport, UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CODCompPropSheet(nullptr, pViewport, nIDCaption, kDefaultPages, pParentWnd, iSelectPage)
    , m_pProps(pProps)
{
}

void CODDefPropSheet::SetupPages()
{
    m_psh.dwFlags &= ~PSH_HASHELP;
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    InitPagesFromProperties(m_pProps, m_nPageFlags);
    AddCreatedPages();
}

void CODDefPropSheet::OnOK()
{
    RestoreProperties(m_pProps);
    ApplyToProperties(m_pProps);
}

void CODDefPropSheet::OnCancel() { RestoreProperties(m_pProps); }

void CODDefPropSheet::OnApplyNow()
{
    m_bApplied = TRUE;
    ApplyToProperties(m_pProps);
}

void CODDefPropSheet::RestoreProperties(CODPropertySet* pProps)
{
    // Before the first apply the properties are unchanged, so there is nothing to put back.
    if (!m_bApplied || !pProps)
        return;
    m_strName = m_strSavedName;
    m_strType = m_strSavedType;
    m_bTransparent = m_bSavedTransparent;
    m_crTransparent = m_crSavedTransparent;
    for (const auto& [pCopy, pOriginal] : m_snapshots)
        pOriginal->AssignFrom(pCopy, 0xFFFF);
}
