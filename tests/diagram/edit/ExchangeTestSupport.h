#pragma once
// The fixture of the clipboard and drag-and-drop tests: views over models of their own, side by side
// on the screen, with the mouse, keys and commands a person gives them, and a small chart of three
// boxes: A and B joined by one link, B and C by another.
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/view/CODViewport.h"
#include "platform/image/SECDib.h"
#include "platform/ui/ole/Clipboard.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/diagram/edit/ControllerTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <QWidget>
#include <vector>

inline constexpr UINT kCut = 57635;
inline constexpr UINT kCopy = 57634;
inline constexpr UINT kPaste = 57637;
inline constexpr UINT kDelete = 57632;

// The controller of a program that initialised OLE: its view takes drops, and a move that leaves the
// window goes on as a drag.
class COleController : public CODController {
public:
    using CODController::CODController;
    BOOL IsOleInitialized() override { return TRUE; }
};

class COleViewport : public CODViewport {
public:
    BOOL CreateController() override
    {
        SetController(new COleController(this), TRUE);
        return TRUE;
    }
};

// A view in design mode without grid snapping, 380 by 300, its window's top-left corner at (x, 50) on
// the screen (the headless screen is 800 pixels wide).
struct ExchangeView : ViewportMouse<ExchangeView>, ViewportCommands<ExchangeView> {
    bool Open(int x)
    {
        window.m_model.SetDesignMode(TRUE);
        if (!window.Open(std::make_unique<COleViewport>(), 380, 300))
            return false;
        viewport = window.Viewport();
        viewport->m_bSnapToGrid = FALSE;
        viewport->m_bGridVisible = FALSE;
        controller = viewport->GetODController();
        window.Widget()->window()->move(x, 50);
        return controller != nullptr;
    }
    const ViewportWindow& ViewWindow() const { return window; }
    // The model as a chart file stores it.
    Bytes ModelBytes()
    {
        return StoreBytes([this](CArchive& ar) { window.m_model.Serialize(ar); });
    }
    CODModel& Model() { return window.m_model; }

    ViewportWindow window;
    CODViewport* viewport = nullptr;
    CODController* controller = nullptr;
};

// The chart in the first view; the clipboard starts empty.
class Exchange : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_from.Open(10));
        ASSERT_TRUE(m_to.Open(400));
        m_pA = AddBox(CRect(50, 50, 100, 90));
        m_pB = AddBox(CRect(150, 50, 200, 90));
        m_pC = AddBox(CRect(250, 150, 300, 190));
        m_pAB = AddLink(m_from.Model(), AddPortAt(m_pA, CPoint(100, 70)), AddPortAt(m_pB, CPoint(150, 70)));
        m_pBC = AddLink(m_from.Model(), AddPortAt(m_pB, CPoint(200, 70)), AddPortAt(m_pC, CPoint(250, 170)));
        ::OpenClipboard(nullptr);
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    CODSymbolComponent* AddBox(const CRect& rc)
    {
        CODSymbolComponent* pBox = MakeBox(rc);
        m_from.Model().AppendChild(pBox);
        return pBox;
    }
    // A picture of 20 by 20 pixels at (320, 220), in the first view.
    CODImageComponent* AddPicture()
    {
        auto* pImage = new CODImageComponent;
        SECDib picture;
        picture.Create(20, 20, 24);
        EXPECT_TRUE(pImage->LoadFromImage(&picture, FALSE, 0));
        pImage->MoveTo(320, 220);
        m_from.Model().AppendChild(pImage);
        return pImage;
    }
    // A and B and the link between them, by a rubber band around them.
    void SelectAAndB()
    {
        m_from.Drag({ m_from.At(40, 40), m_from.At(120, 80), m_from.At(210, 100) });
        ASSERT_EQ(m_from.Selection().size(), 3u);
    }

    ExchangeView m_from;
    ExchangeView m_to;
    CODSymbolComponent *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr;
    CODLinkComponent *m_pAB = nullptr, *m_pBC = nullptr;
};

// The symbols and links among the model's top-level components.
inline std::vector<CODSymbolComponent*> SymbolsOf(CODModel& model, bool bLinks)
{
    std::vector<CODSymbolComponent*> found;
    for (int i = 0; i < model.GetChildCount(); ++i) {
        auto* pSymbol = dynamic_cast<CODSymbolComponent*>(model.GetChild(i));
        if (pSymbol && (dynamic_cast<CODLinkComponent*>(pSymbol) != nullptr) == bLinks)
            found.push_back(pSymbol);
    }
    return found;
}
