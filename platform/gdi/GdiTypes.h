/*
 * Gives drawing code the handle types, plain structures and numeric constants with which it
 * describes work to a device context and reads back answers. Handles are raw pointers to object
 * data that is only declared here, and the structures free nothing that their own pointers refer
 * to. The constants come in families, each meant for one field or argument: some are codes to
 * compare, others are bits to combine, and the same number recurs in several families. Being
 * macros, they replace the same word in whatever is included after them.
 */
#pragma once
// GDI's structures and constants, with the values and layouts of the Windows API, so that drawing code
// written against GDI reads the same here. Handles are pointers to our own object data (GdiObjectData.h).
#include "platform/base/WinTypes.h"

// ---- Handles -------------------------------------------------------------------------------------
struct GdiObjectData;
// Separate incomplete types keep the handles apart, so passing a pen where a brush is wanted does
// not compile. Code that looks inside an object, or converts a handle to a base type, needs the
// full definitions first.
struct GdiPenData;
struct GdiBrushData;
struct GdiFontData;
struct GdiRgnData;
struct GdiBitmapData;
struct GdiPaletteData;
struct EnhMetaFileData;
class CDC;
typedef GdiObjectData* HGDIOBJ;
typedef GdiPenData* HPEN;
typedef GdiBrushData* HBRUSH;
typedef GdiFontData* HFONT;
typedef GdiRgnData* HRGN;
typedef GdiBitmapData* HBITMAP;
typedef GdiPaletteData* HPALETTE;
typedef EnhMetaFileData* HENHMETAFILE;
typedef CDC* HDC; // a device context is its own handle

// ---- Structures ----------------------------------------------------------------------------------
#define LF_FACESIZE 32

// With 4-byte LONGs this is 60 bytes without padding: 20 for the five LONGs, 8 for the BYTEs, 32
// for the name. A bytewise comparison also sees whatever follows the name's terminator, so zero
// the structure before filling it. The sign of lfHeight must survive scaling: -16 asks for a
// 16-unit em, 16 for a whole cell of 16 units, which gives smaller letters.
struct LOGFONT {
    LONG lfHeight; // < 0: character height, > 0: cell height, 0: default
    LONG lfWidth;
    LONG lfEscapement; // tenths of a degree, counter-clockwise
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Holds at most 31 bytes of name, as the terminator takes the last one.
    CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONT* LPLOGFONT;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth; // only x is used
    COLORREF lopnColor;
};
typedef LOGPEN* LPLOGPEN;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG lbHatch; // hatch style for BS_HATCHED
};
typedef LOGBRUSH* LPLOGBRUSH;

// tmHeight is tmAscent plus tmDescent and already contains the internal leading; the external
// leading is added between lines. With ascent 12, descent 3 and external leading 1, the height is
// 15 and lines stand 16 apart.
struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

// Rows start bmWidthBytes apart, which can exceed the bytes their pixels need: 5 pixels of 24 bits
// need 15 bytes, but a word-aligned row takes 16. The size of bmBits depends on the platform, so
// this structure cannot be laid over stored bytes.
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// The one-element array stands for palNumEntries entries that run on past the structure, so the
// block must be allocated larger than sizeof: 256 entries take 8 + 255 * 4 = 1028 bytes.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

struct DOCINFO {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput; // a PDF file name, or null for the printer
    LPCSTR lpszDatatype;
    DWORD fwType;
};

struct RECTL {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct POINTL {
    LONG x;
    LONG y;
};
struct SIZEL {
    LONG cx;
    LONG cy;
};

// The header record of an enhanced metafile, as stored at its start.
struct ENHMETAHEADER {
    DWORD iType; // EMR_HEADER
    DWORD nSize;
    // Both edges belong to the rectangle, so left 0 and right 99 span 100 units; the usual right
    // minus left comes out one short.
    RECTL rclBounds; // device units, inclusive
    RECTL rclFrame; // .01 mm, inclusive
    DWORD dSignature; // ENHMETA_SIGNATURE
    DWORD nVersion;
    DWORD nBytes;
    DWORD nRecords;
    WORD nHandles;
    WORD sReserved;
    // The count is in two-byte units while the offset is in bytes from the start of the record: 20
    // units at offset 108 fill bytes 108 to 147.
    DWORD nDescription; // in UTF-16 units
    DWORD offDescription;
    DWORD nPalEntries;
    // Pixels over millimetres give the reference device's resolution, which ties rclFrame to
    // rclBounds. A device of 1920 pixels across 480 mm has 4 pixels per mm, so 2500 frame units
    // (25 mm) cover 100 pixels.
    SIZEL szlDevice; // reference device, pixels
    SIZEL szlMillimeters; // reference device, millimetres
    DWORD cbPixelFormat;
    DWORD offPixelFormat;
    DWORD bOpenGL;
    SIZEL szlMicrometers;
};
// The header is read as stored bytes, so its fields must keep their 32-bit and 16-bit widths. Were
// LONG a 64-bit long, each RECTL alone would grow from 16 to 32 bytes and this would stop the
// build.
static_assert(sizeof(ENHMETAHEADER) == 108);
#define EMR_HEADER 1
#define EMR_EOF 14
#define ENHMETA_SIGNATURE 0x464D4520

// ---- Pens ----------------------------------------------------------------------------------------
#define PS_SOLID 0
// A pen style packs four fields into one number, so mask a field and compare it for equality.
// PS_DOT | PS_ENDCAP_FLAT | PS_GEOMETRIC is 0x00010202: PS_STYLE_MASK leaves 2 and PS_ENDCAP_MASK
// leaves 0x200. The solid, round and cosmetic values are 0 and cannot be found with a bit test.
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// ---- Brushes -------------------------------------------------------------------------------------
#define BS_SOLID 0
#define BS_NULL 1
// The same number as BS_NULL, so a switch can name only one of the two.
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
#define BS_DIBPATTERN 5
#define BS_DIBPATTERNPT 6
#define BS_PATTERN8X8 7

#define HS_HORIZONTAL 0 // -----
#define HS_VERTICAL 1 // |||||
// The words after the drawing matter: a comment that ended in a backslash would swallow the next
// line, and HS_BDIAGONAL would not be defined.
#define HS_FDIAGONAL 2 // \\\\\ (top left to bottom right)
#define HS_BDIAGONAL 3 // ///// (bottom left to top right)
#define HS_CROSS 4 // +++++
#define HS_DIAGCROSS 5 // xxxxx

// ---- Stock objects -------------------------------------------------------------------------------
#define WHITE_BRUSH 0
// Stock indexes start at 0, so 0 cannot mean "no object", and 9 is unassigned, so a loop over the
// range must allow for the gap.
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13

// ---- Mapping modes -------------------------------------------------------------------------------
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8
// The modes run without gaps from 1 to 8, so a range check against these two bounds is enough, and
// a zeroed mode fails it.
#define MM_MIN MM_TEXT
#define MM_MAX MM_ANISOTROPIC

// ---- Raster operations ---------------------------------------------------------------------------
#define R2_BLACK 1
// Each code less one is a truth table whose bit number is 2 * pen + destination. R2_COPYPEN gives
// 12, binary 1100, set where the pen bit is 1; R2_XORPEN gives 6, binary 0110, set where the two
// differ.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

#define SRCCOPY 0x00CC0020
// Bits 16 to 23 are the truth table here, indexed by 4 * pattern + 2 * source + destination.
// SRCAND has 0x88, bits 3 and 7, the cases where source and destination are both 1.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

// ---- Background, fill, arcs ----------------------------------------------------------------------
#define TRANSPARENT 1
#define OPAQUE 2
#define ALTERNATE 1
#define WINDING 2
#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2

// ---- Text ----------------------------------------------------------------------------------------
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE (24) that of TA_BOTTOM (8). Compare the
// masked value, as in (align & TA_CENTER) == TA_CENTER, or centred text also passes for
// right-aligned.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// ---- Fonts ---------------------------------------------------------------------------------------
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_ULTRALIGHT FW_EXTRALIGHT
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR FW_NORMAL
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_DEMIBOLD FW_SEMIBOLD
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_ULTRABOLD FW_EXTRABOLD
#define FW_HEAVY 900
#define FW_BLACK FW_HEAVY

#define ANSI_CHARSET 0
// ANSI_CHARSET is 0, so a zeroed LOGFONT asks for the ANSI set; the default set must be asked for
// by name.
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define MAC_CHARSET 77
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define JOHAB_CHARSET 130
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define GREEK_CHARSET 161
#define TURKISH_CHARSET 162
#define VIETNAMESE_CHARSET 163
#define HEBREW_CHARSET 177
#define ARABIC_CHARSET 178
#define BALTIC_CHARSET 186
#define RUSSIAN_CHARSET 204
#define THAI_CHARSET 222
#define EASTEUROPE_CHARSET 238
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES 0x10
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
// The pitch sits in the low bits of lfPitchAndFamily and the family in the high four, so the two
// are combined: FIXED_PITCH | FF_MODERN is 0x31.
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// ---- Regions and clipping ------------------------------------------------------------------------
#define RGN_AND 1
// These are codes, not bits: RGN_AND | RGN_OR would be 3, which is RGN_XOR.
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5
#ifndef ERROR
#define ERROR 0
#endif
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
// Expands to whichever ERROR is defined where it is used, including one that another header
// defined first.
#define RGN_ERROR ERROR

// ---- Device capabilities -------------------------------------------------------------------------
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
// The physical size covers the whole sheet, while HORZRES and VERTRES cover the printable part.
// For a sheet 5100 pixels wide with HORZRES 4800 and PHYSICALOFFSETX 150, the right border is 5100
// - 4800 - 150 = 150.
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define SCALINGFACTORX 114
#define SCALINGFACTORY 115

// Answers to TECHNOLOGY that share only their prefix with the text flags above: DT_RASPRINTER and
// DT_RIGHT are both 2.
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_RASCAMERA 3
#define DT_CHARSTREAM 4
#define DT_METAFILE 5
#define DT_DISPFILE 6

#define RC_BITBLT 0x0001
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000

// No colour equals this, since a COLORREF keeps its channels in the low 24 bits; white is
// 0x00FFFFFF.
#define CLR_INVALID 0xFFFFFFFF
// Where long has 64 bits this is a positive 64-bit value: an unsigned 32-bit result compares equal
// to it, a signed 32-bit -1 does not.
#define GDI_ERROR 0xFFFFFFFFL
