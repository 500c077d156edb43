// A chart opens on its subject: a wall chart whose top left corner is empty page area shows its start
// person's box instead, while a view that already shows a box stays where it is.
#include "charts/boxes/CIndiBox.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODIntProperty.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

TEST(ChartOpening, ShowsTheStartPersonsBoxWhenTheViewWouldShowNoBox)
{
    struct Box {
        CPoint at;
        int nGeneration; // 0: a drawn box, not a person's
    };
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        int nShown; // the box the view shows, -1: the view stays at the top left
    } cases[] = {
        { "a wall chart: the lowest generation, counted away from the start both ways",
            { { CPoint(600, 6000), 3 }, { CPoint(300, 12000), -2 }, { CPoint(50, 15000), 1 } }, 2 },
        { "a box in view already", { { CPoint(50, 50), 4 }, { CPoint(50, 15000), 1 } }, -1 },
        { "no person's box", { { CPoint(50, 15000), 0 } }, -1 },
    };
    KelFixture fixture("KelChartOpeningView");
    ASSERT_NE(fixture.frame, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKelView* pView = fixture.NewChart();
        ASSERT_NE(pView, nullptr);
        CODModel& model = KelFixture::Doc(pView)->GetModel();
        std::vector<CODComponent*> made;
        for (const Box& box : c.boxes) {
            if (box.nGeneration == 0) {
                made.push_back(AddBox(model, CRect(box.at, CSize(170, 60)), -1, "Note"));
                continue;
            }
            CIndiBox* pBox = AddPersonBox(model, box.at, int(made.size()) + 1, "Person");
            CODIntProperty generation(INDI_PROP_GENERATION, box.nGeneration);
            pBox->AddProperty(&generation);
            made.push_back(pBox);
        }
        CKelViewport* pViewport = pView->GetViewport();
        pViewport->SetVirtualSize(2000, 20000);
        const CRect before = pViewport->GetLogBounds();

        pView->OnInitialUpdate(); // as the window of an opened chart file gets it

        const CRect shown = pViewport->GetLogBounds();
        if (c.nShown < 0) {
            EXPECT_EQ(shown, before);
        } else {
            const CRect box = made[size_t(c.nShown)]->GetBounds();
            CRect seen;
            seen.IntersectRect(shown, box);
            EXPECT_EQ(seen, box) << "view " << shown.left << "," << shown.top << " " << shown.Width() << "x"
                                 << shown.Height();
        }
    }
}
