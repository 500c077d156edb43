/*
 * Supplies what the chart builds have in common: the view's default font, box and frame measures
 * from the command file, the check of the generation count and the final move to the margins. The
 * generation gap and the frame allowance both rest on LargestFrameWidth, so they agree on the
 * widest frame. MoveChartToMargins measures and shifts the model's children, so it has to come
 * after the boxes and links are in place.
 */
#include "charts/build/CChartBuilder.h"
#include "charts/boxes/IndiBoxSettings.h"
#include "charts/symbols/CBasicPort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/view/CODViewport.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "platform/ui/CMessageBoxSink.h"

#include <algorithm>
#include <climits>

CChartBuilder::CChartBuilder(CODModel* pModel, CODViewport* pViewport)
    : m_pModel(pModel)
    , m_pViewport(pViewport)
{
}

// Defined here, where the link and join symbol types are complete, as deleting the unique_ptr
// patterns requires.
CChartBuilder::~CChartBuilder() = default;

void CChartBuilder::ApplyDefaultFont(const CCommandParser& parser, const char* section, const char* attributeKey)
{
    CODPropertySet* pDefaults = m_pViewport ? m_pViewport->GetDefaultProperties() : nullptr;
    for (int i = 0; pDefaults && i < pDefaults->GetCount(); ++i) {
        auto* pFont = dynamic_cast<CODFontProperties*>(pDefaults->GetAt(i));
        if (!pFont)
            continue;
        // An empty face or a size of 0 would leave the person's own drawings with no usable font.
        if (CString face = parser.ReadString(section, "DefFont"); !face.IsEmpty())
            pFont->SetFaceName(face);
        if (int points = parser.ReadFontSize(section, "DefFontSize"); points > 0) {
            CDC screen;
            screen.CreateCompatibleDC(nullptr);
            pFont->SetPointSize(points, &screen);
        }
        // Without a usable colour the font keeps the one it has.
        if (COLORREF color = parser.ReadColor(section, "DefFontColor"); color != CCommandParser::noColor)
            pFont->SetColor(color);
        // With no attribute key the weight stays untouched. With one, the first four letters
        // decide: "Bold Italic" gives FW_BOLD, while "Italic" or an empty text sets FW_NORMAL.
        if (attributeKey) {
            CString attribute = parser.ReadString(section, attributeKey);
            attribute.MakeUpper();
            pFont->SetWeight(attribute.Left(4) == "BOLD" ? FW_BOLD : FW_NORMAL);
        }
    }
}

int CChartBuilder::LargestFrameWidth(const CCommandParser& parser)
{
    int width = parser.ReadInt("Box", "FrameWidth");
    CString location = parser.ReadString("Box", "FrameLocation");
    location.MakeUpper();
    // Clears the general width alone; an accent may still raise it, so NONE with an accent frame
    // of 5 gives 5.
    if (location == "NONE")
        width = 0;
    // Every accent the database settings read (D, C and 1 to 101) may give a box its frame, so each is
    // allowed for, not the first ten alone.
    if (parser.ReadBool("database", "UseAccentColors")) {
        for (const CString& key : CDataBase::AccentKeys("AcFrameWidth"))
            width = std::max(width, parser.ReadInt("database", key));
    }
    return width;
}

int CChartBuilder::GetGenerationGap(const CCommandParser& parser, const char* section, ChartDirection direction)
{
    int gap = parser.ReadInt(section, "GenerationGap");
    // Charts running left or right add the frame width twice: a gap of 40 with frames of 3 becomes
    // 46. Vertical charts take the gap as read.
    if (!IsVertical(direction))
        gap += 2 * LargestFrameWidth(parser);
    return gap;
}

int CChartBuilder::GetFrameAllowance(const CCommandParser& parser) { return 2 * LargestFrameWidth(parser); }

int CChartBuilder::GetBoxWidth(const CCommandParser& parser)
{
    // Tested as text, because a number alone would not tell a missing width from a written 0.
    return parser.ReadString("Box", "Width").IsEmpty() ? IndiBoxSettings().m_nWidth : parser.ReadInt("Box", "Width");
}

// Takes the count the caller has already read. On false the user has been told why, so the caller
// just ends its build.
bool CChartBuilder::ShowsAGeneration(
    const CCommandParser& parser, const char* section, int generations, bool bZeroAlone)
{
    if (generations >= 1)
        return true;
    const CString value = parser.ReadString(section, "generations");
    const bool bGiven = parser.HasKey(section, "generations");
    // With bZeroAlone a count of 0 passes if the key is absent or holds a whole number; a 0 that
    // comes from other text is still refused.
    if (bZeroAlone && generations == 0 && (!bGiven || CCommandParser::IsWholeNumber(value)))
        return true;
    const CString said = !bGiven ? CString("generations is missing")
        : value.IsEmpty()        ? CString("generations is empty")
                                 : "generations=" + value + " shows nobody";
    AfxMessageBox(CString("[") + section + "] " + said
            + ": it is the number of generations the chart shows, from 1 (the start person alone).",
        MB_OK | MB_ICONSTOP);
    return false;
}

// A null or empty set gives INT_MAX, which must not be used as a position.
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
        // Links are left out, so a line reaching above the boxes does not push the chart down;
        // GetLeastLeft does count them.
        if (!pComp->IsKindOf(RUNTIME_CLASS(CODLinkComponent)))
            least = std::min(least, int(pComp->GetBounds().top));
    }
    return least;
}

void CChartBuilder::MoveChartToMargins(const CCommandParser& parser, const char* section)
{
    const CODComponentSet* pChildren = m_pModel->GetChildren();
    // An empty model would yield INT_MAX as its least edge and so a huge offset.
    if (pChildren->GetSize() == 0)
        return;
    // One offset serves the whole chart, keeping its parts in place to each other: a LeftGap of 20
    // and a least left of -30 move everything by 50.
    int dx = parser.ReadInt(section, "LeftGap") - GetLeastLeft(pChildren);
    int dy = parser.ReadInt(section, "TopGap") - GetLeastTop(pChildren);
    if (dx != 0 || dy != 0)
        m_pModel->MoveComponents(pChildren, dx, dy);
}
