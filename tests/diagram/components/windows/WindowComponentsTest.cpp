// Window components apart from a view: their defaults, their place on the canvas, copies and records.
// (Their windows in a view: tests/diagram/view/WindowComponentViewTest.cpp.)
#include "diagram/components/windows/CODButtonComponent.h"
#include "diagram/components/windows/CODEditComponent.h"
#include "diagram/components/windows/CODListBoxComponent.h"
#include "diagram/components/windows/CODRichEditComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/model/ODClassRegistry.h"
#include "diagram/properties/CODPropertyCache.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/CRecordingDC.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One kind of window component with the text it starts with. The maker returns a new object, which
// the caller must hold in a smart pointer or hand to a model.
struct Kind {
    const char* name;
    std::function<CODControlComponent*()> make;
    const char* text;
};

// The order matters: the tab tests below pick the kinds by index, and index 3 has to stay the list
// box. An edit box starts with the same text as a button.
const Kind kKinds[] = {
    { "edit", [] { return new CODEditComponent; }, "Button" },
    { "button", [] { return new CODButtonComponent; }, "Button" },
    { "rich edit", [] { return new CODRichEditComponent; }, "" },
    { "list box", [] { return new CODListBoxComponent; }, "" },
};

// Reads an integer property and reports a failure if the component has none. It uses EXPECT
// because googletest allows ASSERT only in functions that return nothing.
int IntOf(CODComponent& comp, int nId)
{
    // None of the tests expects this value, so a property that was not read cannot pass for a real
    // one.
    int n = -99;
    EXPECT_TRUE(comp.GetIntValue(nId, n)) << nId;
    return n;
}

TEST(WindowComponents, NewComponentsHaveTheirTextTabStopAndNoWindow)
{
    // The checks before Create show what the constructors alone set up; the name and type are
    // asked only afterwards.
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<CODControlComponent> pComp(kind.make());
        CString strText;
        EXPECT_TRUE(pComp->GetStringValue(OD_PROP_WINDOW_TEXT, strText));
        EXPECT_EQ(strText, kind.text);
        EXPECT_EQ(IntOf(*pComp, OD_PROP_TABSTOP), TRUE);
        // No tab index is assigned yet; the model gives one when the component is attached.
        EXPECT_EQ(IntOf(*pComp, OD_PROP_TABINDEX), -1);
        EXPECT_EQ(IntOf(*pComp, OD_PROP_HIDDEN), FALSE);
        EXPECT_NE(pComp->FindProperty(OD_PROP_LINE), nullptr);
        EXPECT_EQ(pComp->GetControlId(), 1u);
        EXPECT_EQ(pComp->GetHwnd(), nullptr);
        // The model reaches design-mode changes through the sink face.
        void* pv = nullptr;
        EXPECT_TRUE(pComp->QueryGuid(IID_IPropertyNotifySink, &pv));
        EXPECT_NE(pv, nullptr);
        ASSERT_TRUE(pComp->Create(CRect(10, 20, 110, 45)));
        EXPECT_EQ(pComp->GetName(), "Window");
        EXPECT_EQ(pComp->GetType(), "Window");
    }
}

TEST(WindowComponents, TheRectangleFollowsTheTransformAndWithoutAWindowIsDrawnAsARectangle)
{
    CODButtonComponent button;
    ASSERT_TRUE(button.Create(CRect(10, 20, 110, 45)));
    EXPECT_EQ(button.GetBounds(), CRect(10, 20, 110, 45));
    button.Translate(5, -10);
    EXPECT_EQ(button.GetBounds(), CRect(15, 10, 115, 35));
    EXPECT_EQ(button.GetWndRect(), CRect(10, 20, 110, 45)); // kept in the component's own units
    CODRgn shape;
    button.GetShapeRegion(shape);
    // The region follows the transform like the bounds do, while the window rectangle above stays
    // as created.
    EXPECT_EQ(shape.GetBounds(), CRect(15, 10, 115, 35));

    CRecordingDC dc;
    button.Draw(&dc);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].op, "Rectangle");
    // QRect takes a position and a size, so the edges 15, 10, 115 and 35 become 100 by 25.
    EXPECT_EQ(dc.Calls()[0].rect, QRect(15, 10, 100, 25)) << dc.Calls()[0].Describe();
    EXPECT_EQ(dc.Calls()[0].penStyle, DWORD(PS_SOLID)) << dc.Calls()[0].Describe();
}

TEST(WindowComponents, ACopyKeepsRectangleAndTextButHasNoWindowAndTheId1)
{
    // An id other than 1 makes it visible that the copy starts again at 1 instead of taking over
    // its source's.
    CODButtonComponent button(42);
    button.Create(CRect(0, 0, 80, 24));
    button.SetStringValue(OD_PROP_WINDOW_TEXT, "Save");
    std::unique_ptr<CODComponent> pCopy(button.Clone());
    auto* pButton = dynamic_cast<CODButtonComponent*>(pCopy.get());
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->GetWndRect(), CRect(0, 0, 80, 24));
    CString strText;
    pButton->GetStringValue(OD_PROP_WINDOW_TEXT, strText);
    EXPECT_EQ(strText, "Save");
    EXPECT_EQ(pButton->GetHwnd(), nullptr);
    EXPECT_EQ(pButton->GetControlId(), 1u);
    // A plain control component's copy keeps its id.
    CODControlComponent control(9);
    std::unique_ptr<CODComponent> pControlCopy(control.Clone());
    EXPECT_EQ(static_cast<CODControlComponent*>(pControlCopy.get())->GetControlId(), 9u);
}

TEST(WindowComponents, TheRecordEndsWithTheRectangleAndTheSchemasAndLoadsWithTheId1)
{
    // Reading creates the object from the class named in the archive, so the classes must be
    // registered first.
    ODRegisterDiagramClasses();
    CODEditComponent edit(7);
    // The numbers show sign and byte order in the record: -5 is stored as FB FF FF FF, 300 as 2C
    // 01 00 00 and 0x12345 as 45 23 01 00.
    edit.Create(CRect(-5, 6, 300, 0x12345));
    edit.SetIntValue(OD_PROP_HIDDEN, TRUE);
    edit.SetStringValue(OD_PROP_WINDOW_TEXT, "Anna");
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&edit); });
    // The window component's schema and rectangle, then the edit box's schema; no control id.
    const Bytes tail = { 1, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 6, 0, 0, 0, 0x2C, 1, 0, 0, 0x45, 0x23, 1, 0, 1, 0, 0, 0 };
    ASSERT_GE(bytes.size(), tail.size());
    // Only the last 24 bytes are compared: four for a schema, sixteen for the rectangle and four
    // for the other schema. What stands before them, such as the class and the properties, may
    // change without failing here.
    EXPECT_EQ(Bytes(bytes.end() - long(tail.size()), bytes.end()), tail);

    std::unique_ptr<CObject> pRead;
    // Read through the base class, as any kind of component may follow in an archive; the new
    // object belongs to pRead.
    LoadBytes(bytes, [&](CArchive& ar) { pRead.reset(ar.ReadObject(RUNTIME_CLASS(CODComponent))); });
    auto* pEdit = dynamic_cast<CODEditComponent*>(pRead.get());
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->GetWndRect(), CRect(-5, 6, 300, 0x12345));
    EXPECT_EQ(pEdit->GetControlId(), 1u);
    EXPECT_EQ(IntOf(*pEdit, OD_PROP_HIDDEN), TRUE);
    CString strText;
    pEdit->GetStringValue(OD_PROP_WINDOW_TEXT, strText);
    EXPECT_EQ(strText, "Anna");

    // The plain control component stores its id.
    CODControlComponent control(9);
    Bytes controlBytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&control); });
    // The reset inside deletes the edit box read before, so pEdit must not be used after this.
    LoadBytes(controlBytes, [&](CArchive& ar) { pRead.reset(ar.ReadObject(RUNTIME_CLASS(CODComponent))); });
    EXPECT_EQ(static_cast<CODControlComponent*>(pRead.get())->GetControlId(), 9u);
}

TEST(WindowComponents, TheModelNumbersTabStopsInAttachmentOrderAndWalksThem)
{
    CODModel model;
    CODControlComponent* comps[4];
    for (int i = 0; i < 4; ++i) {
        comps[i] = kKinds[i].make();
        comps[i]->Create(CRect(0, 30 * i, 100, 30 * i + 24));
        model.AppendChild(comps[i]);
    }
    // Only the distances are checked, so the model is free in the number it starts from.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(IntOf(*comps[i], OD_PROP_TABINDEX), IntOf(*comps[0], OD_PROP_TABINDEX) + i);
    // The third is no tab stop: the walk leaves it out both ways, and wraps at the ends.
    comps[2]->SetIntValue(OD_PROP_TABSTOP, FALSE);
    int nFirst = IntOf(*comps[0], OD_PROP_TABINDEX);
    // The tab stops left are at nFirst, nFirst + 1 and nFirst + 3. Going on from nFirst + 1 passes
    // over nFirst + 2, and going on from the last returns to the first; the backward walk does the
    // same in reverse.
    EXPECT_EQ(model.GetNextTabComponent(nFirst), comps[1]);
    EXPECT_EQ(model.GetNextTabComponent(nFirst + 1), comps[3]);
    EXPECT_EQ(model.GetNextTabComponent(nFirst + 3), comps[0]);
    EXPECT_EQ(model.GetPrevTabComponent(nFirst + 3), comps[1]);
    EXPECT_EQ(model.GetPrevTabComponent(nFirst), comps[3]);
    // No windows yet: no focus window belongs to a component.
    EXPECT_EQ(model.FindWndComponent(nullptr), nullptr);
}

TEST(WindowComponents, ATabIndexTheRecordSharesOutlivesItsFirstHolderBeingNumbered)
{
    ODRegisterDiagramClasses();
    CODPropertyCache cache; // equal values share one object, which the record then names twice
    CODModel model;
    CODControlComponent* comps[2];
    for (int i = 0; i < 2; ++i) {
        comps[i] = kKinds[3].make();
        comps[i]->Create(CRect(0, 30 * i, 100, 30 * i + 24));
        model.AppendChild(comps[i]);
        // Set after attaching, as the model has just given each box a number of its own. Both now
        // hold the value 5 through one shared object.
        comps[i]->SetIntValue(OD_PROP_TABINDEX, 5);
    }
    // Without sharing, the record would hold two separate objects and the loading below would test
    // nothing.
    ASSERT_EQ(comps[0]->FindProperty(OD_PROP_TABINDEX), comps[1]->FindProperty(OD_PROP_TABINDEX));
    Bytes bytes = StoreBytes([&](CArchive& ar) { model.Serialize(ar); });

    // Attaching the first loaded box numbers its tab index anew, before the second box's reference
    // to the stored object is read.
    CODModel loaded;
    // The new number for the first box must neither free the stored object nor change it for good,
    // because the second box still refers to it.
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetChildCount(), 2);
    // Both boxes were stored with 5 and come back with consecutive numbers, so each was numbered
    // on its own.
    EXPECT_EQ(IntOf(*loaded.GetChild(1), OD_PROP_TABINDEX), IntOf(*loaded.GetChild(0), OD_PROP_TABINDEX) + 1);
}

} // namespace
