/*
 * Builds an arrow as a four-point polygon, gives it its line and fill properties, and wraps it in
 * a new symbol made from a one-member component set.
 */
#include "charts/symbols/ArrowSymbol.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "platform/gdi/GdiTypes.h"

#include <cmath>

CSymbol* CreateArrowSymbol(int spread, int length, COLORREF lineColor, int widthPoints, COLORREF fillColor)
{
    // A spread of 5 gives 2.5, rounded to h = 3, so the barbs span 6; with length 10 the notch is
    // at -30 / 4 = -7, truncated towards zero.
    const int h = int(std::lround(spread * 0.5));
    const POINT points[] = { { 0, 0 }, { -length, -h }, { -3 * length / 4, 0 }, { -length, h } };
    auto* pPolygon = new CODPolygonComponent;
    pPolygon->Create(points, 4);
    CODLineProperties line;
    line.SetColor(lineColor);
    line.SetWidth(widthPoints);
    line.SetStyle(PS_SOLID);
    line.SetTransparent(FALSE);
    pPolygon->SetProperty(&line);
    CODFillProperties fill;
    fill.SetColor(fillColor);
    fill.SetTransparent(FALSE);
    pPolygon->SetProperty(&fill);

    auto* pArrow = new CSymbol;
    CODComponentSet members;
    members.Add(pPolygon);
    pArrow->CreateFromSet(&members);
    pArrow->SetName("Arrow");
    return pArrow;
}
