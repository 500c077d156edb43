/*
 * Stores diagram models as bytes, loads them into fresh models and checks that the tree, ids,
 * canvas, page settings, background and spatial index come out right. Store and Load both run the
 * model's Serialize, once with a writing and once with a reading archive. Two tests write the
 * record by hand instead, in the order the loader expects: component part, a number, page
 * settings, then the background object, with a colour before it when the number is 2. Classes are
 * registered before each test, since the archive creates objects from the class names in the
 * record.
 */
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/pictures/CODDib.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODImageEntry.h"
#include "diagram/model/CODModel.h"
#include "diagram/model/ODClassRegistry.h"
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CException.h"
#include "tests/diagram/components/page/PageSettingsTestSupport.h"
#include "tests/diagram/model/ComponentTestSupport.h"
#include "tests/diagram/model/ModelTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

// A component carrying one more object of any class after its own record.
class CCarrier : public CODComponent {
    DECLARE_SERIAL(CCarrier)

public:
    // Both directions handle the base part first, because an archive has no field names and is
    // read strictly in the order it was written.
    void Serialize(CArchive& ar) override
    {
        CODComponent::Serialize(ar);
        if (ar.IsStoring()) {
            ar << m_pCarried.get();
        } else {
            // Passing no expected class lets the archive return an object of whatever class the
            // record names. The carrier owns it from here on.
            m_pCarried.reset(ar.ReadObject(nullptr));
        }
    }
    std::unique_ptr<CObject> m_pCarried;
};
IMPLEMENT_SERIAL(CCarrier, CODComponent, 1)

namespace {

class ModelArchive : public testing::Test {
protected:
    void SetUp() override { RegisterComponentTestClasses(); }

    static Bytes Store(CODModel& model)
    {
        return StoreBytes([&](CArchive& ar) { model.Serialize(ar); });
    }
    static void Load(CODModel& model, const Bytes& bytes)
    {
        LoadBytes(bytes, [&](CArchive& ar) { model.Serialize(ar); });
    }
    // The caller gets a box nobody owns yet; appending it or making it the background hands it
    // over. Its region is updated first, before the box joins a model.
    static CTestBox* Box(const CRect& rc)
    {
        auto* pBox = new CTestBox(rc);
        pBox->UpdateRegion(FALSE);
        return pBox;
    }

    CFakePrinterCatalog m_printers;
};

TEST_F(ModelArchive, RoundTripKeepsEverythingAndLeavesTheModelUnmodified)
{
    CODModel model;
    CTestBox* pFirst = Box(CRect(10, 10, 60, 40));
    pFirst->AppendChild(Box(CRect(20, 20, 30, 30)));
    model.AppendChild(pFirst);
    model.AppendChild(Box(CRect(100, 200, 300, 250)));
    model.SetBackgroundColor(0x123456);
    model.SetCanvasSize(CSize(800, 600));
    model.GetPageSettings().SetOrientation(DMORIENT_LANDSCAPE);
    model.SetBackgroundComponent(Box(CRect(0, 0, 800, 600)), FALSE);
    ASSERT_TRUE(model.IsModified());
    Bytes stored = Store(model);
    // Storing also clears the modified flag, as saving a document does.
    EXPECT_FALSE(model.IsModified());

    CODModel loaded;
    CRecordingObserver views;
    loaded.AddObserver(&views);
    // Set on purpose, so that the flag being clear afterwards can only come from loading.
    loaded.SetModified(TRUE);
    Load(loaded, stored);
    EXPECT_FALSE(loaded.IsModified());
    // A load is announced once as a whole, not once for each component it brings in.
    ASSERT_EQ(views.m_updates.size(), 1u);
    EXPECT_EQ(views.m_updates[0].code, 3);
    EXPECT_EQ(views.m_updates[0].type, 13u);

    // Comparing bytes also covers values that have no check of their own below.
    EXPECT_EQ(Store(loaded), stored) << "the loaded model writes the same record";
    ASSERT_EQ(loaded.GetChildCount(), 2);
    EXPECT_EQ(loaded.GetChild(0)->GetId(), model.GetChild(0)->GetId());
    EXPECT_EQ(loaded.GetChild(1)->GetBounds(), CRect(100, 200, 300, 250));
    EXPECT_EQ(loaded.GetBounds(), CRect(0, 0, 800, 600));
    EXPECT_EQ(loaded.GetBackgroundColor(), COLORREF(0x123456));
    // Landscape puts the longer side across: 29700 wide, 21000 high.
    EXPECT_EQ(loaded.GetPageSettings().GetPaperSize(), CSize(29700, 21000));
    ASSERT_NE(loaded.GetBackgroundComponent(), nullptr);
    EXPECT_EQ(loaded.GetBackgroundComponent()->GetBounds(), CRect(0, 0, 800, 600));
    for (int i = 0; i < 2; ++i) {
        CODComponent* pChild = loaded.GetChild(i);
        EXPECT_EQ(loaded.FindComponent(pChild->GetId()), pChild);
    }
    // Two top-level boxes and one nested box make three. The background is not counted, as it
    // stands outside the tree.
    EXPECT_EQ(loaded.GetIdCount(), 3) << "exactly the loaded tree";
    CODComponentSet found;
    // The index is not part of the checks by bytes, so it is queried over the whole canvas. It
    // gives two components, as many as the model has direct children.
    loaded.GetBspTree()->GetIntersectingComponents(&found, 0, 0, 800, 600);
    EXPECT_EQ(found.GetCount(), 2);
    // The observer is declared after the model and so is destroyed before it; left registered, the
    // model would keep a pointer to a dead object.
    loaded.RemoveObserver(&views);
}

TEST_F(ModelArchive, LoadingReplacesTheBackgroundAndWithoutOneStoresNull)
{
    CODModel empty;
    Bytes stored = Store(empty);
    // The background is the last thing in the record, and an archive writes a null object as a
    // 16-bit zero, hence two zero bytes at the end.
    EXPECT_EQ(stored[stored.size() - 2], 0);
    EXPECT_EQ(stored[stored.size() - 1], 0) << "the null object tag";

    // This fixture does not reset the counter, so the count is compared with its value before the
    // background was made.
    int nLive = LiveBoxes();
    CODModel loaded;
    loaded.SetBackgroundComponent(Box(CRect(0, 0, 5, 5)), FALSE);
    Load(loaded, stored);
    EXPECT_EQ(loaded.GetBackgroundComponent(), nullptr);
    EXPECT_EQ(LiveBoxes(), nLive) << "the old background was deleted";
}

TEST_F(ModelArchive, DuplicateIdentifiersAreMadeUnique)
{
    CODModel model;
    CTestBox* pA = Box(CRect(0, 0, 10, 10));
    CTestBox* pB = Box(CRect(20, 0, 30, 10));
    model.AppendChild(pA);
    model.AppendChild(pB);
    DWORD id = pA->GetId();
    pB->SetId(id); // as a damaged or merged file may have it
    Bytes stored = Store(model);
    CODModel loaded;
    Load(loaded, stored);
    // The first component read keeps the id, and the one that repeats it gets a new one. Both must
    // then be found under their own ids, which gives a count of two.
    EXPECT_EQ(loaded.GetChild(0)->GetId(), id);
    EXPECT_NE(loaded.GetChild(1)->GetId(), id);
    EXPECT_EQ(loaded.FindComponent(loaded.GetChild(1)->GetId()), loaded.GetChild(1));
    EXPECT_EQ(loaded.GetIdCount(), 2);
}

TEST_F(ModelArchive, CanvasGrowsToHoldWhatReachesBeyondIt)
{
    CODModel model;
    model.AppendChild(Box(CRect(900, 100, 1200, 200)));
    // Set after the append, so that the stored width of 1000 stays short of the box's right edge
    // at 1200.
    model.SetCanvasSize(CSize(1000, 1000)); // the canvas as stored, smaller than its contents
    Bytes stored = Store(model);
    CODModel loaded;
    Load(loaded, stored);
    // Only the side that is too short grows: the width goes to 1200, while the height stays 1000
    // because the box ends at 200.
    EXPECT_EQ(loaded.GetBounds(), CRect(0, 0, 1200, 1000));
    CODComponentSet found;
    // The point lies in the strip between 1000 and 1200, so it is found only if the index was
    // built for the grown canvas.
    loaded.GetBspTree()->GetComponentsAtPoint(&found, 1150, 150, 0);
    EXPECT_EQ(found.GetCount(), 1);
}

TEST_F(ModelArchive, CanvasAcrossTheWholeIntRangeLoads)
{
    CODModel model;
    // The left edge is -2147483647. From there to the box's right edge at 50 is 2147483697, which
    // is 50 more than INT_MAX, so a width or midpoint worked out in plain int would overflow.
    model.SetOrigin(INT_MIN + 1, INT_MIN + 1); // wider than an int can count
    model.AppendChild(Box(CRect(-50, -50, 50, 50)));
    CODModel loaded;
    Load(loaded, Store(model));
    EXPECT_EQ(loaded.GetBounds().left, INT_MIN + 1);
    CODComponentSet found;
    loaded.GetBspTree()->GetComponentsAtPoint(&found, 0, 0, 0);
    EXPECT_EQ(found.GetCount(), 1);
}

TEST_F(ModelArchive, OlderRecordAppendsTheBackgroundColour)
{
    CODPageSettings settings;
    Bytes record = StoreBytes([&](CArchive& ar) {
        // An empty component stands in for the model's own component part, so the tree has no
        // children.
        CODComponent root;
        root.Serialize(ar);
        ar << DWORD(2);
        settings.Serialize(ar);
        ar << DWORD(0x00ABCDEF);
        ar << static_cast<const CObject*>(nullptr);
    });
    CODModel loaded;
    Load(loaded, record);
    // The colour of such a record becomes a property added after those already read, so it is
    // looked for at the end of the list.
    int nLast = loaded.GetPropertyListCount() - 1;
    ASSERT_GE(nLast, 0);
    CODProperty* pLast = loaded.GetPropertyAt(nLast);
    EXPECT_EQ(pLast->GetId(), OD_PROP_BACKGROUND_COLOR);
    auto* pColor = dynamic_cast<CODDWordProperty*>(pLast);
    ASSERT_NE(pColor, nullptr);
    DWORD color = 0;
    pColor->GetDWordValue(color);
    EXPECT_EQ(color, 0x00ABCDEFu);
}

TEST_F(ModelArchive, BackgroundNamingAComponentOfTheTreeIsRefused)
{
    CODModel model;
    CTestBox* pBox = Box(CRect(0, 0, 10, 10));
    model.AppendChild(pBox);
    // The background written as a back-reference to the child already in the record.
    Bytes record = StoreBytes([&](CArchive& ar) {
        // The qualified call writes just the component part, leaving the test to write the rest
        // itself.
        model.CODComponent::Serialize(ar);
        ar << DWORD(3);
        model.GetPageSettings().Serialize(ar);
        // The archive has already written this box as a child, so it now writes only a reference
        // to it. Loaded as it stands, the child would also become the background and have two
        // owners.
        ar << static_cast<const CObject*>(pBox);
    });
    CODModel loaded;
    try {
        Load(loaded, record);
        FAIL() << "accepted";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
    // The refused object must not stay behind as the background, since the tree still owns it.
    EXPECT_EQ(loaded.GetBackgroundComponent(), nullptr);
}

// Objects that cannot be stored empty get a little content (a picture must have pixels), and a round
// port goes inside the canvas (at the origin it reaches past the canvas's corner, which a loaded model
// grows to hold).
void GiveContent(CObject* pObject)
{
    if (pObject->IsKindOf(RUNTIME_CLASS(CODDib)))
        static_cast<CODDib*>(pObject)->Create(2, 2, 24);
    if (pObject->IsKindOf(RUNTIME_CLASS(CODImageEntry)))
        static_cast<CODImageEntry*>(pObject)->GetPicture().Create(2, 2, 24);
    if (pObject->IsKindOf(RUNTIME_CLASS(CODImageComponent))) {
        SECDib picture;
        picture.Create(2, 2, 24);
        static_cast<CODImageComponent*>(pObject)->LoadFromImage(&picture, FALSE, 0);
    }
    if (pObject->IsKindOf(RUNTIME_CLASS(CODCirclePort)))
        static_cast<CODCirclePort*>(pObject)->SetLocation(CPoint(5, 5));
}

// Every registered class in one model: components as children, properties on a holder, everything else
// as the attached object of a component of its own. Classes registered later are covered as they come.
TEST_F(ModelArchive, EveryRegisteredClassRoundTrips)
{
    // The loader finds classes by name, so the test's own class has to be registered as well.
    AfxRegisterClass(RUNTIME_CLASS(CCarrier));
    CODModel model;
    auto* pHolder = Box(CRect(0, 0, 10, 10));
    model.AppendChild(pHolder);
    std::vector<std::string> placed;
    for (CRuntimeClass* pClass : ODDiagramClasses()) {
        SCOPED_TRACE(pClass->m_lpszClassName);
        if (pClass == RUNTIME_CLASS(CODModel))
            continue; // the model itself is the record
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        ASSERT_NE(pObject, nullptr);
        GiveContent(pObject.get());
        if (pObject->IsKindOf(RUNTIME_CLASS(CODComponent))) {
            // The model takes over the component, so the unique pointer gives it up first.
            auto* pComp = static_cast<CODComponent*>(pObject.release());
            pComp->UpdateRegion(FALSE);
            model.AppendChild(pComp);
        } else if (pObject->IsKindOf(RUNTIME_CLASS(CODProperty))) {
            auto* pProp = static_cast<CODProperty*>(pObject.get());
            // Steps of 100 keep the ids distinct and leave room between them: with three objects
            // placed, the next property gets 100300.
            pProp->SetId(100000 + 100 * int(placed.size())); // apart from a composite's sub-ids
            ASSERT_TRUE(pHolder->AddProperty(pProp));
        } else {
            auto* pCarrier = new CCarrier;
            pCarrier->m_pCarried = std::move(pObject);
            model.AppendChild(pCarrier);
        }
        placed.push_back(pClass->m_lpszClassName);
    }
    Bytes stored = Store(model);
    for (const std::string& name : placed) {
        std::string needle = name;
        // An archive writes a class name as plain text when the class first occurs. This search
        // catches a class that was dropped on storing, which the byte comparison at the end would
        // miss because both records would lack it.
        EXPECT_TRUE(std::search(stored.begin(), stored.end(), needle.begin(), needle.end()) != stored.end())
            << name << " was not written";
    }
    CODModel loaded;
    Load(loaded, stored);
    // Loading hands the window components new tab indexes, as attaching them to any model does.
    for (int i = 0; i < loaded.GetChildCount(); ++i) {
        int nIndex;
        // Children keep their order, so equal positions are the same component. Only those that
        // had a tab index in the first model get it back, and the records can then match byte for
        // byte.
        if (model.GetChild(i)->GetIntValue(OD_PROP_TABINDEX, nIndex))
            loaded.GetChild(i)->SetIntValue(OD_PROP_TABINDEX, nIndex);
    }
    EXPECT_EQ(Store(loaded), stored);
}

} // namespace

namespace {

TEST_F(ModelArchive, ALoadedCanvasOfAnyShapeKeepsTheIndexSmall)
{
    CODModel model;
    model.SetOrigin(INT_MIN + 1, 999); // a canvas 4 billion units wide and one high
    // The box is 2000000 wide but only one unit high, as is the canvas, so the two directions
    // differ extremely and can hardly be divided alike.
    model.AppendChild(Box(CRect(-1000000, 999, 1000000, 1000)));
    CODModel loaded;
    Load(loaded, Store(model));
    CODComponentSet found;
    // The query is a small square around the box's middle, a tiny part of the canvas; the box must
    // still be reported, and only once.
    loaded.GetBspTree()->GetIntersectingComponents(&found, -10, 990, 10, 1010);
    EXPECT_EQ(found.GetCount(), 1);
}

} // namespace
