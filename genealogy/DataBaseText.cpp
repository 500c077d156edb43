/*
 * Reads marks and numbers out of database text, and trims, cuts, decodes and capitalizes such
 * text. The number readers share one saturating parser and differ only in the range they clamp to.
 * The trimming functions build on TrimWhiteRight, and Upper steps through its text with
 * FirstCharacterLength to decide whether Qt may convert it.
 */
#include "genealogy/DataBaseText.h"
#include "platform/sys/Utf8Cut.h"
#include <algorithm>
#include <climits>
#include <cstring>

namespace DataBaseText {

bool IsTrueMark(const CString& mark) { return mark == "T" || mark == "Y" || mark == "1"; }

namespace {

// Sign and magnitude of the leading number, the magnitude saturated just above INT_MAX.
long long ParseLeading(const char* text)
{
    // A null text reads as 0, as does one with no digits after the blanks and sign.
    if (!text)
        return 0;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // Stopping at 2147483648 after each digit keeps the next multiplication far inside 64 bits.
    // The one above INT_MAX lets a negative number still reach INT_MIN.
    long long number = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        number = std::min<long long>(number * 10 + (*text - '0'), 1LL + INT_MAX);
    return negative ? -number : number;
}

bool IsWhite(const std::string& s, size_t at)
{
    char ch = s[at];
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

bool IsNoBreakSpaceAt(const std::string& s, size_t at)
{
    return at + 1 < s.size() && s[at] == '\xC2' && s[at + 1] == '\xA0';
}

bool IsNoBreakSpaceBefore(const std::string& s, size_t end)
{
    return end >= 2 && s[end - 2] == '\xC2' && s[end - 1] == '\xA0';
}

} // namespace

int BoundedNumber(const char* text, int limit)
{
    // With limit 100, "250" gives 100 and "-5" gives 0. The limit must not be negative, since
    // std::clamp needs its bounds in order.
    return int(std::clamp<long long>(ParseLeading(text), 0, limit));
}

int LeadingNumber(const char* text) { return int(std::clamp<long long>(ParseLeading(text), INT_MIN, INT_MAX)); }

CString TrimWhiteRight(const CString& text)
{
    const std::string& s = text.Str();
    size_t end = s.size();
    // Plain blanks and no-break spaces may alternate, so both are tried at each step. A no-break
    // space goes as two bytes, leaving no half character behind.
    while (end > 0) {
        if (IsWhite(s, end - 1))
            --end;
        else if (IsNoBreakSpaceBefore(s, end))
            end -= 2;
        else
            break;
    }
    return CString(s.substr(0, end));
}

CString TrimWhite(const CString& text)
{
    const std::string& s = text.Str();
    size_t start = 0;
    while (start < s.size()) {
        if (IsWhite(s, start))
            ++start;
        else if (IsNoBreakSpaceAt(s, start))
            start += 2;
        else
            break;
    }
    return TrimWhiteRight(CString(s.substr(start)));
}

CString TrimTrailingCommas(const CString& text)
{
    CString result = TrimWhiteRight(text);
    // White space is trimmed again after each comma: "Paris, , " becomes "Paris, ,", then
    // "Paris,", then "Paris".
    while (!result.IsEmpty() && result.GetAt(result.GetLength() - 1) == ',')
        result = TrimWhiteRight(result.Left(result.GetLength() - 1));
    return result;
}

CString Utf8Left(const CString& text, int bytes)
{
    if (bytes <= 0)
        return CString();
    // The check above matters here: a negative count would turn into a huge size_t.
    size_t cut = Utf8CutLength(text.GetString(), size_t(text.GetLength()), size_t(bytes));
    return text.Left(int(cut));
}

CString Unescape(const CString& text)
{
    static const char shown[] = { '~', '|', '<', '>' };
    std::string result = text.Str();
    // Working byte by byte cannot damage UTF-8, whose multi-byte characters hold no byte below
    // 0x80.
    for (char& ch : result)
        if (ch >= '\x01' && ch <= '\x04')
            ch = shown[ch - 1];
    return CString(result);
}

} // namespace DataBaseText

#include <QString>

namespace DataBaseText {

CString Upper(const CString& text)
{
    // Text that is not UTF-8 (or is plain ASCII) keeps its bytes; only ASCII letters change.
    bool plain = true;
    for (int i = 0; i < text.GetLength();) {
        if (static_cast<unsigned char>(text.GetAt(i)) < 0x80) {
            ++i;
            continue;
        }
        int length = FirstCharacterLength(text.Mid(i, 4));
        // A length of 1 for a byte of 0x80 or above means a broken sequence. Qt would put
        // replacement characters there, so the whole text takes the bytewise way instead.
        if (length == 1)
            return CString(text).MakeUpper();
        plain = false;
        i += length;
    }
    if (plain)
        return CString(text).MakeUpper();
    // Capitals can take more or fewer bytes than the small letters did, so the length is taken
    // from the converted bytes.
    QByteArray bytes = QString::fromUtf8(text.GetString(), text.GetLength()).toUpper().toUtf8();
    return CString(std::string(bytes.constData(), size_t(bytes.size())));
}

int FirstCharacterLength(const CString& text)
{
    if (text.IsEmpty())
        return 0;
    unsigned char lead = static_cast<unsigned char>(text.GetAt(0));
    // The lead byte promises a length, and the loop checks that the continuation bytes are there:
    // C3 89 gives 2, a C3 at the end of the text gives 1.
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    for (int i = 1; i < length; ++i)
        if (i >= text.GetLength() || (static_cast<unsigned char>(text.GetAt(i)) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace DataBaseText
