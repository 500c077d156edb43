// The table of component-level property ids and the sub-properties of the composites.
#include "PropertyTestSupport.h"
#include "diagram/base/CEnumeration.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/properties/ODPropertyStrings.h"
#include <gtest/gtest.h>

namespace {

// Rows pair with the id table by position, not by id, so they must stand in the table's order. A
// null className expects a null pClass, as for id 90.
struct ExpectedId {
    int id;
    const char* name; // null: no registration
    VARTYPE vt;
    DWORD flags;
    const char* className;
    LONG defaultValue;
};

// Transcribed from the id table, so that a change to an id's registration shows here.
const ExpectedId kExpected[] = {
    { 10, "Line", VT_EMPTY, 16, "CODLineProperties", 0 },
    { 20, "Fill", VT_EMPTY, 16, "CODFillProperties", 0 },
    { 30, "Font", VT_EMPTY, 16, "CODFontProperties", 0 },
    { 40, "Edit", VT_EMPTY, 16, "CODEditProperties", 0 },
    { 50, nullptr, VT_EMPTY, 0, "CODEditProperties", 0 },
    { 60, "Orientation", VT_EMPTY, 16, "CODOrientationProperties", 0 },
    { 70, "FollowConnection", VT_BOOL, 8, "CODBoolProperty", TRUE },
    { 80, nullptr, VT_EMPTY, 0, "CODBoolProperty", TRUE },
    { 90, nullptr, VT_EMPTY, 0, nullptr, 0 },
    { 100, "AnchorEndpoints", VT_BOOL, 8, "CODBoolProperty", TRUE },
    { 200, nullptr, VT_EMPTY, 0, "CODStringProperty", 0 },
    { 210, "HorzAlign", VT_I4, 1, "CODIntProperty", 1 },
    { 220, "VertAlign", VT_I4, 1, "CODIntProperty", 4 },
    { 230, "Wordbreak", VT_BOOL, 8, "CODBoolProperty", FALSE },
    { 240, "Multiline", VT_BOOL, 8, "CODBoolProperty", FALSE },
    { 250, "Text autosize", VT_BOOL, 8, "CODBoolProperty", TRUE },
    { 260, nullptr, VT_EMPTY, 0, "CODLineOrientation", 0 },
    { 270, "EnableTextOrientation", VT_BOOL, 8, "CODBoolProperty", TRUE },
    { 280, "Orthogonal", VT_I4, 8, "CODBoolProperty", FALSE },
    { 290, "RulerOrientation", VT_I4, 1, "CODIntProperty", 1 },
    { 300, "UpperDetail", VT_I4, 1, "CODIntProperty", 500 },
    { 301, "LowerDetail", VT_I4, 1, "CODIntProperty", 5 },
    { 310, "TransparentBitmap", VT_BOOL, 8, "CODBoolProperty", FALSE },
    { 320, "TransparencyColor", VT_I4, 2, "CODDWordProperty", 0 },
    { 330, "PadLeft", VT_I4, 1, "CODIntProperty", 0 },
    { 331, "PadTop", VT_I4, 1, "CODIntProperty", 0 },
    { 332, "PadRight", VT_I4, 1, "CODIntProperty", 0 },
    { 333, "PadBottom", VT_I4, 1, "CODIntProperty", 0 },
    { 340, "Type", VT_BSTR, 1, "CODStringProperty", 0 },
    { 350, "Name", VT_BSTR, 1, "CODStringProperty", 0 },
    { 360, nullptr, VT_EMPTY, 0, "CODBoolProperty", TRUE },
    { 370, nullptr, VT_EMPTY, 0, "CODDWordProperty", 0xFFFFFF },
    { 380, "Visible", VT_BOOL, 8, "CODBoolProperty", TRUE },
    { 390, "Tabstop", VT_BOOL, 8, "CODBoolProperty", TRUE },
    { 400, "Tabindex", VT_I4, 1, "CODIntProperty", -1 },
    { 410, "Hidden", VT_BOOL, 8, "CODBoolProperty", FALSE },
    { 420, "Link spacing", VT_I4, 1, "CODIntProperty", 0 },
};

} // namespace

TEST(PropertyIds, EveryComponentLevelIdIsDescribed)
{
    // Set by ODGetPropertyIdTable through a reference.
    size_t count = 0;
    const ODPropertyIdInfo* table = ODGetPropertyIdTable(count);
    // An assertion, because the loop runs to the table's count and would read past kExpected if
    // the table had more rows.
    ASSERT_EQ(count, std::size(kExpected));
    for (size_t i = 0; i < count; ++i) {
        const ODPropertyIdInfo& info = table[i];
        const ExpectedId& expected = kExpected[i];
        SCOPED_TRACE(info.nId);
        EXPECT_EQ(info.nId, expected.id);
        // The addresses are compared, so the lookup has to return the table's own entry and not an
        // equal copy. This also catches an id entered twice: one lookup cannot return both
        // addresses.
        EXPECT_EQ(ODFindPropertyIdInfo(info.nId), &info);
        EXPECT_EQ(info.vt, expected.vt);
        EXPECT_EQ(info.dwFlags, expected.flags);
        EXPECT_EQ(info.nDefault, expected.defaultValue);
        // Required of unregistered ids too, although they have neither name nor flags.
        EXPECT_NE(info.lpszMeaning, nullptr);
        // Every VT_BOOL registration carries the True/False choices; 280 (a VT_I4 choice) none.
        EXPECT_EQ(info.bBoolEnumeration, info.vt == VT_BOOL);
        if (expected.className) {
            // Stops the test here, since the next line reads through pClass.
            ASSERT_NE(info.pClass, nullptr);
            EXPECT_STREQ(info.pClass->m_lpszClassName, expected.className);
        } else {
            EXPECT_EQ(info.pClass, nullptr);
        }
        // A nonzero nNameId selects the string table, and zero selects the literals stored in the
        // entry. An unregistered id has to come out null either way.
        const char* name = info.nNameId ? ODLoadPropertyString(info.nNameId) : info.lpszName;
        // The choice hangs on nNameId here as well, not on nDescriptionId, so that name and
        // description come from the same source.
        const char* description = info.nNameId ? ODLoadPropertyString(info.nDescriptionId) : info.lpszDescription;
        if (expected.name) {
            ASSERT_NE(name, nullptr);
            EXPECT_STREQ(name, expected.name);
            // Must hold before the lines below, because a std::string cannot be built from a null
            // pointer.
            ASSERT_NE(description, nullptr);
            // rfind with position 0 can match only at the start, so this is a prefix test: the
            // words further on in the description do not count.
            EXPECT_EQ(std::string(description).rfind("Returns/sets", 0) == 0
                    || std::string(description).rfind("Indicates", 0) == 0,
                true)
                << description;
            if (info.nNameId) {
                // Name and description strings are numbered in pairs, the description directly
                // after the name. The sub-property test below relies on the same rule when it
                // loads nameId + 1.
                EXPECT_EQ(info.nDescriptionId, info.nNameId + 1);
            }
        } else {
            EXPECT_EQ(name, nullptr);
            EXPECT_EQ(info.dwFlags, 0u);
        }
    }
    // 15 lies between the ids 10 and 20, so a lookup that settles for a neighbouring entry fails
    // here. 65537 lies beyond the last id, 420.
    EXPECT_EQ(ODFindPropertyIdInfo(15), nullptr);
    EXPECT_EQ(ODFindPropertyIdInfo(65537), nullptr);
}

// Reads each sub-property through its composite's container interface and compares it with a
// literal row and with the string table. The composites are locals that must outlive the rows
// pointing to them.
TEST(PropertyIds, SubPropertiesOfTheComposites)
{
    CODLineProperties line;
    CODFillProperties fill;
    CODFontProperties font;
    CODEditProperties edit;
    CODOrientationProperties orientation;
    CODLineOrientation along;
    struct Sub {
        IPropertyContainer* container;
        int componentId; // composite id + sub-id
        const char* name;
        // String id of the name; the description is expected at nameId + 1, so 22192 names
        // LineColor and 22193 describes it.
        UINT nameId;
        VARTYPE vt;
        DWORD flags;
    } subs[] = {
        { &line, 11, "LineColor", 22192, VT_UI4, 2 },
        { &line, 12, "Transparent", 22194, VT_I4, 8 },
        { &line, 13, "LineWidth", 22196, VT_INT, 1 },
        { &line, 14, "LineStyle", 22198, VT_INT, 8 },
        { &fill, 21, "FillColor", 22216, VT_UI4, 2 },
        { &fill, 22, "Transparent Fill", 22218, VT_I4, 8 },
        { &fill, 23, "FillStyle", 22220, VT_INT, 1 },
        { &fill, 24, "FillHatch", 22222, VT_INT, 8 },
        { &fill, 25, "BackgroundMode", 22224, VT_INT, 8 },
        { &fill, 26, "BackgroundColor", 22226, VT_UI4, 2 },
        { &font, 31, "Font", 22200, VT_BSTR, 1 },
        { &font, 32, "Size", 22202, VT_INT, 1 },
        { &font, 33, "FontColor", 22204, VT_UI4, 2 },
        { &font, 34, "Weight", 22206, VT_INT, 1 },
        { &font, 35, "Italic", 22208, VT_I4, 8 },
        { &font, 36, "Underline", 22210, VT_I4, 8 },
        { &font, 37, "Strikeout", 22212, VT_I4, 8 },
        { &font, 38, "Height", 22214, VT_INT, 1 },
        { &edit, 41, "EditReadOnly", 22156, VT_BOOL, 8 },
        { &edit, 42, "CanSelect", 22158, VT_BOOL, 8 },
        { &edit, 43, "CanMove", 22160, VT_BOOL, 8 },
        { &edit, 44, "CanRotate", 22162, VT_BOOL, 8 },
        { &edit, 45, "CanScale", 22164, VT_BOOL, 8 },
        { &edit, 46, "CanStretch", 22166, VT_BOOL, 8 },
        { &edit, 47, "CanEditProps", 22168, VT_BOOL, 8 },
        { &edit, 48, "CanContain", 22170, VT_BOOL, 8 },
        { &edit, 49, "CanEditVertices", 22172, VT_BOOL, 8 },
        { &orientation, 61, "ControlPoint", 22186, VT_INT, 8 },
        { &orientation, 62, "HorzSpacing", 22188, VT_INT, 1 },
        { &orientation, 63, "VertSpacing", 22190, VT_INT, 1 },
        { &along, 261, "PercentAlong", 22180, VT_INT, 1 },
        { &along, 262, "Anchor", 22182, VT_INT, 1 },
        { &along, 263, "Distance", 22184, VT_INT, 1 },
    };
    for (const Sub& sub : subs) {
        SCOPED_TRACE(sub.name);
        // The last digit is the sub-id: 11 gives 1, 49 gives 9 and 261 gives 1. A last digit of 0
        // would stand for sub-id 10, as 50 would be 40 + 10; no row here uses that.
        int subId = sub.componentId % 10 ? sub.componentId % 10 : 10;
        IProperty* p = sub.container->GetPropertyInfo(subId);
        ASSERT_NE(p, nullptr);
        ScopedBstr name, description;
        // The returned BSTR is put straight into p, and ScopedBstr frees it at the end of the
        // round.
        name.p = p->GetName();
        description.p = p->GetDescription();
        EXPECT_EQ(name.Utf8(), sub.name);
        // The name is checked twice on purpose: against the literal, and against the string table,
        // which also proves that nameId is the right entry.
        EXPECT_EQ(name.Utf8(), ODLoadPropertyString(sub.nameId));
        EXPECT_EQ(description.Utf8(), ODLoadPropertyString(sub.nameId + 1));
        EXPECT_EQ(p->GetType(), sub.vt);
        EXPECT_EQ(p->GetFlags(), sub.flags);
        SmartPtr<IEnumeration> pEnum;
        // Attach takes over the reference that GetEnumeration returns without adding another, so
        // the SmartPtr's release balances it.
        pEnum.Attach(p->GetEnumeration());
        // Only the edit flags have choices; all nine share one.
        EXPECT_EQ(pEnum != nullptr, sub.vt == VT_BOOL);
    }
    SmartPtr<IEnumeration> first, last;
    // Sub-ids 1 and 9 are EditReadOnly and CanEditVertices, the two ends of the edit range. The
    // SmartPtrs compare by address, so two enumerations with equal contents would not pass.
    first.Attach(edit.GetPropertyInfo(1)->GetEnumeration());
    last.Attach(edit.GetPropertyInfo(9)->GetEnumeration());
    EXPECT_EQ(first, last);
}
