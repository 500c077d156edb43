#pragma once
// One accent of the [database] section: the colours and frame a person box takes when the person's
// flag has the accent's value.
#include "platform/base/CString.h"

class AccentFormat {
public:
    CString m_sFlagName;
    CString m_sFlagValue;
    COLORREF m_crText = 0;
    COLORREF m_crFill = 0xFFFFFF;
    bool m_bFillTransparent = false;
    COLORREF m_crLine = 0;
    bool m_bLineTransparent = false;
    CString m_sFrameFile;
    CString m_sFrameLocation = "CENTER";
    int m_nFrameWidth = 10;
    bool m_bFrameWidthFixed = false;
    COLORREF m_crFrameFill = 0xFFFFFF;
    bool m_bFrameFillTransparent = true;
    COLORREF m_crFrameLine = 0;
    bool m_bFrameLineTransparent = true;
};
