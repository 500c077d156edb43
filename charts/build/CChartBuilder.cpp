#include "charts/build/CChartBuilder.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODLineProperties.h"
#include "genealogy/CCommandParser.h"

#include <algorithm>
#include <climits>

CChartBuilder::CChartBuilder(CODModel* pModel)
    : m_pModel(pModel)
{
}

int CChartBuilder::LargestFrameWidth(const CCommandParser& parser)
{
    int width = parser.ReadInt("Box", "FrameWidth");
    CString location = parser.ReadString("Box", "FrameLocation");
    location.MakeUpper();
    if (location == "NONE")
        width = 0;
    if (parser.ReadBool("database", "UseAccentColors")) {
        width = std::max(
            { width, parser.ReadInt("database", "AcFrameWidthD"), parser.ReadInt("database", "AcFrameWidthC") });
        for (int i = 1; i <= 10; ++i) {
            CString key;
            key.Format("AcFrameWidth%d", i);
            width = std::max(width, parser.ReadInt("database", key));
        }
    }
    return width;
}

int CChartBuilder::GetGenerationGap(const CCommandParser& parser, const char* section, ChartDirection direction)
{
    int gap = parser.ReadInt(section, "GenerationGap");
    if (!IsVertical(direction))
        gap += 2 * LargestFrameWidth(parser);
    return gap;
}

int CChartBuilder::GetFrameAllowance(const CCommandParser& parser) { return 2 * LargestFrameWidth(parser); }

void CChartBuilder::ReadLineProperties(const CCommandParser& parser, const char* section, const char* colorKey,
    const char* widthKey, const char* styleKey, CODLineProperties& line)
{
    line.SetColor(parser.ReadColor(section, colorKey));
    line.SetLogicalWidth(parser.ReadInt(section, widthKey));
    line.SetStyle(parser.ReadInt(section, styleKey));
}

int CChartBuilder::GetLeastLeft(const CODComponentSet* pComps)
{
    int least = INT_MAX;
    for (int i = 0; pComps && i < pComps->GetSize(); ++i)
        least = std::min(least, int(pComps->GetAt(i)->GetBounds().left));
    return least;
}

int CChartBuilder::GetLeastTop(const CODComponentSet* pComps)
{
    int least = INT_MAX;
    for (int i = 0; pComps && i < pComps->GetSize(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        if (!pComp->IsKindOf(RUNTIME_CLASS(CODLinkComponent)))
            least = std::min(least, int(pComp->GetBounds().top));
    }
    return least;
}

void CChartBuilder::MoveChartToMargins(const CCommandParser& parser, const char* section)
{
    const CODComponentSet* pChildren = m_pModel->GetChildren();
    if (pChildren->GetSize() == 0)
        return;
    int dx = parser.ReadInt(section, "LeftGap") - GetLeastLeft(pChildren);
    int dy = parser.ReadInt(section, "TopGap") - GetLeastTop(pChildren);
    if (dx != 0 || dy != 0)
        m_pModel->MoveComponents(pChildren, dx, dy);
}
