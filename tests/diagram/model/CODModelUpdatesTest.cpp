/*
 * Drives a CODModel through changes and checks what it announces, to whom and in what order.
 * Recording observers collect the hints that the model broadcasts, while recording visual parts
 * log the rectangles they are asked to repaint. The model holds references on its observers and
 * releases them in its destructor, so an observer must either be removed first or outlive the
 * model. The last test asks the model for its interfaces by identifier.
 */
#include "diagram/edit/commands/CODUpdateCommand.h"
#include "diagram/model/CODModel.h"
#include "tests/diagram/components/page/PageSettingsTestSupport.h"
#include "tests/diagram/model/ComponentTestSupport.h"
#include "tests/diagram/model/ModelTestSupport.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

TEST(CODModelUpdates, EachKindOfChangeSendsItsCodeAndMarksTheModel)
{
    CFakePrinterCatalog printers;
    struct Row {
        const char* name;
        std::function<void(CODModel&)> change;
        std::vector<int> codes;
        BOOL modified;
    };
    // An empty code list means that nothing is broadcast, which is separate from the modified
    // flag: a new background colour sets the flag silently, while a component update is broadcast
    // and leaves the flag alone.
    const Row rows[] = {
        { "reset", [](CODModel& m) { m.ResetModel(); }, { 5 }, FALSE },
        { "canvas size", [](CODModel& m) { m.SetCanvasSize(CSize(500, 400)); }, { 3 }, TRUE },
        { "canvas origin", [](CODModel& m) { m.SetCanvasOrigin(CPoint(-10, -10)); }, { 3 }, TRUE },
        { "background", [](CODModel& m) { m.SetBackgroundComponent(new CODComponent, FALSE); }, { 0 }, TRUE },
        { "page setup",
            [](CODModel& m) {
                PAGESETUPDLG psd {};
                m.GetPageSetup(psd);
                m.SetPageSetup(psd);
                // The handles belong to the caller, and can go only once SetPageSetup has read
                // them.
                GlobalFree(psd.hDevMode);
                GlobalFree(psd.hDevNames);
            },
            { 4 }, TRUE },
        { "background colour", [](CODModel& m) { m.SetBackgroundColor(0); }, {}, TRUE },
        { "appending a child", [](CODModel& m) { m.AppendChild(new CTestBox); }, {}, TRUE },
        { "component update",
            [](CODModel& m) {
                CTestBox box;
                box.AddRef(); // held by the test, so the command's reference is not the last
                m.SendComponentUpdate(&box, 1);
            },
            { 1 }, FALSE },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh model for each row keeps the modified flag of one change from showing up in the
        // next.
        CODModel model;
        CRecordingObserver views;
        model.AddObserver(&views);
        row.change(model);
        EXPECT_EQ(views.Codes(), row.codes);
        EXPECT_EQ(model.IsModified(), row.modified);
        for (const CRecordingObserver::Update& u : views.m_updates)
            EXPECT_EQ(u.type, 13u);
        // The observer is declared after the model and so dies first; left registered, it would be
        // released by the model after its own destruction.
        model.RemoveObserver(&views);
    }
}

TEST(CODModelUpdates, UpdatesCarryTheirComponents)
{
    CODModel model;
    CRecordingObserver views;
    model.AddObserver(&views);
    CODComponentSet comps;
    comps.Add(new CTestBox);
    comps.Add(new CTestBox);
    model.AppendChildren(&comps);
    // Offers the first box a second time, so three adds name two distinct components and the hint
    // must carry 2. The single recorded update also shows that AppendChildren sent none.
    comps.Add(comps.GetAt(0));
    model.SendUpdate(&comps, 1);
    ASSERT_EQ(views.m_updates.size(), 1u);
    EXPECT_EQ(views.m_updates[0].components, 2) << "each component once";
    model.RemoveObserver(&views);
}

TEST(CODModelUpdates, ObserversMayLeaveOrKeepTheHintWhileBeingTold)
{
    CODModel model;
    CRecordingObserver first, second, third;
    IMessage* pKept = nullptr;
    // Changes the observer list from inside the broadcast: the first observer drops itself and the
    // third, yet the second must still be reached and the third must not.
    first.m_onUpdate = [&](IMessage* pHint) {
        model.RemoveObserver(&first);
        model.RemoveObserver(&third);
        pKept = pHint;
        // Without this reference the hint could be freed when SendUpdate returns, and reading its
        // type afterwards would touch dead memory. The Release below gives it back.
        static_cast<CODCommand*>(pHint)->AddRef();
    };
    model.AddObserver(&first);
    model.AddObserver(&second);
    model.AddObserver(&third);
    model.SendUpdate(nullptr, 0);
    EXPECT_EQ(first.m_updates.size(), 1u);
    EXPECT_EQ(second.m_updates.size(), 1u);
    EXPECT_EQ(third.m_updates.size(), 0u) << "removed before its turn";
    EXPECT_EQ(first.m_nRefs, 0);
    EXPECT_EQ(third.m_nRefs, 0);
    ASSERT_NE(pKept, nullptr);
    EXPECT_EQ(pKept->GetTypeID(), 13u) << "the kept hint outlives the broadcast";
    static_cast<CODCommand*>(pKept)->Release();
    model.RemoveObserver(&second);
}

TEST(CODModelUpdates, ObserversAreCountedAndTheSenderSkipped)
{
    // Declared outside the block so that it is still alive when the model's destructor releases
    // it.
    CRecordingObserver views;
    {
        CODModel model;
        model.AddObserver(&views);
        model.AddObserver(&views);
        // A null observer is ignored, so the count stays at 2.
        model.AddObserver(nullptr);
        EXPECT_EQ(views.m_nRefs, 2);
        EXPECT_EQ(model.GetObserverCount(), 2);
        model.SendUpdate(nullptr, 1);
        EXPECT_EQ(views.m_updates.size(), 2u) << "registered twice, told twice";
        CODUpdateCommand update(&model);
        // Naming the observer as sender skips both of its registrations, leaving the total at the
        // 2 updates from SendUpdate.
        model.UpdateAllObservers(&views, &update);
        EXPECT_EQ(views.m_updates.size(), 2u) << "the sender is not told";
    }
    EXPECT_EQ(views.m_nRefs, 0) << "the model released its observers";
}

// Logs its own address with each rectangle into a log shared between parts, which makes the order
// of calls across them visible. The log must outlive the parts.
class CRecordingPart : public MvcVisualPart {
public:
    explicit CRecordingPart(std::vector<std::pair<CRecordingPart*, CRect>>& log) : m_log(log) { }
    void InvalidateRect(const CRect& rc, BOOL, BOOL) override { m_log.push_back({ this, rc }); }
    std::vector<std::pair<CRecordingPart*, CRect>>& m_log;
};

TEST(CODModelUpdates, ViewsAreInvalidatedInRegistrationOrder)
{
    CODModel model;
    std::vector<std::pair<CRecordingPart*, CRect>> log;
    CRecordingPart a(log), b(log);
    EXPECT_EQ(model.AddVisualPart(&a), 0);
    EXPECT_EQ(model.AddVisualPart(&b), 1);
    // The same part may be added twice; each add returns the next index, and the part is then
    // invalidated once per registration.
    EXPECT_EQ(model.AddVisualPart(&a), 2);
    model.InvalidateViews(CRect(1, 2, 3, 4), FALSE, FALSE);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].first, &a);
    EXPECT_EQ(log[1].first, &b);
    EXPECT_EQ(log[1].second, CRect(1, 2, 3, 4));
    // One removal drops both registrations, so only the other part is left to log.
    model.RemoveVisualPart(&a);
    log.clear();
    model.InvalidateViews(CRect(), FALSE, FALSE);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, &b);
}

TEST(CODModelUpdates, InterfacesOfTheModel)
{
    CODModel model;
    void* pv = nullptr;
    ASSERT_TRUE(model.QueryGuid(IID_ISubject, &pv));
    // With several base classes the addresses can differ, so the pointer handed out must be that
    // of the requested base; the cast from void* below relies on this too.
    EXPECT_EQ(pv, static_cast<ISubject*>(&model));
    ASSERT_TRUE(model.QueryGuid(IID_IODGraph, &pv));
    auto* pGraph = static_cast<IODGraph*>(pv);
    EXPECT_EQ(pGraph->GetId(), model.CODComponent::GetId());
    EXPECT_EQ(pGraph->GetNode(12345), nullptr);
    ASSERT_TRUE(model.QueryGuid(IID_IVisual, &pv));
    // A refused request must also clear pv, which still holds the pointer from the previous query.
    EXPECT_FALSE(model.QueryGuid(IID_IObserver, &pv));
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(static_cast<ISubject&>(model).AddRef(), 1u) << "the subject face does not count";
    EXPECT_EQ(static_cast<ISubject&>(model).Release(), 1u);
}

} // namespace
