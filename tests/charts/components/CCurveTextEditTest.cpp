// Editing a curved text in place: the edit control over its text box, the text turned for the editing
// and back, and the symbol it belongs to left where it is.
#include "charts/components/CCurveText.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/geometry/CODTransform.h"
#include "tests/diagram/view/ViewportTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The middles of the circle's sides in model coordinates: where the circle lies and how it is turned.
std::vector<CPoint> SideHandles(CCurveText& text)
{
    CODPointArray handles;
    text.GetHandles(handles, TRUE);
    std::vector<CPoint> points;
    for (int i = 0; i < handles.GetSize(); ++i)
        points.push_back(handles[i]);
    return points;
}

} // namespace

// The curved name of a chart symbol (as in a fan chart) at several turns: editing shows the text in a
// control over the text box, draws nothing of the circle meanwhile, turns only the text, and ends with
// the text where it was.
TEST(CCurveTextEditing, EditsInAControlOverItsTextBoxAndTurnsBackAfter)
{
    for (int rotation : { 0, 900, 2250 }) {
        SCOPED_TRACE(rotation);
        ViewportWindow window;
        ASSERT_TRUE(window.Open(std::make_unique<CODViewport>()));
        auto* pText = new CCurveText;
        pText->SetText("Anna Root");
        ASSERT_TRUE(pText->CreateInRect(100, 60, 260, 220, nullptr));
        if (rotation)
            pText->Rotate(rotation, 180, 140, 1, 1);
        auto* pChart = new CSymbol;
        CODComponentSet members;
        members.Add(pText);
        pChart->CreateFromSet(&members);
        window.m_model.AppendChild(pChart);
        const std::vector<CPoint> before = SideHandles(*pText);
        const int arcAngle = pText->GetArcAngle();

        ASSERT_TRUE(pText->BeginEdit(window.Viewport()));
        CODTextCompEdit* pEdit = pText->GetEditControl();
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(pText->GetEditText(), CString("Anna Root"));
        EXPECT_EQ(pChart->GetTransform() ? pChart->GetTransform()->IsIdentity() : TRUE, TRUE) << "the chart stays";

        window.Viewport()->InvalidateAll();
        window.Paint();
        EXPECT_TRUE(pEdit->IsWindowVisible());
        CRect shown, box;
        pEdit->GetWindowRect(&shown);
        window.View()->ScreenToClient(&shown);
        pText->GetUprightBox(box);
        EXPECT_NEAR(shown.left, box.left, 2);
        EXPECT_NEAR(shown.top, box.top, 2);
        EXPECT_NEAR(shown.right, box.right, 2);
        EXPECT_NEAR(shown.bottom, box.bottom, 2);

        pText->EndEdit();
        EXPECT_EQ(pText->GetEditControl(), nullptr);
        EXPECT_EQ(pText->GetArcAngle(), arcAngle);
        const std::vector<CPoint> after = SideHandles(*pText);
        ASSERT_EQ(after.size(), 4u);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_NEAR(after[i].x, before[i].x, 1) << i;
            EXPECT_NEAR(after[i].y, before[i].y, 1) << i;
        }
    }
}
