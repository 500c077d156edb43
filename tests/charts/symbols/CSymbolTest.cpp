// Port symbols: the connection point's drawing, ports and scaling, the dynamic port's centring between
// the far ends of its links, the class-wide resizing flag, and a chart of them through the archive.
#include "charts/boxes/CIndiBox.h"
#include "charts/symbols/CBasicPort.h"
#include "charts/symbols/CDynamicPort.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/IODLinkShape.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODIntValueProperty.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/sys/Rand15.h"
#include "tests/support/ArchiveBytes.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A symbol drawn as one rectangle, with a round port at the point (model coordinates).
CSymbol* AddBox(CODModel& model, const CRect& rc, const CPoint& port)
{
    auto* pBox = new CSymbol;
    auto* pRect = new CODRectComponent;
    pRect->Create(rc.left, rc.top, rc.right, rc.bottom);
    CODComponentSet set;
    set.Add(pRect);
    pBox->CreateFromSet(&set);
    auto* pPort = new CODCirclePort;
    pBox->AddPort(pPort);
    pPort->Create(port.x, port.y, 1);
    pBox->UpdateRegion(TRUE);
    model.AppendChild(pBox);
    return pBox;
}

CODLinkComponent* AddLink(CODModel& model, CODPortComponent* pTail, CODPortComponent* pHead)
{
    auto* pLink = new CODLinkComponent;
    pLink->CreateFromPorts(pTail, pHead);
    model.AppendChild(pLink);
    return pLink;
}

CDynamicPort* AddDynamicPort(CODModel& model, const CPoint& at)
{
    auto* pPort = new CDynamicPort;
    auto* pDot = new CODRectComponent;
    // The dot is drawn around the origin and moved afterwards by CenterOn, so its own coordinates
    // don't depend on `at`.
    pDot->Create(-2, -2, 2, 2);
    CODComponentSet set;
    set.Add(pDot);
    pPort->CreateFromSet(&set);
    // The tests attach links to the centre port and CentreOf reads the symbol's position from it,
    // so it has to be on.
    pPort->EnableCenterPort(TRUE);
    pPort->CenterOn(at.x, at.y);
    model.AppendChild(pPort);
    return pPort;
}

CODSymbolComponent* AddConnectionPoint(CODModel& model, BOOL bShowPorts, const CPoint& at)
{
    auto* pPoint = new CBasicPort;
    // Building lays the parts out near the origin, with ports from (1, 0) to (3, 2) in extent, so
    // it has to come before the move to `at`.
    pPoint->BuildSymbol(bShowPorts);
    pPoint->CenterOn(at.x, at.y);
    model.AppendChild(pPoint);
    return pPoint;
}

CPoint CentreOf(CODSymbolComponent* pSymbol) { return pSymbol->GetCenterPort()->GetLocation(); }

BOOL IsVisible(CODComponent* pComp)
{
    auto* pVisible = dynamic_cast<CODIntValueProperty*>(pComp->FindProperty(OD_PROP_VISIBLE));
    // A component without the property, or with one of another type, counts as visible.
    return pVisible ? pVisible->GetInt() : TRUE;
}

} // namespace

TEST(CBasicPort, BuildsAHiddenCrossWithFourPortsAndItsCentrePort)
{
    // The argument decides only whether the four ports show; child 0 is expected to be hidden both
    // times.
    for (BOOL bShow : { FALSE, TRUE }) {
        SCOPED_TRACE(bShow);
        CBasicPort port;
        ASSERT_TRUE(port.BuildSymbol(bShow));
        EXPECT_EQ(port.GetType(), "DynamicPort");
        ASSERT_EQ(port.GetChildCount(), 3);
        EXPECT_FALSE(IsVisible(port.GetChild(0)));
        EXPECT_EQ(port.GetChild(1)->GetType(), "Horizontal");
        EXPECT_EQ(port.GetChild(2)->GetType(), "Verticle");
        // Left, right, top and bottom ends of the cross: the first two share y = 1 and the last
        // two share x = 2, so the arms meet at (2, 1). The order matters, since ports are compared
        // by index.
        const std::vector<CPoint> expected { { 1, 1 }, { 3, 1 }, { 2, 0 }, { 2, 2 } };
        ASSERT_EQ(port.GetPortCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(port.GetPortAt(i)->GetLocation(), expected[size_t(i)]);
            EXPECT_EQ(IsVisible(port.GetPortAt(i)), bShow);
        }
        // The centre port is held apart from the four that GetPortCount reports.
        ASSERT_NE(port.GetCenterPort(), nullptr);
    }
}

TEST(CBasicPort, IsNeverScaled)
{
    CBasicPort port;
    port.BuildSymbol(FALSE);
    const CRect before = port.GetBounds();
    // Scaling by three about the origin would both enlarge and shift the bounds, so unchanged
    // bounds show that the call had no effect.
    port.Scale(3.0f, 3.0f, 0.0f, 0.0f);
    EXPECT_EQ(port.GetBounds(), before);
    CODEditProperties edit;
    ASSERT_TRUE(port.GetProperty(OD_PROP_EDIT, edit));
    EXPECT_FALSE(edit.GetCanScale());
}

TEST(CBasicPort, LinksMeetAtThePointItselfNotOnTheHiddenRectangle)
{
    // Straight and orthogonal links from boxes on every side of a connection point at (200, 100), and
    // of a dynamic port there; a box's own centre port keeps the end on the box's outline.
    struct Row {
        const char* name;
        std::function<CODSymbolComponent*(CODModel&)> make;
    } rows[] = {
        { "hidden connection point",
            [](CODModel& model) { return AddConnectionPoint(model, FALSE, CPoint(200, 100)); } },
        { "visible connection point",
            [](CODModel& model) { return AddConnectionPoint(model, TRUE, CPoint(200, 100)); } },
        { "dynamic port", [](CODModel& model) { return AddDynamicPort(model, CPoint(200, 100)); } },
    };
    // The box centres are (70, 100), (330, 80), (200, -80) and (230, 220). The first and third are
    // in line with the point at (200, 100), while the others are off by 20 in y and by 30 in x, so
    // orthogonal links are tried both with and without a sideways offset.
    const CRect boxes[]
        = { { 20, 80, 120, 120 }, { 280, 60, 380, 100 }, { 150, -100, 250, -60 }, { 180, 200, 280, 240 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (bool orthogonal : { false, true }) {
            SCOPED_TRACE(orthogonal ? "orthogonal" : "straight");
            // A new model for each kind of point and link; within it the four links gather on the
            // same point, so the later ones are checked with the earlier ones still attached.
            CODModel model;
            CODSymbolComponent* pPoint = row.make(model);
            // Taken before any link exists, so a point that shifted when a link was attached would
            // make the start point comparison fail.
            const CPoint centre = CentreOf(pPoint);
            for (const CRect& rc : boxes) {
                CSymbol* pBox = AddBox(model, rc, rc.CenterPoint());
                auto* pLink = new CODLinkComponent;
                if (orthogonal)
                    pLink->CreateOrthogonal(pPoint->GetCenterPort(), pBox->GetCenterPort());
                else
                    pLink->CreateFromPorts(pPoint->GetCenterPort(), pBox->GetCenterPort());
                model.AppendChild(pLink);
                EXPECT_EQ(pLink->GetLinkShape()->GetStartPoint(), centre) << "toward " << rc.left << ", " << rc.top;
                const CPoint end = pLink->GetLinkShape()->GetEndPoint();
                // Only one coordinate has to match a side. For the first box that is x at 20 or
                // 120, or y at 80 or 120; a link running on to the box's centre port at (70, 100)
                // matches none of them and fails.
                EXPECT_TRUE(end.x == rc.left || end.x == rc.right || end.y == rc.top || end.y == rc.bottom)
                    << "the box's end on its outline, at " << end.x << ", " << end.y;
            }
        }
    }
}

TEST(CBasicPort, ACopyOfABuiltPortIsWhatBuildingGives)
{
    // The chart builders copy one built connection point for every join instead of building each;
    // its centre port is on although it has ports of its own, and a copy must keep it on.
    CODLineProperties line;
    line.SetColor(RGB(10, 20, 30));
    CODPropertySet defaults;
    defaults.Add(&line);
    CBasicPort pattern;
    pattern.BuildSymbol(FALSE);
    // Both charts go through the same steps in the same order, so the one difference between them
    // is where the join comes from: built afresh or cloned from `pattern`.
    auto chart = [&](const std::function<CBasicPort*()>& make) {
        auto pModel = std::make_unique<CODModel>();
        SeedRand15(7); // the same identifiers in both models (a new model seeds them from the clock)
        for (const CPoint& at : { CPoint(120, 45), CPoint(-30, 300) }) {
            CBasicPort* pJoin = make();
            pJoin->ApplyProperties(&defaults);
            pJoin->CenterOn(at.x, at.y);
            pModel->AppendChild(pJoin);
        }
        return pModel;
    };
    auto built = chart([] {
        auto* pJoin = new CBasicPort;
        pJoin->BuildSymbol(FALSE);
        return pJoin;
    });
    auto copied = chart([&] { return static_cast<CBasicPort*>(pattern.Clone()); });
    // Geometry and ports are compared one by one first, so a difference is reported by what
    // differs and not just as unequal bytes at the end.
    for (int i = 0; i < built->GetChildCount(); ++i) {
        auto* pBuilt = static_cast<CBasicPort*>(built->GetChild(i));
        auto* pCopy = static_cast<CBasicPort*>(copied->GetChild(i));
        EXPECT_EQ(pCopy->GetBounds(), pBuilt->GetBounds());
        EXPECT_EQ(pCopy->GetBodyRegion().GetBounds(), pBuilt->GetBodyRegion().GetBounds());
        EXPECT_EQ(pCopy->GetCenterPort()->GetLocation(), pBuilt->GetCenterPort()->GetLocation());
        EXPECT_TRUE(pCopy->GetCenterPort()->IsPortEnabled());
        ASSERT_EQ(pCopy->GetPortCount(), pBuilt->GetPortCount());
        for (int j = 0; j < pBuilt->GetPortCount(); ++j)
            EXPECT_EQ(pCopy->GetPortAt(j)->GetBounds(), pBuilt->GetPortAt(j)->GetBounds());
    }
    auto store
        = [](CODModel* pModel) { return StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(pModel); }); };
    // The byte comparison also covers whatever else the models store, such as the line colour
    // applied to each join, which the loop above doesn't look at.
    EXPECT_EQ(store(copied.get()), store(built.get()));
}

TEST(CSymbol, EveryNewSymbolClearsTheResizingFlag)
{
    CBasicPort port;
    port.SetResizing(TRUE);
    EXPECT_TRUE(port.IsResizing());
    CIndiBox box; // a box built while a handle resize runs
    // The flag was set through `port` and no call on `port` cleared it; constructing `box` did,
    // because all symbols share the one flag.
    EXPECT_FALSE(port.IsResizing());
    EXPECT_FALSE(box.IsResizing());
}

TEST(CDynamicPort, CentresBetweenTheFarEndsOfItsLinks)
{
    CODModel model;
    CSymbol* pLeft = AddBox(model, CRect(-10, -10, 10, 10), CPoint(0, 0));
    CSymbol* pRight = AddBox(model, CRect(90, 30, 110, 50), CPoint(100, 40));
    CDynamicPort* pMiddle = AddDynamicPort(model, CPoint(300, 300));
    AddLink(model, pLeft->GetPortAt(0), pMiddle->GetCenterPort());
    // One link: its far end moves, and there is nothing to centre between.
    pLeft->Translate(5, 5);
    EXPECT_EQ(CentreOf(pMiddle), CPoint(300, 300));
    // Puts the left far end back at (0, 0), so that the midpoint expected below is counted from
    // there.
    pLeft->Translate(-5, -5);
    // The dynamic port is the tail of this link but the head of the first one; the far end is
    // gathered whichever way the link runs.
    AddLink(model, pMiddle->GetCenterPort(), pRight->GetPortAt(0));
    // A far end moves: the port goes to the middle of (0, 0) and (110, 40).
    pRight->Translate(10, 0);
    // The right port has gone from (100, 40) to (110, 40), so the middle is (110 / 2, 40 / 2).
    EXPECT_EQ(CentreOf(pMiddle), CPoint(55, 20));
}

// A link with an open end stops the gathering: the far ends gathered before it decide, and with none
// gathered the port stays.
TEST(CDynamicPort, AnOpenLinkEndsTheGatheringOfFarEnds)
{
    // With the joined link first, (110, 40) is the only far end gathered, and the port moves right
    // onto it. That differs from the port with a single link in the test above, which stays where
    // it is.
    struct Case {
        const char* name;
        bool bOpenFirst;
        CPoint expected;
    } cases[] = {
        { "open link first", true, CPoint(300, 300) },
        { "open link after a joined one", false, CPoint(110, 40) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CODModel model;
        CSymbol* pRight = AddBox(model, CRect(90, 30, 110, 50), CPoint(100, 40));
        CDynamicPort* pMiddle = AddDynamicPort(model, CPoint(300, 300));
        // Called either before or after AddLink below, since the order in which links are attached
        // is what the two cases vary.
        auto addOpen = [&] {
            auto* pOpen = new CODLinkComponent;
            // The null tail leaves that end without a port, while the head is attached to the
            // dynamic port like any other link.
            pOpen->CreateFromPorts(nullptr, pMiddle->GetCenterPort());
            model.AppendChild(pOpen);
        };
        if (c.bOpenFirst)
            addOpen();
        AddLink(model, pMiddle->GetCenterPort(), pRight->GetPortAt(0));
        if (!c.bOpenFirst)
            addOpen();
        // Moving the box is what makes the port look for its far ends again; without it both cases
        // would still read (300, 300).
        pRight->Translate(10, 0);
        EXPECT_EQ(CentreOf(pMiddle), c.expected);
    }
}

TEST(CSymbol, PortSymbolsAndBoxesTravelThroughTheArchiveWithTheirConnections)
{
    // The box settings are shared by the class, so they are reset to keep the layout independent
    // of tests that ran earlier in the process.
    CIndiBox::ResetSettings();
    CODModel model;
    auto* pBox = new CIndiBox;
    const CString lines[] = { "Anna Berg", "b. 1900" };
    // The first line also becomes the box's type, which is how the loaded box is recognised below.
    pBox->SetLines(2, lines);
    model.AppendChild(pBox);
    auto* pJoin = new CBasicPort;
    pJoin->BuildSymbol(FALSE);
    pJoin->CenterOn(300, 20);
    model.AppendChild(pJoin);
    AddLink(model, pBox->GetPortAt(1), pJoin->GetCenterPort());

    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&model); });
    // Owns the loaded model; the typed pointers taken from it below are only views and must not be
    // deleted.
    std::unique_ptr<CObject> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(CODModel))); });
    auto* pModel = dynamic_cast<CODModel*>(read.get());
    ASSERT_NE(pModel, nullptr);
    ASSERT_EQ(pModel->GetChildCount(), 3);
    // Children come back in the order they were appended, box, join, link, so each is cast by its
    // index.
    auto* pLoadedBox = dynamic_cast<CIndiBox*>(pModel->GetChild(0));
    auto* pLoadedJoin = dynamic_cast<CBasicPort*>(pModel->GetChild(1));
    auto* pLink = dynamic_cast<CODLinkComponent*>(pModel->GetChild(2));
    ASSERT_TRUE(pLoadedBox && pLoadedJoin && pLink);
    EXPECT_EQ(pLoadedBox->GetType(), "Anna Berg");
    EXPECT_EQ(pLoadedBox->GetLineCount(), 2);
    EXPECT_EQ(pLoadedBox->GetPortCount(), CIndiBox::portCount);
    // The original box is still alive in `model`, so the loaded one can be compared with it
    // directly.
    EXPECT_EQ(pLoadedBox->GetBounds(), pBox->GetBounds());
    EXPECT_EQ(pLoadedJoin->GetPortCount(), 4);
    // These compare pointers, not positions: the loaded link must be attached to the ports of the
    // loaded symbols themselves, not to equal copies of them.
    EXPECT_EQ(pLink->GetTailConnectedPort(), pLoadedBox->GetPortAt(1));
    EXPECT_EQ(pLink->GetHeadConnectedPort(), pLoadedJoin->GetCenterPort());
    // A loaded box lays itself out again from its parts, to the same place.
    const CRect before = pLoadedBox->GetBounds();
    pLoadedBox->LayOut();
    EXPECT_EQ(pLoadedBox->GetBounds(), before);
    // What was read stores, and reads back, to the same bytes.
    Bytes stored = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(pModel); });
    std::unique_ptr<CObject> again;
    LoadBytes(stored, [&](CArchive& ar) { again.reset(ar.ReadObject(RUNTIME_CLASS(CODModel))); });
    // The second reading is compared with `stored`, the bytes written from the first loaded model,
    // and not with the `bytes` of the model built by hand.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << again.get(); }), stored);
}
