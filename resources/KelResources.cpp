// The program's resource tables: menus, accelerators, tool bars, dialog templates and strings.
#include "platform/sys/CStringTable.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CView.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/dialogs/CDialogTemplates.h"
#include "platform/ui/res/AcceleratorTable.h"
#include "platform/ui/res/MenuResource.h"
#include "platform/ui/res/ToolBarResource.h"
#include "resources/KelResource.h"
#include "resources/ToolBarArt.h"

namespace {

// The main frame's menu while no chart is open.
const MENUITEMRESOURCE kMainMenu[] = {
    { MF_POPUP, 0, "&File" },
    { 0, ID_FILE_NEW, "&New\tCtrl+N" },
    { 0, ID_FILE_OPEN, "&Open...\tCtrl+O" },
    { 0, ID_FILE_RUN_COMMAND, "Run Command File...\tCtrl+Alt+O" },
    { 0, ID_FILE_PRINT_SETUP, "P&rint Setup..." },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_FILE_MRU_FILE1, "Recent File" },
    { MF_SEPARATOR, 0, nullptr },
    { MF_END, ID_APP_EXIT, "E&xit" },
    { MF_POPUP, 0, "&View" },
    { 0, ID_VIEW_TOOLBAR, "S&tandard" },
    { MF_END, ID_VIEW_STATUS_BAR, "&Status Bar" },
    { MF_POPUP | MF_END, 0, "&Help" },
    { 0, ID_HELP_FINDER, "&Help Topics" },
    { MF_SEPARATOR, 0, nullptr },
    { MF_END, ID_APP_ABOUT, "&About Tavelin..." },
};

// The menu of a chart window.
const MENUITEMRESOURCE kChartMenu[] = {
    { MF_POPUP, 0, "&File" },
    { 0, ID_FILE_NEW, "&New\tCtrl+N" },
    { 0, ID_FILE_OPEN, "&Open...\tCtrl+O" },
    { 0, ID_FILE_CLOSE, "&Close" },
    { 0, ID_FILE_SAVE, "&Save\tCtrl+S" },
    { 0, ID_FILE_SAVE_AS, "Save &As..." },
    { 0, ID_FILE_EXPORT, "&Export..." },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_FILE_RUN_COMMAND, "Run Command File...\tCtrl+Alt+O" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_FILE_PAGE_SETUP, "Page Set&up..." },
    { 0, ID_PRINT_CUT_MARKS, "Print &Cut Marks" },
    { 0, ID_FILE_PRINT, "&Print...\tCtrl+P" },
    { 0, ID_FILE_PRINT_PREVIEW, "Print Pre&view" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_CHART_PROPERTIES, "Propert&ies\tCtrl+Alt+P" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_FILE_MRU_FILE1, "Recent File" },
    { MF_SEPARATOR, 0, nullptr },
    { MF_END, ID_APP_EXIT, "E&xit" },
    { MF_POPUP, 0, "&Edit" },
    { 0, ID_EDIT_UNDO, "&Undo\tCtrl+Z" },
    { 0, ID_EDIT_REDO, "&Redo\tCtrl+Y" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_EDIT_CUT, "Cu&t\tCtrl+X" },
    { 0, ID_EDIT_COPY, "&Copy\tCtrl+C" },
    { 0, ID_EDIT_PASTE, "&Paste\tCtrl+V" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_SELECT_ALL, "Select &All\tCtrl+A" },
    { 0, ID_SELECT_GENERATION, "Select Generation" },
    { 0, ID_SELECT_SIBLINGS, "Select Siblings && Spouse(s)" },
    { 0, ID_BOX_INSERT_LINE, "Box Insert Line" },
    { 0, ID_BOX_DELETE_LINE, "Box Delete Line" },
    { 0, ID_EDIT_CLEAR, "&Delete\tDel" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_OD_EDIT_VERTICES, "Edit &Vertices" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_OD_COMPONENTS, "C&omponents..." },
    { 0, ID_PROPERTIES, "Propertie&s..." },
    { 0, ID_DETAIL_PROPERTIES, "D&etail Properties..." },
    { MF_END, ID_OD_DEFAULT_PROPERTIES, "De&fault Properties..." },
    { MF_POPUP, 0, "&View" },
    { MF_POPUP, 0, "&ToolBars" },
    { 0, ID_VIEW_TOOLBAR, "S&tandard" },
    { 0, ID_VIEW_ZOOMPAN_BAR, "&Zoom/Pan" },
    { 0, ID_VIEW_SYMBOLS_BAR, "S&ymbols" },
    { 0, ID_VIEW_DRAWING_BAR, "&Drawing" },
    { 0, ID_VIEW_ALIGN_BAR, "&Alignment" },
    { 0, ID_VIEW_NUDGE_BAR, "&Nudge" },
    { 0, ID_VIEW_ROTATE_BAR, "&Rotate" },
    { 0, ID_VIEW_STRUCTURE_BAR, "St&ructure" },
    { 0, ID_VIEW_LAYOUT_BAR, "D&istribution" },
    { 0, ID_VIEW_CANVAS_BAR, "&Canvas" },
    { 0, ID_VIEW_STATUS_BAR, "&Status Bar" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_VIEW_ALL_ON, "All &On\tCtrl+Shift+T" },
    { MF_END, ID_VIEW_ALL_OFF, "All &Off\tCtrl+T" },
    { 0, ID_OD_PAGE_BOUNDS, "Page &Bounds" },
    { 0, ID_VIEW_PORTS, "&Ports\tCtrl+M" },
    { 0, ID_VIEW_RULERS, "&Rulers\tCtrl+R" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_OD_GRID, "&Grid" },
    { 0, ID_OD_SNAP, "S&nap to Grid" },
    { 0, ID_OD_ANGLE_SNAP, "&Angle Snap" },
    { 0, ID_OD_GRID_PROPERTIES, "Gri&d Properties..." },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_VIEW_FULLSCREEN, "Full Screen\tF11" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_OD_ZOOM_NORMAL, "&Zoom Normal" },
    { MF_POPUP, 0, "Zoom &Percent" },
    { 0, ID_OD_ZOOM_50, "&50%" },
    { 0, ID_OD_ZOOM_75, "&75%" },
    { 0, ID_OD_ZOOM_100, "&100%" },
    { MF_END, ID_OD_ZOOM_200, "&200%" },
    { 0, ID_OD_ZOOM_CUSTOM, "Zoom C&ustom..." },
    { MF_END, ID_OD_ZOOM_FIT, "Zoom to &Fit" },
    { MF_POPUP, 0, "&Tools" },
    { MF_POPUP, 0, "&Align" },
    { 0, ID_OD_ALIGN_TOP, "Align &Top" },
    { 0, ID_OD_ALIGN_MIDDLE, "Align &Middle" },
    { 0, ID_OD_ALIGN_BOTTOM, "Align &Bottom" },
    { 0, ID_OD_ALIGN_LEFT, "Align &Left" },
    { 0, ID_OD_ALIGN_CENTER, "Align &Center" },
    { MF_END, ID_OD_ALIGN_RIGHT, "Align &Right" },
    { MF_POPUP, 0, "&Nudge" },
    { 0, ID_OD_NUDGE_UP, "Nudge &Up" },
    { 0, ID_OD_NUDGE_DOWN, "Nudge &Down" },
    { 0, ID_OD_NUDGE_LEFT, "Nudge &Left" },
    { MF_END, ID_OD_NUDGE_RIGHT, "Nudge &Right" },
    { MF_POPUP, 0, "&Structure" },
    { 0, ID_OD_GROUP, "&Group" },
    { 0, ID_OD_UNGROUP, "&Ungroup" },
    { 0, ID_OD_FRONT, "&Bring to Front" },
    { 0, ID_OD_BACK, "&Send to Back" },
    { 0, ID_OD_FORWARD, "Bring &Forward" },
    { MF_END, ID_OD_BACKWARD, "Send Bac&kward" },
    { MF_POPUP, 0, "D&istribution" },
    { 0, ID_OD_SPACE_ACROSS, "Space &Across" },
    { 0, ID_OD_SPACE_DOWN, "Space &Down" },
    { 0, ID_OD_SAME_WIDTH, "Same &Width" },
    { 0, ID_OD_SAME_HEIGHT, "Same &Height" },
    { MF_END, ID_OD_SAME_SIZE, "Same &Size" },
    { MF_POPUP | MF_END, 0, "&Diagram" },
    { 0, ID_SIZE_TO_COMPONENTS, "Size to &Components" },
    { 0, ID_SIZE_TO_COMPONENTS_EXACT, "Size to Components &Exact" },
    { 0, ID_SIZE_TO_COMPONENTS_MINIMUM, "Size to Components &Minimum" },
    { 0, ID_RESIZE_DRAWING, "&Resize Drawing" },
    { 0, ID_REPAGINATE, "Repaginate" },
    { MF_END, ID_OD_MEASUREMENTS, "&Diagram Measurements" },
    { MF_POPUP, 0, "&Window" },
    { 0, ID_WINDOW_CASCADE, "&Cascade" },
    { 0, ID_WINDOW_TILE_HORZ, "&Tile" },
    { MF_END, ID_WINDOW_ARRANGE, "&Arrange Icons" },
    { MF_POPUP | MF_END, 0, "&Help" },
    { 0, ID_HELP_FINDER, "&Help Topics" },
    { MF_SEPARATOR, 0, nullptr },
    { MF_END, ID_APP_ABOUT, "&About Tavelin..." },
};

// The chart window's context menu: the viewport's popup, and the component's (to which a person box
// adds its own commands).
const MENUITEMRESOURCE kChartContextMenu[] = {
    { MF_POPUP, 0, "&Viewport" },
    { 0, ID_EDIT_PASTE, "&Paste\tCtrl+V" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_OD_PAGE_BOUNDS, "Page &Bounds" },
    { 0, ID_OD_GRID, "&Grid" },
    { 0, ID_OD_SNAP, "S&nap to Grid" },
    { 0, ID_VIEW_RULERS, "&Rulers\tCtrl+R" },
    { 0, ID_VIEW_PORTS, "&Ports\tCtrl+M" },
    { MF_SEPARATOR, 0, nullptr },
    { MF_POPUP, 0, "&Zoom" },
    { 0, ID_OD_ZOOM_50, "&50%" },
    { 0, ID_OD_ZOOM_75, "&75%" },
    { 0, ID_OD_ZOOM_100, "&100%" },
    { 0, ID_OD_ZOOM_200, "&200%" },
    { MF_END, ID_OD_ZOOM_FIT, "Zoom to &Fit" },
    { MF_SEPARATOR, 0, nullptr },
    { MF_END, ID_OD_DEFAULT_PROPERTIES, "De&fault Properties..." },
    { MF_POPUP | MF_END, 0, "&Component" },
    { 0, ID_EDIT_CUT, "Cu&t\tCtrl+X" },
    { 0, ID_EDIT_COPY, "&Copy\tCtrl+C" },
    { 0, ID_EDIT_PASTE, "&Paste\tCtrl+V" },
    { 0, ID_EDIT_CLEAR, "&Delete\tDel" },
    { MF_SEPARATOR, 0, nullptr },
    { MF_POPUP, 0, "&Order" },
    { 0, ID_OD_FRONT, "&Bring to Front" },
    { 0, ID_OD_BACK, "&Send to Back" },
    { 0, ID_OD_FORWARD, "Bring &Forward" },
    { MF_END, ID_OD_BACKWARD, "Send Bac&kward" },
    { MF_POPUP, 0, "&Grouping" },
    { 0, ID_OD_GROUP, "&Group" },
    { MF_END, ID_OD_UNGROUP, "&Ungroup" },
    { 0, ID_OD_ZOOM_SELECTION, "&Zoom to Selection" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, ID_PROPERTIES, "Propertie&s..." },
    { MF_END, ID_DETAIL_PROPERTIES, "D&etail Properties..." },
};

// With FVIRTKEY the key is a virtual-key code, which for letters and digits equals the capital
// letter or digit character, so 'N' is the N key whatever the case typed. The text after the tab
// in a menu item is only a label; the shortcut works through its row here, so the two must be
// changed together. A command may have several rows: Undo answers to Ctrl+Z and Alt+Backspace, Cut
// to Ctrl+X and Shift+Delete. A key may serve several commands when the modifiers differ, as
// Ctrl+T hides the bars and Ctrl+Shift+T shows them.
const ACCEL kAccelerators[] = {
    { FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW },
    { FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN },
    { FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE },
    { FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT },
    { FVIRTKEY | FCONTROL | FALT, 'P', ID_CHART_PROPERTIES },
    { FVIRTKEY | FCONTROL | FALT, 'O', ID_FILE_RUN_COMMAND },
    { FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO },
    { FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO },
    { FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO },
    { FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT },
    { FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT },
    { FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY },
    { FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY },
    { FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE },
    { FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE },
    { FVIRTKEY, VK_DELETE, ID_EDIT_CLEAR },
    { FVIRTKEY | FCONTROL, 'A', ID_SELECT_ALL },
    { FVIRTKEY | FCONTROL | FALT, '6', ID_SELECT_REACHABLE },
    { FVIRTKEY | FCONTROL, 'M', ID_VIEW_PORTS },
    { FVIRTKEY | FCONTROL, 'R', ID_VIEW_RULERS },
    { FVIRTKEY | FCONTROL, 'T', ID_VIEW_ALL_OFF },
    { FVIRTKEY | FCONTROL | FSHIFT, 'T', ID_VIEW_ALL_ON },
    { FVIRTKEY, VK_F11, ID_VIEW_FULLSCREEN },
    { FVIRTKEY | FCONTROL | FALT, VK_INSERT, ID_SAVE_BOX_PICTURES },
    { FVIRTKEY | FCONTROL | FALT, VK_NEXT, ID_SCALE_DOWN },
    { FVIRTKEY | FCONTROL | FALT, VK_PRIOR, ID_SCALE_UP },
    { FVIRTKEY, VK_UP, ID_OD_NUDGE_UP },
    { FVIRTKEY, VK_DOWN, ID_OD_NUDGE_DOWN },
    { FVIRTKEY, VK_LEFT, ID_OD_NUDGE_LEFT },
    { FVIRTKEY, VK_RIGHT, ID_OD_NUDGE_RIGHT },
    { FVIRTKEY, VK_F1, ID_HELP },
    { FVIRTKEY | FSHIFT, VK_F1, ID_CONTEXT_HELP },
    { FVIRTKEY, VK_F6, ID_NEXT_PANE },
    { FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE },
};

// Tool bars: the buttons' pictures are drawn at start-up (ToolBarArt.cpp).
const UINT kStandardButtons[] = { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY,
    ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_APP_ABOUT };
// The array order is the order of the buttons. The Zoom and Pan tools appear in none of the menus
// above, and Zoom to Selection is otherwise found only in the component's context menu, so
// dropping one of them here takes away a way in that the View menu does not replace.
const UINT kZoomPanButtons[] = { ID_OD_ZOOM, ID_OD_PAN, ID_OD_ZOOM_NORMAL, ID_OD_ZOOM_FIT, ID_OD_ZOOM_SELECTION };
// Separators part the bar into four groups: four things to insert, six kinds of link, three drawn
// items and the frame command. That makes 14 buttons and 3 separators, so the array length that is
// registered is 17, not 14. None of these commands has a menu item or an accelerator in the tables
// above.
const UINT kSymbolsButtons[]
    = { ID_INSERT_BOX, ID_INSERT_SHADOW_BOX, ID_INSERT_PORT, ID_INSERT_IMAGE, ID_SEPARATOR, ID_OD_LINK, ID_LINK_DIRECT,
          ID_LINK_DIRECT_BOTH, ID_LINK_ORTHOGONAL, ID_LINK_ORTHOGONAL_HEAD, ID_LINK_ORTHOGONAL_BOTH, ID_SEPARATOR,
          ID_DRAW_CURVED_TEXT, ID_DRAW_CONNECTOR, ID_DRAW_DOUBLE_LINE, ID_SEPARATOR, ID_BOX_EDIT_FRAME };
// Twelve buttons without a separator. Edit Vertices is the one command here that the Edit menu
// offers too; the other tools are reached through this bar alone as far as the menus and
// accelerators above go.
const UINT kDrawingButtons[] = { ID_OD_SELECT, ID_OD_EDIT_VERTICES, ID_OD_DRAW_RECT, ID_OD_DRAW_LINE, ID_OD_DRAW_POLYLINE,
    ID_OD_DRAW_POLYGON, ID_OD_DRAW_POLYCURVE, ID_OD_DRAW_CLOSED_CURVE, ID_OD_DRAW_ELLIPSE, ID_OD_DRAW_TEXT,
    ID_OD_DRAW_IMAGE, ID_OD_DRAW_PORT };
// Same six commands in the same order as the Align submenu of Tools. The prompts say that the last
// selected component is the one the others are aligned with, so the order of selection matters to
// the result.
const UINT kAlignButtons[] = { ID_OD_ALIGN_TOP, ID_OD_ALIGN_MIDDLE, ID_OD_ALIGN_BOTTOM, ID_OD_ALIGN_LEFT,
    ID_OD_ALIGN_CENTER, ID_OD_ALIGN_RIGHT };
// These four commands have three ways in: this bar, the Nudge submenu and the bare arrow keys in
// the accelerator table. All three send the same id, so a change to a command's meaning reaches
// each of them.
const UINT kNudgeButtons[] = { ID_OD_NUDGE_UP, ID_OD_NUDGE_DOWN, ID_OD_NUDGE_LEFT, ID_OD_NUDGE_RIGHT };
// Free Rotate is a mouse tool, while the other four act on the selection at once, by quarter turns
// or by mirroring. No menu above lists any of the five.
const UINT kRotateButtons[] = { ID_OD_ROTATE, ID_OD_ROTATE_LEFT, ID_OD_ROTATE_RIGHT, ID_OD_FLIP_HORZ,
    ID_OD_FLIP_VERT };
// The order differs from the Structure submenu, which starts with Group and Ungroup. That does no
// harm, since buttons and menu items are matched by command id and not by position.
const UINT kStructureButtons[] = { ID_OD_FRONT, ID_OD_BACK, ID_OD_FORWARD, ID_OD_BACKWARD, ID_OD_GROUP,
    ID_OD_UNGROUP };
// The user knows this bar as Distribution: the View menu, its prompt and the title string use that
// word, while the ids and this array say layout. A search for one name misses the other.
const UINT kLayoutButtons[] = { ID_OD_SPACE_ACROSS, ID_OD_SPACE_DOWN, ID_OD_SAME_WIDTH, ID_OD_SAME_HEIGHT,
    ID_OD_SAME_SIZE };
// The commands of the Diagram submenu in the same order, except Diagram Measurements, which has no
// button.
const UINT kCanvasButtons[] = { ID_SIZE_TO_COMPONENTS, ID_SIZE_TO_COMPONENTS_EXACT, ID_SIZE_TO_COMPONENTS_MINIMUM,
    ID_RESIZE_DRAWING, ID_REPAGINATE };

// Taking the array by reference lets the compiler deduce N, so the count can't drift from the list
// when a button is added or removed. A plain pointer would not compile here. For the Standard bar
// N is 10: eight buttons and two separators.
template <size_t N> void RegisterToolBar(UINT nID, const UINT (&buttons)[N])
{
    // The strip is drawn from the same array and the same N that are registered below, so pictures
    // and commands follow one order. Drawing from another list would put pictures on the wrong
    // buttons.
    std::vector<BYTE> strip = DrawToolBarStrip(buttons, N);
    // The strip is a local vector, so its data pointer is good only until this function returns;
    // the registration must be finished with it by then. The button array has static storage and
    // stays valid for the whole run.
    AfxRegisterToolBar(nID,
        TOOLBARRESOURCE { kToolBarImageWidth, kToolBarImageHeight, buttons, N, strip.data(), strip.size() });
}

// Each row gives id, control class, text, style, then x, y, width and height in dialog units,
// which scale with the dialog's font. Build and library fields are empty here and have ids of
// their own so that code can fill them; the version label needs no such access and uses
// IDC_STATIC. ES_READONLY keeps the text from being edited while it can still be selected and
// copied. The library box ends at 42 + 44 = 86, which leaves 6 units above the OK button at 92.
const DialogItemTemplate kAboutItems[] = {
    { IDC_STATIC, "STATIC", "Tavelin 3.2", SS_LEFT | WS_VISIBLE, 10, 10, 200, 8 },
    { IDC_ABOUT_BUILD, "EDIT", "", ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_VISIBLE, 10, 24, 260, 14 },
    // The picture library's notice is a paragraph: it wraps in a box tall enough to show it whole.
    { IDC_ABOUT_LIBRARY, "EDIT", "", ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_VISIBLE, 10, 42, 260,
        44 },
    { IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 220, 92, 50, 14 },
};

// One large text field, empty in the template and reached by its id, and a single button. There is
// no Cancel because nothing can be entered here. The text ends at 7 + 120 = 127, so it may grow by
// at most 5 units before it meets the button at 132.
const DialogItemTemplate kPropertiesItems[] = {
    { IDC_PROPERTIES_TEXT, "STATIC", "", SS_LEFT | WS_VISIBLE, 7, 7, 300, 120 },
    { IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 257, 132, 50, 14 },
};

// The order of the rows is also the order in which Tab moves: Quality, Smoothing, the check box,
// OK, Cancel. The two labels lack WS_TABSTOP and are skipped. Labels start 2 units lower than
// their edit fields (9 against 7, 27 against 25) so that their text lines up with the text inside
// the bordered boxes. A new field belongs in the list at its place in the Tab order, not simply at
// the end.
const DialogItemTemplate kJpegItems[] = {
    { IDC_STATIC, "STATIC", "Quality", SS_LEFT | WS_VISIBLE, 7, 9, 50, 8 },
    { IDC_JPEG_QUALITY, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 60, 7, 40, 14 },
    { IDC_STATIC, "STATIC", "Smoothing", SS_LEFT | WS_VISIBLE, 7, 27, 50, 8 },
    { IDC_JPEG_SMOOTHING, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 60, 25, 40, 14 },
    { IDC_JPEG_CREATE_MAP, "BUTTON", "Create HTML Map", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 45, 90, 10 },
    { IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 110, 7, 50, 14 },
    // Cancel writes no picture: the person may change their mind about the export.
    { IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 110, 25, 50, 14 },
};

// The style shared by the radio buttons of the two dialogs below. WS_GROUP is left out on purpose
// of use: it is added only to the first button of a set. Were it part of this constant, each
// button would form a group of its own, and choosing one would no longer clear the others.
const DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE;
// The line break at the end is part of the label. The boxes that show it are 30 units high, room
// for three lines of 8 units, so the heading stands clear of the advice below it.
const char kCaution[] = "**** CAUTION ****\n";
// The two literals are joined by the compiler, and the space before the first closing quote keeps
// "can" and "revert" apart. The text has 147 characters; at an average of 4 units each that is
// about 588 units, or three lines in a box 246 or 216 units wide. Three lines take 24 of the 26
// units both dialogs give it, so a longer text needs taller boxes and everything below moved down.
const char kSaveFirst[] = "We highly recommend that you save this file before running this command so that you can "
                          "revert to the saved version if you do not like the results.";

// Horizontal opens the radio group with WS_GROUP, Vertical continues it, and the WS_GROUP on the
// edit field closes it. The group is defined by the order of the rows, so a control put between
// the two buttons, or a group flag moved, changes which buttons exclude each other. The
// explanation and the unit beside the edit field are empty here and carry ids so that code can set
// them. The unit starts at 92, 5 units after the edit field ends at 7 + 80 = 87.
const DialogItemTemplate kResizeItems[] = {
    { IDC_STATIC, "STATIC", kCaution, SS_CENTER | WS_VISIBLE, 7, 7, 246, 30 },
    { IDC_STATIC, "STATIC", kSaveFirst, SS_LEFT | WS_VISIBLE, 7, 38, 246, 26 },
    { IDC_RESIZE_TEXT, "STATIC", "", SS_LEFT | WS_VISIBLE, 7, 68, 170, 50 },
    { IDC_RESIZE_HORIZONTAL, "BUTTON", "Horizontal", kRadio | WS_GROUP, 185, 72, 68, 10 },
    { IDC_RESIZE_VERTICAL, "BUTTON", "Vertical", kRadio, 185, 86, 68, 10 },
    { IDC_RESIZE_NEW_SIZE, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE | WS_GROUP, 7, 124, 80,
        14 },
    { IDC_RESIZE_UNIT, "STATIC", "", SS_LEFT | WS_VISIBLE, 92, 127, 90, 8 },
    { IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 149, 148, 50, 14 },
    { IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 203, 148, 50, 14 },
};

// The three radio buttons form one group, from the WS_GROUP on Both up to the one on OK. In the
// resize dialog the edit field ends the group; here OK follows the buttons directly and has to do
// it, which is why this OK has a flag the other lacks. The buttons stand 13 units apart (70, 83,
// 96), so a fourth would begin at 109 and end at 119, beyond the foot of OK and Cancel at 113.
const DialogItemTemplate kRepaginateItems[] = {
    { IDC_STATIC, "STATIC", kCaution, SS_CENTER | WS_VISIBLE, 7, 7, 216, 30 },
    { IDC_STATIC, "STATIC", kSaveFirst, SS_LEFT | WS_VISIBLE, 7, 38, 216, 26 },
    { IDC_REPAGINATE_BOTH, "BUTTON", "Both", kRadio | WS_GROUP, 7, 70, 60, 10 },
    { IDC_REPAGINATE_ACROSS, "BUTTON", "Across", kRadio, 7, 83, 60, 10 },
    { IDC_REPAGINATE_DOWN, "BUTTON", "Down", kRadio, 7, 96, 60, 10 },
    { IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE | WS_GROUP, 119, 99, 50, 14 },
    { IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 173, 99, 50, 14 },
};

// Each command's prompt, shown in the status bar while a menu item or a button is pointed at, and its
// tool tip: "prompt\ntool tip".
const StringTableEntry kStrings[] = {
    { AFX_IDS_APP_TITLE, "kel" },
    { AFX_IDS_IDLEMESSAGE, "For Help, press F1" },
    { IDR_MAINFRAME, "Tavelin" },
    { IDR_KELTYPE, "\nKel\nKel\nTavelin Files (*.kl2)\n.kl2\nKel.Document\nTavelin Document" },
    { IDS_LONG_OPERATION, "Symbols" },
    { IDS_OLE_INIT_FAILED, "OLE initialization failed." },
    { IDS_COMMAND_FILE_EXT, "ini" },
    { IDS_COMMAND_FILE_FILTER,
        "Tavelin Command Files |*.ini;*.klc|Tavelin Command INI Files (*.ini)|*.ini|"
        "Tavelin Command KLC Files (*.klc)|*.klc|All Files (*.*)|*.*||" },
    { IDS_TITLE_DISTRIBUTION, "Distribution" },
    { IDS_TITLE_ZOOMPAN, "Zoom/Pan" },
    { IDS_TITLE_DRAWING, "Drawing" },
    { IDS_TITLE_ALIGN, "Alignment" },
    { IDS_TITLE_NUDGE, "Nudge" },
    { IDS_TITLE_ROTATE, "Rotate" },
    { IDS_TITLE_STRUCTURE, "Structure" },
    { IDS_TITLE_CANVAS, "Canvas" },
    { IDS_TITLE_STANDARD, "Standard" },
    { ID_INDICATOR_CAPS, "CAP" },
    { ID_INDICATOR_NUM, "NUM" },
    { ID_INDICATOR_SCRL, "SCRL" },
    { IDS_PICTURE_EXT, "bmp" },
    { IDS_PICTURE_FILTER,
        "Picture Files|*.jpg;*.jpeg;*.bmp;*.dib;*.pcd;*.gif;*.tif;*.tiff;*.pcx;*.emf;*.tga;*.ico;"
        "*.pbm;*.pgm;*.png;*.ppm;*.xbm;*.xpm;*.dds;*.jng;*.lbm;*.mng|All Files (*.*)|*.*||" },

    // File
    { ID_FILE_NEW, "Create a new chart\nNew" },
    { ID_FILE_OPEN, "Open a chart file\nOpen" },
    { ID_FILE_CLOSE, "Close the chart\nClose" },
    { ID_FILE_SAVE, "Save the chart\nSave" },
    { ID_FILE_SAVE_AS, "Save the chart under a new name\nSave As" },
    { ID_FILE_EXPORT, "Export as an image file\nImage Export" },
    { ID_FILE_RUN_COMMAND, "Run a Command File Script to Generate a Chart\nRun Command Script" },
    { ID_FILE_PAGE_SETUP, "Change the paper and the margins the chart is printed with\nPage Setup" },
    { ID_FILE_PRINT_SETUP, "Choose the printer and its settings\nPrint Setup" },
    { ID_PRINT_CUT_MARKS, "Print cut marks along the edges where the pages meet\nPrint Cut Marks" },
    { ID_FILE_PRINT, "Print the chart\nPrint" },
    { ID_FILE_PRINT_PREVIEW, "Show the pages as they will be printed\nPrint Preview" },
    { ID_CHART_PROPERTIES, "Show what the chart was built from and with\nProperties" },
    { ID_FILE_MRU_FILE1, "Open this chart\nRecent File" },
    { ID_APP_EXIT, "Quit the program, asking to save the charts that changed\nExit" },

    // Edit
    { ID_EDIT_UNDO, "Undo the last change\nUndo" },
    { ID_EDIT_REDO, "Redo the change last undone\nRedo" },
    { ID_EDIT_CUT, "Move the selection to the clipboard\nCut" },
    { ID_EDIT_COPY, "Copy the selection to the clipboard\nCopy" },
    { ID_EDIT_PASTE, "Insert what the clipboard holds\nPaste" },
    { ID_SELECT_ALL, "Select every component of the chart\nSelect All" },
    { ID_SELECT_GENERATION, "Select every person box of the selected box's generation\nSelect Generation" },
    { ID_SELECT_SIBLINGS, "Select the selected person's siblings and spouses\nSelect Siblings & Spouse(s)" },
    { ID_BOX_INSERT_LINE, "Add a line to the selected person box\nBox Insert Line" },
    { ID_BOX_DELETE_LINE, "Take the last line off the selected person box\nBox Delete Line" },
    { ID_EDIT_CLEAR, "Delete the selection\nDelete" },
    { ID_OD_EDIT_VERTICES, "Offer the vertices of the selected shape for editing\nEdit Vertices" },
    { ID_OD_COMPONENTS, "List the components of the chart\nComponents" },
    { ID_PROPERTIES, "Change the properties of the selection\nProperties" },
    { ID_OD_PROPERTIES, "Change the properties of the selection\nProperties" },
    { ID_DETAIL_PROPERTIES, "Change the properties of each selected component and of its parts\nDetail Properties" },
    { ID_DETAIL_PROPERTIES_PLAIN,
        "Change the properties of each selected component and of its parts\nDetail Properties" },
    { ID_OD_DEFAULT_PROPERTIES, "Change the properties that new components get\nDefault Properties" },

    // View
    { ID_VIEW_TOOLBAR, "Show or hide the Standard tool bar\nStandard" },
    { ID_VIEW_ZOOMPAN_BAR, "Show or hide the Zoom/Pan tool bar\nZoom/Pan" },
    { ID_VIEW_SYMBOLS_BAR, "Show or hide the Symbols tool bar\nSymbols" },
    { ID_VIEW_DRAWING_BAR, "Show or hide the Drawing tool bar\nDrawing" },
    { ID_VIEW_ALIGN_BAR, "Show or hide the Alignment tool bar\nAlignment" },
    { ID_VIEW_NUDGE_BAR, "Show or hide the Nudge tool bar\nNudge" },
    { ID_VIEW_ROTATE_BAR, "Show or hide the Rotate tool bar\nRotate" },
    { ID_VIEW_STRUCTURE_BAR, "Show or hide the Structure tool bar\nStructure" },
    { ID_VIEW_LAYOUT_BAR, "Show or hide the Distribution tool bar\nDistribution" },
    { ID_VIEW_CANVAS_BAR, "Show or hide the Canvas tool bar\nCanvas" },
    { ID_VIEW_STATUS_BAR, "Show or hide the status bar\nStatus Bar" },
    { ID_VIEW_ALL_ON, "Show every tool bar and the status bar\nAll On" },
    { ID_VIEW_ALL_OFF, "Hide every tool bar and the status bar\nAll Off" },
    { ID_OD_PAGE_BOUNDS, "Show or hide where the pages end\nPage Bounds" },
    { ID_VIEW_PORTS, "Show or hide the connection points of the symbols\nPorts" },
    { ID_VIEW_RULERS, "Show or hide the rulers\nRulers" },
    { ID_OD_GRID, "Show or hide the grid\nGrid" },
    { ID_OD_SNAP, "Place drawn and moved components on the grid\nSnap to Grid" },
    { ID_OD_ANGLE_SNAP, "Turn rotations in fixed steps\nAngle Snap" },
    { ID_OD_GRID_PROPERTIES, "Change the spacing and the colour of the grid\nGrid Properties" },
    { ID_VIEW_FULLSCREEN, "Show the chart on the whole screen\nFull Screen" },
    { ID_OD_ZOOM_NORMAL, "Show the chart at its own size\nZoom Normal" },
    { ID_OD_ZOOM_50, "Show the chart at half its size\n50%" },
    { ID_OD_ZOOM_75, "Show the chart at three quarters of its size\n75%" },
    { ID_OD_ZOOM_100, "Show the chart at its own size\n100%" },
    { ID_OD_ZOOM_200, "Show the chart at twice its size\n200%" },
    { ID_OD_ZOOM_CUSTOM, "Show the chart at a magnification of your choice\nZoom Custom" },
    { ID_OD_ZOOM_FIT, "Show the whole chart in the window\nZoom to Fit" },
    { ID_OD_ZOOM, "Zoom in or out" },
    { ID_OD_PAN, "Pan canvas" },
    { ID_OD_ZOOM_SELECTION, "Zoom to Selection" },

    // Tools
    { ID_OD_ALIGN_TOP, "Align the tops of the selection with the last selected\nAlign Top" },
    { ID_OD_ALIGN_MIDDLE, "Align the middles of the selection with the last selected\nAlign Middle" },
    { ID_OD_ALIGN_BOTTOM, "Align the bottoms of the selection with the last selected\nAlign Bottom" },
    { ID_OD_ALIGN_LEFT, "Align the left sides of the selection with the last selected\nAlign Left" },
    { ID_OD_ALIGN_CENTER, "Align the centres of the selection with the last selected\nAlign Center" },
    { ID_OD_ALIGN_RIGHT, "Align the right sides of the selection with the last selected\nAlign Right" },
    { ID_OD_NUDGE_UP, "Move the selection up a little\nNudge Up" },
    { ID_OD_NUDGE_DOWN, "Move the selection down a little\nNudge Down" },
    { ID_OD_NUDGE_LEFT, "Move the selection left a little\nNudge Left" },
    { ID_OD_NUDGE_RIGHT, "Move the selection right a little\nNudge Right" },
    { ID_OD_GROUP, "Join the selected components into one group\nGroup" },
    { ID_OD_UNGROUP, "Part the selected groups into their components\nUngroup" },
    { ID_OD_FRONT, "Bring the selection in front of all other components\nBring to Front" },
    { ID_OD_BACK, "Send the selection behind all other components\nSend to Back" },
    { ID_OD_FORWARD, "Bring the selection one step forward\nBring Forward" },
    { ID_OD_BACKWARD, "Send the selection one step back\nSend Backward" },
    { ID_OD_SPACE_ACROSS, "Space the selected components evenly from left to right\nSpace Across" },
    { ID_OD_SPACE_DOWN, "Space the selected components evenly from top to bottom\nSpace Down" },
    { ID_OD_SAME_WIDTH, "Give the selection the width of the last selected\nSame Width" },
    { ID_OD_SAME_HEIGHT, "Give the selection the height of the last selected\nSame Height" },
    { ID_OD_SAME_SIZE, "Give the selection the size of the last selected\nSame Size" },
    { ID_SIZE_TO_COMPONENTS, "Fit the chart's size to its components, with a margin\nSize to Components" },
    { ID_SIZE_TO_COMPONENTS_EXACT,
        "Fit the chart's size to its components, with a narrow margin\nSize to Components Exact" },
    { ID_SIZE_TO_COMPONENTS_MINIMUM,
        "Move the components to the margin and fit the chart's size to them\nSize to Components Minimum" },
    { ID_RESIZE_DRAWING, "Scale the whole chart to a new width or height\nResize Drawing" },
    { ID_REPAGINATE, "Move the boxes off the page breaks\nRepaginate" },
    { ID_OD_MEASUREMENTS, "Change the units, the scale and the size of the chart\nDiagram Measurements" },

    // Tool bars: drawing, rotating and the chart's own tools
    { ID_OD_SELECT, "Select components\nSelect" },
    { ID_OD_ROTATE, "Turn a component with the mouse\nFree Rotate" },
    { ID_OD_DRAW_RECT, "Draw a rectangle\nRectangle" },
    { ID_OD_DRAW_LINE, "Draw a line\nLine" },
    { ID_OD_DRAW_POLYLINE, "Draw a line through several points\nPolyline" },
    { ID_OD_DRAW_POLYGON, "Draw a polygon\nPolygon" },
    { ID_OD_DRAW_POLYCURVE, "Draw a curve\nPolycurve" },
    { ID_OD_DRAW_CLOSED_CURVE, "Draw a closed curve\nClosed Curve" },
    { ID_OD_DRAW_ELLIPSE, "Draw an ellipse\nEllipse" },
    { ID_OD_DRAW_TEXT, "Place a text\nText" },
    { ID_OD_DRAW_IMAGE, "Place a picture from a file\nImage" },
    { ID_OD_DRAW_PORT, "Place a connection port\nPort" },
    { ID_OD_ROTATE_LEFT, "Turn the selection a quarter turn to the left\nRotate Left" },
    { ID_OD_ROTATE_RIGHT, "Turn the selection a quarter turn to the right\nRotate Right" },
    { ID_OD_FLIP_HORZ, "Mirror the selection from left to right\nFlip Horizontal" },
    { ID_OD_FLIP_VERT, "Mirror the selection from top to bottom\nFlip Vertical" },
    { ID_OD_LINK, "Link symbols" },
    { ID_INSERT_BOX, "Insert a person box\nInsert Box" },
    { ID_INSERT_SHADOW_BOX, "Insert a person box with a shadow\nInsert Box With a Shadow" },
    { ID_INSERT_IMAGE, "Insert a picture from a file\nInsert a Graphic Image" },
    { ID_INSERT_PORT, "Insert a connection point\nInsert a Connection Point" },
    { ID_LINK_DIRECT, "Link two objects straight, with an arrow at the end\nLink two Objects Direct" },
    { ID_LINK_DIRECT_BOTH, "Link two objects straight, with arrows at both ends\nLink two Objects Direct" },
    { ID_LINK_ORTHOGONAL, "Link two objects with level and upright lines\nLink two Objects Orthogonaly" },
    { ID_LINK_ORTHOGONAL_HEAD,
        "Link two objects with level and upright lines, with an arrow at the end\nLink two Objects Orthogonaly" },
    { ID_LINK_ORTHOGONAL_BOTH,
        "Link two objects with level and upright lines, with arrows at both ends\nLink two Objects Orthogonaly" },
    { ID_DRAW_CURVED_TEXT, "Draw a text along a circle\nDraw Curved Text" },
    { ID_DRAW_CONNECTOR, "Draw a line that joins a generation\nGeneration Connection Line" },
    { ID_DRAW_DOUBLE_LINE, "Draw a double line\nDraw a Double Line" },
    { ID_BOX_EDIT_FRAME, "Choose the frame of the selected person box\nEdit Frame" },

    // Window and Help
    { ID_WINDOW_CASCADE, "Arrange the chart windows so that they overlap\nCascade" },
    { ID_WINDOW_TILE_HORZ, "Arrange the chart windows side by side\nTile" },
    { ID_WINDOW_ARRANGE, "Arrange the icons of the minimised chart windows\nArrange Icons" },
    { AFX_IDS_MDICHILD, "Activate this window" },
    { AFX_IDM_MORE_WINDOWS, "List every chart window to choose one\nMore Windows" },
    { ID_HELP_FINDER, "List the topics of the help\nHelp Topics" },
    { ID_APP_ABOUT, "Show the program's version and build\nAbout" },
};

} // namespace

// Hands the tables above to the platform's registries, where code then finds them by id. It has to
// run before the first menu, tool bar, dialog or string of the program is asked for. A table that
// is defined above but not registered here can't be found by its id.
void RegisterKelResources()
{
    // The flag outlives the call, so it is shared by every caller of this function.
    static bool done = false;
    // A second call finds the flag set and leaves the registries as they are, so callers need not
    // agree on who comes first.
    if (done)
        return;
    // Set before the work and not after it: a call that came back here during registration would
    // return at once instead of registering everything again.
    done = true;
    // A menu is a flat list whose nesting lies in its flags. After a row with MF_POPUP come the
    // rows of that popup, up to and including one with MF_END; a popup that has MF_END itself is
    // the last of its own level. Here File ends at Exit, View at Status Bar, and Help, marked
    // MF_POPUP and MF_END, closes the bar. When the last row of a popup is removed or another
    // added after it, MF_END must move to the new last row, or the rows that follow land in the
    // wrong popup.
    AfxRegisterMenu(IDR_MAINFRAME, kMainMenu);
    // Popups nest to a further level here. In View, the ToolBars popup opens first and its MF_END
    // stands on All Off; the next row, Page Bounds, therefore belongs to View again, which goes on
    // until Zoom to Fit. The same id also names the document type's string in the string table,
    // whose parts are separated by line breaks, the first of them empty.
    AfxRegisterMenu(IDR_KELTYPE, kChartMenu);
    // The top level has two popups, Viewport at position 0 and Component at position 1. Code that
    // picks one by position depends on this order, so a new popup belongs after them, with MF_END
    // moved on to it.
    AfxRegisterMenu(IDR_CHART_CONTEXT, kChartContextMenu);
    // The only accelerator table. None is registered under the chart menu's id, so this one also
    // holds the keys of commands that exist only while a chart is open, such as Save and the
    // nudges.
    AfxRegisterAccelerators(IDR_MAINFRAME, kAccelerators);
    // The main frame's id is now used for a menu, an accelerator table and a tool bar, and the
    // string table has an entry for it too. Each kind goes through a registration call of its own,
    // so the shared number is no clash.
    RegisterToolBar(IDR_MAINFRAME, kStandardButtons);
    // The template is instantiated per array length and not per bar: this one, Rotate, Layout and
    // Canvas all have five entries and share the code for N = 5. A new bar needs its array, its id
    // and one more line here.
    RegisterToolBar(IDR_ZOOMPAN, kZoomPanButtons);
    RegisterToolBar(IDR_SYMBOLS, kSymbolsButtons);
    RegisterToolBar(IDR_DRAWING, kDrawingButtons);
    RegisterToolBar(IDR_ALIGN, kAlignButtons);
    RegisterToolBar(IDR_NUDGE, kNudgeButtons);
    RegisterToolBar(IDR_ROTATE, kRotateButtons);
    RegisterToolBar(IDR_STRUCTURE, kStructureButtons);
    // The bar shown to the user as Distribution.
    RegisterToolBar(IDR_LAYOUT, kLayoutButtons);
    RegisterToolBar(IDR_CANVAS, kCanvasButtons);
    // The style common to the five dialogs. DS_CENTER places them, so the 0, 0 passed as position
    // below has no effect on where they appear. DS_MODALFRAME gives a border that can't be dragged
    // to another size, so the fixed coordinates of the items hold as long as a dialog is open.
    const DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    // The size must enclose the items: the widest end at 10 + 260 = 270, leaving a margin of 10 in
    // 280, and OK ends at 92 + 14 = 106 of 114. Sizes and positions are measured in units of the
    // font named here, so another font or point size scales the whole dialog.
    CDialogTemplates::Register(
        IDD_ABOUTBOX, "About Tavelin", dialogStyle, 0, 0, 280, 114, "MS Shell Dlg", 8, kAboutItems);
    // Text and button both end at 307 on the right (7 + 300 and 257 + 50), which leaves the same 7
    // units as on the left.
    CDialogTemplates::Register(
        IDD_CHART_PROPERTIES, "Chart Properties", dialogStyle, 0, 0, 314, 152, "MS Shell Dlg", 8, kPropertiesItems);
    // The buttons end at 110 + 50 = 160 of 170, and the check box, the lowest item, at 45 + 10 =
    // 55 of 62.
    CDialogTemplates::Register(IDD_JPEG_PARAM, "Jpeg image settings", dialogStyle, 0, 0, 170, 62, "MS Shell Dlg", 8, kJpegItems);
    // Cancel marks the far corner: 203 + 50 = 253 and 148 + 14 = 162, so 7 units remain to the
    // right and below.
    CDialogTemplates::Register(
        IDD_RESIZE, "Resize Drawing", dialogStyle, 0, 0, 260, 169, "MS Shell Dlg", 8, kResizeItems);
    // The same margin of 7 again: Cancel ends at 173 + 50 = 223 across and 99 + 14 = 113 down. A
    // change to the items' layout has to be carried over to these two numbers by hand.
    CDialogTemplates::Register(
        IDD_REPAGINATE, "Repaginate", dialogStyle, 0, 0, 230, 120, "MS Shell Dlg", 8, kRepaginateItems);
    // Prompts, tool tips, titles and file filters share one table, and a command's text is found
    // under the command's own id. A new command therefore needs a row there as well as its menu
    // item or button. In the filter strings a bar separates each label from its patterns, and a
    // double bar ends the list.
    CStringTable::Register(kStrings);
}
