#pragma once
// The chart window's view: it owns the chart's viewport (with scroll bars) and hands it drawing,
// printing, sizing, window messages and the commands the framework leaves.
#include "app/view/CKelViewport.h"
#include "diagram/view/wrappers/MvcScrollWrapper_T.h"
#include "platform/ui/CView.h"

class CKelController;
class CKelDoc;

class CKelView : public CView {
    DECLARE_DYNCREATE(CKelView)
    DECLARE_MESSAGE_MAP()

public:
    CKelView() = default;
    // Tells the application that the view is gone, so that nobody keeps it.
    ~CKelView() override;

    CKelDoc* GetDocument() const;
    CKelViewport* GetViewport() { return &m_viewport; }
    // The viewport's controller (made on first use), or null.
    CKelController* GetController();

    void OnInitialUpdate() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnChartProperties();
    // The base's preview, after which the chart's page settings are as they were.
    void OnFilePrintPreview();

private:
    MvcScrollWrapper_T<CKelViewport> m_viewport;
};
