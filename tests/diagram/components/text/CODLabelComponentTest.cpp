// Labels: their forms, placement by the owner when their spacing changes, and the older record that
// carried the orientation flag before the text.
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(CODLabelComponent, FormsAndCreation)
{
    // A label made without arguments has no owner and its orientation off; Create accepts a null
    // argument for it.
    CODLabelComponent free;
    EXPECT_FALSE(free.IsTextOrientationEnabled());
    EXPECT_EQ(free.GetOwner(), nullptr);
    EXPECT_TRUE(free.Create(nullptr));
    EXPECT_EQ(free.GetType(), "Label");
    EXPECT_EQ(free.GetName(), "Label");
    EXPECT_EQ(free.CanGroup(nullptr), 0) << "a label goes with its symbol, never into a group alone";

    CODLabelComponent placed(2);
    EXPECT_TRUE(placed.IsTextOrientationEnabled());
    auto* pOrientation = dynamic_cast<CODOrientationProperties*>(placed.FindProperty(OD_PROP_ORIENTATION));
    ASSERT_NE(pOrientation, nullptr);
    EXPECT_EQ(pOrientation->GetControlPoint(), 2);

    // Declared before the labels, so it is destroyed after them. The copy answers the same owner
    // pointer as its source, not a copied box.
    std::unique_ptr<CODSymbolComponent> pBox(MakeBox(CRect(0, 0, 40, 20)));
    CODLabelComponent owned(pBox.get());
    std::unique_ptr<CODComponent> pCopy(owned.Clone());
    EXPECT_EQ(static_cast<CODLabelComponent*>(pCopy.get())->GetOwner(), pBox.get());
}

TEST(CODLabelComponent, ChangedSpacingMovesTheLabelAndGrowsItsOwner)
{
    CODModel model;
    CODSymbolComponent* pBox = MakeBox(CRect(100, 100, 140, 120));
    model.AppendChild(pBox);
    CODLabelComponent* pLabel = pBox->AddLabel("Anna", 2, nullptr);
    ASSERT_NE(pLabel, nullptr);
    const CRect before = pLabel->GetBounds();
    EXPECT_EQ(before.right, 140) << "inside the top-right corner";

    CODOrientationProperties orientation;
    orientation.SetControlPoint(7); // not in the mask: stays 2
    orientation.SetHorzSpacing(30);
    EXPECT_NE(pLabel->ChangeProperty(&orientation, CODOrientationProperties::MaskSpacing), 0);
    // Both vertical edges move by the spacing of 30, so the right edge goes from 140 to 170 and
    // the size stays. Had control point 7 been taken over as well, the label would not simply have
    // shifted sideways.
    EXPECT_EQ(pLabel->GetBounds(), CRect(before.left + 30, before.top, before.right + 30, before.bottom));
    EXPECT_EQ(pBox->GetBounds().right, 170) << "the owner's bounds hold the moved label";
    CODComponentSet found;
    // The search rectangle starts at x 165, right of the box's own edge at 140, so the box is
    // found only through its grown bounds.
    EXPECT_EQ(model.GetComponentsIntersectingRect(found, CRect(165, 100, 170, 105)), 2) << "the box and its label";
}

TEST(CODLabelComponent, OlderRecordCarriesTheOrientationFlagBeforeTheText)
{
    struct Row {
        const char* name;
        bool bStoredFlag;
        int nOldFlag;
        BOOL expected;
    };
    // Both rows put 1 in the old flag, so only the stored property can make the results differ. A
    // label starts with the property off, which is why the second row expects FALSE.
    const Row rows[] = {
        { "the old flag when the properties have none", false, 1, TRUE },
        { "the stored property wins", true, 1, FALSE },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CODLabelComponent label;
        label.SetText("Anna");
        label.Create(nullptr);
        if (!row.bStoredFlag)
            label.RemoveProperty(OD_PROP_ENABLE_TEXT_ORIENTATION);
        // Serialize is called directly instead of streaming the object, so no class header comes
        // first and the record begins with its four-byte schema word.
        const Bytes stored = StoreBytes([&](CArchive& ar) { label.Serialize(ar); });
        // Guards the step of four bytes past the beginning below.
        ASSERT_GT(stored.size(), 4u);
        // Schema 1: the schema word, the flag, then the text part as now.
        Bytes old;
        PutU32(old, 1);
        PutU32(old, DWORD(row.nOldFlag));
        // Skips the present schema word, since the older one and its flag already stand in front;
        // the rest of the record is taken over unchanged.
        old.insert(old.end(), stored.begin() + 4, stored.end());
        CODLabelComponent loaded;
        LoadBytes(old, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.GetText(), "Anna");
        EXPECT_EQ(loaded.IsTextOrientationEnabled(), row.expected);
    }
}

} // namespace
