// Line, fill, font, edit, orientation and line-orientation properties: values, containers, typed
// access and the rules of copying and comparing.
#include "PropertyTestSupport.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/components/pictures/CODDib.h"
#include <gtest/gtest.h>

namespace {

// What a typed access on a sub-id does.
enum Outcome { Answers, Refuses, Raises };

// Turns a typed access into an Outcome: TRUE answers, FALSE refuses and a conversion exception
// raises. Another kind of exception is not caught here and so fails the test instead of passing
// for one of the three.
template <class Call>
Outcome Try(Call call)
{
    try {
        return call() ? Answers : Refuses;
    } catch (CODPropertyConversionException&) {
        return Raises;
    }
}

// One sub-property and what each typed getter must do with it. The container is only pointed to,
// so the property object must outlive the row.
struct TypedRow {
    const char* name;
    IPropertyContainer* container;
    int subId;
    Outcome intAccess;
    Outcome dwordAccess;
    Outcome stringAccess;
};

} // namespace

TEST(CompositeProperties, DefaultsAndIdRanges)
{
    CODLineProperties line;
    // A sub-property's id is the object's id plus its sub-id. The line has id 10 and sub-ids 1 to
    // 4, so 14 is its last id, while 9 and 15 belong to others.
    EXPECT_EQ(line.GetId(), 10);
    EXPECT_EQ(line.GetColor(), 0u);
    EXPECT_EQ(line.GetWidth(), 1);
    EXPECT_EQ(line.GetLogicalWidth(), 1);
    EXPECT_EQ(line.GetStyle(), 0);
    EXPECT_TRUE(line.HasId(14));
    EXPECT_FALSE(line.HasId(15));
    EXPECT_FALSE(line.HasId(9));

    CODFillProperties fill;
    EXPECT_EQ(fill.GetColor(), 0xFFFFFFu);
    EXPECT_EQ(fill.GetHatch(), 3);
    EXPECT_EQ(fill.GetBackgroundMode(), 1);
    EXPECT_TRUE(fill.HasId(26));
    EXPECT_FALSE(fill.HasId(27));

    CODFontProperties font;
    EXPECT_EQ(font.GetFaceName(), "Times New Roman");
    EXPECT_EQ(font.GetPointSize(), 10);
    // The height is the point size in units of 96 to the inch: 10 * 96 / 72 = 13.33, kept as 13.
    EXPECT_EQ(font.GetHeight(), 13);
    EXPECT_EQ(font.GetWeight(), 400);
    EXPECT_TRUE(font.HasId(38));
    EXPECT_FALSE(font.HasId(39));

    CODEditProperties edit;
    EXPECT_FALSE(edit.GetEditReadOnly());
    EXPECT_TRUE(edit.GetCanSelect() && edit.GetCanMove() && edit.GetCanRotate() && edit.GetCanScale()
        && edit.GetCanStretch() && edit.GetCanEditProps() && edit.GetCanEditVertices());
    // Containing is the one permission that starts switched off.
    EXPECT_FALSE(edit.GetCanContain());
    EXPECT_TRUE(edit.HasId(49));
    EXPECT_FALSE(edit.HasId(50));

    CODOrientationProperties orientation;
    EXPECT_EQ(orientation.GetControlPoint(), 8);
    EXPECT_TRUE(orientation.HasId(63));
    CODLineOrientation along;
    EXPECT_EQ(along.GetPercentAlong(), 50);
    EXPECT_EQ(along.GetAnchor(), 8);
    EXPECT_TRUE(along.HasId(263));
    EXPECT_FALSE(along.HasId(264));
}

TEST(CompositeProperties, ContainerFaceSharesTheObjectsCount)
{
    SmartPtr<CODProperty> pLine = new CODLineProperties;
    IODPropertyContainer* pContainer = nullptr;
    // This QueryGuid adds no reference. The count is 1 from pLine, 2 after the AddRef below, 1
    // once pLine is cleared and 0 after the Release.
    ASSERT_TRUE(pLine->QueryGuid(IID_IODPropertyContainer, reinterpret_cast<void**>(&pContainer)));
    void* pPlain = nullptr;
    ASSERT_TRUE(pLine->QueryGuid(IID_IPropertyContainer, &pPlain));
    // Both ids must give the same face of the object. pPlain is untyped, so the container is
    // converted to the plain interface first, which makes the two addresses comparable.
    EXPECT_EQ(pPlain, static_cast<IPropertyContainer*>(pContainer));
    // A reference taken through the container keeps the property object alive.
    pContainer->AddRef();
    // Kept to reach the object once pLine is cleared; it must not be used after the final Release.
    CODProperty* pRaw = pLine;
    pLine = nullptr;
    EXPECT_EQ(pRaw->GetId(), 10);
    EXPECT_EQ(pContainer->Release(), 0u);

    IPropertyContainer* pNested = nullptr;
    CODFontProperties font;
    EXPECT_FALSE(font.GetPropertyContainer(1, &pNested));
    EXPECT_EQ(font.GetPropertyCount(), 8);
}

// A getter answers when the type fits the sub-property, raises when the sub-property exists but
// has another type, and refuses with FALSE when there is no such sub-id.
TEST(CompositeProperties, TypedAccessBySubId)
{
    CODLineProperties line;
    CODFillProperties fill;
    CODFontProperties font;
    CODEditProperties edit;
    CODOrientationProperties orientation;
    CODLineOrientation along;
    // The three outcomes stand in the order int, DWORD, string. Colours answer as DWORD alone. The
    // control point and the anchor raise for all three, int included, although their own getters
    // give numbers.
    TypedRow rows[] = {
        { "line colour", &line, 1, Raises, Answers, Raises },
        { "line style", &line, 4, Answers, Raises, Raises },
        { "line sub-id 5", &line, 5, Refuses, Refuses, Refuses },
        { "fill background colour", &fill, 6, Raises, Answers, Raises },
        { "fill mode", &fill, 5, Answers, Raises, Raises },
        { "font face", &font, 1, Raises, Raises, Answers },
        { "font colour", &font, 3, Raises, Answers, Raises },
        { "font height", &font, 8, Answers, Raises, Raises },
        { "edit vertices", &edit, 9, Answers, Raises, Raises },
        { "edit sub-id 10", &edit, 10, Refuses, Refuses, Refuses },
        { "orientation control point", &orientation, 1, Raises, Raises, Raises },
        { "orientation spacing", &orientation, 2, Answers, Raises, Raises },
        { "line orientation percent", &along, 1, Answers, Raises, Raises },
        { "line orientation anchor", &along, 2, Raises, Raises, Raises },
        { "line orientation sub-id 0", &along, 0, Refuses, Refuses, Refuses },
    };
    for (const TypedRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The variables only receive values; the test looks at the outcome, not at what was read.
        int n = 0;
        DWORD dw = 0;
        LONG l = 0;
        CString text;
        EXPECT_EQ(Try([&] { return row.container->GetIntValue(row.subId, n); }), row.intAccess);
        EXPECT_EQ(Try([&] { return row.container->GetDWordValue(row.subId, dw); }), row.dwordAccess);
        EXPECT_EQ(Try([&] { return row.container->GetStringValue(row.subId, text); }), row.stringAccess);
        // No sub-property is a long.
        EXPECT_EQ(Try([&] { return row.container->GetLongValue(row.subId, l); }),
            row.intAccess == Refuses ? Refuses : Raises);
    }
    // The property objects' own typed slots raise: composites go through their containers.
    int n = 0;
    // The class has a GetIntValue from the property and another from the container, so the
    // qualified name picks the property's own.
    EXPECT_THROW(line.CODProperty::GetIntValue(n), CODPropertyConversionException);
}

TEST(CompositeProperties, TypedSettersStoreWithoutRangeTests)
{
    CODLineProperties line;
    // The named setter ignores 7 as out of range and keeps 0, while SetIntValue on sub-id 4 stores
    // the same 7.
    line.SetStyle(7);
    EXPECT_EQ(line.GetStyle(), 0);
    EXPECT_TRUE(line.SetIntValue(4, 7));
    EXPECT_EQ(line.GetStyle(), 7);
    // Sub-id 3 sets the logical width alone, -1 included.
    EXPECT_TRUE(line.SetIntValue(3, -1));
    EXPECT_EQ(line.GetLogicalWidth(), -1);
    EXPECT_EQ(line.GetWidth(), 1);

    CODFontProperties font;
    EXPECT_TRUE(font.SetIntValue(2, 20)); // through SetPointSize
    // 20 * 96 / 72 = 26.67 gives 26: going from points to height, the fraction is cut off, not
    // rounded.
    EXPECT_EQ(font.GetHeight(), 26);
    EXPECT_TRUE(font.SetIntValue(4, 5000));
    EXPECT_EQ(font.GetWeight(), 5000);
    // A null string is accepted and stored as an empty face name.
    EXPECT_TRUE(font.SetStringValue(1, nullptr));
    EXPECT_EQ(font.GetFaceName(), "");

    CODEditProperties edit;
    EXPECT_TRUE(edit.SetIntValue(3, 0));
    EXPECT_FALSE(edit.GetCanMove());
}

TEST(CompositeProperties, VariantsInTheExchangedAndTheRegisteredTypes)
{
    CODEditProperties edit;
    ScopedVariant v;
    // A flag is given out as VT_I4 with 1 for on. It is taken back as VT_BOOL or VT_I4, while text
    // is refused with FALSE and leaves the flag as it was.
    ASSERT_TRUE(edit.GetValue(3, &v));
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 1);
    // Fixed: VT_BOOL, the registered type, is stored rather than dropped with TRUE.
    ScopedVariant::Bool(v, false);
    EXPECT_TRUE(edit.SetValue(3, v));
    EXPECT_FALSE(edit.GetCanMove());
    ScopedVariant::Int(v, VT_I4, 1);
    EXPECT_TRUE(edit.SetValue(3, v));
    EXPECT_TRUE(edit.GetCanMove());
    ScopedVariant::Text(v, "0");
    EXPECT_FALSE(edit.SetValue(3, v));
    EXPECT_TRUE(edit.GetCanMove());

    CODFontProperties font;
    ScopedVariant colour;
    ASSERT_TRUE(font.GetValue(3, &colour));
    EXPECT_EQ(colour.vt, VT_UI4); // the font's accessor gives colours unsigned
    ScopedVariant face;
    ASSERT_TRUE(font.GetValue(1, &face));
    EXPECT_EQ(Utf8FromBstr(face.bstrVal), "Times New Roman");
    ScopedVariant::Text(v, "Arial");
    EXPECT_TRUE(font.SetValue(1, v));
    EXPECT_EQ(font.GetFaceName(), "Arial");
    ScopedVariant::Int(v, VT_INT, 24);
    EXPECT_TRUE(font.SetValue(2, v));
    EXPECT_EQ(font.GetPointSize(), 24);
    // 24 * 96 / 72 is exactly 32, so setting the size through a variant has updated the height as
    // well.
    EXPECT_EQ(font.GetHeight(), 32);

    CODLineProperties line;
    // The helper takes a signed LONG, hence the cast; VT_UI4 marks the value as the unsigned
    // colour it is.
    ScopedVariant::Int(v, VT_UI4, LONG(RGB(1, 2, 3)));
    EXPECT_TRUE(line.SetValue(1, v));
    EXPECT_EQ(line.GetColor(), RGB(1, 2, 3));

    // Fixed: ControlPoint, a VT_INT choice, takes VT_INT and keeps its own range test.
    CODOrientationProperties orientation;
    ScopedVariant::Int(v, VT_INT, 2);
    EXPECT_TRUE(orientation.SetValue(1, v));
    EXPECT_EQ(orientation.GetControlPoint(), 2);
    ScopedVariant::Int(v, VT_I4, 9);
    // TRUE tells only that the type was taken: 9 is out of range, so the 2 set before stays.
    EXPECT_TRUE(orientation.SetValue(1, v));
    EXPECT_EQ(orientation.GetControlPoint(), 2);
}

TEST(CompositeProperties, ValuesAsText)
{
    CODLineProperties line;
    // White shows that a colour's text has eight hex digits, with the top byte written as 00.
    line.SetColor(0xFFFFFF);
    CODEditProperties edit;
    CODOrientationProperties orientation;
    CODFontProperties font;
    struct Row {
        const char* name;
        IPropertyContainer* container;
        int subId;
        const char* text; // null: no text
    } rows[] = {
        { "line colour", &line, 1, "0x00FFFFFF" },
        { "line width", &line, 3, "1" },
        { "line transparent: a choice without choices", &line, 2, nullptr },
        { "edit flag through True/False", &edit, 2, "True" },
        { "edit flag off", &edit, 8, "False" },
        { "control point without choices", &orientation, 1, nullptr },
        { "face name", &font, 1, "Times New Roman" },
        { "font colour", &font, 3, "0x00000000" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedBstr text;
        // A null text in the row means that GetValueText must answer FALSE; the text is compared
        // only where one is expected.
        EXPECT_EQ(row.container->GetValueText(row.subId, &text.p), row.text ? TRUE : FALSE);
        if (row.text) {
            EXPECT_EQ(text.Utf8(), row.text);
        }
    }

    // Fixed: the plain VT_INT sub-properties take their text and store it.
    ScopedBstr spacing("-12"), size("14"), width("3");
    EXPECT_TRUE(orientation.SetValueText(2, spacing.p));
    EXPECT_EQ(orientation.GetHorzSpacing(), -12);
    EXPECT_TRUE(font.SetValueText(2, size.p));
    EXPECT_EQ(font.GetPointSize(), 14);
    EXPECT_TRUE(line.SetValueText(3, width.p));
    EXPECT_EQ(line.GetLogicalWidth(), 3);
    // Text for sub-id 3 updates the point width too: 3 * 72 / 96 = 2.25, rounded to 2. SetIntValue
    // on the same sub-id leaves the point width alone.
    EXPECT_EQ(line.GetWidth(), 2);
    // Flags are written as True or False, but SetValueText does not take these words back: it
    // answers FALSE and the flag stays on.
    ScopedBstr choice("False");
    EXPECT_FALSE(edit.SetValueText(2, choice.p));
    EXPECT_TRUE(edit.GetCanSelect());
}

TEST(CompositeProperties, LogicalSizesRoundToTheNearestPoint)
{
    // Fixed: 13 units at 96 dpi are 10 points (9.75), not 9.
    CODFontProperties font;
    font.SetHeight(13);
    EXPECT_EQ(font.GetPointSize(), 10);
    // A size of 1 is refused by the setter without a report, so the 10 from before stays.
    font.SetPointSize(1);
    EXPECT_EQ(font.GetPointSize(), 10);
    // 72 points are one inch, which is 96 units.
    font.SetPointSize(72);
    EXPECT_EQ(font.GetHeight(), 96);

    CODLineProperties line;
    // 1 * 72 / 96 = 0.75, which rounds up to a width of 1 rather than down to 0.
    line.SetLogicalWidth(1);
    EXPECT_EQ(line.GetWidth(), 1);
    // SetLogicalWidth ignores a negative width, whereas SetIntValue on sub-id 3 stores one as it
    // is.
    line.SetLogicalWidth(-3);
    EXPECT_EQ(line.GetLogicalWidth(), 1);
    line.SetWidth(10);
    // 10 * 96 / 72 = 13.33, kept as 13.
    EXPECT_EQ(line.GetLogicalWidth(), 13);
}

TEST(CompositeProperties, EditPermissionTests)
{
    CODEditProperties edit;
    EXPECT_TRUE(edit.IsMoveAllowed() && edit.IsRotateAllowed() && edit.IsScaleAllowed() && edit.IsVertexEditAllowed());
    // Read-only overrules the single permissions: all four tests fail although no Can flag has
    // been changed.
    edit.SetEditReadOnly(TRUE);
    EXPECT_FALSE(edit.IsMoveAllowed() || edit.IsRotateAllowed() || edit.IsScaleAllowed() || edit.IsVertexEditAllowed());
    edit.SetEditReadOnly(FALSE);
    edit.SetCanMove(FALSE);
    // Editing vertices needs the permission to move as well as its own.
    EXPECT_FALSE(edit.IsVertexEditAllowed());

    CODEditProperties source;
    source.SetCanContain(TRUE);
    source.SetCanEditVertices(FALSE);
    source.SetCanSelect(FALSE);
    CODEditProperties target(41);
    // The mask 0x180 has two bits, which select the contain and the vertex flag. Select is off in
    // the source but outside the mask, so the target keeps it on. The target's id, 41, is not
    // copied either.
    target.AssignFrom(&source, 0x180);
    EXPECT_TRUE(target.GetCanContain());
    EXPECT_FALSE(target.GetCanEditVertices());
    EXPECT_TRUE(target.GetCanSelect());
    EXPECT_EQ(target.GetId(), 41);
}

TEST(CompositeProperties, AssignFromAndOperatorAssign)
{
    CODLineProperties wide;
    wide.SetWidth(10);
    wide.SetColor(RGB(9, 9, 9));
    CODLineProperties line;
    // The width bit carries both the point width 10 and the logical width 13, which therefore stay
    // in step; the colour is outside the mask and stays 0.
    line.AssignFrom(&wide, CODLineProperties::MaskWidth);
    EXPECT_EQ(line.GetWidth(), 10);
    EXPECT_EQ(line.GetLogicalWidth(), 13);
    EXPECT_EQ(line.GetColor(), 0u);

    // Fixed: another class is ignored rather than read as this one.
    CODFontProperties font;
    font.AssignFrom(&line);
    EXPECT_EQ(font.GetFaceName(), "Times New Roman");
    EXPECT_FALSE(font.IsEqual(&line));

    CODFontProperties upper, lower;
    // Face names are compared with their case, so the same name in capitals counts as a different
    // font.
    upper.SetFaceName("ARIAL");
    lower.SetFaceName("Arial");
    EXPECT_FALSE(upper.IsEqual(&lower));

    CODOrientationProperties placed;
    placed.SetControlPoint(2);
    placed.SetHorzSpacing(5);
    CODOrientationProperties orientation;
    // A mask of 0 copies nothing here, and the spacing bit below brings the spacing without the
    // control point.
    orientation.AssignFrom(&placed, 0);
    EXPECT_EQ(orientation.GetControlPoint(), 8);
    orientation.AssignFrom(&placed, CODOrientationProperties::MaskSpacing);
    EXPECT_EQ(orientation.GetControlPoint(), 8);
    EXPECT_EQ(orientation.GetHorzSpacing(), 5);

    CODLineOrientation along(300);
    CODLineOrientation other;
    other.SetPercentAlong(10);
    other.SetAnchor(0);
    other.SetDistance(4);
    // Unlike the orientation properties above, a line orientation takes percent, anchor and
    // distance even with a mask of 0. Its id stays 300.
    along.AssignFrom(&other, 0);
    EXPECT_EQ(along.GetPercentAlong(), 10);
    EXPECT_EQ(along.GetAnchor(), 0);
    EXPECT_EQ(along.GetDistance(), 4);
    EXPECT_EQ(along.GetId(), 300);
    // Both setters ignore a value out of range, -1 below and 9 above, and keep what they had.
    along.SetAnchor(-1);
    orientation.SetControlPoint(9);
    EXPECT_EQ(along.GetAnchor(), 0);
    EXPECT_EQ(orientation.GetControlPoint(), 8);

    // Fixed: a copy by assignment takes a null pattern picture too, so it compares equal.
    CODFillProperties withPicture;
    withPicture.SetPatternPicture(std::make_shared<CODDib>());
    CODFillProperties plain;
    withPicture = plain;
    EXPECT_EQ(withPicture.GetPatternPicture(), nullptr);
    EXPECT_TRUE(withPicture.IsEqual(&plain));
}

// A class that says a mask takes all its values must leave a copy equal to the source after
// AssignFrom with that mask; components share the source's values without copying their own then.
TEST(CompositeProperties, TakingAllValuesLeavesACopyEqualToTheSource)
{
    // The sources below are given values away from the defaults, so that a value AssignFrom leaves
    // out shows up as a difference from the target, which still has its default.
    CODEditProperties edit;
    edit.SetEditReadOnly(TRUE);
    edit.SetCanMove(FALSE);
    edit.SetCanEditVertices(FALSE);
    CODFillProperties fill;
    fill.SetColor(RGB(1, 2, 3));
    fill.SetTransparent(TRUE);
    fill.SetStyle(CODFillProperties::StyleHatched);
    fill.SetHatch(2);
    fill.SetBackgroundMode(2);
    fill.SetBackgroundColor(RGB(4, 5, 6));
    fill.SetPatternPicture(std::make_shared<CODDib>());
    CODLineProperties line;
    line.SetColor(RGB(7, 8, 9));
    line.SetTransparent(TRUE);
    line.SetWidth(3);
    line.SetStyle(2);
    CODFontProperties font;
    font.SetFaceName("Arial");
    font.SetPointSize(17);
    font.SetColor(RGB(10, 11, 12));
    font.SetWeight(700);
    font.SetItalic(TRUE);
    font.SetUnderline(TRUE);
    font.SetStrikeout(TRUE);
    CODEditProperties editTarget;
    CODFillProperties fillTarget;
    CODLineProperties lineTarget;
    CODFontProperties fontTarget;
    // The rows use base class pointers, so TakesAllValues, AssignFrom and IsEqual are called in
    // the same way for the four classes.
    const struct {
        const char* name;
        const CODProperty* source;
        CODProperty* target; // the defaults
        DWORD dwPartMask; // one mask bit short of all
    } rows[] = {
        { "edit", &edit, &editTarget, 0xFFFF & ~DWORD(CODEditProperties::MaskCanEditVertices) },
        { "fill", &fill, &fillTarget, 0xFFFF & ~DWORD(CODFillProperties::MaskPatternPicture) },
        { "line", &line, &lineTarget, 0xFFFF & ~DWORD(CODLineProperties::MaskWidth) },
        { "font", &font, &fontTarget, 0xFFFF & ~DWORD(CODFontProperties::MaskSize) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.source->TakesAllValues(0xFFFF));
        // Each part mask is the full 0xFFFF with a single bit cleared. Answering TRUE for it would
        // let a component share the source's object and so also take the value it was told to
        // leave out.
        EXPECT_FALSE(row.source->TakesAllValues(row.dwPartMask));
        // Source and target must differ beforehand, or the equality after AssignFrom would hold
        // without anything having been copied.
        ASSERT_FALSE(row.target->IsEqual(row.source));
        row.target->AssignFrom(row.source, 0xFFFF);
        EXPECT_TRUE(row.target->IsEqual(row.source));
    }
}
