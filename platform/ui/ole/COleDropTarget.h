#pragma once
// The receiving side of drag and drop for one window. While a drag is over the window the target is
// asked, with the data (COleDataObject), the MK_ key state and the point in the window's client
// coordinates: OnDragScroll first (an answer with DROPEFFECT_SCROLL means it scrolled, and that answer
// stands), else OnDragEnter when the drag comes in and OnDragOver as it moves; OnDragLeave when it
// goes without a drop. On the drop OnDragOver is asked once more, then OnDropEx, and OnDrop when
// OnDropEx answers -1 (its default). An effect the source does not allow becomes the other of copy
// and move when that is allowed, else DROPEFFECT_NONE.
#include "platform/base/CPoint.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/ole/COleDataObject.h"

#include <QPointer>

class CWnd;
class QEvent;
class QObject;

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)

public:
    COleDropTarget() = default;
    ~COleDropTarget() override;

    // Makes the window accept drops through this target; FALSE when the window has none or the
    // target serves another window already.
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
        DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

private:
    class CEventFilter;
    friend class CEventFilter;
    // Turns a Qt drag event of the window into the calls above; TRUE when it was one.
    bool HandleDragEvent(QEvent* e);

    HWND m_hWnd = nullptr;
    QPointer<QObject> m_filter;
    COleDataObject m_dataObject;
};
