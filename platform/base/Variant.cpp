/*
 * Implements length-prefixed wide strings, their conversion to and from UTF-8, and the copying and
 * type conversion of variants. A conversion runs in two stages: Read turns the source into a
 * neutral Value, then Convert picks a routine by target type, parsing text as a number where
 * needed. The result is built in a local variant and replaces the destination after success, so a
 * failure leaves the destination as it was, and source and destination may be the same object. A
 * string held by a variant belongs to it: clearing frees it and copying duplicates it.
 */
#include "platform/base/Variant.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>

// ---- BSTR ------------------------------------------------------------------------------------

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    // Prefix (byte length), the characters, and a terminating zero.
    if (length > (std::numeric_limits<UINT>::max() - sizeof(UINT) - sizeof(OLECHAR)) / sizeof(OLECHAR))
        return nullptr;
    // The check above leaves room in a UINT for the prefix and terminator too, so neither this
    // product nor the allocation size wraps.
    UINT bytes = length * UINT(sizeof(OLECHAR));
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof(UINT) + bytes + sizeof(OLECHAR)));
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, &bytes, sizeof(UINT));
    // The caller gets the address of the first character, past the prefix; SysFreeString and
    // SysStringByteLen step back by the same amount to find the block and its length.
    BSTR result = reinterpret_cast<BSTR>(block + sizeof(UINT));
    if (text)
        std::memcpy(result, text, bytes);
    else
        std::memset(result, 0, bytes);
    result[length] = 0;
    return result;
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (text == nullptr)
        return nullptr;
    UINT length = 0;
    while (text[length])
        ++length;
    return SysAllocStringLen(text, length);
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(reinterpret_cast<unsigned char*>(text) - sizeof(UINT));
}

// The length comes from the prefix, not from a search for a zero, so characters after an embedded
// zero count as well.
UINT SysStringByteLen(BSTR text)
{
    if (text == nullptr)
        return 0;
    UINT bytes;
    std::memcpy(&bytes, reinterpret_cast<unsigned char*>(text) - sizeof(UINT), sizeof(UINT));
    return bytes;
}

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / UINT(sizeof(OLECHAR)); }

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i; anything malformed (bad lead or continuation
// byte, overlong form, surrogate, beyond U+10FFFF) gives U+FFFD and skips one byte.
char32_t DecodeUtf8(const std::string& text, size_t& i)
{
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t cp;
    // Leads 0x80 to 0xC1 and above 0xF4 drop to the last branch: they are continuation bytes,
    // starts of overlong two-byte forms, or values past the Unicode range.
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of the
    // text is caught before it is read.
    if (i + size_t(extra) >= text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = static_cast<unsigned char>(text[i + size_t(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by the number of continuation bytes: the smallest code point that needs that length.
    // E0 80 80 decodes to 0, below 0x800, and is rejected as overlong.
    static const char32_t minimum[] = { 0, 0x80, 0x800, 0x10000 };
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += size_t(extra) + 1;
    return cp;
}

// Writes cp with six payload bits in each continuation byte; U+20AC becomes E2 82 AC. Surrogates
// must be replaced beforehand, as Utf8FromBstr does.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

BSTR SysAllocStringFromUtf8(const char* text)
{
    if (text == nullptr)
        return nullptr;
    std::string in(text);
    std::u16string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        char32_t cp = DecodeUtf8(in, i);
        if (cp >= 0x10000) {
            // Beyond the 16-bit range a surrogate pair carries the 20 bits left after subtracting
            // 0x10000: U+1F600 leaves 0xF600, giving D83D and DE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(out.data()), UINT(out.size()));
}

CString Utf8FromBstr(const OLECHAR* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    for (size_t i = 0; text[i]; ++i) {
        char32_t cp = text[i];
        // Reading text[i + 1] stays inside the string because the character at i is not the
        // terminator.
        if (cp >= 0xD800 && cp <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// ---- VARIANT ---------------------------------------------------------------------------------

void VariantInit(VARIANT* var)
{
    if (var) {
        std::memset(var, 0, sizeof(VARIANT));
        var->vt = VT_EMPTY;
    }
}

HRESULT VariantClear(VARIANT* var)
{
    if (var == nullptr)
        return E_INVALIDARG;
    // A string is the one value here that owns memory; the reset afterwards keeps a second clear
    // from freeing it twice.
    if (var->vt == VT_BSTR)
        SysFreeString(var->bstrVal);
    VariantInit(var);
    return S_OK;
}

namespace {

// A new type needs a case here as well as in Read and Convert, since VariantChangeType turns away
// what this list lacks.
bool IsSupported(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY:
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_BOOL:
    case VT_BSTR:
        return true;
    default:
        return false;
    }
}

// A source value read out of a variant, before it is converted.
struct Value {
    enum Kind { Empty, Int, Real, Bool, Text } kind = Empty;
    int64_t i = 0;
    double d = 0;
    bool b = false;
    std::string text;
};

// Folds the many source types into a few kinds, so that each target needs one routine. VT_EMPTY
// takes the default and keeps the kind Empty. An int64_t holds the signed and the unsigned integer
// types alike.
Value Read(const VARIANT& v)
{
    Value r;
    switch (v.vt) {
    // The cast makes the byte signed even where plain char is not, so 0xFF reads as -1.
    case VT_I1: r.kind = Value::Int; r.i = static_cast<signed char>(v.cVal); break;
    case VT_UI1: r.kind = Value::Int; r.i = v.bVal; break;
    case VT_I2: r.kind = Value::Int; r.i = v.iVal; break;
    case VT_UI2: r.kind = Value::Int; r.i = v.uiVal; break;
    case VT_I4: r.kind = Value::Int; r.i = v.lVal; break;
    case VT_UI4: r.kind = Value::Int; r.i = v.ulVal; break;
    case VT_INT: r.kind = Value::Int; r.i = v.intVal; break;
    case VT_UINT: r.kind = Value::Int; r.i = v.uintVal; break;
    case VT_R4: r.kind = Value::Real; r.d = v.fltVal; break;
    case VT_R8: r.kind = Value::Real; r.d = v.dblVal; break;
    case VT_BOOL: r.kind = Value::Bool; r.b = v.boolVal != VARIANT_FALSE; break;
    case VT_BSTR: r.kind = Value::Text; r.text = Utf8FromBstr(v.bstrVal).Str(); break;
    default: break;
    }
    return r;
}

std::string_view Trimmed(const std::string& text)
{
    const char* space = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(space);
    return std::string_view(text).substr(first, last - first + 1);
}

// Parses a decimal number in the C locale: optional sign, digits with an optional '.' fraction,
// optional exponent. Answers an Int when the text has neither fraction nor exponent and fits.
HRESULT ParseNumber(const std::string& text, Value& out)
{
    // The text is checked by hand before from_chars sees it, because the grammar of from_chars
    // also admits words such as "inf" and "nan", which must not count as numbers.
    std::string_view s = Trimmed(text);
    size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        negative = s[pos++] == '-';
    size_t start = pos;
    // Counts digits on both sides of the point, so "5." and ".5" pass while a lone "." or blank
    // text fails.
    size_t digits = 0;
    bool integral = true;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (pos < s.size() && isDigit(s[pos]))
        ++pos, ++digits;
    if (pos < s.size() && s[pos] == '.') {
        integral = false;
        ++pos;
        while (pos < s.size() && isDigit(s[pos]))
            ++pos, ++digits;
    }
    if (digits == 0)
        return DISP_E_TYPEMISMATCH;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        integral = false;
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            ++pos;
        size_t expDigits = 0;
        while (pos < s.size() && isDigit(s[pos]))
            ++pos, ++expDigits;
        if (expDigits == 0)
            return DISP_E_TYPEMISMATCH;
    }
    if (pos != s.size())
        return DISP_E_TYPEMISMATCH;
    // The sign is left out since from_chars takes no plus; a minus is applied again to the result.
    std::string_view body = s.substr(start);
    if (integral) {
        uint64_t magnitude;
        auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
        // Larger whole numbers fall through and are read as a real, such as 9223372036854775808,
        // one past INT64_MAX.
        if (ec == std::errc() && end == body.data() + body.size() && magnitude <= uint64_t(INT64_MAX)) {
            out.kind = Value::Int;
            out.i = negative ? -int64_t(magnitude) : int64_t(magnitude);
            return S_OK;
        }
    }
    double d;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), d);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves d alone here; strtod in the C locale tells too large (infinite, which
        // overflows every type) from too small (zero or denormal, which is kept).
        static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        d = strtod_l(std::string(body).c_str(), nullptr, cLocale);
        if (std::isinf(d))
            return DISP_E_OVERFLOW;
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        return DISP_E_TYPEMISMATCH;
    }
    out.kind = Value::Real;
    out.d = negative ? -d : d;
    return S_OK;
}

// Rounds half to even, the automation rule for reals that become integers.
double RoundHalfEven(double d)
{
    // 2.5 has floor 2, which is even, and stays 2; 3.5 goes to 4; -2.5 has floor -3, which is odd,
    // and goes to -2.
    double floor = std::floor(d);
    double diff = d - floor;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0))
        return floor + 1;
    return floor;
}

// min and max are the target type's range; a number outside it is reported as an overflow instead
// of being wrapped. out is untouched on failure.
HRESULT ToInteger(const Value& v, int64_t min, int64_t max, int64_t& out)
{
    switch (v.kind) {
    case Value::Empty:
        out = 0;
        return S_OK;
    case Value::Bool:
        // True is all bits set: -1, or the largest value of an unsigned type.
        out = v.b ? (min < 0 ? -1 : max) : 0;
        return S_OK;
    case Value::Int:
        if (v.i < min || v.i > max)
            return DISP_E_OVERFLOW;
        out = v.i;
        return S_OK;
    case Value::Real: {
        double r = RoundHalfEven(v.d);
        // Tested after rounding, so 255.4 fits a byte while 255.5 rounds to 256 and fails. The
        // negated form also turns away NaN, for which both comparisons are false.
        if (!(r >= double(min) && r <= double(max)))
            return DISP_E_OVERFLOW;
        out = int64_t(r);
        return S_OK;
    }
    case Value::Text: {
        Value number;
        HRESULT hr = ParseNumber(v.text, number);
        return FAILED(hr) ? hr : ToInteger(number, min, max, out);
    }
    }
    return DISP_E_TYPEMISMATCH;
}

HRESULT ToReal(const Value& v, double& out)
{
    switch (v.kind) {
    case Value::Empty:
        out = 0;
        return S_OK;
    case Value::Bool:
        out = v.b ? -1 : 0;
        return S_OK;
    case Value::Int:
        out = double(v.i);
        return S_OK;
    case Value::Real:
        out = v.d;
        return S_OK;
    case Value::Text: {
        Value number;
        HRESULT hr = ParseNumber(v.text, number);
        return FAILED(hr) ? hr : ToReal(number, out);
    }
    }
    return DISP_E_TYPEMISMATCH;
}

HRESULT ToBool(const Value& v, bool& out)
{
    // The words are tried first, in any letter case; other text has to be a number, so "0" is
    // false, "0.5" true, and empty text a type mismatch.
    if (v.kind == Value::Text) {
        CString word(Trimmed(v.text));
        if (word.CompareNoCase("True") == 0) {
            out = true;
            return S_OK;
        }
        if (word.CompareNoCase("False") == 0) {
            out = false;
            return S_OK;
        }
        Value number;
        HRESULT hr = ParseNumber(v.text, number);
        return FAILED(hr) ? hr : ToBool(number, out);
    }
    switch (v.kind) {
    case Value::Int: out = v.i != 0; break;
    // No rounding takes place, so 0.3 is true here although it becomes 0 as an integer.
    case Value::Real: out = v.d != 0; break;
    case Value::Bool: out = v.b; break;
    default: out = false; break;
    }
    return S_OK;
}

// General format picks fixed or exponent notation and drops trailing zeros: 0.5 gives "0.5", and
// 1e20 at 15 digits becomes "1E+20".
std::string FormatReal(double d, int precision)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, precision);
    std::string text(buf, ec == std::errc() ? end : buf);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

std::string ToText(const Value& v, USHORT flags, VARTYPE from)
{
    switch (v.kind) {
    case Value::Int:
        return std::to_string(v.i);
    case Value::Real:
        // Seven digits suit a float: 0.1f widened to double would show as 0.100000001490116 at 15.
        return FormatReal(v.d, from == VT_R4 ? 7 : 15);
    case Value::Bool:
        if (flags & VARIANT_ALPHABOOL)
            return v.b ? "True" : "False";
        return v.b ? "-1" : "0";
    case Value::Text:
        return v.text;
    case Value::Empty:
        break;
    }
    return std::string();
}

// Fills out, which the caller has initialised, with src as type vt. On failure out may already
// carry the new type tag and a zero, so the caller must discard it.
HRESULT Convert(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT& out)
{
    Value v = Read(src);
    int64_t i = 0;
    HRESULT hr = S_OK;
    out.vt = vt;
    switch (vt) {
    case VT_EMPTY:
        return S_OK;
    case VT_I1:
        hr = ToInteger(v, INT8_MIN, INT8_MAX, i);
        out.cVal = CHAR(i);
        return hr;
    case VT_UI1:
        hr = ToInteger(v, 0, UINT8_MAX, i);
        out.bVal = BYTE(i);
        return hr;
    case VT_I2:
        hr = ToInteger(v, INT16_MIN, INT16_MAX, i);
        out.iVal = SHORT(i);
        return hr;
    case VT_UI2:
        hr = ToInteger(v, 0, UINT16_MAX, i);
        out.uiVal = USHORT(i);
        return hr;
    case VT_I4:
    case VT_INT:
        hr = ToInteger(v, INT32_MIN, INT32_MAX, i);
        out.lVal = LONG(i);
        return hr;
    case VT_UI4:
    case VT_UINT:
        hr = ToInteger(v, 0, UINT32_MAX, i);
        out.ulVal = ULONG(i);
        return hr;
    case VT_R4: {
        double d = 0;
        hr = ToReal(v, d);
        // A finite value too large for a float is an overflow; infinities and NaN pass this test
        // and are stored.
        if (SUCCEEDED(hr) && std::isfinite(d) && std::abs(d) > double(std::numeric_limits<float>::max()))
            return DISP_E_OVERFLOW;
        out.fltVal = float(d);
        return hr;
    }
    case VT_R8:
        hr = ToReal(v, out.dblVal);
        return hr;
    case VT_BOOL: {
        bool b = false;
        hr = ToBool(v, b);
        out.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
        return hr;
    }
    case VT_BSTR:
        // An empty variant gives an allocated string of length zero, so a null result here means
        // that the allocation failed.
        out.bstrVal = SysAllocStringFromUtf8(ToText(v, flags, src.vt).c_str());
        return out.bstrVal ? S_OK : E_OUTOFMEMORY;
    default:
        return DISP_E_BADVARTYPE;
    }
}

} // namespace

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src)
{
    if (dest == nullptr || src == nullptr)
        return E_INVALIDARG;
    if (dest == src)
        return S_OK;
    // The duplicate is made before dest is cleared, so running out of memory leaves dest as it
    // was. Passing the length keeps embedded zeros.
    VARIANT copy = *src;
    if (src->vt == VT_BSTR && src->bstrVal) {
        copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
        if (copy.bstrVal == nullptr)
            return E_OUTOFMEMORY;
    }
    VariantClear(dest);
    *dest = copy;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt)
{
    if (dest == nullptr || src == nullptr)
        return E_INVALIDARG;
    if (!IsSupported(vt) || !IsSupported(src->vt))
        return DISP_E_BADVARTYPE;
    if (src->vt == vt)
        return VariantCopy(dest, src);
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = Convert(*src, flags, vt, result);
    if (FAILED(hr))
        return hr; // nothing was allocated on a failed conversion
    VariantClear(dest); // dest may be src, whose value has been read already
    *dest = result;
    return S_OK;
}
