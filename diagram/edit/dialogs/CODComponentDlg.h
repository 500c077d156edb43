#pragma once
// "Components": a resizable list of components with buttons to scroll the view to the selected ones
// (Go To), open their properties (Properties) and delete them (Delete). Each button reads the list's
// selection when it is pressed; components deleted here leave the list at once, and nothing else in the
// list follows later changes of the model.
#include "diagram/edit/dialogs/CODComponentLB.h"
#include "platform/ui/dialogs/CDialog.h"

class CODComponent;
class CODModel;
class CODViewport;

class CODComponentDlg : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 22017 };
    enum { kList = 1075, kDelete = 1076, kGoTo = 1081, kProperties = 1116 };

    explicit CODComponentDlg(CWnd* pParent = nullptr);

    // Properties and Delete work only with a model, Go To only with a viewport; null is ignored.
    void SetModel(CODModel* pModel);
    void SetViewport(CODViewport* pViewport);
    // The components to list (a copy of the array; null is ignored).
    void SetComponents(const CODComponentSet* pComps);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSize(UINT nType, int cx, int cy);
    // Keeps the dialog at least 30 by 10 dialog base units, moving the edge being dragged.
    void OnSizing(UINT nEdge, LPRECT lpRect);
    void OnGoTo();
    void OnProperties();
    // The selected components leave the list and are deleted from the model in one undoable step.
    void OnDelete();
    // Go To with a viewport, Properties and Delete with a model, none of them for an empty list.
    void EnableButtons();
    int ButtonWidth();

    CODComponentLB m_list;
    CODComponentSet m_comps;
    BOOL m_bInitialized = FALSE;
    int m_nButtonWidth = 0; // pixels
    CODModel* m_pModel = nullptr; // not owned
    CODViewport* m_pViewport = nullptr; // not owned
};
