// The positions an undo puts back: each component gets its own property objects again, also where parts
// of one kind held the very same ones when they were saved and only one of them changed since.
#include "diagram/edit/geometric/CODSavedPositions.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODPropertyCache.h"
#include "diagram/properties/ODPropertyIds.h"
#include "tests/diagram/model/ComponentTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

std::vector<CODProperty*> PropertiesOf(const CODComponent& comp)
{
    std::vector<CODProperty*> list;
    for (int i = 0; i < comp.GetPropertyListCount(); ++i)
        list.push_back(comp.GetPropertyAt(i));
    return list;
}

TEST(SavedPositions, EachComponentGetsItsOwnPropertyObjectsBack)
{
    std::unique_ptr<CODPropertyCache> pCache;
    if (!CODPropertyCache::GetGlobal())
        pCache = std::make_unique<CODPropertyCache>();
    CTestModel model;
    // A and B hold the same shared objects; C has as many, one of them another line.
    CTestBox* boxes[]
        = { new CTestBox(CRect(0, 0, 10, 10)), new CTestBox(CRect(20, 0, 30, 10)), new CTestBox(CRect(40, 0, 50, 10)) };
    CODLineProperties line;
    line.SetColor(RGB(1, 2, 3));
    for (CTestBox* pBox : boxes) {
        pBox->SetProperty(&line);
        model.AppendChild(pBox);
    }
    boxes[2]->SetDWordValue(OD_PROP_LINE_COLOR, RGB(4, 5, 6));
    ASSERT_EQ(PropertiesOf(*boxes[0]), PropertiesOf(*boxes[1]));
    ASSERT_EQ(PropertiesOf(*boxes[0]).size(), PropertiesOf(*boxes[2]).size());
    std::vector<std::vector<CODProperty*>> before;
    for (CTestBox* pBox : boxes)
        before.push_back(PropertiesOf(*pBox));

    CODSavedPositions saved;
    for (CTestBox* pBox : boxes)
        saved.Save(pBox);
    boxes[0]->SetDWordValue(OD_PROP_LINE_COLOR, RGB(7, 7, 7));
    boxes[1]->RemoveProperty(OD_PROP_LINE);
    boxes[2]->SetDWordValue(OD_PROP_LINE_COLOR, RGB(8, 8, 8));
    saved.RestoreAll();

    for (size_t i = 0; i < std::size(boxes); ++i)
        EXPECT_EQ(PropertiesOf(*boxes[i]), before[i]) << "box " << i;
}

} // namespace
