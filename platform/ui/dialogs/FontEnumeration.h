#pragma once
// Font enumeration over the fonts fontconfig knows (through Qt's font database). A family is a
// TrueType face (TRUETYPE_FONTTYPE) when it scales smoothly and a raster face (RASTER_FONTTYPE, one
// call per size) otherwise; device fonts do not exist here. The metric-compatible stand-ins of the
// common Windows families are offered under their Windows names too ("Arial", "Times New Roman",
// "Courier New"), since face names in charts and command files use those.
//
// The LOGFONT and TEXTMETRIC pointers handed to the callback point to an ENUMLOGFONTEX and a
// NEWTEXTMETRICEX, as under Windows.
#include "platform/gdi/GdiTypes.h"

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040

#define LF_FULLFACESIZE 64

struct ENUMLOGFONTEX {
    LOGFONT elfLogFont;
    BYTE elfFullName[LF_FULLFACESIZE];
    BYTE elfStyle[LF_FACESIZE];
    BYTE elfScript[LF_FACESIZE];
};

struct NEWTEXTMETRIC : TEXTMETRIC {
    DWORD ntmFlags; // NTM_REGULAR, NTM_BOLD, NTM_ITALIC
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
};

struct FONTSIGNATURE {
    DWORD fsUsb[4];
    DWORD fsCsb[2];
};

struct NEWTEXTMETRICEX {
    NEWTEXTMETRIC ntmTm;
    FONTSIGNATURE ntmFontSig;
};

// Answers nonzero to go on with the next font.
typedef int (*FONTENUMPROC)(const LOGFONT* logFont, const TEXTMETRIC* metrics, DWORD fontType, LPARAM lParam);

// An empty lfFaceName: every family once; a face name: every style (and raster size) of that family.
// Answers the last value the callback answered (1 when it was never called).
int EnumFontFamiliesEx(HDC dc, const LOGFONT* logFont, FONTENUMPROC proc, LPARAM lParam, DWORD flags);
// The same with the face name alone (null: every family).
int EnumFontFamilies(HDC dc, LPCTSTR family, FONTENUMPROC proc, LPARAM lParam);
