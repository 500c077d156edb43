// The fan chart: reading the settings, gathering the ancestors, making the texts and sizing the rings,
// then handing the finished symbol to the model. The rings themselves are drawn in CFanChart.Rings.cpp.
#include "charts/fan/CFanChart.h"
#include "charts/components/CCurveText.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"

#include <algorithm>
#include <deque>

namespace {

constexpr UINT kProgressPrompt = 130;

int ClampWidth(long long w) { return int(std::clamp<long long>(w, 1, FanChartSettings::kMaxRingWidth)); }

} // namespace

CFanChart::CFanChart(CODModel* pModel, CDC* pDC)
    : m_pModel(pModel)
    , m_pDC(pDC)
    , m_progress(kProgressPrompt, TRUE)
{
}

// Defaulted here and not in the header, because destroying the unique_ptr to CDataBase needs the
// complete class, which the header only declares.
CFanChart::~CFanChart() = default;

// The steps build on each other: MakeTexts needs the sorted slots and the font and settles the
// ring widths, LayRadii sums those widths into the radius, and the drawing steps take their points
// from that radius. Finish comes last because the placing steps still shorten and turn the texts.
CSymbol* CFanChart::Build(const CCommandParser& parser)
{
    m_progress.SetText("Starting Fan Chart");
    m_s = FanChartSettings::Read(parser);
    if (!CDataBase::ReadStartPerson(parser, m_s.startPerson, true)) // 0: the blank form
        return nullptr;
    m_db = std::make_unique<CDataBase>(CDataBase::DatabasePath(parser));
    if (!m_db->Open(m_s.startPerson))
        return nullptr;
    m_textLine.SetTransparent(TRUE);
    m_textLine.SetLogicalWidth(LogicalToPoints(1, nullptr, TRUE));
    m_textFill.SetTransparent(TRUE);

    // There is one entry more than there are generations, so that a generation is its own index;
    // entry 0 is not used. The blank form takes its ring width from StepWidth.
    const int start = m_s.startPerson == 0 ? m_s.stepWidth : m_s.minRadialWidth;
    m_widths.assign(size_t(m_s.generations) + 1, start);
    m_db->LoadSettings(parser);
    m_db->ReadIndividual(m_s.startPerson);

    Gather();
    SetUpFont();
    MakeTexts();
    LayRadii();
    DrawFanEdges();
    PlaceCentre();
    DrawRings();
    DrawArcs();
    return Finish();
}

// Works through a queue, nearest generations first. The father of number n gets 2n and the mother
// 2n + 1: the parents of 5 are 10 and 11. An ancestor reached by two lines gets a slot for each,
// and the generation limit ends the walk even where the records form a circle.
void CFanChart::Gather()
{
    m_progress.SetText("Retrieving the Individuals...");
    m_progress.SetRange(m_db->GetRecordCount());
    std::deque<std::unique_ptr<CGeneItem>> queue;
    int sequence = 0;
    queue.push_back(std::make_unique<CGeneItem>(1, 1, sequence++, m_db->GetCurrentId(), 0, 'S', nullptr, 0, 0));
    while (!queue.empty()) {
        m_progress.Step();
        std::unique_ptr<CGeneItem> slot = std::move(queue.front());
        queue.pop_front();
        const int generation = slot->m_nGeneration + 1;
        const int number = slot->m_nNumber;
        if (generation <= m_s.generations) {
            m_db->ReadIndividual(slot->m_nPersonId);
            const int father = m_db->GetFatherId(), mother = m_db->GetMotherId();
            // An unknown parent has id 0 and gets no slot; the other numbers do not shift, so its
            // cell stays empty.
            if (father != 0)
                queue.push_back(
                    std::make_unique<CGeneItem>(generation, 2 * number, sequence++, father, 0, 'S', nullptr, 0, 0));
            if (mother != 0)
                queue.push_back(
                    std::make_unique<CGeneItem>(generation, 2 * number + 1, sequence++, mother, 0, 'S', nullptr, 0, 0));
        }
        m_slots.push_back(std::move(slot));
    }
    // DrawRings goes through the slots once, matching them with a running cell number; a slot out
    // of order would hold up all those after it.
    std::stable_sort(m_slots.begin(), m_slots.end(),
        [](const auto& a, const auto& b) { return LessByGenerationAndNumber()(a.get(), b.get()); });
}

void CFanChart::SetUpFont()
{
    m_font.SetFaceName(m_s.fontFace);
    m_font.SetPointSize(m_s.fontSize);
    m_font.SetWeight(m_s.bold ? 700 : 400);
    m_font.SetItalic(m_s.italic);
    m_font.SetColor(m_s.fontColor);
    const int D = m_s.fontSize;
    m_nLeast = std::max(11 * D, m_s.minRadialWidth);
    // The curved texts are measured in a font of a fixed size (CCurveText::MeasureTextAngle); this
    // scales what they take to the chart's own size.
    m_k = D / double(CCurveText::kMeasuringPoints);
    const long long h = PointsToLogical(D, m_pDC, TRUE);
    m_nCentreWidth = ClampWidth(h * m_s.centreMultiplier);
    m_nCurveWidth = ClampWidth(h * m_s.curveMultiplier);
    m_nSize = D;
}

// The rectangle is only a start: FitCurveText lays the text on its circle and may shorten it,
// while the name set here keeps the full text.
CCurveText* CFanChart::NewCurveText(const CString& text)
{
    auto* pText = new CCurveText;
    pText->CreateInRect(0, 0, 10, 10, m_pDC);
    pText->SetText(text);
    pText->SetName(text);
    pText->SetProperty(&m_font);
    pText->SetProperty(&m_textFill);
    pText->SetProperty(&m_textLine);
    return pText;
}

CODTextComponent* CFanChart::NewStraightText(CGeneItem& slot, const CString& name)
{
    const int g = slot.m_nGeneration;
    const bool ownLine = g <= m_s.LifeSpanLineThreshold();
    const CString lifeSpan = m_s.lifeSpan ? m_db->GetLifeSpan(m_s.lifeSpanLength) : CString();
    auto* pText = new CODTextComponent;
    pText->CreateAtPoint(0, 0, m_pDC);
    pText->SetText(m_s.lifeSpan && !ownLine ? name + " " + lifeSpan : name);
    pText->SetName(name);
    pText->SetProperty(&m_textFill);
    pText->SetProperty(&m_textLine);
    pText->SetProperty(&m_font);
    pText->SizeToText(8, m_pDC);
    const CODBoolProperty multiline(OD_PROP_MULTILINE, TRUE), wordbreak(OD_PROP_WORDBREAK, TRUE);
    pText->SetProperty(&multiline);
    pText->SetProperty(&wordbreak);
    CRect box;
    pText->GetUprightBox(box);
    // Measured before a life span goes on its own line, so there the name alone decides the width;
    // a life span on the name's line is counted in.
    const int w = box.Width();
    if (m_s.lifeSpan && ownLine)
        pText->SetText(name + "\n" + lifeSpan + " ");
    pText->AutoSize(8, m_pDC);
    // The 30 units of room are added only when a text outgrows the ring: from 50, a text of 120
    // makes it 150, one of 140 then changes nothing and one of 160 makes it 190.
    if (w > m_widths[size_t(g)])
        m_widths[size_t(g)] = ClampWidth(w + 30LL);
    m_nLeast = std::max(m_nLeast, ClampWidth(w));
    return pText;
}

void CFanChart::MakeTexts()
{
    m_progress.SetText("Creating Cells");
    m_progress.SetRange(int(m_slots.size()));
    for (const auto& pSlot : m_slots) {
        CGeneItem& slot = *pSlot;
        m_progress.Step();
        m_db->ReadIndividual(slot.m_nPersonId);
        const int g = slot.m_nGeneration;
        // The outer rings, with more and narrower cells, get a smaller font: 2 points less from the
        // eighth generation of a fan of at most a half circle, 3 more from the tenth.
        if (g == 8 && m_s.degreesWide <= 180 && m_nLowered == 0) {
            // The lowered size stays for the later slots, which relies on their order by
            // generation, and the counter lets only a generation's first slot lower it. 12 points
            // become 10 at the eighth and 7 at the tenth, or 9 at the tenth in a fan wider than
            // 180 degrees.
            m_nSize -= 2;
            m_nLowered = 1;
        } else if (g == 10 && m_nLowered <= 1) {
            m_nSize -= 3;
            m_nLowered = 2;
        }
        // 6 points become 4 at the tenth generation, not 3; a chart font below 4 is raised from
        // the first slot.
        m_nSize = std::max(m_nSize, 4);
        m_font.SetPointSize(m_nSize);
        const CString name = m_db->GetComposedName(0);
        if (g <= m_s.curveGenerations) {
            slot.m_pBox = NewCurveText(name);
            m_widths[size_t(g)] = g == 1 ? m_nCentreWidth : m_nCurveWidth;
            if (m_s.lifeSpan)
                slot.m_pReserved = NewCurveText(m_db->GetLifeSpan(m_s.lifeSpanLength));
        } else {
            slot.m_pBox = NewStraightText(slot, name);
        }
    }
}

void CFanChart::LayRadii()
{
    long long radius = 0;
    for (size_t g = 1; g < m_widths.size(); ++g) {
        // A width of 1 is what the smallest MinRadialWidth or StepWidth leaves in a ring that no
        // straight text has widened, such as one without people; it takes the common least width
        // instead.
        if (m_widths[g] == 1)
            m_widths[g] = m_nLeast;
        radius += m_widths[g];
    }
    m_nRadius = int(radius);
    m_chartLine.SetColor(m_s.lineColor);
    m_chartLine.SetLogicalWidth(LogicalToPoints(m_s.lineWidth, nullptr, TRUE));
    m_chartLine.SetStyle(m_s.lineStyle);
}

CSymbol* CFanChart::Finish()
{
    m_progress.SetText("Setting the names in place");
    m_progress.SetRange(int(m_slots.size()));
    for (const auto& pSlot : m_slots) {
        m_progress.Step();
        if (pSlot->m_pBox)
            m_children.Add(pSlot->m_pBox);
        if (m_s.lifeSpan && pSlot->m_pReserved)
            m_children.Add(pSlot->m_pReserved);
    }
    auto* pChart = new CSymbol;
    pChart->CreateFromSet(&m_children);
    // The symbol has taken the children; emptying the set keeps them from having two owners.
    m_children.RemoveAll();
    pChart->SetType("Fan Chart");
    pChart->MoveTo(m_s.locationX, m_s.locationY);
    m_progress.SetText("Inserting the chart");
    m_pModel->AppendChild(pChart);
    return pChart;
}
