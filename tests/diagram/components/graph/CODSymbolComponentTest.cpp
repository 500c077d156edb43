// Symbols: ports and the centre port, port search, labels around the symbol, region and record.
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CException.h"
#include "platform/sys/ModuleResource.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TempFolder.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Searches pass over a port that is not enabled, so this flag decides whether the box as a whole
// can be hit.
BOOL CenterPortOn(CODSymbolComponent* pSymbol) { return pSymbol->GetCenterPort()->IsPortEnabled(); }

// Follows one box from no ports to one and back, then to two and back. The centre port must switch
// each time the list becomes empty or stops being empty, by either way of removal.
TEST(CODSymbolComponent, CentrePortIsOnExactlyWhileNoPortExists)
{
    // The box is in no model here, so the test owns it.
    std::unique_ptr<CODSymbolComponent> pBox(MakeBox(CRect(0, 0, 40, 20)));
    ASSERT_NE(pBox->GetCenterPort(), nullptr);
    EXPECT_EQ(pBox->GetCenterPort()->GetOutlineFlag(), 1);
    EXPECT_EQ(pBox->GetCenterPort()->GetLocation(), CPoint(20, 10)) << "recentred on the body";
    EXPECT_TRUE(CenterPortOn(pBox.get()));
    EXPECT_EQ(pBox->FindNearestPort(CPoint(3, 17), 0), pBox->GetCenterPort()) << "anywhere inside the box";
    EXPECT_EQ(pBox->FindNearestPort(CPoint(60, 17), 0), nullptr);

    CODCirclePort* pPort = AddPortAt(pBox.get(), CPoint(40, 10));
    EXPECT_FALSE(CenterPortOn(pBox.get()));
    // The same point as above now finds nothing: the centre port is off, and the new port at
    // (40,10) is far outside the tolerance of 0.
    EXPECT_EQ(pBox->FindNearestPort(CPoint(3, 17), 0), nullptr);
    // (41,11) is one unit off in each direction, within the tolerance of 2.
    EXPECT_EQ(pBox->FindNearestPort(CPoint(41, 11), 2), pPort);
    EXPECT_FALSE(pBox->AddPort(pPort)) << "a port is listed once";
    pPort->AddRef(); // kept alive to see what removal left it with
    EXPECT_TRUE(pBox->RemovePortAt(0));
    EXPECT_EQ(pPort->GetOwner(), nullptr);
    // The test's own reference may be the last one, so pPort is not touched after this.
    pPort->Release();
    EXPECT_TRUE(CenterPortOn(pBox.get()));
    // A bad index raises an exception here, whereas GetPortAt answers null for one.
    EXPECT_THROW(pBox->RemovePortAt(0), CInvalidArgException);

    // Removing them all at once leaves the same state as removing them one by one.
    // Kept alive to see what removal left them with.
    SmartPtr<CODCirclePort> pFirst = AddPortAt(pBox.get(), CPoint(40, 10));
    SmartPtr<CODCirclePort> pSecond = AddPortAt(pBox.get(), CPoint(0, 10));
    EXPECT_FALSE(CenterPortOn(pBox.get()));
    // Both ports must lose their owner, not just leave the list. A port still pointing to the box
    // would outlive it with a stale pointer.
    pBox->RemoveAllPorts();
    EXPECT_EQ(pBox->GetPortCount(), 0);
    EXPECT_EQ(pFirst->GetOwner(), nullptr);
    EXPECT_EQ(pSecond->GetOwner(), nullptr);
    EXPECT_TRUE(CenterPortOn(pBox.get()));
}

TEST(CODSymbolComponent, ACopyKeepsItsSourcesCentrePortChoice)
{
    // Adding ports switches the centre port off; a symbol may switch it on again, and a copy must not
    // quietly lose that (its links would have nothing to attach to).
    for (const BOOL bOn : { TRUE, FALSE }) {
        SCOPED_TRACE(bOn);
        std::unique_ptr<CODSymbolComponent> pBox(MakeBox(CRect(0, 0, 40, 20)));
        AddPortAt(pBox.get(), CPoint(40, 10));
        // Has to come after AddPort, which switches the centre port off and would undo a TRUE set
        // earlier.
        pBox->EnableCenterPort(bOn);
        std::unique_ptr<CODSymbolComponent> pCopy(static_cast<CODSymbolComponent*>(pBox->Clone()));
        // The copied port must not trigger the switching-off again, which is how the flag could
        // get lost on the way.
        EXPECT_EQ(pCopy->GetPortCount(), 1);
        EXPECT_EQ(CenterPortOn(pCopy.get()), bOn);
        CODSymbolComponent assigned;
        // Assignment is checked next to Clone because each must carry the flag over.
        assigned = *pBox;
        EXPECT_EQ(CenterPortOn(&assigned), bOn);
    }
}

TEST(CODSymbolComponent, PortCopiedToAPointIsThePortMadeThere)
{
    // A box moved and scaled, so that a point is rounded on its way into the box's coordinates.
    std::unique_ptr<CODSymbolComponent> pBox(MakeBox(CRect(0, 0, 40, 20)));
    // Scales by 1.5 and 0.75 about (3,7): the corner (40,20) goes to (58.5, 16.75). Positions that
    // are not whole numbers are what bring rounding into play.
    pBox->Scale(1.5f, 0.75f, 3.0f, 7.0f);
    pBox->Translate(13, -4);
    const CODBoolProperty hidden(OD_PROP_VISIBLE, FALSE);
    auto* pFirst = new CODCirclePort;
    pBox->AddPort(pFirst);
    pFirst->Create(5, 5, 2);
    // A property set on the source after it was made, which the copy has to bring along and the
    // port made by hand is given separately.
    pFirst->SetProperty(&hidden);
    // Stores a port and returns the bytes, which also covers state that the getters compared below
    // do not show.
    auto record = [](CODPortComponent* pPort) { return StoreBytes([pPort](CArchive& ar) { ar << pPort; }); };
    // The last point is the source's own place, so it covers a copy that does not move at all.
    for (const CPoint& pt : { CPoint(57, 9), CPoint(-3, 31), CPoint(5, 5) }) {
        SCOPED_TRACE(::testing::Message() << "(" << pt.x << ", " << pt.y << ")");
        auto* pMade = new CODCirclePort;
        // Same steps in the same order as for pFirst, so what is left to compare is made against
        // copied.
        pBox->AddPort(pMade);
        pMade->Create(pt.x, pt.y, 2);
        pMade->SetProperty(&hidden);
        CODPortComponent* pCopy = pFirst->CopyTo(pBox.get(), pt);
        EXPECT_EQ(pCopy->GetOwner(), pBox.get());
        // CopyTo adds the port to the box itself, at the end of the list, so the caller must not
        // add it again.
        EXPECT_EQ(pBox->GetOwnPorts().IndexOf(pCopy), pBox->GetOwnPorts().GetCount() - 1);
        EXPECT_EQ(pCopy->GetLocation(), pMade->GetLocation());
        EXPECT_EQ(pCopy->GetRegion(), pMade->GetRegion());
        EXPECT_EQ(pCopy->GetBounds(), pMade->GetBounds());
        EXPECT_EQ(pCopy->GetPreviousBounds(), pMade->GetPreviousBounds());
        EXPECT_EQ(record(pCopy), record(pMade));
    }
}

// The numbering runs through nested symbols: index 0 is the outer box's own port, 1 the first
// child's, 2 and 3 the second child's. Adding a port to an earlier symbol therefore shifts the
// numbers of those after it.
TEST(CODSymbolComponent, PortsAreNumberedOwnFirstThenEachChildSymbolsInChildOrder)
{
    std::unique_ptr<CODSymbolComponent> pOuter(MakeBox(CRect(0, 0, 100, 100)));
    CODSymbolComponent* pFirst = MakeBox(CRect(0, 0, 10, 10));
    CODSymbolComponent* pSecond = MakeBox(CRect(50, 50, 60, 60));
    pOuter->AppendChild(pFirst);
    pOuter->AppendChild(pSecond);
    CODCirclePort* pOwn = AddPortAt(pOuter.get(), CPoint(100, 50));
    CODCirclePort* pFirstPort = AddPortAt(pFirst, CPoint(10, 5));
    CODCirclePort* pSecondA = AddPortAt(pSecond, CPoint(60, 55));
    CODCirclePort* pSecondB = AddPortAt(pSecond, CPoint(50, 55));
    EXPECT_EQ(pOuter->GetPortCount(), 4);
    // The closing null is the answer for index 4, one past the last port.
    const CODPortComponent* expected[] = { pOwn, pFirstPort, pSecondA, pSecondB, nullptr };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pOuter->GetPortAt(i), expected[i]) << i;
    EXPECT_EQ(pOuter->GetPortAt(-1), nullptr);
    // A child symbol's port is found after the own ones fail.
    EXPECT_EQ(pOuter->FindNearestPort(CPoint(51, 55), 1), pSecondB);
}

TEST(CODSymbolComponent, CreateFromSetMakesTheChildrenExactlyTheSet)
{
    CODSymbolComponent box;
    // A child from before, which must be gone after CreateFromSet: the set replaces the children,
    // it does not add to them.
    auto* pOld = new CODComponent;
    box.AppendChild(pOld);
    std::unique_ptr<CODSymbolComponent> pDrawing(MakeBox(CRect(10, 10, 30, 20)));
    CODComponent* pRect = pDrawing->GetChild(0);
    // Taken before RemoveChild, since the drawing may hold the last reference to the rectangle.
    SmartPtr<CODComponent> hold(pRect);
    pDrawing->RemoveChild(0);
    CSetOf set { pRect };
    // The symbol also gets its type, its name and its bounds here, as the checks below show.
    EXPECT_TRUE(box.CreateFromSet(&set));
    ASSERT_EQ(box.GetChildCount(), 1);
    EXPECT_EQ(box.GetChild(0), pRect);
    EXPECT_EQ(box.GetType(), "Component");
    EXPECT_EQ(box.GetName(), "Component");
    EXPECT_EQ(box.GetBounds(), CRect(10, 10, 30, 20));
    // Without a set the children stay; the region is still brought up to date.
    pRect->Translate(5, 0);
    EXPECT_TRUE(box.CreateFromSet(nullptr));
    EXPECT_EQ(box.GetChildCount(), 1);
    // The rectangle moved by 5 on its own, from 10 to 30 across to 15 to 35. The symbol's bounds
    // follow because the call recomputes the region even without a set.
    EXPECT_EQ(box.GetBounds(), CRect(15, 10, 35, 20));
}

// A box with three labels in a model, between two other components.
class Labelled : public testing::Test {
protected:
    void SetUp() override
    {
        // The boxes before and after make the labels' place visible: labels put at the end of the
        // model instead of right after their symbol would land behind the last box.
        m_model.AppendChild(MakeBox(CRect(300, 300, 310, 310)));
        m_pBox = MakeBox(CRect(100, 100, 200, 150));
        m_model.AppendChild(m_pBox);
        m_model.AppendChild(MakeBox(CRect(400, 400, 410, 410)));
        for (int i = 0; i < 3; ++i) {
            CString text;
            text.Format("L%d", i);
            // The labels L0, L1 and L2 get the control points 0, 2 and 4, which are the top-left,
            // top-right and bottom-right corners.
            m_labels.push_back(m_pBox->AddLabel(text, i * 2, nullptr));
        }
    }
    // The model's children in order, as pointers, to compare a whole arrangement at once.
    std::vector<CODComponent*> Order()
    {
        std::vector<CODComponent*> order;
        for (int i = 0; i < m_model.GetChildCount(); ++i)
            order.push_back(m_model.GetChild(i));
        return order;
    }

    CODModel m_model;
    CODSymbolComponent* m_pBox = nullptr;
    std::vector<CODLabelComponent*> m_labels;
};

TEST_F(Labelled, HandlesSitOnTheBodyWhenALabelLiesOutside)
{
    CODOrientationProperties orientation;
    // Label 1 sits at the top-right corner with its right edge on x 200. A spacing of 60 pushes
    // that edge to 260, clear of the body.
    orientation.SetHorzSpacing(60);
    // The mask limits the change to the spacing, so the label keeps its control point although the
    // property object holds a value for that too.
    ASSERT_NE(m_labels[1]->ChangeProperty(&orientation, CODOrientationProperties::MaskSpacing), 0);
    const CRect body(100, 100, 200, 150);
    // Without a label outside the body, the handles would be the same for either rectangle and the
    // test would show nothing.
    ASSERT_GT(m_pBox->GetBounds().right, body.right) << "the label widens the symbol's bounds";
    CODPointArray handles;
    m_pBox->GetHandles(handles, FALSE);
    ASSERT_EQ(handles.GetSize(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(handles.GetAt(i), GetHandlePoint(body, i)) << "handle " << i;
}

TEST_F(Labelled, LabelsFollowTheSymbolInTheParentAndComeBackInOrder)
{
    ASSERT_EQ(m_model.GetChildCount(), 6);
    // The three labels stand right after their symbol, at indices 2 to 4, and the last box has
    // moved on to 5.
    const std::vector<CODComponent*> expected = { m_model.GetChild(0), m_pBox, m_labels[0], m_labels[1], m_labels[2],
        m_model.GetChild(5) };
    EXPECT_EQ(Order(), expected);
    for (CODLabelComponent* pLabel : m_labels)
        EXPECT_EQ(pLabel->GetOwner(), m_pBox);

    // The symbol has to survive its removal, because the same object is put back below.
    SmartPtr<CODSymbolComponent> hold(m_pBox);
    m_model.RemoveChildComponent(m_pBox);
    // Four of the six children leave: the symbol and its three labels. The symbol keeps them in
    // its own list, from which they return on insertion.
    EXPECT_EQ(m_model.GetChildCount(), 2) << "the labels leave with the symbol";
    EXPECT_EQ(m_pBox->GetLabelCount(), 3);
    m_model.InsertChild(m_pBox, 1);
    EXPECT_EQ(Order(), expected);

    // Deleting a label on its own takes it off its symbol.
    m_model.RemoveChildComponent(m_labels[1]);
    // This removal must change both lists. A label left on the symbol would come back with it the
    // next time it is inserted.
    EXPECT_EQ(m_pBox->GetLabelCount(), 2);
    EXPECT_EQ(m_pBox->GetLabelAt(1), m_labels[2]);
}

TEST_F(Labelled, RegionHoldsTheLabelsWhileTheBodyDoesNot)
{
    // The body region leaves the labels out, while GetBounds covers them. Placing labels by the
    // wider rectangle would let them push themselves outward.
    const CRect body = m_pBox->GetBodyRegion().GetBounds();
    EXPECT_EQ(body, CRect(100, 100, 200, 150));
    CRect all = body;
    for (CODLabelComponent* pLabel : m_labels)
        all = UnionBounds(all, pLabel->GetBounds());
    EXPECT_EQ(m_pBox->GetBounds(), all);
    CODComponentSet found;
    // Searches the model's spatial index with the full rectangle, labels included, to see that the
    // symbol is filed there.
    m_model.GetBspTree()->GetIntersectingComponents(&found, all.left, all.top, all.right, all.bottom);
    EXPECT_GE(found.IndexOf(m_pBox), 0);
    // A label's region that changes tells its symbol, and the index follows.
    m_labels[0]->SetText("a much longer text than before");
    m_labels[0]->SizeToText(0, nullptr);
    // Text and size are changed first, then the region is updated once. This last step is what
    // lets the symbol grow around the longer label.
    m_labels[0]->UpdateRegion(TRUE);
    EXPECT_TRUE(RectInRect(m_labels[0]->GetBounds(), m_pBox->GetBounds()));
}

TEST_F(Labelled, LabelsSitAtTheirControlPointsPlusSpacing)
{
    // Control point 2: top-right corner inside the body; 4 is the bottom-right one.
    CODLabelComponent* pLabel = m_labels[1];
    const CSize size = pLabel->GetSize();
    // At this control point the label's top-right corner meets the body's, so its origin lies one
    // label width left of x 200.
    EXPECT_EQ(pLabel->GetOrigin(), CPoint(200 - size.cx, 100));
    CODOrientationProperties orientation;
    orientation.SetControlPoint(4);
    orientation.SetHorzSpacing(5);
    orientation.SetVertSpacing(-3);
    pLabel->SetProperty(&orientation);
    // The spacing is signed and added to the position: 5 moves the label right, beyond the body's
    // edge, and -3 moves it up.
    EXPECT_EQ(pLabel->GetOrigin(), CPoint(200 - size.cx + 5, 150 - size.cy - 3));
    EXPECT_EQ(m_pBox->GetLabelPosition(pLabel), pLabel->GetOrigin());

    struct Row {
        int nControlPoint;
        CPoint expected; // for a label of size (w, h) in the body (100, 100)-(200, 150)
    };
    const int w = size.cx, h = size.cy;
    // The points run clockwise from the top-left corner, 0, round to the middle of the left edge,
    // 7, and 8 is the centre. 2 and 4 are covered above. The halves are integer divisions, so the
    // expected values drop the fraction for an odd width or height.
    const Row rows[] = { { 0, { 100, 100 } }, { 1, { 150 - w / 2, 100 } }, { 3, { 200 - w, 125 - h / 2 } },
        { 5, { 150 - w / 2, 150 - h } }, { 6, { 100, 150 - h } }, { 7, { 100, 125 - h / 2 } },
        { 8, { 150 - w / 2, 125 - h / 2 } } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nControlPoint);
        // Also ends the spacing of 5 and -3 set above: with it, point 0 would give (105, 97) and
        // not (100, 100).
        pLabel->SetControlPoint(row.nControlPoint);
        EXPECT_EQ(m_pBox->GetLabelPosition(pLabel), row.expected);
    }
    // A label whose orientation is off stays where it is put.
    pLabel->EnableTextOrientation(FALSE);
    pLabel->Translate(7, 7);
    EXPECT_EQ(m_pBox->GetLabelPosition(pLabel), pLabel->GetOrigin());
}

TEST_F(Labelled, ScalingKeepsTheLabelsSize)
{
    m_labels[0]->EnableTextOrientation(FALSE); // placed by its centre, not by the owner
    const CSize size = m_labels[0]->GetSize();
    const CRect before = m_labels[0]->GetBounds();
    // Doubles the body about its own top-left corner: 200 goes to 300 across and 150 to 200 down,
    // while (100,100) stays.
    m_pBox->Scale(2.0f, 2.0f, 100.0f, 100.0f);
    EXPECT_EQ(m_pBox->GetBodyRegion().GetBounds(), CRect(100, 100, 300, 200));
    EXPECT_EQ(m_labels[0]->GetSize(), size);
    const CPoint centre((before.left + before.right) / 2, (before.top + before.bottom) / 2);
    const CRect after = m_labels[0]->GetBounds();
    // The label's size is fixed, so its centre is what gets scaled: a centre 20 right of x 100
    // ends 40 right of it. Halving whole-number edges can lose a unit, hence the tolerance of 1.
    EXPECT_NEAR((after.left + after.right) / 2, 100 + 2 * (centre.x - 100), 1);
    EXPECT_NEAR((after.top + after.bottom) / 2, 100 + 2 * (centre.y - 100), 1);
}

// A box in the model with a port on its right edge and the label "Anna".
CODSymbolComponent* AddLabelledBox(CODModel& model)
{
    // The box lives in the model passed in, so the pointer returned is good only as long as that
    // model.
    CODSymbolComponent* pBox = MakeBox(CRect(0, 0, 40, 20));
    model.AppendChild(pBox);
    AddPortAt(pBox, CPoint(40, 10));
    pBox->AddLabel("Anna", 5, nullptr);
    return pBox;
}

TEST(CODSymbolComponent, RecordKeepsPortsLabelsAndCentrePortInBothForms)
{
    CODModel model;
    CODSymbolComponent* pBox = AddLabelledBox(model);
    Bytes stored = StoreBytes([&](CArchive& ar) { pBox->Serialize(ar); });
    // Makes sure that the marker, the schema and the label count are there before they are read.
    ASSERT_GE(stored.size(), 12u);
    // The older form has the label count in this place. No real count is that large, so the first
    // four bytes tell the two forms apart.
    EXPECT_EQ(GetU32(stored.data()), 0xFFFFFFFFu) << "marker";
    EXPECT_EQ(GetU32(stored.data() + 4), 2u) << "schema";

    // The old form starts with the label count itself.
    Bytes old(stored.begin() + 8, stored.end());
    // The older form is the same record without its first 8 bytes, marker and schema. Both must
    // load to the same symbol.
    for (const Bytes& bytes : { stored, old }) {
        CODSymbolComponent loaded;
        LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        ASSERT_EQ(loaded.GetOwnPorts().GetCount(), 1);
        // The owner must be the symbol just loaded, not the box that was stored.
        EXPECT_EQ(loaded.GetOwnPorts().GetAt(0)->GetOwner(), &loaded);
        ASSERT_EQ(loaded.GetLabelCount(), 1);
        EXPECT_EQ(loaded.GetLabelAt(0)->GetOwner(), &loaded);
        EXPECT_EQ(loaded.GetLabelAt(0)->GetText(), "Anna");
        ASSERT_NE(loaded.GetCenterPort(), nullptr);
        EXPECT_EQ(loaded.GetCenterPort()->GetOutlineFlag(), 1);
        EXPECT_EQ(loaded.GetCenterPort()->GetOwner(), &loaded);
        // The one child is the drawn body. Ports, centre port and labels are kept in places of
        // their own and must not turn up among the children.
        EXPECT_EQ(loaded.GetChildCount(), 1);
    }
}

TEST(CODSymbolComponent, RecordWithoutACentrePortIsRefused)
{
    CODSymbolComponent box;
    // An empty symbol keeps the offsets fixed: marker, schema and two zero counts take 4 bytes
    // each, so the centre port starts at byte 16.
    Bytes stored = StoreBytes([&](CArchive& ar) { box.Serialize(ar); });
    // Marker, schema, no labels, no ports, then the centre port's object reference.
    Bytes broken(stored.begin(), stored.begin() + 16);
    // An object reference in the archive starts with a 16-bit tag, and zero is the tag for null,
    // hence two bytes.
    broken.push_back(0); // a null object reference
    broken.push_back(0);
    broken.insert(broken.end(), 4, 0); // no connections
    CODSymbolComponent loaded;
    // Refusing is needed because callers use GetCenterPort without a null check, as CenterPortOn
    // does.
    EXPECT_THROW(LoadBytes(broken, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
}

// A symbol file and a "Symbol" resource each hold one symbol record; what cannot be found answers
// FALSE, what cannot be read raises the archive's or the file's exception.
TEST(CODSymbolComponent, SymbolComesFromASymbolFileOrASymbolResource)
{
    CODModel model;
    CODSymbolComponent* pBox = AddLabelledBox(model);
    // The same bytes go into the file and the resource, so each source must give the same symbol.
    Bytes stored = StoreBytes([&](CArchive& ar) { pBox->Serialize(ar); });
    TempFolder folder;
    // The string is built from a range, not from a C string, so zero bytes in the record do not
    // cut it short.
    const std::string path = folder.Write("box.sym", std::string(stored.begin(), stored.end()));
    constexpr UINT kSymbol = 30417, kEmpty = 30418, kDamaged = 30419;
    AfxRegisterResource("Symbol", MAKEINTRESOURCE(kSymbol), stored.data(), DWORD(stored.size()));
    AfxRegisterResource("Symbol", MAKEINTRESOURCE(kEmpty), nullptr, 0);
    // Registers half of the record, so the resource is found but reading runs out of data.
    AfxRegisterResource("Symbol", MAKEINTRESOURCE(kDamaged), stored.data(), DWORD(stored.size() / 2));

    struct Source {
        const char* name;
        // Wraps the three ways of loading in one signature, so that the same checks run on each.
        std::function<BOOL(CODSymbolComponent&)> load;
    } sources[] = {
        { "file", [&](CODSymbolComponent& s) { return s.LoadFromFile(path.c_str()); } },
        { "resource of the program", [&](CODSymbolComponent& s) { return s.LoadFromResource(kSymbol); } },
        { "resource of a module",
            [&](CODSymbolComponent& s) { return s.LoadFromResource(kSymbol, AfxGetResourceHandle()); } },
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        CODSymbolComponent loaded;
        ASSERT_TRUE(source.load(loaded));
        ASSERT_EQ(loaded.GetOwnPorts().GetCount(), 1);
        EXPECT_EQ(loaded.GetOwnPorts().GetAt(0)->GetLocation(), CPoint(40, 10));
        ASSERT_EQ(loaded.GetLabelCount(), 1);
        EXPECT_EQ(loaded.GetLabelAt(0)->GetText(), "Anna");
        // Equal bounds show that body and label both came back in place, since the label counts
        // toward them.
        EXPECT_EQ(loaded.GetBounds(), pBox->GetBounds());
    }

    CODSymbolComponent symbol;
    EXPECT_FALSE(symbol.LoadFromResource(kSymbol + 100)) << "no such resource";
    EXPECT_FALSE(symbol.LoadFromResource(kEmpty)) << "an empty resource";
    // The address of a local variable serves as a module handle under which nothing is registered.
    // The id itself exists, so the FALSE comes from the module and not from the id.
    int nOtherModule = 0;
    EXPECT_FALSE(symbol.LoadFromResource(kSymbol, reinterpret_cast<HINSTANCE>(&nOtherModule)))
        << "a library has no resources";
    // Found but unreadable: an exception, not FALSE. A caller that tests the result alone would
    // miss this case.
    EXPECT_THROW(symbol.LoadFromResource(kDamaged), CArchiveException);
    // A missing file raises an exception, while a missing resource just answers FALSE, so callers
    // have to handle the two sources differently.
    EXPECT_THROW(symbol.LoadFromFile(folder.File("missing.sym").c_str()), CFileException);
}

} // namespace
