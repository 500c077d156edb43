// Filling a person box for one chart slot from the genealogy database.
#include "charts/boxes/CIndiBox.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/properties/CODStringProperty.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "genealogy/CGeneItem.h"
#include <algorithm>

// Fills m_lines with the name first and the details after it. The record is read before anything
// else because the calls that follow are given no person's number: they answer for the individual
// read here, as do the later ones in FillFromDatabase.
void CIndiBox::ReadLinesOf(CGeneItem* pSlot, CDataBase* pDataBase)
{
    m_nLineCount = 1;
    pDataBase->ReadIndividual(pSlot->m_nPersonId);
    if (pSlot->m_nPersonId < 0) {
        m_lines[0] = pDataBase->GetName();
    } else {
        CDataBase::BoxLineTexts texts;
        int nDetails = 0;
        switch (pSlot->m_cKind) {
        case 'M':
            // Only this kind also passes the slot's second spouse.
            nDetails = pDataBase->GetBoxLinesLM(texts, pSlot->m_nSpouseId2);
            break;
        case 'D':
            nDetails = pDataBase->GetBoxLinesLD(texts);
            break;
        case 'B':
            nDetails = pDataBase->GetBoxLinesLB(texts);
            break;
        case 'P':
            nDetails = pDataBase->GetBoxLinesLP(texts);
            break;
        default:
            nDetails = pDataBase->GetBoxLinesLS(texts);
            break;
        }
        // The lists hold a name and up to ten details; a box shows ten lines, so a tenth detail is
        // left out rather than written past the lines.
        m_nLineCount = std::clamp(nDetails, 0, maxLines - 1);
        // The count is still of details here, so the loop includes its upper bound: three details
        // fill m_lines[0] to m_lines[3], and the name is added to the count below, making four.
        for (int i = 0; i <= m_nLineCount; ++i)
            m_lines[size_t(i)] = texts[size_t(i)];
    }
    m_nLineCount = std::min(m_nLineCount + 1, int(maxLines));
}

// Line, fill and font are decided separately, so one list may be on while another is off.
// Transparency is taken only together with its colour.
void CIndiBox::TakeGenerationColors(CDataBase* pDataBase, int nGeneration)
{
    // A list that is off answers "not set", which leaves the box's own colour.
    IndiBoxSettings& look = m_look;
    if (COLORREF cr = pDataBase->GetBoxLineColorByGeneration(nGeneration); cr != CCommandParser::noColor) {
        look.m_crLineColor = cr;
        look.m_bLineTransparent = pDataBase->GetBoxLineTransparentByGeneration(nGeneration);
    }
    if (COLORREF cr = pDataBase->GetBoxFillColorByGeneration(nGeneration); cr != CCommandParser::noColor) {
        look.m_crDefaultFillColor = cr;
        look.m_bFillTransparent = pDataBase->GetBoxFillTransparentByGeneration(nGeneration);
    }
    if (COLORREF cr = pDataBase->GetBoxFontColorByGeneration(nGeneration); cr != CCommandParser::noColor) {
        look.m_crFontColorOverride = cr;
        // MakeLine uses the override colour only when a flag says so; the colour alone would have
        // no effect.
        look.m_bGenerationFontColor = TRUE;
    }
}

void CIndiBox::TakeAccent(CDataBase* pDataBase)
{
    IndiBoxSettings& look = m_look;
    look.m_bAccentFontColor = TRUE;
    // GetAccent writes to these locals, not to the settings. They start with the present values,
    // so one it leaves alone comes back unchanged.
    bool bFillTransparent = look.m_bFillTransparent, bLineTransparent = look.m_bLineTransparent;
    bool bFixed = look.m_bFrameWidthFixed, bFrameFillTransparent = look.m_bFrameFillTransparent;
    bool bFrameLineTransparent = look.m_bFrameLineTransparent;
    pDataBase->GetAccent(look.m_crFontColorOverride, look.m_crDefaultFillColor, bFillTransparent, look.m_crLineColor,
        bLineTransparent, look.m_sFrameFile, look.m_sFrameLocation, look.m_nFrameWidthV, bFixed,
        look.m_crFrameFillColor, bFrameFillTransparent, look.m_crFrameLineColor, bFrameLineTransparent);
    look.m_bFillTransparent = bFillTransparent;
    look.m_bLineTransparent = bLineTransparent;
    look.m_bFrameWidthFixed = bFixed;
    look.m_bFrameFillTransparent = bFrameFillTransparent;
    look.m_bFrameLineTransparent = bFrameLineTransparent;
    // BuildContents tests for "NONE" only; an empty location would pass there as a wish for a
    // frame.
    if (look.m_sFrameLocation.IsEmpty())
        look.m_sFrameLocation = "NONE";
}

// Reads the person, stores the slot's numbers as properties, settles the colours and then builds
// the parts. The order matters: BuildContents uses the lines, the picture and the settings
// gathered before it.
BOOL CIndiBox::FillFromDatabase(CGeneItem* pSlot, CDataBase* pDataBase, int nGenerationSign)
{
    ReadLinesOf(pSlot, pDataBase);
    AddIntProperty(INDI_PROP_PERSON_ID, pSlot->m_nPersonId);
    CODStringProperty reference(INDI_PROP_REFERENCE, pDataBase->GetReference());
    AddProperty(&reference);
    AddIntProperty(INDI_PROP_DATA_SET, pDataBase->GetDataSetNumber());
    AddIntProperty(INDI_PROP_NUMBER_IN_SET, pDataBase->GetNumberInSet());
    AddIntProperty(INDI_PROP_FATHER_ID, pSlot->m_nFatherId);
    AddIntProperty(INDI_PROP_MOTHER_ID, pSlot->m_nMotherId);
    // The sign marks the side of the chart only in the stored property: generation 3 with a sign
    // of -1 is stored as -3, while the colour lists below are asked for 3.
    AddIntProperty(INDI_PROP_GENERATION, pSlot->m_nGeneration * nGenerationSign);
    AddIntProperty(INDI_PROP_SEQUENCE, pSlot->m_nSequence);
    // Kept as a property because LayOut takes the minimum height from there.
    AddIntProperty(INDI_PROP_MIN_BOX_HEIGHT, m_look.m_nMinBoxHeight);
    // The picture is read for the area it is shown within (PlacePicture), not at its own size.
    m_pPicture = m_look.m_sPictureLocation != "NONE"
        ? pDataBase->GetPrimaryExhibitImage(CSize(m_look.m_nPictureWidth, m_look.m_nPictureHeight))
        : nullptr;
    // The generation's colours come first, so that the accent, when in use, has the last word.
    TakeGenerationColors(pDataBase, pSlot->m_nGeneration);
    if (pDataBase->GetUseAccentColors())
        TakeAccent(pDataBase);
    // The accent gives a single frame width. It is copied to the other direction before
    // BuildContents stores both.
    m_look.m_nFrameWidthH = m_look.m_nFrameWidthV;
    BuildContents();
    // The picture is now among the box's children, where LayOut finds it again, so the pointer is
    // not kept. The accent flag is dropped so that it does not carry over into another fill.
    m_pPicture = nullptr;
    m_look.m_bAccentFontColor = FALSE;
    return TRUE;
}
