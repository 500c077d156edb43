#pragma once
// A tool bar: a row of buttons, one per command, with pictures from a tool bar resource. A click sends
// the button's command to the frame; when idle the buttons are enabled and checked by the commands'
// CCmdUI handlers. With CBRS_TOOLTIPS a button shows the tool-tip part of its command's string
// ("prompt\ntip"); with CBRS_FLYBY the frame's status bar shows the prompt while the mouse is over it.
#include "platform/ui/AfxRes.h"
#include "platform/ui/bars/CControlBar.h"
#include "platform/ui/bars/CommCtrl.h"

#include <vector>

class QAction;

// Button styles (low word) and states (high word).
#define TBBS_BUTTON 0x00000000L
#define TBBS_SEPARATOR 0x00000001L
#define TBBS_CHECKBOX 0x00000002L
#define TBBS_GROUP 0x00000004L
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_DROPDOWN 0x00000008L
#define TBBS_AUTOSIZE 0x00000010L
#define TBBS_CHECKED 0x00010000L
#define TBBS_PRESSED 0x00020000L
#define TBBS_DISABLED 0x00040000L
#define TBBS_HIDDEN 0x00080000L
#define TBBS_INDETERMINATE 0x00100000L
#define TBBS_WRAPPED 0x00200000L

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)

public:
    CToolBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
        UINT nID = AFX_IDW_TOOLBAR);
    // The buttons and pictures of the registered tool bar; FALSE when there is none of that id.
    BOOL LoadToolBar(UINT nIDResource);
    // Buttons without pictures (ID_SEPARATOR for a gap); null ids make nIDCount gaps.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return int(m_buttons.size()); }
    // The index of the command's button, or -1.
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

private:
    struct Button {
        UINT id = 0;
        UINT style = 0;
        int image = -1;
        QAction* action = nullptr;
    };
    // Makes the bar's actions again from the buttons.
    void Rebuild();
    void ApplyState(const Button& button) const;
    void Clicked(UINT nID);

    std::vector<Button> m_buttons;
    const struct CToolBarData* m_pData = nullptr;
    using CWnd::Create; // a bar is made with the Create above
    using CWnd::CreateEx;
};
