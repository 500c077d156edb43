/*
 * Holds one constant table that describes the component-level property ids, with their texts,
 * exchange type, display kind, property class and starting value, and answers lookups in it.
 * ODGetPropertyIdTable hands out the whole table for walking, and ODFindPropertyIdInfo picks one
 * row by binary search. Both return pointers into the same static array, so nothing is allocated
 * or freed and rows stay valid for the whole run. The search depends on the rows standing in
 * ascending id order.
 */
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/CODStringProperty.h"
#include "platform/gdi/GdiTypes.h"
#include <algorithm>
#include <iterator>

namespace {

// The display kinds are distinct values, not a mask to combine: ODPropertyValueToText switches on
// the whole number, so a row carrying two of them would match no case and give no text. Plain
// values are also the one kind that ODPropertyTextToValue accepts.
constexpr DWORD kValue = OD_PROPFLAG_VALUE;
constexpr DWORD kColor = OD_PROPFLAG_COLOR;
// A choice gets its text from the enumeration in its descriptor. Without one, as when
// OD_PROP_ORTHOGONAL is registered with no allowed values, ODPropertyValueToText returns FALSE.
constexpr DWORD kChoice = OD_PROPFLAG_CHOICE;
// A composite has no text of its own; ODPropertyValueToText falls to its default case and returns
// FALSE.
constexpr DWORD kComposite = OD_PROPFLAG_COMPOSITE;

// Keep the rows ascending by id, or the binary search misses entries. Sub-property ids such as 13
// have no row. To tell whether an id is registered, test dwFlags: VT_EMPTY also marks composites,
// and a name id of 0 also occurs for OD_PROP_ORIENTATION, which carries literal texts. A row with
// a name id has its description at the next id, as 22272 and 22273. VT_BOOL rows are choices with
// the True/False enumeration. The class is null for OD_PROP_REMOVE_WITH_PORT, so check it before
// use. For string rows the default of 0 stands for no number.
const ODPropertyIdInfo g_ids[] = {
    { OD_PROP_LINE, 22272, 22273, nullptr, nullptr, VT_EMPTY, kComposite, FALSE, RUNTIME_CLASS(CODLineProperties), 0,
        "outline pen" },
    { OD_PROP_FILL, 22270, 22271, nullptr, nullptr, VT_EMPTY, kComposite, FALSE, RUNTIME_CLASS(CODFillProperties), 0,
        "interior brush" },
    { OD_PROP_FONT, 22268, 22269, nullptr, nullptr, VT_EMPTY, kComposite, FALSE, RUNTIME_CLASS(CODFontProperties), 0,
        "text font and colour" },
    { OD_PROP_EDIT, 22278, 22279, nullptr, nullptr, VT_EMPTY, kComposite, FALSE, RUNTIME_CLASS(CODEditProperties), 0,
        "edit permissions" },
    { OD_PROP_MODEL_EDIT, 0, 0, nullptr, nullptr, VT_EMPTY, 0, FALSE, RUNTIME_CLASS(CODEditProperties), 0,
        "the model root's second edit permissions; its CanSelect lets labels be picked" },
    { OD_PROP_ORIENTATION, 0, 0, "Orientation",
        "Returns/sets values that determine the orientation properties of a component.", VT_EMPTY, kComposite, FALSE,
        RUNTIME_CLASS(CODOrientationProperties), 0, "label placement around its owner" },
    { OD_PROP_FOLLOW_CONNECTION, 22262, 22263, nullptr, nullptr, VT_BOOL, kChoice, TRUE, RUNTIME_CLASS(CODBoolProperty),
        TRUE, "a symbol or link follows a moved port at the other end of its connections" },
    { OD_PROP_PORT_ENABLED, 0, 0, nullptr, nullptr, VT_EMPTY, 0, FALSE, RUNTIME_CLASS(CODBoolProperty), TRUE,
        "a port whose value is FALSE is skipped by port hit tests" },
    { OD_PROP_REMOVE_WITH_PORT, 0, 0, nullptr, nullptr, VT_EMPTY, 0, FALSE, nullptr, 0,
        "1: a link removes itself when a port at one of its ends is removed" },
    { OD_PROP_ANCHOR_ENDPOINTS, 22264, 22265, nullptr, nullptr, VT_BOOL, kChoice, TRUE, RUNTIME_CLASS(CODBoolProperty),
        TRUE, "a moved link keeps its ends on their ports" },
    { OD_PROP_WINDOW_TEXT, 0, 0, nullptr, nullptr, VT_EMPTY, 0, FALSE, RUNTIME_CLASS(CODStringProperty), 0,
        "the text of a window component's child window" },
    { OD_PROP_HORZ_ALIGN, 22242, 22243, nullptr, nullptr, VT_I4, kValue, FALSE, RUNTIME_CLASS(CODIntProperty),
        DT_CENTER, "horizontal alignment, a DrawText format flag" },
    { OD_PROP_VERT_ALIGN, 22244, 22245, nullptr, nullptr, VT_I4, kValue, FALSE, RUNTIME_CLASS(CODIntProperty),
        DT_VCENTER, "vertical alignment, a DrawText format flag" },
    { OD_PROP_WORDBREAK, 22238, 22239, nullptr, nullptr, VT_BOOL, kChoice, TRUE, RUNTIME_CLASS(CODBoolProperty), FALSE,
        "exactly 1: the text breaks between words" },
    { OD_PROP_MULTILINE, 22240, 22241, nullptr, nullptr, VT_BOOL, kChoice, TRUE, RUNTIME_CLASS(CODBoolProperty), FALSE,
        "off or absent: the text is one line" },
    { OD_PROP_TEXT_AUTOSIZE, 22282, 22283, nullptr, nullptr, VT_BOOL, kChoice, TRUE, RUNTIME_CLASS(CODBoolProperty),
        TRUE, "the text component grows with its text" },
    { OD_PROP_LINE_ORIENTATION, 0, 0, nullptr, nullptr, VT_EMPTY, 0, FALSE, RUNTIME_CLASS(CODLineOrientation), 0,
        "label placement along a link" },
    { OD_PROP_ENABLE_TEXT_ORIENTATION, 22232, 22233, nullptr, nullptr, VT_BOOL, kChoice, TRUE,
        RUNTIME_CLASS(CODBoolProperty), TRUE, "the label is placed by its Orientation (60)" },
    // A bool exchanged as VT_I4 and shown as a choice without choices.
    { OD_PROP_ORTHOGONAL, 22252, 22253, nullptr, nullptr, VT_I4, kChoice, FALSE, RUNTIME_CLASS(CODBoolProperty), FALSE,
        "orthogonal routing of the line" },
    { OD_PROP_RULER_ORIENTATION, 22246, 22247, nullptr, nullptr, VT_I4, kValue, FALSE, RUNTIME_CLASS(CODIntProperty),
        1, "horizontal or vertical ruler" },
    { OD_PROP_RULER_UPPER_DETAIL, 22248, 22249, nullptr, nullptr, VT_I4, kValue, FALSE, RUNTIME_CLASS(CODIntProperty),
        500, "upper threshold of the ruler's detail" },
    { OD_PROP_RULER_LOWER_DETAIL, 22250, 22251, nullptr, nullptr, VT_I4, kValue, FALSE, RUNTIME_CLASS(CODIntProperty),
        5, "lower threshold of the ruler's detail" },
    { OD_PROP_TRANSPARENT_BITMAP, 22228, 22229, nullptr, nullptr, VT_BOOL, kChoice, TRUE,
        RUNTIME_CLASS(CODBoolProperty), FALSE, "the picture is drawn with one colour transparent" },
    // A DWORD exchanged as VT_I4.
    { OD_PROP_TRANSPARENCY_COLOR, 22230, 22231, nullptr, nullptr, VT_I4, kColor, FALSE, RUNTIME_CLASS(CODDWordProperty),
        0, "the colour drawn transparent" },
    { OD_PROP_PAD_LEFT, 22254, 22255, nullptr, nullptr, VT_I4, kValue, FALSE, RUNTIME_CLASS(CODIntProperty), 0,
        "padding left of a line's end" },
    { OD_PROP_PAD_TOP, 22256, 22257, nullptr, nullptr, VT_I4, kValue, FALSE, RUNTIME_CLASS(CODIntProperty), 0,
        "padding above a line's end" },
    { OD_PROP_PAD_RIGHT, 22258, 22259, nullptr, nullptr, VT_I4, kValue, FALSE, RUNTIME_CLASS(CODIntProperty), 0,
        "padding right of a line's end" },
    { OD_PROP_PAD_BOTTOM, 22260, 22261, nullptr, nullptr, VT_I4, kValue, FALSE, RUNTIME_CLASS(CODIntProperty), 0,
        "padding below a line's end" },
    { OD_PROP_TYPE, 22174, 22175, nullptr, nullptr, VT_BSTR, kValue, FALSE, RUNTIME_CLASS(CODStringProperty), 0,
        "the component's type text" },
    { OD_PROP_NAME, 22176, 22177, nullptr, nullptr, VT_BSTR, kValue, FALSE, RUNTIME_CLASS(CODStringProperty), 0,
        "the component's name" },
    { OD_PROP_DESIGN_MODE, 0, 0, nullptr, nullptr, VT_EMPTY, 0, FALSE, RUNTIME_CLASS(CODBoolProperty), TRUE,
        "design mode of the model; window components are enabled outside it" },
    { OD_PROP_BACKGROUND_COLOR, 0, 0, nullptr, nullptr, VT_EMPTY, 0, FALSE, RUNTIME_CLASS(CODDWordProperty), 0xFFFFFF,
        "the model's background colour" },
    { OD_PROP_VISIBLE, 22178, 22179, nullptr, nullptr, VT_BOOL, kChoice, TRUE, RUNTIME_CLASS(CODBoolProperty), TRUE,
        "drawn only when visible; a component without it is visible" },
    { OD_PROP_TABSTOP, 22234, 22235, nullptr, nullptr, VT_BOOL, kChoice, TRUE, RUNTIME_CLASS(CODBoolProperty), TRUE,
        "tab navigation" },
    { OD_PROP_TABINDEX, 22236, 22237, nullptr, nullptr, VT_I4, kValue, FALSE, RUNTIME_CLASS(CODIntProperty), -1,
        "tab order" },
    { OD_PROP_HIDDEN, 22266, 22267, nullptr, nullptr, VT_BOOL, kChoice, TRUE, RUNTIME_CLASS(CODBoolProperty), FALSE,
        "the child window is hidden outside design mode" },
    { OD_PROP_LINK_SPACING, 22280, 22281, nullptr, nullptr, VT_I4, kValue, FALSE, RUNTIME_CLASS(CODIntProperty), 0,
        "gap between a link's end and the symbol it is attached to (4 when absent)" },
};

} // namespace

// The count is written on each call and must be used as the bound, since the table has no closing
// row. The caller borrows the array and must not free it.
const ODPropertyIdInfo* ODGetPropertyIdTable(size_t& count)
{
    // Taken from the array itself, so an added row is counted without another edit.
    count = std::size(g_ids);
    return g_ids;
}

// An id without a row gives null, sub-property ids included, so callers must test the result
// before reading a field.
const ODPropertyIdInfo* ODFindPropertyIdInfo(int nId)
{
    // Finds the first row whose id is not below nId. For 301 the search passes 300 and stops at
    // 301; for 13 it passes 10 and stops at 20.
    auto it = std::lower_bound(std::begin(g_ids), std::end(g_ids), nId,
        [](const ODPropertyIdInfo& info, int id) { return info.nId < id; });
    // The end test must come first, because an id above the last row, such as 500, leaves nothing
    // to read. The id test then rejects a neighbour: 13 stopped at 20, so the answer is null.
    return it != std::end(g_ids) && it->nId == nId ? it : nullptr;
}
