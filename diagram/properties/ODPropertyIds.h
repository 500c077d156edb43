#pragma once
// The property ids of the diagram layer. A composite answers its own id and the ids that follow
// it, one per sub-property (13 is LineWidth of the Line object 10); ids above 65536 belong to the
// program's chart components.
#include "platform/base/CRuntimeClass.h"
#include "platform/base/Variant.h"
#include <cstddef>

enum : int {
    OD_PROP_LINE = 10, // CODLineProperties: outline pen
    OD_PROP_LINE_COLOR = 11,
    OD_PROP_LINE_TRANSPARENT = 12,
    OD_PROP_LINE_WIDTH = 13, // logical width
    OD_PROP_LINE_STYLE = 14,
    OD_PROP_FILL = 20, // CODFillProperties: interior brush
    OD_PROP_FILL_COLOR = 21,
    OD_PROP_FILL_TRANSPARENT = 22,
    OD_PROP_FILL_STYLE = 23,
    OD_PROP_FILL_HATCH = 24,
    OD_PROP_FILL_BKMODE = 25,
    OD_PROP_FILL_BKCOLOR = 26,
    OD_PROP_FONT = 30, // CODFontProperties: text font and colour
    OD_PROP_FONT_FACENAME = 31,
    OD_PROP_FONT_SIZE = 32,
    OD_PROP_FONT_COLOR = 33,
    OD_PROP_FONT_WEIGHT = 34,
    OD_PROP_FONT_ITALIC = 35,
    OD_PROP_FONT_UNDERLINE = 36,
    OD_PROP_FONT_STRIKEOUT = 37,
    OD_PROP_FONT_HEIGHT = 38,
    OD_PROP_EDIT = 40, // CODEditProperties: edit permissions (sub-ids 41..49)
    OD_PROP_EDIT_READONLY = 41,
    OD_PROP_EDIT_CANSELECT = 42,
    OD_PROP_EDIT_CANMOVE = 43,
    OD_PROP_EDIT_CANROTATE = 44,
    OD_PROP_EDIT_CANSCALE = 45,
    OD_PROP_EDIT_CANSTRETCH = 46,
    OD_PROP_EDIT_CANEDITPROPS = 47,
    OD_PROP_EDIT_CANCONTAIN = 48,
    OD_PROP_EDIT_CANEDITVERTICES = 49,
    OD_PROP_MODEL_EDIT = 50, // the model root's second edit set; its CanSelect lets labels be picked
    OD_PROP_ORIENTATION = 60, // CODOrientationProperties: label placement around its owner
    OD_PROP_ORIENTATION_CONTROLPOINT = 61,
    OD_PROP_ORIENTATION_HORZSPACING = 62,
    OD_PROP_ORIENTATION_VERTSPACING = 63,
    OD_PROP_FOLLOW_CONNECTION = 70,
    OD_PROP_PORT_ENABLED = 80,
    OD_PROP_REMOVE_WITH_PORT = 90,
    OD_PROP_ANCHOR_ENDPOINTS = 100,
    OD_PROP_WINDOW_TEXT = 200,
    OD_PROP_HORZ_ALIGN = 210,
    OD_PROP_VERT_ALIGN = 220,
    OD_PROP_WORDBREAK = 230,
    OD_PROP_MULTILINE = 240,
    OD_PROP_TEXT_AUTOSIZE = 250,
    OD_PROP_LINE_ORIENTATION = 260, // CODLineOrientation: label placement along a link
    OD_PROP_LINE_ORIENTATION_PERCENTALONG = 261,
    OD_PROP_LINE_ORIENTATION_ANCHOR = 262,
    OD_PROP_LINE_ORIENTATION_DISTANCE = 263,
    OD_PROP_ENABLE_TEXT_ORIENTATION = 270,
    OD_PROP_ORTHOGONAL = 280,
    OD_PROP_RULER_ORIENTATION = 290,
    OD_PROP_RULER_UPPER_DETAIL = 300,
    OD_PROP_RULER_LOWER_DETAIL = 301,
    OD_PROP_TRANSPARENT_BITMAP = 310,
    OD_PROP_TRANSPARENCY_COLOR = 320,
    OD_PROP_PAD_LEFT = 330,
    OD_PROP_PAD_TOP = 331,
    OD_PROP_PAD_RIGHT = 332,
    OD_PROP_PAD_BOTTOM = 333,
    OD_PROP_TYPE = 340,
    OD_PROP_NAME = 350,
    OD_PROP_DESIGN_MODE = 360,
    OD_PROP_BACKGROUND_COLOR = 370,
    OD_PROP_VISIBLE = 380,
    OD_PROP_TABSTOP = 390,
    OD_PROP_TABINDEX = 400,
    OD_PROP_HIDDEN = 410,
    OD_PROP_LINK_SPACING = 420,
};

// How a component-level id is registered and what it holds. Ids that no class registers (no
// property sheet shows them) have no name, description, type or flags.
struct ODPropertyIdInfo {
    int nId;
    UINT nNameId; // string-table ids; 0 for none
    UINT nDescriptionId;
    LPCTSTR lpszName; // literal texts, for the one id registered with them (60)
    LPCTSTR lpszDescription;
    VARTYPE vt; // the registered value type; VT_EMPTY for a composite
    DWORD dwFlags; // display kind (OD_PROPFLAG_...); 0 when not registered
    BOOL bBoolEnumeration; // registered with the True/False choices
    CRuntimeClass* pClass; // the property object's class; null for a plain value looked up by id
    LONG nDefault; // the value the usual holder starts with (composites: their class's defaults)
    LPCTSTR lpszMeaning;
};

// Every component-level id, ascending.
const ODPropertyIdInfo* ODGetPropertyIdTable(size_t& count);
// The entry of an id, or null.
const ODPropertyIdInfo* ODFindPropertyIdInfo(int nId);
