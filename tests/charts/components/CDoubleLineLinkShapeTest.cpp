// The double line as a link's shape: found through the link-shape interface, its ends on the ports (or
// a spacing outside a symbol's outline) as the link's ends move, drawn as two strokes.
#include "charts/components/CDoubleLineLinkShape.h"
#include "charts/symbols/CBasicPort.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODConnectionMap.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/model/CODModel.h"
#include "tests/support/CRecordingDC.h"
#include <gtest/gtest.h>

namespace {

CSymbol* AddBox(CODModel& model, const CRect& rc)
{
    auto* pBox = new CSymbol;
    auto* pRect = new CODRectComponent;
    pRect->Create(rc.left, rc.top, rc.right, rc.bottom);
    CODComponentSet set;
    set.Add(pRect);
    pBox->CreateFromSet(&set);
    pBox->EnableCenterPort(TRUE);
    model.AppendChild(pBox);
    return pBox;
}

// A link drawn with a double line between the two ports.
CODLinkComponent* AddDoubleLink(CODModel& model, CODPortComponent* pTail, CODPortComponent* pHead)
{
    auto* pLink = new CODLinkComponent;
    pLink->CreateFromPorts(pTail, pHead);
    auto* pShape = new CDoubleLineLinkShape;
    const POINT points[] = { { 0, 0 }, { 1, 1 } };
    pShape->Create(points, 2);
    pLink->SetLinkShape(pShape);
    model.AppendChild(pLink);
    pLink->GetLinkShape()->Route(pTail, pHead);
    return pLink;
}

} // namespace

TEST(CDoubleLineLinkShape, AnswersTheLinkShapeInterface)
{
    CDoubleLineLinkShape shape;
    void* pFace = nullptr;
    ASSERT_TRUE(shape.QueryGuid(IID_IODLinkShape, &pFace));
    auto* pShape = static_cast<IODLinkShape*>(pFace);
    EXPECT_EQ(pShape->GetComponent(), &shape);
    EXPECT_EQ(pShape->GetStartPoint(), CPoint(0, 0));
    const POINT points[] = { { 5, 5 }, { 40, 5 }, { 40, 30 } };
    shape.Create(points, 3);
    EXPECT_EQ(pShape->GetStartPoint(), CPoint(5, 5));
    EXPECT_EQ(pShape->GetEndPoint(), CPoint(40, 30));
    EXPECT_FALSE(shape.QueryGuid(GUID {}, &pFace));
}

TEST(CDoubleLineLinkShape, EndsFollowThePortsAndTheOutline)
{
    CODModel model;
    CSymbol* pLeft = AddBox(model, CRect(0, 0, 40, 20));
    auto* pJoin = new CBasicPort;
    pJoin->BuildSymbol(FALSE);
    pJoin->CenterOn(200, 10);
    model.AppendChild(pJoin);
    CODLinkComponent* pLink = AddDoubleLink(model, pLeft->GetCenterPort(), pJoin->GetCenterPort());
    IODLinkShape* pShape = pLink->GetLinkShape();
    ASSERT_NE(dynamic_cast<CDoubleLineLinkShape*>(pShape->GetComponent()), nullptr);
    // Centre ports leave their symbols at the outline, a spacing out.
    const CPoint start = pShape->GetStartPoint(), end = pShape->GetEndPoint();
    EXPECT_EQ(start.y, 10);
    EXPECT_GE(start.x, 40);
    EXPECT_LE(start.x, 48);
    EXPECT_EQ(end.y, pJoin->GetCenterPort()->GetLocation().y);
    // The join moves down: the link's end follows it.
    pJoin->Translate(0, 50);
    CODConnectionMap map;
    pJoin->NotifyConnections(&map);
    EXPECT_GT(pShape->GetEndPoint().y, end.y + 40);
    // Routed once more, the ends stay.
    const CPoint routedStart = pShape->GetStartPoint(), routedEnd = pShape->GetEndPoint();
    pShape->Route(pLeft->GetCenterPort(), pJoin->GetCenterPort());
    EXPECT_EQ(pShape->GetStartPoint(), routedStart);
    EXPECT_EQ(pShape->GetEndPoint(), routedEnd);
}

TEST(CDoubleLineLinkShape, DrawsTwoStrokes)
{
    CDoubleLineLinkShape shape;
    const POINT points[] = { { 0, 0 }, { 100, 0 } };
    shape.Create(points, 2);
    CRecordingDC dc;
    shape.Draw(&dc);
    int strokes = 0;
    for (const RecordedCall& call : dc.Calls())
        strokes += call.op == "Polyline";
    EXPECT_EQ(strokes, 2);
}
