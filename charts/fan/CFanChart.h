#pragma once
// One fan chart build: a person's ancestors as rings of cells around a centre, the person in the centre
// cell, each ring cut into twice as many cells as the ring inside it. The whole chart is one symbol
// typed "Fan Chart" whose children are the radial lines, the ring arcs, the optional arrows between
// parents and one text per person: curved along the ring for the inner generations, straight along
// the radius for the outer ones.
//
// Angles are degrees measured from the left of the centre, growing clockwise on the screen (90 lies
// above the centre, 180 to its right).
#include "charts/fan/FanChartSettings.h"
#include "charts/progress/CLongOperation.h"
#include "diagram/base/CODComponentSet.h"
#include "diagram/model/CODComponent.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "genealogy/CGeneItem.h"
#include "platform/base/CPoint.h"

#include <memory>
#include <vector>

class CCommandParser;
class CCurveText;
class CDC;
class CDataBase;
class CODModel;
class CODTextComponent;
class CSymbol;

class CFanChart {
public:
    // The model is not owned; the chart is appended to it. The device context converts points to
    // logical units, creates the texts and measures the curved ones.
    CFanChart(CODModel* pModel, CDC* pDC);
    ~CFanChart();
    CFanChart(const CFanChart&) = delete;
    CFanChart& operator=(const CFanChart&) = delete;

    // The chart symbol appended to the model, or null (nothing appended) when the database cannot be
    // opened.
    CSymbol* Build(const CCommandParser& parser);

private:
    // Reads the centre person's ancestors up to the last generation into the slots, sorted by generation
    // and ahnentafel number.
    void Gather();
    void SetUpFont();
    // A text per slot; the radial widths grow to the widest straight text.
    void MakeTexts();
    CCurveText* NewCurveText(const CString& text);
    CODTextComponent* NewStraightText(CGeneItem& slot, const CString& name);
    void LayRadii();

    void DrawFanEdges();
    void PlaceCentre();
    void DrawRings();
    void DrawArcs();
    CSymbol* Finish();

    // The point at radius r and angle theta (degrees).
    CPoint PointAt(double r, double theta) const;
    CPoint Centre() const { return CPoint(m_nRadius - m_nRadius / 2, m_nRadius - m_nRadius / 2); }
    void AddLine(const CPoint& from, const CPoint& to);
    void AddArc(const CODPointArray& points);
    void AddArrow(const CPoint& inner, const CPoint& outer);

    // Lays the text on its circle, shortens it until it fits M tenths of a degree, and answers the room
    // left (M less what the text takes).
    int FitCurveText(CCurveText* pText, int nDiameter, bool bLifeSpan, int M);
    // Turns a curved text by L tenths of a degree and centres it on the chart's centre.
    void TurnCurveText(CCurveText* pText, int L);
    void PlaceStraight(CGeneItem& slot, double rIn, double rOut, double rMid, double theta, int nWidth);
    void PlaceInRing(CGeneItem& slot, int K, double rIn, double rOut, double theta, double a);

    CODModel* m_pModel;
    CDC* m_pDC;
    FanChartSettings m_s;
    CLongOperation m_progress;
    std::unique_ptr<CDataBase> m_db;
    std::vector<std::unique_ptr<CGeneItem>> m_slots;

    // The texts' look: no outline, no background, the chart's font.
    CODLineProperties m_textLine;
    CODFillProperties m_textFill;
    CODFontProperties m_font;
    // The chart's radial lines and arcs.
    CODLineProperties m_chartLine;
    // The chart symbol's children in the order they are made; owned until the symbol takes them.
    CODComponentSet m_children;

    std::vector<int> m_widths; // radial width of each generation's ring; [1] is the centre cell's radius
    int m_nSize = 0; // the running font size of the texts, points
    int m_nLowered = 0; // how many times the size was lowered for the outer rings
    int m_nLeast = 0; // E: the least radial width of a ring with straight texts
    double m_k = 0; // the chart's font size over the measuring font's
    int m_nCentreWidth = 0;
    int m_nCurveWidth = 0;
    int m_nRadius = 0; // R
    bool m_bArrowFlag = true;
};
