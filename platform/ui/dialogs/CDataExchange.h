#pragma once
// Dialog data exchange: a window's DoDataExchange calls DDX_ functions, each of which moves one value
// between a member and a control (to the control when loading, from it when saving), and DDV_
// functions, which check the value just read. A value that cannot be read or lies outside its range
// is explained in a message box with the class library's standard text ("Please enter an integer
// between %1 and %2." ...); the control gets the focus (an edit's text is selected) and the exchange
// ends with CUserException, which UpdateData turns into FALSE.
#include "platform/base/CString.h"
#include "platform/ui/WinUser.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls to members, with validation
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr; // the control the last DDX_ worked on
    BOOL m_bEditLastControl = FALSE;

    // The control with the id; throws CUserException (after a message) when the window has none.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Gives the last control the focus (selecting an edit's text) and abandons the exchange.
    [[noreturn]] void Fail();
};

// Texts of edits, static texts and the edit part of combo boxes. Numbers are written with "%d",
// "%u", "%ld"; floats with 6 significant digits and doubles with 15 ("%.*g"); they are read in the C
// locale, blanks around them allowed and nothing else.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// A check box: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The radio group that starts at nIDC (up to the next control with WS_GROUP): the index of the
// checked radio button in it, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& index);
// Attaches rControl to the control once (as SubclassDlgItem), so that its class handles the control.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// List boxes and combo boxes: the selected index (-1 for none) or its text. Loading a text selects
// the first item that starts with it (the exact one for the Exact forms); a combo box with an edit
// part shows the text also when no item has it.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);

// Range checks of the value the previous DDX_Text read; they check only when saving.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
// Saving: refuses a text longer than nChars bytes. Loading: limits what the edit takes.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
