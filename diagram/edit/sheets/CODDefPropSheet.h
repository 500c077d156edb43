#pragma once
// The default property sheet: the property objects a viewport gives every component it creates (Edit,
// label orientation, Line, Fill, Font), edited in place with the component sheet's pages. Its changes
// are no commands: they reach the components created afterwards and enter no undo history.
#include "diagram/edit/sheets/CODCompPropSheet.h"

class CODDefPropSheet : public CODCompPropSheet {
    DECLARE_DYNAMIC(CODDefPropSheet)

public:
    // The pages it shows: Edit, Labels, Line, Fill and Font.
    enum { kDefaultPages = kEdit | kLabels | kLine | kFill | kFont };

    // The list is the viewport's (not owned).
    CODDefPropSheet(CODPropertySet* pProps, CODViewport* pViewport, LPCTSTR lpszCaption, CWnd* pParentWnd = nullptr,
        UINT iSelectPage = 0);
    CODDefPropSheet(CODPropertySet* pProps, CODViewport* pViewport, UINT nIDCaption, CWnd* pParentWnd = nullptr,
        UINT iSelectPage = 0);

    void OnOK() override;
    void OnCancel() override;
    void OnApplyNow() override;

protected:
    void SetupPages() override;
    // After Apply Now: every object edited takes its values from before the sheet back.
    void RestoreProperties(CODPropertySet* pProps);

private:
    CODPropertySet* m_pProps;
};
