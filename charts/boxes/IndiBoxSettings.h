#pragma once
// The look of person boxes as the command file's [Box] section gives it: one block shared by every box
// of a chart build, read once per build and copied into each new box.
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

class CODViewport;


// One font of the block: face, size in points, weight, italic and colour.
struct IndiBoxFont {
    CString m_sFace = "Arial";
    int m_nPointSize = 10;
    int m_nWeight = 400;
    BOOL m_bItalic = FALSE;
    // Black: a box whose [Box] names no font colour shows its text on the white default fill.
    COLORREF m_crColor = RGB(0, 0, 0);
};

struct IndiBoxSettings {
    int m_nWidth = 175;
    int m_nHeight = 0;
    int m_nMinBoxHeight = 0;
    BOOL m_bCanGrow = TRUE;
    BOOL m_bDeleteBlankLines = TRUE;
    BOOL m_bShowPorts = FALSE;
    COLORREF m_crLineColor = RGB(0, 0, 0);
    COLORREF m_crDefaultFillColor = RGB(255, 255, 255);
    COLORREF m_crFontColorOverride = RGB(0, 0, 0);
    int m_nTextAlign = 0;
    int m_nLineWidth = 0;
    int m_nLineStyle = 0;
    BOOL m_bLineTransparent = FALSE;
    BOOL m_bFillTransparent = FALSE;
    CString m_sPictureLocation = "NONE";
    int m_nPictureHeight = 0;
    int m_nPictureWidth = 0;
    BOOL m_bAccentFontColor = FALSE;
    BOOL m_bGenerationFontColor = FALSE;
    CString m_sFrameFile;
    CString m_sFrameLocation = "NONE";
    int m_nFrameWidthV = 0;
    int m_nFrameWidthH = 0;
    BOOL m_bFrameWidthFixed = FALSE;
    COLORREF m_crFrameFillColor = RGB(255, 255, 255);
    BOOL m_bFrameFillTransparent = TRUE;
    COLORREF m_crFrameLineColor = RGB(0, 0, 0);
    BOOL m_bFrameLineTransparent = TRUE;
    // The viewport a box is being made for (its title rectangle takes the viewport's default
    // properties); null except while CreateFromParameters runs.
    CODViewport* m_pViewport = nullptr;
    IndiBoxFont m_nameFont;
    IndiBoxFont m_detailFont { "Arial", 8, 400, FALSE, RGB(0, 0, 0) };
    // [Box] has been read in this build.
    bool m_bRead = false;
};
