/*
 * Draws a strip of small pictures for a list of command ids and returns it as the bytes of a BMP
 * image. DrawToolBarStrip gives each command that is not a separator a cell, moves the painter's
 * origin there and calls DrawButton, which picks the drawing by id. The drawing routines work in
 * cell coordinates, x 0 to 15 and y 0 to 14 downwards. They share the painter's pen and brush,
 * which helpers such as Box and Head leave changed, so the order of calls within a picture
 * matters; between buttons the painter's state is restored.
 */
#include "resources/ToolBarArt.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CView.h"
#include "resources/KelResource.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <initializer_list>

namespace {

// The background the tool bar makes transparent; drawing is not smoothed, so that no pixel mixes with it.
const QColor kTransparent(255, 0, 255);
// The colours of the pictures. None may equal the magenta above, or its pixels would show as holes
// in the button.
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kBlue(0, 0, 160);
const QColor kYellow(240, 200, 40);
const QColor kGrey(128, 128, 128);
const QColor kRed(192, 0, 0);
const QColor kGreen(0, 128, 0);

// There are no diagonals, so a slanting line cannot get a matching arrow head; see Link.
enum Direction { Up, Down, Left, Right };

// The points of x, y pairs.
QPolygon Poly(std::initializer_list<int> coordinates)
{
    QPolygon polygon;
    // Stops when no full pair is left, so a lone last number is dropped: { 1, 2, 3 } gives the
    // single point (1, 2).
    for (const int* c = coordinates.begin(); c + 1 < coordinates.end(); c += 2)
        polygon << QPoint(c[0], c[1]);
    return polygon;
}

// A filled rectangle with an ink outline that covers w by h pixels, outline included. The ink pen
// and the fill stay set afterwards: callers that want another colour for what follows must set it
// after the call.
void Box(QPainter& p, int x, int y, int w, int h, const QColor& fill)
{
    p.setPen(kInk);
    p.setBrush(fill);
    // A one pixel outline covers one pixel more than the size given to drawRect, hence the minus
    // one: x 1 and w 14 cover the columns 1 to 14.
    p.drawRect(x, y, w - 1, h - 1);
}

// A sheet with a folded corner, 10 by 13 pixels with its outline. At (6, 2) it reaches column 15
// and row 14, the last ones of a cell.
void Page(QPainter& p, int x, int y)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawPolygon(Poly({ x, y, x + 6, y, x + 9, y + 3, x + 9, y + 12, x, y + 12 }));
    p.drawPolyline(Poly({ x + 6, y, x + 6, y + 3, x + 9, y + 3 }));
}

// A filled arrow head pointing that way, its tip at (x, y).
void Head(QPainter& p, int x, int y, Direction d, const QColor& colour = kInk)
{
    // Replaces the caller's pen, its width too, by a one pixel pen. The head is 4 pixels long and
    // 7 wide at its base.
    p.setPen(colour);
    p.setBrush(colour);
    switch (d) {
    case Up: p.drawPolygon(Poly({ x, y, x - 3, y + 3, x + 3, y + 3 })); break;
    case Down: p.drawPolygon(Poly({ x, y, x - 3, y - 3, x + 3, y - 3 })); break;
    case Left: p.drawPolygon(Poly({ x, y, x + 3, y - 3, x + 3, y + 3 })); break;
    case Right: p.drawPolygon(Poly({ x, y, x - 3, y - 3, x - 3, y + 3 })); break;
    }
}

void Arrow(QPainter& p, Direction d)
{
    // The shaft comes first because Head replaces the two pixel pen. It stops short of the head's
    // base: for Up it ends at row 5, and the head fills rows 1 to 4.
    p.setPen(QPen(kBlue, 2));
    switch (d) {
    case Up: p.drawLine(8, 12, 8, 5); Head(p, 8, 1, Up, kBlue); break;
    case Down: p.drawLine(8, 2, 8, 9); Head(p, 8, 13, Down, kBlue); break;
    case Left: p.drawLine(13, 7, 6, 7); Head(p, 1, 7, Left, kBlue); break;
    case Right: p.drawLine(2, 7, 9, 7); Head(p, 14, 7, Right, kBlue); break;
    }
}

void Letters(QPainter& p, const QRect& rc, const char* text, const QColor& colour, int pixels = 10)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    font.setBold(true);
    // Smoothed letters would have edge pixels mixed with the magenta, which no longer match the
    // transparent colour and would show as a pink fringe.
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rc, Qt::AlignCenter, text);
}

// Two boxes against a red guide line: along the top, the middle, ... of the pair.
void Align(QPainter& p, UINT id)
{
    // The red pen serves the guide line alone, as Box sets the ink pen. The guide is therefore
    // drawn first, and the boxes lie over it where they cross.
    p.setPen(kRed);
    switch (id) {
    case ID_OD_ALIGN_TOP: p.drawLine(0, 1, 15, 1); Box(p, 2, 2, 5, 10, kYellow); Box(p, 9, 2, 5, 6, kYellow); break;
    // The boxes cover rows 2 to 12 and 5 to 9, so both have their middle on the guide's row 7.
    case ID_OD_ALIGN_MIDDLE: p.drawLine(0, 7, 15, 7); Box(p, 2, 2, 5, 11, kYellow); Box(p, 9, 5, 5, 5, kYellow); break;
    case ID_OD_ALIGN_BOTTOM: p.drawLine(0, 13, 15, 13); Box(p, 2, 3, 5, 10, kYellow); Box(p, 9, 7, 5, 6, kYellow); break;
    case ID_OD_ALIGN_LEFT: p.drawLine(1, 0, 1, 14); Box(p, 2, 2, 12, 5, kYellow); Box(p, 2, 9, 7, 5, kYellow); break;
    case ID_OD_ALIGN_CENTER: p.drawLine(8, 0, 8, 14); Box(p, 2, 2, 13, 5, kYellow); Box(p, 5, 9, 7, 5, kYellow); break;
    // DrawButton sends six ids here, so this is ID_OD_ALIGN_RIGHT: both boxes end at column 13,
    // next to the guide at 14.
    default: p.drawLine(14, 0, 14, 14); Box(p, 2, 2, 12, 5, kYellow); Box(p, 7, 9, 7, 5, kYellow); break;
    }
}

// Two overlapping squares; the one the command moves is blue.
void Order(QPainter& p, bool moveFront, bool allTheWay)
{
    // What is drawn last lies on top, so the order of the two calls is what tells front from back.
    if (moveFront) {
        Box(p, 1, 1, 9, 9, kPaper);
        Box(p, 6, 5, 9, 9, kBlue);
    } else {
        Box(p, 6, 5, 9, 9, kBlue);
        Box(p, 1, 1, 9, 9, kPaper);
    }
    // A small yellow square in the free top right corner marks the commands that move by one step.
    if (!allTheWay)
        Box(p, 11, 0, 4, 4, kYellow);
}

void Rotate(QPainter& p, UINT id)
{
    p.setPen(QPen(kBlue, 2));
    p.setBrush(Qt::NoBrush);
    if (id == ID_OD_ROTATE) {
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The
        // arc runs from the top round to 390, that is 30 degrees, which leaves a gap of 60 degrees
        // at the upper right for the head.
        p.drawArc(2, 2, 11, 11, 90 * 16, 300 * 16);
        Head(p, 11, 3, Right, kBlue);
    } else if (id == ID_OD_ROTATE_LEFT) {
        p.drawArc(3, 3, 10, 10, 0, 180 * 16);
        Head(p, 4, 12, Down, kBlue);
    } else {
        // The same upper half circle as for ID_OD_ROTATE_LEFT; the end that carries the head tells
        // the two apart.
        p.drawArc(3, 3, 10, 10, 0, 180 * 16);
        Head(p, 12, 12, Down, kBlue);
    }
}

void Flip(QPainter& p, bool horizontal)
{
    p.setPen(kRed);
    p.setBrush(kYellow);
    if (horizontal) {
        p.drawLine(7, 0, 7, 14);
        // The white triangle below mirrors this yellow one about the guide at column 7: 5 becomes
        // 9 and 0 becomes 14. The upright case does the same with the rows.
        p.drawPolygon(Poly({ 5, 2, 5, 12, 0, 12 }));
        p.setBrush(kPaper);
        p.drawPolygon(Poly({ 9, 2, 9, 12, 14, 12 }));
    } else {
        p.drawLine(0, 7, 15, 7);
        p.drawPolygon(Poly({ 2, 5, 13, 5, 13, 0 }));
        p.setBrush(kPaper);
        p.drawPolygon(Poly({ 2, 9, 13, 9, 13, 14 }));
    }
}

void Group(QPainter& p, bool group)
{
    Box(p, 2, 2, 6, 5, kYellow);
    Box(p, 7, 8, 7, 5, kYellow);
    // Set after the boxes, since Box changes the pen. Grouping shows a dotted frame round the
    // whole cell, ungrouping a grey dotted line across it.
    p.setPen(QPen(group ? kInk : kGrey, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    if (group)
        p.drawRect(0, 0, 15, 14);
    else
        p.drawLine(0, 14, 15, 0);
}

void Layout(QPainter& p, UINT id)
{
    switch (id) {
    case ID_OD_SPACE_ACROSS:
        // Boxes 4 wide at 0, 6 and 12 leave equal gaps of two columns and end at column 15.
        for (int x : { 0, 6, 12 })
            Box(p, x, 4, 4, 7, kYellow);
        break;
    case ID_OD_SPACE_DOWN:
        for (int y : { 0, 5, 10 })
            Box(p, 3, y, 10, 4, kYellow);
        break;
    case ID_OD_SAME_WIDTH: Box(p, 3, 1, 10, 4, kYellow); Box(p, 3, 8, 10, 6, kBlue); break;
    case ID_OD_SAME_HEIGHT: Box(p, 1, 2, 5, 11, kYellow); Box(p, 8, 2, 7, 11, kBlue); break;
    // ID_OD_SAME_SIZE, the one id of this group without a case of its own.
    default: Box(p, 1, 2, 6, 6, kYellow); Box(p, 8, 7, 6, 6, kBlue); break;
    }
}

// The canvas (a dashed frame) and what the command makes of it.
void Canvas(QPainter& p, UINT id)
{
    p.setPen(QPen(kGrey, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // One less than the cell in both directions, so that the right and bottom edges fall on column
    // 15 and row 14 and are not clipped away.
    p.drawRect(0, 0, 15, 14);
    switch (id) {
    case ID_SIZE_TO_COMPONENTS: Box(p, 3, 3, 10, 9, kYellow); break;
    case ID_SIZE_TO_COMPONENTS_EXACT: Box(p, 1, 1, 14, 13, kYellow); break;
    case ID_SIZE_TO_COMPONENTS_MINIMUM: Box(p, 5, 5, 6, 5, kYellow); break;
    case ID_RESIZE_DRAWING:
        p.setPen(QPen(kBlue, 2));
        p.drawLine(3, 3, 10, 10);
        Head(p, 13, 12, Right, kBlue);
        break;
    // Reached with ID_REPAGINATE, the remaining id DrawButton sends here.
    default: // pages across the drawing
        p.setPen(kInk);
        p.drawLine(8, 0, 8, 14);
        p.drawLine(0, 7, 15, 7);
        break;
    }
}

void Scissors(QPainter& p)
{
    p.setPen(kInk);
    p.drawLine(4, 1, 10, 9);
    p.drawLine(11, 1, 5, 9);
    p.setBrush(Qt::NoBrush);
    p.setPen(kBlue);
    p.drawEllipse(1, 9, 4, 4);
    p.drawEllipse(10, 9, 4, 4);
}

void Folder(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(kYellow);
    p.drawPolygon(Poly({ 0, 3, 5, 3, 6, 4, 13, 4, 13, 13, 0, 13 }));
    p.setBrush(QColor(255, 230, 120));
    // The lighter front is drawn second and hides the lower part of the back.
    p.drawPolygon(Poly({ 2, 7, 15, 7, 13, 13, 0, 13 }));
}

void Disk(QPainter& p)
{
    Box(p, 1, 1, 14, 13, kBlue);
    Box(p, 4, 1, 8, 5, kPaper);
    Box(p, 4, 9, 8, 5, kGrey);
}

void Printer(QPainter& p)
{
    // Neighbouring parts share a row, 5 and then 10, so that their outlines fall together and do
    // not make double lines. The body covers the foot of the upper sheet, and the lower sheet
    // covers the edge of the body.
    Box(p, 4, 0, 8, 6, kPaper);
    Box(p, 1, 5, 14, 6, kGrey);
    Box(p, 4, 10, 8, 5, kPaper);
}

void Curves(QPainter& p, bool closed)
{
    QPainterPath path;
    path.moveTo(1, 12);
    path.cubicTo(3, 0, 10, 16, 14, 3);
    if (closed)
        path.closeSubpath();
    p.setPen(kInk);
    // drawPath fills an open path as if it were closed, so the open curve needs an empty brush.
    p.setBrush(closed ? QBrush(kYellow) : QBrush(Qt::NoBrush));
    p.drawPath(path);
}

void Picture(QPainter& p)
{
    Box(p, 0, 1, 16, 13, QColor(160, 200, 255));
    // Pen and brush get the same colour, so the shapes have no ink outline.
    p.setPen(kGreen);
    p.setBrush(kGreen);
    p.drawPolygon(Poly({ 1, 12, 6, 5, 9, 9, 11, 7, 14, 12 }));
    p.setPen(kYellow);
    p.setBrush(kYellow);
    p.drawEllipse(10, 2, 3, 3);
}

void Port(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawEllipse(3, 2, 10, 10);
    p.setPen(kRed);
    p.drawLine(5, 4, 11, 10);
    p.drawLine(11, 4, 5, 10);
}

void Pointer(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawPolygon(Poly({ 4, 1, 4, 12, 7, 9, 9, 14, 11, 13, 9, 8, 13, 8 }));
}

// A closed shape with a handle on each vertex.
void Vertices(QPainter& p)
{
    // The outermost vertices, at column 14 and row 13, leave room for the handles, which reach one
    // pixel further: to column 15 and row 14.
    const QPolygon shape = Poly({ 2, 3, 12, 1, 14, 12, 4, 13 });
    p.setPen(kInk);
    p.setBrush(kYellow);
    p.drawPolygon(shape);
    for (const QPoint& vertex : shape)
        p.fillRect(vertex.x() - 1, vertex.y() - 1, 3, 3, kBlue);
}

void Magnifier(QPainter& p)
{
    p.setPen(QPen(kInk, 2));
    // The handle goes first, so that the filled lens covers its inner end. The thin pen must be
    // set again before the lens is outlined.
    p.drawLine(9, 9, 14, 13);
    p.setPen(kInk);
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(1, 1, 9, 9);
}

void Cross(QPainter& p)
{
    p.setPen(kInk);
    p.drawLine(8, 3, 8, 11);
    p.drawLine(3, 7, 13, 7);
    // The four tips touch the edges of the cell: rows 0 and 14, columns 0 and 15.
    Head(p, 8, 0, Up);
    Head(p, 8, 14, Down);
    Head(p, 0, 7, Left);
    Head(p, 15, 7, Right);
}

// Two boxes joined straight or with level and upright lines, with the link tool's arrows.
void Link(QPainter& p, UINT id)
{
    Box(p, 0, 0, 5, 5, kYellow);
    Box(p, 11, 10, 5, 5, kYellow);
    p.setPen(kInk);
    const bool bOrthogonal = id == ID_LINK_ORTHOGONAL || id == ID_LINK_ORTHOGONAL_HEAD || id == ID_LINK_ORTHOGONAL_BOTH;
    if (bOrthogonal)
        p.drawPolyline(Poly({ 4, 2, 8, 2, 8, 12, 10, 12 }));
    else
        p.drawLine(4, 4, 10, 10);
    // Tested by exclusion: any id but these two plain links gets an end mark. ID_LINK_DIRECT gives
    // a straight line with one mark, ID_LINK_ORTHOGONAL_BOTH a stepped line with two.
    const bool bHead = id != ID_OD_LINK && id != ID_LINK_ORTHOGONAL;
    const bool bTail = id == ID_LINK_DIRECT_BOTH || id == ID_LINK_ORTHOGONAL_BOTH;
    // The stepped line arrives level, so a head fits, its tip beside the box. The slanting line
    // gets a red square of 3 by 3 pixels instead.
    if (bHead && bOrthogonal)
        Head(p, 10, 12, Right, kRed);
    else if (bHead)
        p.fillRect(8, 8, 3, 3, kRed);
    if (bTail && bOrthogonal)
        Head(p, 5, 2, Left, kRed);
    else if (bTail)
        p.fillRect(4, 4, 3, 3, kRed);
}

void DrawButton(QPainter& p, UINT id)
{
    // Ids with variants are passed on to a routine that tells them apart. A new id in such a group
    // needs a case there too, or it falls into that routine's default.
    switch (id) {
    case ID_FILE_NEW: Page(p, 3, 1); break;
    case ID_FILE_OPEN: Folder(p); break;
    case ID_FILE_SAVE: Disk(p); break;
    case ID_EDIT_CUT: Scissors(p); break;
    case ID_EDIT_COPY: Page(p, 1, 0); Page(p, 6, 2); break;
    case ID_EDIT_PASTE: Box(p, 1, 1, 10, 13, QColor(170, 120, 60)); Page(p, 6, 2); break;
    case ID_FILE_PRINT: Printer(p); break;
    case ID_APP_ABOUT: Letters(p, QRect(0, 0, 16, 15), "?", kBlue, 14); break;
    case ID_OD_ZOOM: Magnifier(p); break;
    case ID_OD_PAN: Cross(p); break;
    case ID_OD_ZOOM_NORMAL: Letters(p, QRect(0, 0, 16, 15), "1:1", kInk, 8); break;
    case ID_OD_ZOOM_FIT: Box(p, 1, 1, 14, 13, kPaper); Box(p, 4, 4, 8, 7, kYellow); break;
    // The text lines rely on the ink pen that Box leaves set.
    case ID_INSERT_BOX: Box(p, 1, 2, 14, 11, kPaper); p.drawLine(3, 5, 12, 5); p.drawLine(3, 8, 10, 8); break;
    case ID_INSERT_SHADOW_BOX: Box(p, 3, 4, 13, 11, kGrey); Box(p, 0, 1, 13, 11, kPaper); break;
    case ID_INSERT_PORT:
    case ID_OD_DRAW_PORT: Port(p); break;
    case ID_OD_LINK:
    case ID_LINK_DIRECT:
    case ID_LINK_DIRECT_BOTH:
    case ID_LINK_ORTHOGONAL:
    case ID_LINK_ORTHOGONAL_HEAD:
    case ID_LINK_ORTHOGONAL_BOTH:
        Link(p, id);
        break;
    case ID_INSERT_IMAGE:
        Picture(p);
        break;
    case ID_DRAW_CONNECTOR:
        p.setPen(kInk);
        p.drawLine(1, 7, 14, 7);
        p.setBrush(kPaper);
        for (int x : { 0, 6, 12 })
            p.drawEllipse(x, 5, 3, 4);
        break;
    case ID_BOX_EDIT_FRAME:
        Box(p, 1, 1, 14, 13, kBlue);
        Box(p, 4, 4, 8, 7, kPaper);
        break;
    case ID_OD_ZOOM_SELECTION:
        // Drawn before the magnifier, whose filled lens hides much of it.
        Box(p, 0, 0, 9, 8, kYellow);
        Magnifier(p);
        break;
    case ID_DRAW_CURVED_TEXT:
        p.setPen(kGrey);
        // The ellipse reaches below the cell; the part drawn, from 20 to 160 degrees, is its top.
        p.drawArc(1, 4, 14, 16, 20 * 16, 140 * 16);
        Letters(p, QRect(0, 3, 16, 12), "abc", kInk, 8);
        break;
    case ID_DRAW_DOUBLE_LINE: p.setPen(kInk); p.drawLine(1, 5, 14, 5); p.drawLine(1, 9, 14, 9); break;
    case ID_OD_SELECT: Pointer(p); break;
    case ID_OD_EDIT_VERTICES: Vertices(p); break;
    case ID_OD_DRAW_RECT: Box(p, 1, 2, 14, 11, kPaper); break;
    case ID_OD_DRAW_LINE: p.setPen(kInk); p.drawLine(1, 13, 14, 1); break;
    case ID_OD_DRAW_POLYLINE: p.setPen(kInk); p.drawPolyline(Poly({ 1, 12, 5, 3, 9, 11, 14, 2 })); break;
    case ID_OD_DRAW_POLYGON:
        p.setPen(kInk);
        p.setBrush(kYellow);
        p.drawPolygon(Poly({ 8, 1, 14, 6, 12, 13, 4, 13, 2, 6 }));
        break;
    case ID_OD_DRAW_POLYCURVE: Curves(p, false); break;
    case ID_OD_DRAW_CLOSED_CURVE: Curves(p, true); break;
    case ID_OD_DRAW_ELLIPSE: p.setPen(kInk); p.setBrush(kPaper); p.drawEllipse(1, 2, 13, 10); break;
    case ID_OD_DRAW_TEXT: Letters(p, QRect(0, 0, 16, 15), "A", kInk, 13); break;
    case ID_OD_DRAW_IMAGE: Picture(p); break;
    case ID_OD_ALIGN_TOP:
    case ID_OD_ALIGN_MIDDLE:
    case ID_OD_ALIGN_BOTTOM:
    case ID_OD_ALIGN_LEFT:
    case ID_OD_ALIGN_CENTER:
    case ID_OD_ALIGN_RIGHT: Align(p, id); break;
    case ID_OD_NUDGE_UP: Arrow(p, Up); break;
    case ID_OD_NUDGE_DOWN: Arrow(p, Down); break;
    case ID_OD_NUDGE_LEFT: Arrow(p, Left); break;
    case ID_OD_NUDGE_RIGHT: Arrow(p, Right); break;
    case ID_OD_ROTATE:
    case ID_OD_ROTATE_LEFT:
    case ID_OD_ROTATE_RIGHT: Rotate(p, id); break;
    case ID_OD_FLIP_HORZ: Flip(p, true); break;
    case ID_OD_FLIP_VERT: Flip(p, false); break;
    case ID_OD_FRONT: Order(p, true, true); break;
    case ID_OD_BACK: Order(p, false, true); break;
    case ID_OD_FORWARD: Order(p, true, false); break;
    case ID_OD_BACKWARD: Order(p, false, false); break;
    case ID_OD_GROUP: Group(p, true); break;
    case ID_OD_UNGROUP: Group(p, false); break;
    case ID_OD_SPACE_ACROSS:
    case ID_OD_SPACE_DOWN:
    case ID_OD_SAME_WIDTH:
    case ID_OD_SAME_HEIGHT:
    case ID_OD_SAME_SIZE: Layout(p, id); break;
    case ID_SIZE_TO_COMPONENTS:
    case ID_SIZE_TO_COMPONENTS_EXACT:
    case ID_SIZE_TO_COMPONENTS_MINIMUM:
    case ID_RESIZE_DRAWING:
    case ID_REPAGINATE: Canvas(p, id); break;
    // A command without a picture still gets a visible button, a plain grey box.
    default: Box(p, 3, 3, 10, 9, kGrey); break;
    }
}

} // namespace

// The pictures follow the order of the commands, and separators take no cell: for new, separator,
// cut the strip is 32 pixels wide, with cut at column 16. Letters uses fonts, so a QGuiApplication
// must exist.
std::vector<BYTE> DrawToolBarStrip(const UINT* commands, size_t count)
{
    int buttons = 0;
    for (size_t i = 0; i < count; ++i)
        buttons += commands[i] != ID_SEPARATOR;
    // At least one cell wide: an empty list, or one of separators alone, gives a single magenta
    // cell, not an image of no width.
    QImage strip(std::max(buttons, 1) * kToolBarImageWidth, kToolBarImageHeight, QImage::Format_RGB32);
    strip.fill(kTransparent);
    {
        // The inner block ends the painter before the strip is saved.
        QPainter painter(&strip);
        int n = 0;
        for (size_t i = 0; i < count; ++i) {
            if (commands[i] == ID_SEPARATOR)
                continue;
            // Saving and restoring undoes the clip, the shift, the pen, the brush and the font.
            // Without it the shifts would add up from button to button.
            painter.save();
            // Set before the origin moves, as the rectangle is in strip coordinates; after the
            // translate it would be shifted twice. It keeps a drawing out of its neighbours'
            // cells.
            painter.setClipRect(n * kToolBarImageWidth, 0, kToolBarImageWidth, kToolBarImageHeight);
            painter.translate(n * kToolBarImageWidth, 0);
            DrawButton(painter, commands[i]);
            painter.restore();
            ++n;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    strip.save(&buffer, "BMP");
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}
