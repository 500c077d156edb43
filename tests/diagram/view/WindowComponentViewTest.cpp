// Window components shown in a viewport: each gets one child window of the view at its place, which
// follows the component when it moves or the view zooms; design mode disables the windows and leaving
// it makes them work (typing, clicking); deleting a component destroys its window and undoing that
// makes it again; a stored model brings its windows back; focus moves along the model's tab order.
#include "diagram/components/windows/CODButtonComponent.h"
#include "diagram/components/windows/CODEditComponent.h"
#include "diagram/components/windows/CODListBoxComponent.h"
#include "diagram/components/windows/CODRichEditComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/edit/commands/CODDeleteCommand.h"
#include "diagram/model/ODClassRegistry.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/ui/user/WindowHandle.h"
#include "tests/diagram/view/ViewportTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <QEvent>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Counts the clicks of the control with id 1 that reach the view's controller.
class CClickController : public CODController {
    DECLARE_MESSAGE_MAP()

public:
    int m_nClicks = 0;

protected:
    void OnClicked() { ++m_nClicks; }
};

BEGIN_MESSAGE_MAP(CClickController, CODController)
    ON_BN_CLICKED(1, OnClicked)
END_MESSAGE_MAP()

// The chart window's viewport stack (buffer and rulers, so the drawing area starts past the rulers).
class CClickViewport : public CTestChartViewport {
    BOOL CreateController() override
    {
        SetController(new CClickController, TRUE);
        return TRUE;
    }
};

struct Kind {
    const char* name;
    CODControlComponent* (*make)();
    const char* windowClass;
};

const Kind kKinds[] = {
    { "edit", [] { return static_cast<CODControlComponent*>(new CODEditComponent); }, "EDIT" },
    { "button", [] { return static_cast<CODControlComponent*>(new CODButtonComponent); }, "BUTTON" },
    { "rich edit", [] { return static_cast<CODControlComponent*>(new CODRichEditComponent); }, "RichEdit20A" },
    { "list box", [] { return static_cast<CODControlComponent*>(new CODListBoxComponent); }, "LISTBOX" },
};

class WindowComponentView : public testing::Test {
protected:
    void SetUp() override
    {
        ODRegisterDiagramClasses();
        for (int i = 0; i < 4; ++i) {
            m_comps[i] = kKinds[i].make();
            ASSERT_TRUE(m_comps[i]->Create(CRect(40, 20 + 40 * i, 160, 50 + 40 * i)));
            m_window.m_model.AppendChild(m_comps[i]);
        }
        ASSERT_TRUE(m_window.Open(std::make_unique<CClickViewport>()));
        m_pViewport = m_window.Viewport();
    }

    CODEditComponent* Edit() const { return static_cast<CODEditComponent*>(m_comps[0]); }
    CODButtonComponent* Button() const { return static_cast<CODButtonComponent*>(m_comps[1]); }
    static QWidget* WidgetOf(const CODWndComponent* pComp) { return pComp->GetHwnd()->widget.data(); }

    // The component's bounds in the view's client coordinates, as the viewport maps them now.
    QRect Expected(CODComponent* pComp) const
    {
        CRect rc = pComp->GetBounds();
        m_pViewport->LPtoDPRect(rc);
        rc.NormalizeRect();
        return QRect(rc.left, rc.top, rc.Width(), rc.Height());
    }
    void ExpectOnComponents()
    {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(kKinds[i].name);
            ASSERT_NE(m_comps[i]->GetHwnd(), nullptr);
            EXPECT_EQ(WidgetOf(m_comps[i])->geometry(), Expected(m_comps[i]));
        }
    }
    void Repaint()
    {
        m_pViewport->InvalidateAll();
        m_window.Paint();
    }
    std::vector<HWND> ControlWindows() const
    {
        std::vector<HWND> controls;
        for (HWND h : ChildWindows(m_window.View()->GetSafeHwnd()))
            for (const Kind& kind : kKinds)
                if (h->className == kind.windowClass)
                    controls.push_back(h);
        return controls;
    }

    ViewportWindow m_window;
    CODViewport* m_pViewport = nullptr;
    CODControlComponent* m_comps[4] = {};
};

TEST_F(WindowComponentView, EachComponentHasOneChildWindowOfItsClassAtItsPlace)
{
    EXPECT_EQ(ControlWindows().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kKinds[i].name);
        HWND hWnd = m_comps[i]->GetHwnd();
        ASSERT_NE(hWnd, nullptr);
        EXPECT_EQ(GetParent(hWnd), m_window.View()->GetSafeHwnd());
        EXPECT_EQ(hWnd->className, kKinds[i].windowClass);
        EXPECT_EQ(GetDlgCtrlID(hWnd), 1);
        EXPECT_TRUE(IsWindowVisible(hWnd));
        // A second request makes no second window.
        EXPECT_FALSE(m_comps[i]->CreateWnd(m_window.View()));
    }
    ExpectOnComponents();
    // The rulers push the drawing area right and down: the windows are placed in device units.
    EXPECT_GT(WidgetOf(Edit())->x(), 40);
    EXPECT_TRUE(qobject_cast<QTextEdit*>(WidgetOf(m_comps[2])) != nullptr) << "the rich edit holds rich text";
    EXPECT_EQ(GetWindowTextLength(Button()->GetHwnd()), 6);
}

TEST_F(WindowComponentView, DesignModeDisablesTheWindowsAndLeavingItEnablesThem)
{
    CODModel& model = m_window.m_model;
    for (BOOL bDesign : { TRUE, FALSE, TRUE, FALSE }) {
        SCOPED_TRACE(bDesign);
        model.SetDesignMode(bDesign);
        for (CODControlComponent* pComp : m_comps)
            EXPECT_EQ(IsWindowEnabled(pComp->GetHwnd()), !bDesign);
    }
}

TEST_F(WindowComponentView, OutOfDesignModeTheEditTakesTypingAndTheButtonClicksReachTheController)
{
    auto* pController = static_cast<CClickController*>(m_pViewport->GetController());
    QWidget* pEdit = WidgetOf(Edit());
    QWidget* pButton = WidgetOf(Button());
    auto click = [&] {
        QPoint at = pButton->rect().center();
        SendMouse(pButton, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(pButton, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    };
    auto text = [&] {
        char buffer[64] = {};
        GetWindowText(Edit()->GetHwnd(), buffer, sizeof buffer);
        return CString(buffer);
    };

    // In design mode the controls take no input.
    TypeText(pEdit, "xy");
    click();
    EXPECT_EQ(text(), "Button");
    EXPECT_EQ(pController->m_nClicks, 0);

    m_window.m_model.SetDesignMode(FALSE);
    SetFocus(Edit()->GetHwnd());
    SendMessage(Edit()->GetHwnd(), EM_SETSEL, 0, -1);
    TypeText(pEdit, "Anna");
    EXPECT_EQ(text(), "Anna");
    click();
    EXPECT_EQ(pController->m_nClicks, 1);
    // A repaint moves the windows without taking the focus from the edit.
    Repaint();
    EXPECT_EQ(GetFocus(), Edit()->GetHwnd());
}

TEST_F(WindowComponentView, MovingAndZoomingKeepTheWindowsOnTheirComponents)
{
    Edit()->Translate(60, 25);
    m_comps[3]->Translate(-20, 100);
    Repaint();
    ExpectOnComponents();
    QSize before = WidgetOf(Button())->size();
    m_pViewport->SetMagnification(200, 200);
    Repaint();
    ExpectOnComponents();
    EXPECT_EQ(WidgetOf(Button())->size(), before * 2);
}

TEST_F(WindowComponentView, AHiddenComponentKeepsItsWindowHiddenWhereverItGoes)
{
    // Hidden before the window exists: the window is never shown, but follows the component.
    auto* pHidden = new CODButtonComponent;
    pHidden->Create(CRect(300, 20, 380, 44));
    pHidden->SetIntValue(OD_PROP_HIDDEN, TRUE);
    m_window.m_model.AppendChild(pHidden);
    m_pViewport->CreateComponentWindows(pHidden);
    pHidden->Translate(0, 50);
    Repaint();
    ASSERT_NE(pHidden->GetHwnd(), nullptr);
    EXPECT_FALSE(IsWindowVisible(pHidden->GetHwnd()));
    EXPECT_EQ(WidgetOf(pHidden)->geometry(), Expected(pHidden));
}

TEST_F(WindowComponentView, DeletingDestroysTheWindowAndUndoingMakesItAgain)
{
    CODModel& model = m_window.m_model;
    HWND hOld = Button()->GetHwnd();
    Button()->AddRef(); // kept alive across the test's checks
    auto* pDelete = new CODDeleteCommand(&model);
    pDelete->AddComponent(Button());
    ASSERT_TRUE(model.Do(pDelete));
    EXPECT_EQ(Button()->GetHwnd(), nullptr);
    EXPECT_FALSE(IsWindow(hOld));
    EXPECT_EQ(ControlWindows().size(), 3u);

    model.Undo();
    m_window.Paint();
    ASSERT_NE(Button()->GetHwnd(), nullptr);
    EXPECT_EQ(ControlWindows().size(), 4u);
    EXPECT_EQ(WidgetOf(Button())->geometry(), Expected(Button()));
    Button()->Release();
}

TEST(WindowComponentArchive, AStoredModelBringsItsWindowComponentsBackInAView)
{
    ODRegisterDiagramClasses();
    CODModel stored;
    CODControlComponent* comps[4];
    for (int i = 0; i < 4; ++i) {
        comps[i] = kKinds[i].make();
        comps[i]->Create(CRect(40, 20 + 40 * i, 160, 50 + 40 * i));
        comps[i]->Translate(5 * i, 0);
        stored.AppendChild(comps[i]);
    }
    comps[3]->SetStringValue(OD_PROP_WINDOW_TEXT, "Tove");
    Bytes bytes = StoreBytes([&](CArchive& ar) { stored.Serialize(ar); });

    ViewportWindow window;
    LoadBytes(bytes, [&](CArchive& ar) { window.m_model.Serialize(ar); });
    ASSERT_EQ(window.m_model.GetChildCount(), 4);
    ASSERT_TRUE(window.Open(std::make_unique<CTestChartViewport>()));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kKinds[i].name);
        auto* pLoaded = dynamic_cast<CODControlComponent*>(window.m_model.GetChild(i));
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->GetRuntimeClass(), comps[i]->GetRuntimeClass());
        EXPECT_EQ(pLoaded->GetWndRect(), comps[i]->GetWndRect());
        EXPECT_EQ(pLoaded->GetBounds(), comps[i]->GetBounds());
        ASSERT_NE(pLoaded->GetHwnd(), nullptr);
        EXPECT_EQ(pLoaded->GetHwnd()->className, kKinds[i].windowClass);
    }
    char buffer[16] = {};
    GetWindowText(static_cast<CODControlComponent*>(window.m_model.GetChild(3))->GetHwnd(), buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Tove");
}

TEST_F(WindowComponentView, TabMovesTheFocusAlongTheModelsTabOrder)
{
    CODModel& model = m_window.m_model;
    model.SetDesignMode(FALSE);
    // The order of the tab indexes, not of the children: the list box comes before the button, and the
    // rich edit is no tab stop.
    int nEdit = 0;
    Edit()->GetIntValue(OD_PROP_TABINDEX, nEdit);
    m_comps[3]->SetIntValue(OD_PROP_TABINDEX, nEdit + 1);
    m_comps[1]->SetIntValue(OD_PROP_TABINDEX, nEdit + 5);
    m_comps[2]->SetIntValue(OD_PROP_TABSTOP, FALSE);
    SetFocus(Edit()->GetHwnd());
    EXPECT_EQ(model.FindWndComponent(GetFocus()), Edit());
    constexpr UINT kNextTabStop = 44593, kPreviousTabStop = 44594;
    const struct {
        UINT command;
        int focused;
    } steps[] = { { kNextTabStop, 3 }, { kNextTabStop, 1 }, { kNextTabStop, 0 }, { kPreviousTabStop, 1 },
        { kPreviousTabStop, 3 } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.focused);
        SendMessage(m_window.View()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(step.command, 0), 0);
        EXPECT_EQ(GetFocus(), m_comps[step.focused]->GetHwnd());
    }
}

TEST_F(WindowComponentView, TheWindowsGoWithTheViewsWindow)
{
    m_window.View()->DestroyWindow();
    for (CODControlComponent* pComp : m_comps)
        EXPECT_EQ(pComp->GetHwnd(), nullptr);
}

} // namespace
