/*
 * Moves values between a dialog's controls and variables, in the direction given by
 * m_bSaveAndValidate: TRUE reads the controls, FALSE fills them. Each DDX function looks up its
 * control through PrepareCtrl or PrepareEditCtrl, which also record it as the last control. The
 * DDV functions take no control id and work on that record, so a DDV call must directly follow the
 * DDX call for the same value. Rejected input goes through FailWith to Fail, which throws
 * CUserException, so the caller's remaining exchanges are skipped.
 */
#include "platform/ui/dialogs/CDataExchange.h"
#include "platform/base/CException.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/user/WindowHandle.h"

#include <cfloat>
#include <cmath>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <strings.h>

namespace {

const char kParseInt[] = "Please enter an integer.";
const char kParseUInt[] = "Please enter a positive integer.";
const char kParseByte[] = "Please enter an integer between 0 and 255.";
const char kParseReal[] = "Please enter a number.";
const char kIntRange[] = "Please enter an integer between %1 and %2.";
const char kRealRange[] = "Please enter a number between %1 and %2.";
const char kStringSize[] = "Please enter no more than %1 characters.";

// The length leaves out the terminating null, hence the extra byte in the buffer. Resizing to the
// count really copied drops that byte again, and a negative count gives an empty text.
CString WindowText(HWND hwnd)
{
    int length = GetWindowTextLength(hwnd);
    std::string text(size_t(length) + 1, '\0');
    int copied = GetWindowText(hwnd, text.data(), length + 1);
    text.resize(size_t(std::max(copied, 0)));
    return CString(std::move(text));
}

// %1 and %2 replaced by the two texts, as the class library formats its prompts.
CString FormatPrompt(const char* prompt, const CString& one, const CString& two = CString())
{
    // With "1" and "10", kIntRange becomes "Please enter an integer between 1 and 10." Inserted
    // text is not scanned again, so a "%2" inside the first text would stay as it is.
    std::string out;
    for (const char* p = prompt; *p; ++p) {
        if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
            out += (p[1] == '1' ? one : two).GetString();
            ++p;
        } else {
            out += *p;
        }
    }
    return CString(std::move(out));
}

// Shows the message before Fail moves the focus to the control. It can be declared noreturn
// because Fail throws on every path; callers rely on this and have no return after it.
[[noreturn]] void FailWith(CDataExchange* pDX, const CString& text, UINT type = MB_OK)
{
    AfxMessageBox(text.GetString(), type);
    pDX->Fail();
}

// The text without the blanks around it.
std::string_view Trimmed(const CString& text)
{
    std::string_view view(text.GetString(), size_t(text.GetLength()));
    size_t first = view.find_first_not_of(" \t");
    // Nothing but blanks: the callers see an empty view and reject it. Otherwise the view points
    // into the CString's own buffer and must not outlive it.
    if (first == std::string_view::npos)
        return {};
    size_t last = view.find_last_not_of(" \t");
    return view.substr(first, last - first + 1);
}

// Accepts a whole decimal number that fits T and leaves out untouched on failure. The value is
// parsed as long long first, so the range check sees it before it is narrowed: " +300 " for a BYTE
// is trimmed, loses its plus sign, parses as 300 and is refused because it exceeds 255.
template<typename T>
bool ParseInteger(const CString& text, T& out)
{
    std::string_view view = Trimmed(text);
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    if (view.empty() || view.front() == '+')
        return false;
    long long value = 0;
    // from_chars takes no leading plus sign, which is why it was removed above. It stops at the
    // first character that does not belong, so "12x" is caught by comparing end with the end of
    // the text.
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size())
        return false;
    if (value < (long long)std::numeric_limits<T>::min() || value > (long long)std::numeric_limits<T>::max())
        return false;
    out = T(value);
    return true;
}

// Parses in 64 bits so that 4294967296 is read in full and then refused by the UINT32_MAX test
// instead of wrapping to 0.
bool ParseUnsigned(const CString& text, UINT& out)
{
    std::string_view view = Trimmed(text);
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    if (view.empty() || view.front() == '-' || view.front() == '+')
        return false;
    unsigned long long value = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size() || value > UINT32_MAX)
        return false;
    out = UINT(value);
    return true;
}

template<typename T>
bool ParseReal(const CString& text, T& out)
{
    std::string_view view = Trimmed(text);
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    if (view.empty() || view.front() == '+')
        return false;
    T value = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // from_chars also reads "inf" and "nan" as numbers; isfinite keeps them out of the variable.
    if (error != std::errc() || end != view.data() + view.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// Here digits counts significant digits, not decimals: with 6, 0.1f gives "0.1" and 1234567 gives
// "1.23457e+06". A value with more digits is therefore rounded in the control, and saving reads
// back the rounded number.
template<typename T>
CString RealText(T value, int digits)
{
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, digits);
    return error == std::errc() ? CString(std::string(buffer, end)) : CString();
}

// When the text does not parse, value keeps its former content, as ParseInteger writes it only on
// success.
template<typename T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, const char* parseError)
{
    HWND hwnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!ParseInteger(WindowText(hwnd), value))
            FailWith(pDX, parseError);
    } else {
        SetWindowText(hwnd, std::to_string(value).c_str());
    }
}

template<typename T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits)
{
    HWND hwnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!ParseReal(WindowText(hwnd), value))
            FailWith(pDX, kParseReal);
    } else {
        SetWindowText(hwnd, RealText(value, digits).GetString());
    }
}

// Both limits are allowed values. Nothing is checked while the controls are being filled, so a
// variable that starts out of range can still be shown. When saving, the DDX call has already
// stored the value, so a refused number stays in the variable.
template<typename T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    FailWith(pDX, FormatPrompt(kIntRange, std::to_string(minVal).c_str(), std::to_string(maxVal).c_str()),
        MB_ICONEXCLAMATION);
}

template<typename T>
void CheckRealRange(CDataExchange* pDX, T value, T minVal, T maxVal, int digits)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    FailWith(pDX, FormatPrompt(kRealRange, RealText(minVal, digits), RealText(maxVal, digits)), MB_ICONEXCLAMATION);
}

bool IsComboBox(HWND hwnd) { return ::strcasecmp(hwnd->className.GetString(), "COMBOBOX") == 0; }

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate)
    , m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hwnd = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (!hwnd)
        throw CUserException(); // a dialog without the control: a fault of the program, not of the user
    // Recorded only once the control is found; Fail and DDV_MaxChars use it later.
    m_hWndLastControl = hwnd;
    m_bEditLastControl = FALSE;
    return hwnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hwnd = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hwnd;
}

void CDataExchange::Fail()
{
    // The control may have been destroyed since it was recorded, so it is checked before use. The
    // exception is thrown in either case.
    if (m_bSaveAndValidate && IsLiveWindow(m_hWndLastControl)) {
        SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hwnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hwnd);
    else
        SetWindowText(hwnd, value.GetString());
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeInteger(pDX, nIDC, value, kParseInt); }

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeInteger(pDX, nIDC, value, kParseInt); }

void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeInteger(pDX, nIDC, value, kParseInt); }

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { ExchangeInteger(pDX, nIDC, value, kParseByte); }

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    HWND hwnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!ParseUnsigned(WindowText(hwnd), value))
            FailWith(pDX, kParseUInt);
    } else {
        SetWindowText(hwnd, std::to_string(value).c_str());
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, FLT_DIG); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, DBL_DIG); }

// The value is the BST_ state: 0 unchecked, 1 checked, 2 indeterminate. Others are clamped when
// filling, so 5 is sent as 2 and -1 as 0.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = int(SendMessage(hwnd, BM_GETCHECK, 0, 0));
    else
        SendMessage(hwnd, BM_SETCHECK, WPARAM(std::clamp(value, 0, 2)), 0);
}

// The index counts radio buttons from nIDC, which should be the first of its group; other controls
// in between are passed over without being counted. With three buttons and index 1, the second is
// checked and the others are cleared; -1 clears all three. Saving gives the first checked button,
// or -1 when there is none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = -1;
    int button = 0;
    do {
        if (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (!pDX->m_bSaveAndValidate)
                SendMessage(hwnd, BM_SETCHECK, button == index ? BST_CHECKED : BST_UNCHECKED, 0);
            else if (index == -1 && SendMessage(hwnd, BM_GETCHECK, 0, 0) != 0)
                index = button;
            ++button;
        }
        // The test comes after the step because the first button normally carries WS_GROUP itself;
        // the next control with that style starts another group and ends the walk.
        hwnd = GetWindow(hwnd, GW_HWNDNEXT);
    } while (hwnd && !(GetWindowLong(hwnd, GWL_STYLE) & WS_GROUP));
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Later exchanges find the object attached and leave here, without changing the recorded last
    // control.
    if (rControl.m_hWnd)
        return;
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    rControl.SubclassWindow(hwnd); // refused when another object already has the control
}

// No selection is -1 in both directions: LB_GETCURSEL answers LB_ERR, and LB_SETCURSEL with -1
// clears the selection.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = int(SendMessage(hwnd, LB_GETCURSEL, 0, 0));
    else
        SendMessage(hwnd, LB_SETCURSEL, WPARAM(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        // LB_SELECTSTRING matches the start of an item, so "Red" may select "Reddish"; -1 searches
        // from the top.
        SendMessage(hwnd, LB_SELECTSTRING, WPARAM(-1), LPARAM(value.GetString()));
        return;
    }
    int index = int(SendMessage(hwnd, LB_GETCURSEL, 0, 0));
    value.Empty();
    if (index == LB_ERR)
        return;
    int length = int(SendMessage(hwnd, LB_GETTEXTLEN, WPARAM(index), 0));
    std::string text(size_t(std::max(length, 0)) + 1, '\0');
    SendMessage(hwnd, LB_GETTEXT, WPARAM(index), LPARAM(text.data()));
    // Building from c_str() ends the value at the terminator and drops the spare byte.
    value = CString(text.c_str());
}

// Only filling differs from DDX_LBString: the whole item must match, and without a match the
// current selection stays.
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bSaveAndValidate) {
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    int index = int(SendMessage(hwnd, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(value.GetString())));
    if (index != LB_ERR)
        SendMessage(hwnd, LB_SETCURSEL, WPARAM(index), 0);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = int(SendMessage(hwnd, CB_GETCURSEL, 0, 0));
    else
        SendMessage(hwnd, CB_SETCURSEL, WPARAM(index), 0);
}

// Saving reads the control's text, not the selected item, so an entry typed by the user is kept
// even when the list lacks it.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hwnd);
    else if (SendMessage(hwnd, CB_SELECTSTRING, WPARAM(-1), LPARAM(value.GetString())) == CB_ERR)
        SetWindowText(hwnd, value.GetString()); // shown by a combo box with an edit part only
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = WindowText(hwnd);
        return;
    }
    int index = int(SendMessage(hwnd, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(value.GetString())));
    if (index != CB_ERR)
        SendMessage(hwnd, CB_SETCURSEL, WPARAM(index), 0);
    else
        SetWindowText(hwnd, value.GetString());
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { CheckRange(pDX, value, minVal, maxVal); }

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    // Widened to int, which holds every short, so the comparison and the prompt are exact.
    CheckRange<int>(pDX, value, minVal, maxVal);
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    CheckRange<int>(pDX, value, minVal, maxVal);
}

void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

// Saving checks the stored text, while filling sets a limit on the control so that the user cannot
// type past nChars. The limit is sent only if the last control was prepared by PrepareEditCtrl.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > nChars)
            FailWith(pDX, FormatPrompt(kStringSize, std::to_string(nChars).c_str()), MB_ICONEXCLAMATION);
        return;
    }
    HWND hwnd = pDX->m_hWndLastControl;
    if (!IsLiveWindow(hwnd) || !pDX->m_bEditLastControl)
        return;
    // Combo boxes and edits use different messages for the same limit.
    SendMessage(hwnd, IsComboBox(hwnd) ? CB_LIMITTEXT : EM_LIMITTEXT, WPARAM(nChars), 0);
}
