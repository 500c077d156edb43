/*
 * Hands the platform's resource registries the strings, the context menu and the cursor pictures
 * written here as constant tables. The first call of ODRegisterControllerResources runs
 * RegisterAll, which passes the string table and the menu whole, then walks g_cursors and
 * registers each picture under its id with its hot spot. The tables are static data, so pointers
 * into them stay valid while the program runs.
 */
#include "diagram/edit/ODControllerResources.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/res/MenuResource.h"

namespace {

// In the file filters a '|' parts each description from its patterns and '||' ends the list, so an
// edit must keep the pairs whole; a ';' joins patterns of one entry, as in "*.bmp;*.dib". The %1
// in 22400 marks the place of a text put in later.
const StringTableEntry g_strings[] = {
    { 22127, "Zuverozoz Izuvu" },
    { 22128, "Measurements and Size" },
    { 22129, "bmp" },
    { 22400, "These components cannot be read: %1.\nNothing was changed." },
    { 22401, "The components are larger than the diagram.\nNothing was pasted." },
    { 22402, "The clipboard cannot be used now: another program may be holding it.\nNothing was copied." },
    { 22403, "The clipboard cannot be used now: another program may be holding it.\nNothing was cut." },
    { 22130,
        "Bitmap Files (*.bmp;*.dib)|*.bmp;*.dib|Icon Files (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|"
        "All Files (*.*)|*.*||" },
    { 22133, "Properties" },
    { 22142, "Export As" },
    { 22143, "Bitmap Files (*.bmp;*.dib)|*.bmp;*.dib|Enhanced Metafiles (*.emf)|*.emf||" },
};

// The nesting is flat here: MF_POPUP opens a submenu made of the items that follow, and MF_END
// marks the last item of a level. So "Zoom to &Fit" closes Zoom, the separator after it is in
// Viewport again, and "De&fault Properties..." closes Viewport. "&Component" carries both flags,
// being a popup and the last at the top level. An item added at the end of a level must take
// MF_END over from the one before it. The text after \t only shows the shortcut; it does not make
// the key work.
const MENUITEMRESOURCE g_contextMenu[] = {
    { MF_POPUP, 0, "&Viewport" },
    { 0, 57635, "Cu&t\tCtrl+X" },
    { 0, 57634, "&Copy\tCtrl+C" },
    { 0, 57637, "&Paste\tCtrl+V" },
    { MF_SEPARATOR, 0, nullptr },
    { 0, 44544, "Page &Bounds" },
    { 0, 44534, "&Grid" },
    { 0, 44549, "S&nap to Grid" },
    { 0, 44506, "&Angle Snap" },
    { 0, 44535, "Gri&d Properties..." },
    { MF_SEPARATOR, 0, nullptr },
    { MF_POPUP, 0, "&Zoom" },
    { 0, 44556, "&50%" },
    { 0, 44557, "&75%" },
    { 0, 44554, "&100%" },
    { 0, 44555, "&200%" },
    { MF_END, 44560, "Zoom to &Fit" },
    { MF_SEPARATOR, 0, nullptr },
    { MF_END, 44511, "De&fault Properties..." },
    { MF_POPUP | MF_END, 0, "&Component" },
    { 0, 57635, "Cu&t\tCtrl+X" },
    { 0, 57634, "&Copy\tCtrl+C" },
    { 0, 57637, "&Paste\tCtrl+V" },
    { MF_SEPARATOR, 0, nullptr },
    { MF_POPUP, 0, "&Order" },
    { 0, 44533, "&Bring to Front" },
    { 0, 44507, "&Send to Back" },
    { 0, 44531, "Bring &Forward" },
    { MF_END, 44508, "Send Bac&kward" },
    { MF_POPUP, 0, "&Grouping" },
    { 0, 44536, "&Group" },
    { MF_END, 44550, "&Ungroup" },
    { MF_SEPARATOR, 0, nullptr },
    { MF_END, 44546, "Propertie&s..." },
};

// 16 by 16 pictures: 'X' black, 'o' white, anything else clear.
const char* const g_rotate[] = {
    "................", "......XXXX......", "....XXoooXXX....", "...XooXXXXooX...",
    "..XoXX....XXoX..", "..XoX......XoX..", ".XoX........XoX.", ".XoX...XX...XoX.",
    ".XoX...XX...XoX.", ".XoX........XoX.", "..XoX......XoX..", "..XoXX...XXXoXXX",
    "...XooXX.XoooooX", "....XXoX..XoooX.", "......XX...XoX..", "............X...",
};
// The arrows cross at column 7, row 7, which is the hot spot g_cursors gives.
const char* const g_move[] = {
    ".......X........", "......XoX.......", ".....XoooX......", "....XXXoXXX.....",
    "...X...X...X....", "..XX...X...XX...", ".XoXXXXoXXXXoX..", "XooooooooooooooX",
    ".XoXXXXoXXXXoX..", "..XX...X...XX...", "...X...X...X....", "....XXXoXXX.....",
    ".....XoooX......", "......XoX.......", ".......X........", "................",
};
// The picture of g_move with a boxed plus over its lower right corner; the crossing stays at 7, 7,
// so both share a hot spot.
const char* const g_copy[] = {
    ".......X........", "......XoX.......", ".....XoooX......", "....XXXoXXX.....",
    "...X...X...X....", "..XX...X...XX...", ".XoXXXXoXXXXoX..", "XooooooooooooooX",
    ".XoXXXXoXXXXoX..", "..XX...X.XXXXXXX", "...X...X.XoooooX", "....XXXoXXooXooX",
    ".....XoooXoXXXoX", "......XoXXooXooX", ".......X.XoooooX", ".........XXXXXXX",
};
// The arms stop short of the middle: the pixel at 7, 7 and the eight around it are clear, so the
// point aimed at stays visible.
const char* const g_cross[] = {
    ".......X........", ".......X........", ".......X........", ".......X........",
    ".......X........", ".......X........", "................", "XXXXXX...XXXXXX.",
    "................", ".......X........", ".......X........", ".......X........",
    ".......X........", ".......X........", ".......X........", "................",
};
// The arrow's tip is the top left pixel, hence the hot spot 0, 0. The same arrow returns in
// g_vertexDelete, g_insertVertex and g_place, and only the sign at the lower right differs.
const char* const g_vertex[] = {
    "X...............", "XX..............", "XoX.............", "XooX............",
    "XoooX...........", "XooooX..........", "XoooooX.........", "XooooooX........",
    "XoooXXXX........", "XooX............", "XoX.....XXXXX...", "XX......XoooX...",
    "X.......XoooX...", "........XoooX...", "........XXXXX...", "................",
};
const char* const g_vertexDelete[] = {
    "X...............", "XX..............", "XoX.............", "XooX............",
    "XoooX...........", "XooooX..........", "XoooooX.........", "XooooooX........",
    "XoooXXXX........", "XooX............", "XoX.....X...X...", "XX.......X.X....",
    "X.........X.....", ".........X.X....", "........X...X...", "................",
};
const char* const g_insertVertex[] = {
    "X...............", "XX..............", "XoX.............", "XooX............",
    "XoooX...........", "XooooX..........", "XoooooX.........", "XooooooX........",
    "XoooXXXX........", "XooX......X.....", "XoX.......X.....", "XX......XXXXX...",
    "X.........X.....", "..........X.....", "................", "................",
};
const char* const g_hand[] = {
    "......XX........", ".....XooXXX.....", ".....XooXooXX...", ".....XooXooXoX..",
    ".....XooXooXooX.", ".XX..XooooooooX.", "XooX.XoooooooooX", ".XooXXoooooooooX",
    "..XooooooooooooX", "...XoooooooooooX", "...XooooooooooX.", "....XoooooooooX.",
    ".....XooooooooX.", "......XoooooooX.", "......XXXXXXXX..", "................",
};
// The hot spot 5, 5 lies in the plus at the middle of the lens, not at the middle of the 16 by 16
// picture, because the handle takes up the lower right.
const char* const g_zoom[] = {
    "....XXXX........", "..XXooooXX......", ".XooooooooX.....", ".XoooXXoooX.....",
    "XooooXXooooX....", "XoXXXXXXXXoX....", "XoXXXXXXXXoX....", "XooooXXooooX....",
    ".XoooXXoooX.....", ".XooooooooXX....", "..XXooooXXooX...", "....XXXX..XooX..",
    "...........XooX.", "............XooX", ".............XX.", "................",
};
const char* const g_place[] = {
    "X...............", "XX..............", "XoX.............", "XooX............",
    "XoooX...........", "XooooX..........", "XoooooX.........", "XooooooX........",
    "XoooXXXX........", "XooX...XXXXXXX..", "XoX....XoooooX..", "XX.....XoooooX..",
    "X......XoooooX..", ".......XoooooX..", ".......XXXXXXX..", "................",
};
// The hot spot 7, 12 is the middle of the letter's foot, in the last row that is drawn.
const char* const g_text[] = {
    "XXXXXXXXXXXXXXX.", "XoooooooooooooX.", "XXXXXXoooXXXXXX.", ".....XoooX......",
    ".....XoooX......", ".....XoooX......", ".....XoooX......", ".....XoooX......",
    ".....XoooX......", ".....XoooX......", ".....XoooX......", ".....XoooX......",
    ".....XXXXX......", "................", "................", "................",
};
const char* const g_port[] = {
    ".......X........", ".......X........", ".......X........", ".....XXXXX......",
    "....XoooooX.....", "...XoooooooX....", "XXXXooooooXXXXX.", "...XoooooooX....",
    "....XoooooX.....", ".....XXXXX......", ".......X........", ".......X........",
    ".......X........", "................", "................", "................",
};
// The inside of the ring is clear, so what lies under the hot spot 7, 6 shows through, unlike in
// g_port, where the disc is filled.
const char* const g_onPort[] = {
    ".......X........", ".......X........", ".....XXXXX......", "....XXoooXX.....",
    "...XoXXXXXoX....", "...XoX...XoX....", "XXXXoX...XoXXXX.", "...XoX...XoX....",
    "...XoXXXXXoX....", "....XXoooXX.....", ".....XXXXX......", ".......X........",
    ".......X........", "................", "................", "................",
};

// A picture and the id it is registered under. The pointer to the rows carries no length, so each
// picture must have the 16 rows that RegisterAll passes for them all. The hot spot counts from 0
// at the top left, column first.
struct CursorArt {
    UINT id;
    const char* const* rows;
    int hotX, hotY;
};

// One picture may serve several ids, as g_hand does for 1012 and 1013, so changing a picture
// changes each cursor that names it. The hot spot belongs to the entry, not to the picture: a
// redrawn shape whose tip or centre moves needs new numbers here.
const CursorArt g_cursors[] = {
    { 1011, g_insertVertex, 0, 0 }, { 1012, g_hand, 7, 7 }, { 1013, g_hand, 7, 7 }, { 1014, g_rotate, 7, 7 },
    { 1015, g_zoom, 5, 5 }, { 1016, g_zoom, 5, 5 }, { 1017, g_place, 0, 0 }, { 1018, g_text, 7, 12 },
    { 1019, g_port, 7, 6 }, { 1020, g_place, 0, 0 }, { 1021, g_rotate, 7, 7 }, { 1022, g_cross, 7, 7 },
    { 1023, g_move, 7, 7 }, { 1024, g_vertex, 0, 0 }, { 1025, g_vertexDelete, 0, 0 }, { 1026, g_move, 7, 7 },
    { 1027, g_copy, 7, 7 }, { 1029, g_onPort, 7, 6 },
};

// Answers true only so that the call can initialise a static variable.
bool RegisterAll()
{
    CStringTable::Register(g_strings);
    AfxRegisterMenu(22050, g_contextMenu);
    for (const CursorArt& art : g_cursors)
        AfxRegisterCursor(art.id, art.rows, 16, art.hotX, art.hotY);
    return true;
}

} // namespace

void ODRegisterControllerResources()
{
    // The language runs the initialiser of a local static once, on the first pass, and makes other
    // threads that arrive meanwhile wait for it. Running it on a call, not at program start, also
    // keeps it clear of the order in which static objects of different files are built.
    static const bool s_registered = RegisterAll();
    (void)s_registered;
}
