#pragma once
// The value records of the property sheets: the only thing a sheet and its pages share. The sheet fills
// a record with the values its components (or default properties) hold in common; each value flag is 1
// when all of them agree and 0 when they differ, and the enabled flag says whether the model lets
// properties be edited (a page then disables every control when it is 0).
//
// When the sheet asks a page for its report, the page overwrites the enabled flag with whether the
// user changed anything on it and every value flag with whether the user changed that value; the sheet
// puts the enabled flag back afterwards.
#include "diagram/components/page/CODMeasure.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

struct ODGeneralPageValues {
    BOOL bEnabled = TRUE;
    CString strName;
    CString strType;
    BOOL bTransparent = FALSE; // property 310 of the images
    COLORREF crTransparent = 0xFFFFFF; // property 320 of the images
    BOOL bHasImage = FALSE; // an image is among the components
    BOOL bNameFlag = TRUE;
    BOOL bTypeFlag = TRUE;
    BOOL bTransparentFlag = TRUE;
    BOOL bColorFlag = TRUE;
};

// The nine Edit permissions (property 40), indexed by the enumeration; the order is the page's, not
// that of the property's mask bits.
struct ODEditPageValues {
    enum {
        CanEditProps,
        EditReadOnly,
        CanMove,
        CanRotate,
        CanScale,
        CanSelect,
        CanStretch,
        CanEditVertices,
        CanContain,
        kCount
    };
    BOOL bEnabled = TRUE;
    BOOL values[kCount] {};
    BOOL flags[kCount] { TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE };
};

struct ODTextPageValues {
    BOOL bEnabled = TRUE;
    CString strText;
    BOOL bMultiline = FALSE; // 240
    BOOL bWordbreak = FALSE; // 230
    int nHorzAlign = 0; // 210: 0 left, 1 centre, 2 right
    int nVertAlign = 0; // 220: 0 top, 4 centre, 8 bottom
    BOOL bTextFlag = TRUE;
    BOOL bMultilineFlag = TRUE;
    BOOL bWordbreakFlag = TRUE;
    BOOL bHorzAlignFlag = TRUE;
    BOOL bVertAlignFlag = TRUE;
};

struct ODLabelsPageValues {
    BOOL bEnabled = TRUE;
    BOOL bEnableTextOrientation = TRUE; // 270
    int nControlPoint = 8; // 61
    int nHorzSpacing = 0; // 62
    int nVertSpacing = 0; // 63
    int nPercentAlong = 50; // 261, labels on links
    int nDistance = 0; // 263, labels on links
    BOOL bEnableTextOrientationFlag = TRUE;
    BOOL bControlPointFlag = TRUE;
    BOOL bHorzSpacingFlag = TRUE;
    BOOL bVertSpacingFlag = TRUE;
    BOOL bPercentAlongFlag = TRUE;
    BOOL bDistanceFlag = TRUE;
    // A label that lies on a link is among the components: the page offers the place along the line
    // instead of the nine positions around an owner.
    BOOL bLinkLabel = FALSE;
};

struct ODLinePageValues {
    BOOL bEnabled = TRUE;
    COLORREF crColor = 0; // 11
    int nStyle = 0; // 14
    int nWidth = 1; // points
    BOOL bTransparent = FALSE; // 12
    BOOL bColorFlag = TRUE;
    BOOL bStyleFlag = TRUE;
    BOOL bWidthFlag = TRUE;
    BOOL bTransparentFlag = TRUE;
};

struct ODFillPageValues {
    enum { kNoHatch = 255 };
    BOOL bEnabled = TRUE;
    COLORREF crColor = 0; // 21
    COLORREF crBackground = 0xFFFFFF; // 26
    int nHatch = kNoHatch; // a hatch style (0-5), or 255 for a solid fill
    BOOL bTransparentFill = FALSE; // Transparent Fill (22) or a hollow FillStyle
    BOOL bTransparentBackground = FALSE; // BackgroundMode transparent
    BOOL bColorFlag = TRUE;
    BOOL bBackgroundFlag = TRUE;
    BOOL bHatchFlag = TRUE;
    BOOL bTransparentFillFlag = TRUE;
    BOOL bTransparentBackgroundFlag = TRUE;
};

struct ODFontPageValues {
    // Style codes: regular, italic, bold and bold italic.
    enum { kRegular = 64, kItalic = 1, kBold = 32, kBoldItalic = 33 };
    BOOL bEnabled = TRUE;
    CString strFace; // 31
    int nSize = 10; // points (32)
    int nStyle = kRegular;
    BOOL bStrikeout = FALSE; // 37
    BOOL bUnderline = FALSE; // 36
    COLORREF crColor = 0; // 33
    BOOL bFaceFlag = TRUE;
    BOOL bSizeFlag = TRUE;
    BOOL bStyleFlag = TRUE;
    BOOL bStrikeoutFlag = TRUE;
    BOOL bUnderlineFlag = TRUE;
    BOOL bColorFlag = TRUE;
};

// Shown only: the page reports nothing.
struct ODPosSizePageValues {
    CODMeasure left;
    CODMeasure top;
    CODMeasure width;
    CODMeasure height;
};
