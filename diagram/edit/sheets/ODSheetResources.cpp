/*
 * Holds the captions and dialog layouts of the property sheets as tables and registers them on
 * request. Each page is an array of items built from a few shared style sets, and RegisterPage
 * adds the size, font and frame style common to all of them. The page classes reach their controls
 * by the numbers in these tables, so an id changed here must change there as well.
 */
#include "diagram/edit/sheets/ODSheetResources.h"
#include "diagram/edit/pickers/ODPickerResources.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/dialogs/CDialogTemplates.h"

namespace {

// The sheet captions come in pairs, the read-only one numbered just below the editable one.
const StringTableEntry g_strings[] = {
    { 22077, "Default Properties (Read-Only)" },
    { 22078, "Default Properties" },
    { 22104, "Component Properties (Read-Only)" },
    { 22105, "Component Properties" },
    { 22132, "<Multiple Types Selected>" },
};

// Shared by items that no code looks up; several on one page may carry it, so it cannot identify a
// single control.
constexpr UINT kStatic = 0xFFFF;
// A property page must be a child window; DS_SETFONT says that the template names its own font,
// the one RegisterPage passes.
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
// The box toggles itself on a click. CODPropertyPage swaps the type for a three-state one at run
// time when values differ.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
// Carries neither WS_GROUP nor WS_TABSTOP: the first button of each set adds both, so Tab enters
// the set once and the arrow keys move within it.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;
constexpr DWORD kGroup = BS_GROUPBOX | WS_VISIBLE;
// The system paints nothing in an owner-drawn button; the Line page, for one, attaches an
// SECWellButton to it.
constexpr DWORD kWell = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
// LBS_NOTIFY is needed for the selection-change handlers to run. LBS_HASSTRINGS makes the
// owner-drawn list keep its item texts, and LBS_NOINTEGRALHEIGHT holds the height given here
// instead of trimming it to whole rows.
constexpr DWORD kSampleList = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL
    | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
// Dialog units, not pixels, so the pages scale with the font. An item's x plus width must stay
// within 260 and its y plus height within 170.
constexpr short kPageWidth = 260;
constexpr short kPageHeight = 170;

// The four bitmap items spell out their styles without WS_VISIBLE and so start hidden; the
// record's bHasImage says whether an image is among the components.
const DialogItemTemplate g_general[] = {
    { 1063, "STATIC", "Name", kLabel, 10, 12, 30, 8 },
    { 1062, "EDIT", "", kEdit, 45, 10, 205, 14 },
    { 1068, "STATIC", "Type", kLabel, 10, 32, 30, 8 },
    { 1067, "EDIT", "", kEdit | ES_READONLY, 45, 30, 205, 14 },
    { 1061, "BUTTON", "Bitmap Properties", BS_GROUPBOX, 10, 110, 240, 50 },
    { 1064, "BUTTON", "Transparent", BS_AUTOCHECKBOX | WS_TABSTOP, 20, 124, 90, 10 },
    { 1066, "STATIC", "Transparency Color: ", SS_LEFT, 20, 142, 80, 8 },
    { 1065, "BUTTON", "", BS_OWNERDRAW | WS_TABSTOP, 105, 139, 50, 14 },
};

// The order of the items sets the tab order, row by row from left to right; the ids follow neither
// this order nor that of the permission enumeration.
const DialogItemTemplate g_edit[] = {
    { 1031, "BUTTON", "General Edit", kGroup, 10, 7, 240, 38 },
    { 1034, "BUTTON", "Allow Property Change", kCheck | WS_GROUP, 20, 22, 110, 10 },
    { 1035, "BUTTON", "Read Only", kCheck, 140, 22, 100, 10 },
    { 1032, "BUTTON", "Graphic Edit", kGroup, 10, 52, 240, 80 },
    { 1038, "BUTTON", "Allow Selection", kCheck, 20, 67, 110, 10 },
    { 1037, "BUTTON", "Allow Scaling", kCheck, 140, 67, 100, 10 },
    { 1033, "BUTTON", "Allow Move", kCheck, 20, 83, 110, 10 },
    { 1039, "BUTTON", "Allow Stretch", kCheck, 140, 83, 100, 10 },
    { 1036, "BUTTON", "Allow Rotation", kCheck, 20, 99, 110, 10 },
    { 1030, "BUTTON", "Allow Containment", kCheck, 140, 99, 100, 10 },
    { 1040, "BUTTON", "Allow Vertex Editing", kCheck, 20, 115, 110, 10 },
};

// WS_GROUP on 1157, on the vertical frame and on 1160 keeps the two radio sets apart; without it,
// choosing a vertical alignment would clear the horizontal one. ES_WANTRETURN lets Enter start a
// new line in the text instead of pressing the default button.
const DialogItemTemplate g_text[] = {
    { 1154, "STATIC", "Text", kLabel, 10, 10, 30, 8 },
    { 1153, "EDIT", "",
        ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 45, 8, 205,
        48 },
    { 1152, "BUTTON", "Multiple Lines", kCheck, 45, 62, 90, 10 },
    { 1156, "BUTTON", "Word Break", kCheck, 145, 62, 90, 10 },
    { kStatic, "BUTTON", "Horizontal Alignment", kGroup, 10, 80, 117, 62 },
    { 1157, "BUTTON", "Left", kRadio | WS_GROUP | WS_TABSTOP, 20, 94, 90, 10 },
    { 1158, "BUTTON", "Center", kRadio, 20, 108, 90, 10 },
    { 1159, "BUTTON", "Right", kRadio, 20, 122, 90, 10 },
    { kStatic, "BUTTON", "Vertical Alignment", kGroup | WS_GROUP, 133, 80, 117, 62 },
    { 1160, "BUTTON", "Top", kRadio | WS_GROUP | WS_TABSTOP, 143, 94, 90, 10 },
    { 1161, "BUTTON", "Center", kRadio, 143, 108, 90, 10 },
    { 1162, "BUTTON", "Bottom", kRadio, 143, 122, 90, 10 },
};

// Two layouts share the orientation frame: the nine position buttons start visible, the percentage
// and distance items for labels on links start hidden. WS_GROUP on the bitmap 1094 closes the
// radio set begun at 1097. The button ids do not run in reading order, so a position cannot be
// worked out from its id alone.
const DialogItemTemplate g_labels[] = {
    { 1164, "BUTTON", "Enable Orientation", kCheck, 10, 8, 120, 10 },
    { 1095, "BUTTON", "Label Orientation", kGroup, 10, 24, 240, 78 },
    { 1097, "BUTTON", "Top-Left", kRadio | WS_GROUP | WS_TABSTOP, 18, 40, 64, 10 },
    { 1096, "BUTTON", "Top-Center", kRadio, 84, 40, 64, 10 },
    { 1098, "BUTTON", "Top-Right", kRadio, 150, 40, 64, 10 },
    { 1092, "BUTTON", "Center-Left", kRadio, 18, 60, 64, 10 },
    { 1091, "BUTTON", "Center", kRadio, 84, 60, 64, 10 },
    { 1093, "BUTTON", "Center-Right", kRadio, 150, 60, 64, 10 },
    { 1089, "BUTTON", "Bottom-Left", kRadio, 18, 80, 64, 10 },
    { 1088, "BUTTON", "Bottom-Center", kRadio, 84, 80, 64, 10 },
    { 1090, "BUTTON", "Bottom-Right", kRadio, 150, 80, 64, 10 },
    { 1094, "STATIC", "", SS_BITMAP | WS_VISIBLE | WS_GROUP, 220, 46, 22, 20 },
    { 1165, "STATIC", "Percentage Along Line:", SS_LEFT, 18, 44, 90, 8 },
    { 1163, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 110, 42, 40, 14 },
    { 1166, "STATIC", "Distance from Line:", SS_LEFT, 18, 66, 90, 8 },
    { 1167, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 110, 64, 40, 14 },
    { kStatic, "BUTTON", "Orientation Offset", kGroup, 10, 110, 240, 36 },
    { 1100, "STATIC", "X:", kLabel, 20, 127, 12, 8 },
    { 1099, "EDIT", "", kEdit, 34, 125, 40, 14 },
    { 1102, "STATIC", "Y:", kLabel, 100, 127, 12, 8 },
    { 1101, "EDIT", "", kEdit, 114, 125, 40, 14 },
};

// Each label stands directly before its control. The lists end at 31 + 58 = 89 and 95 + 66 = 161,
// which keeps them apart and inside the page height.
const DialogItemTemplate g_line[] = {
    { 1070, "STATIC", "Color: ", kLabel, 10, 12, 40, 8 },
    { 1069, "BUTTON", "", kWell, 55, 9, 50, 14 },
    { 1128, "BUTTON", "Transparent", kCheck, 125, 11, 90, 10 },
    { 1072, "STATIC", "Style: ", kLabel, 10, 33, 40, 8 },
    { 1071, "LISTBOX", "", kSampleList, 55, 31, 150, 58 },
    { 1074, "STATIC", "Width: ", kLabel, 10, 97, 40, 8 },
    { 1073, "LISTBOX", "", kSampleList, 55, 95, 150, 66 },
};

const DialogItemTemplate g_fill[] = {
    { 1044, "STATIC", "Foreground Color: ", kLabel, 10, 12, 70, 8 },
    { 1043, "BUTTON", "", kWell, 85, 9, 50, 14 },
    { 1049, "BUTTON", "Transparent Fill", kCheck, 145, 11, 105, 10 },
    { 1042, "STATIC", "Background Color: ", kLabel, 10, 32, 70, 8 },
    { 1041, "BUTTON", "", kWell, 85, 29, 50, 14 },
    { 1048, "BUTTON", "Transparent Background", kCheck, 145, 31, 105, 10 },
    { 1046, "STATIC", "Hatch: ", kLabel, 10, 52, 70, 8 },
    { 1045, "LISTBOX", "", kSampleList, 85, 50, 165, 112 },
};

// Only the face list is owner-drawn and sorted; style and size are plain lists that keep the order
// in which they are filled. The static 1055 lies inside the sample frame and starts hidden.
const DialogItemTemplate g_font[] = {
    { kStatic, "STATIC", "Font:", kLabel, 7, 7, 110, 8 },
    { 1052, "LISTBOX", "", LBS_SORT | kSampleList, 7, 17, 110, 78 },
    { kStatic, "STATIC", "Font style:", kLabel, 123, 7, 70, 8 },
    { 1058, "LISTBOX", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 123,
        17, 70, 78 },
    { kStatic, "STATIC", "Size:", kLabel, 199, 7, 54, 8 },
    { 1054, "LISTBOX", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 199,
        17, 54, 78 },
    { 1060, "BUTTON", "Underline", kCheck, 7, 104, 80, 10 },
    { 1057, "BUTTON", "Strike-Out", kCheck, 7, 118, 80, 10 },
    { 1059, "STATIC", "Text Color: ", kLabel, 7, 139, 45, 8 },
    { 1050, "BUTTON", "", kWell, 55, 136, 50, 14 },
    { 1056, "BUTTON", "Sample", kGroup, 123, 100, 130, 60 },
    { 1055, "STATIC", "", SS_LEFT, 130, 112, 116, 42 },
};

// One row per measure: caption, value, unit. The values use SS_LEFTNOWORDWRAP, so a long number is
// cut off at the edge rather than wrapped out of its single line.
const DialogItemTemplate g_posSize[] = {
    { kStatic, "STATIC", "Left:", kLabel, 20, 20, 40, 8 },
    { 1144, "STATIC", "", SS_LEFTNOWORDWRAP | WS_VISIBLE, 65, 20, 70, 8 },
    { 1138, "STATIC", "", kLabel, 140, 20, 80, 8 },
    { kStatic, "STATIC", "Top:", kLabel, 20, 38, 40, 8 },
    { 1145, "STATIC", "", SS_LEFTNOWORDWRAP | WS_VISIBLE, 65, 38, 70, 8 },
    { 1139, "STATIC", "", kLabel, 140, 38, 80, 8 },
    { kStatic, "STATIC", "Width:", kLabel, 20, 56, 40, 8 },
    { 1146, "STATIC", "", SS_LEFTNOWORDWRAP | WS_VISIBLE, 65, 56, 70, 8 },
    { 1148, "STATIC", "", kLabel, 140, 56, 80, 8 },
    { kStatic, "STATIC", "Height:", kLabel, 20, 74, 40, 8 },
    { 1147, "STATIC", "", SS_LEFTNOWORDWRAP | WS_VISIBLE, 65, 74, 70, 8 },
    { 1149, "STATIC", "", kLabel, 140, 74, 80, 8 },
};

// Taking the array by reference keeps its length in the type; as a plain pointer the item count
// would be lost.
template <size_t N> void RegisterPage(UINT nId, LPCSTR lpszCaption, const DialogItemTemplate (&items)[N])
{
    CDialogTemplates::Register(nId, lpszCaption, kPage, 0, 0, kPageWidth, kPageHeight, "MS Shell Dlg", 8, items);
}

} // namespace

void ODRegisterSheetResources()
{
    // The initializer of a local static runs once, even with several threads calling, so every
    // later call returns without registering again.
    static const bool s_registered = [] {
        ODRegisterPickerResources();
        CStringTable::Register(g_strings);
        // Each number must equal the IDD of its page class, as 22044 does for CODTextCompPP and
        // 22023 for CODLineCompPP.
        RegisterPage(22021, "General", g_general);
        RegisterPage(22018, "Edit", g_edit);
        RegisterPage(22044, "Text", g_text);
        RegisterPage(22022, "Labels", g_labels);
        RegisterPage(22023, "Line", g_line);
        RegisterPage(22019, "Fill", g_fill);
        RegisterPage(22020, "Font", g_font);
        RegisterPage(22043, "Position and Size", g_posSize);
        return true;
    }();
    (void)s_registered;
}
