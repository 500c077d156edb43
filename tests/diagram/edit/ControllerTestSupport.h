#pragma once
// The fixture of the editing controller's tests: a view window over a model with three rectangles,
// real Qt mouse input sent to it, and what the screen and the selection show.
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/edit/CODController.h"
#include "platform/sys/ModuleResource.h"
#include "platform/ui/CCmdUI.h"
#include "tests/diagram/view/ViewportTestSupport.h"

#include <QEvent>
#include <QImage>
#include <gtest/gtest.h>
#include <vector>

inline constexpr UINT kUndo = 57643;
inline constexpr UINT kRedo = 57644;
inline constexpr UINT kFreeRotate = 44532;
inline constexpr UINT kSelect = 44525;

inline HCURSOR ProgramCursor(UINT nID) { return LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nID)); }

// The enabling and tick mark the controller gives a command now.
struct CCommandState : CCmdUI {
    BOOL m_bEnabled = FALSE;
    int m_nChecked = -1;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetCheck(int nCheck) override { m_nChecked = nCheck; }
};

// Commands sent to the view of a fixture whose ViewWindow() gives the window, what its controller
// answers for them, and its selection.
template <class Fixture> class ViewportCommands {
public:
    void Command(UINT nId) { Window().View()->OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr); }
    CCommandState Query(UINT nId)
    {
        CCommandState state;
        state.m_nID = nId;
        Window().Viewport()->GetODController()->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state;
    }
    std::vector<CODComponent*> Selection() const
    {
        const CODComponentSet& sel = Window().Viewport()->GetODController()->GetSelection();
        return std::vector<CODComponent*>(sel.GetData(), sel.GetData() + sel.GetCount());
    }

private:
    const ViewportWindow& Window() const { return static_cast<const Fixture*>(this)->ViewWindow(); }
};

// A view window in design mode, without grid or snapping, and the mouse input a person gives it.
class ControllerInput : public testing::Test,
                        public ViewportMouse<ControllerInput>,
                        public ViewportCommands<ControllerInput> {
public:
    const ViewportWindow& ViewWindow() const { return m_window; }

protected:
    void OpenViewport(std::unique_ptr<CODViewport> pViewport)
    {
        m_window.m_model.SetDesignMode(TRUE);
        ASSERT_TRUE(m_window.Open(std::move(pViewport)));
        m_pViewport = m_window.Viewport();
        m_pViewport->m_bSnapToGrid = FALSE;
        m_pViewport->m_bGridVisible = FALSE;
        m_pController = m_pViewport->GetODController();
        ASSERT_NE(m_pController, nullptr);
    }
    // The double click's own message only: its first click is the caller's.
    void DoubleClick(QPoint at, int modifiers = 0)
    {
        SendMouse(m_window.Widget(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, modifiers);
        Release(at, modifiers);
    }
    void RightClick(QPoint at)
    {
        SendMouse(m_window.Widget(), QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        SendMouse(m_window.Widget(), QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    }
    void Repaint()
    {
        m_pViewport->InvalidateAll();
        m_window.Paint();
    }
    // What is on the screen now equals a full repaint: no outline or rubber band was left behind.
    void ExpectNoTrace()
    {
        m_window.Paint();
        const QImage now = m_window.Image();
        Repaint();
        EXPECT_TRUE(now == m_window.Image()) << "a drawing of the gesture was left on the screen";
    }

    ViewportWindow m_window;
    CODViewport* m_pViewport = nullptr;
    CODController* m_pController = nullptr;
};

// Three rectangles in a plain viewport.
class Controller : public ControllerInput {
protected:
    void SetUp() override
    {
        OpenViewport(std::make_unique<CODViewport>());
        if (HasFatalFailure())
            return;
        m_pA = AddRect(CRect(50, 50, 100, 90));
        m_pB = AddRect(CRect(150, 50, 200, 90));
        m_pC = AddRect(CRect(250, 150, 300, 190));
        Repaint();
    }
    CODRectComponent* AddRect(const CRect& rc)
    {
        auto* pRect = new CODRectComponent;
        pRect->Create(rc.left, rc.top, rc.right, rc.bottom);
        m_window.m_model.AppendChild(pRect);
        return pRect;
    }

    CODRectComponent *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr;
};
