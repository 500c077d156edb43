#include "kdfuncn/CKdTextDecoder.h"

#include "kdfuncn/CKdCharTables.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr size_t kBlock = 64;

// Whether the kBlock bytes at p are all printable ASCII, CR or LF, as most of a GEDCOM file is: the
// scans below take such blocks whole.
bool IsPlainBlock(const unsigned char* p)
{
#if defined(__SSE2__)
    // Sixteen bytes a step: a signed comparison takes the bytes below 0x20 and those from 0x80 at once.
    __m128i special = _mm_setzero_si128();
    for (size_t i = 0; i < kBlock; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i odd
            = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)));
        const __m128i ends
            = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
        special = _mm_or_si128(special, _mm_andnot_si128(ends, odd));
    }
    return _mm_movemask_epi8(special) == 0;
#else
    unsigned char special = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        const unsigned char c = p[i];
        special |= static_cast<unsigned char>(((c < 0x20) & (c != '\n') & (c != '\r')) | (c >= 0x7F));
    }
    return special == 0;
#endif
}

void AppendUtf8(CKdLargeText& out, uint32_t cp)
{
    if (cp == 0)
        return;
    if (cp < 0x20 || cp == 0x7F) {
        out.push_back((cp == '\r' || cp == '\n') ? static_cast<char>(cp) : ' ');
    } else if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp < 0xE000)
            cp = 0xFFFD;
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x110000) {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        AppendUtf8(out, 0xFFFD);
    }
}

// Length of the valid UTF-8 sequence at p (1 to 4), or 0 when the bytes there are not one.
size_t Utf8SequenceLength(const unsigned char* p, size_t left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    size_t n;
    uint32_t min;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else
        return 0;
    if (left < n)
        return 0;
    uint32_t cp = c & (0x3F >> (n - 1));
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
        return 0;
    return n;
}

CKdLargeText DecodeUtf8(std::string_view bytes)
{
    CKdLargeText out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char c = p[i];
        if (c >= 0x20 && c < 0x7F) {
            size_t j = i + 1;
            while (j < size && p[j] >= 0x20 && p[j] < 0x7F)
                ++j;
            out.insert(out.end(), bytes.data() + i, bytes.data() + j);
            i = j;
            continue;
        }
        if (c < 0x80) {
            AppendUtf8(out, c);
            ++i;
            continue;
        }
        const size_t n = Utf8SequenceLength(p + i, size - i);
        if (n == 0) {
            // A stray byte in a UTF-8 file is most likely a Windows-1252 character.
            AppendUtf8(out, CKdCharTables::Windows1252(c));
            ++i;
        } else {
            out.insert(out.end(), bytes.data() + i, bytes.data() + i + n);
            i += n;
        }
    }
    return out;
}

CKdLargeText DecodeSingleByte(std::string_view bytes, uint32_t (*table)(uint8_t))
{
    CKdLargeText out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char c : bytes)
        AppendUtf8(out, c < 0x80 ? c : table(c));
    return out;
}

CKdLargeText DecodeUtf16(std::string_view bytes, bool littleEndian)
{
    CKdLargeText out;
    out.reserve(bytes.size() / 2);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t i) -> uint32_t {
        return littleEndian ? (p[2 * i] | (p[2 * i + 1] << 8)) : ((p[2 * i] << 8) | p[2 * i + 1]);
    };
    for (size_t i = 0; i < units; ++i) {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
            const uint32_t low = unit(i + 1);
            if (low >= 0xDC00 && low < 0xE000) {
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(out, u);
    }
    return out;
}

// ANSEL writes its combining marks before the letter they belong to; Unicode after it. The marks are
// kept until the letter comes, then composed into one character wherever Unicode has one.
CKdLargeText DecodeAnsel(std::string_view bytes)
{
    CKdLargeText out;
    out.reserve(bytes.size() + bytes.size() / 8);
    uint32_t marks[8];
    size_t markCount = 0;
    auto flush = [&](uint32_t base) {
        size_t i = 0;
        for (; i < markCount; ++i) {
            const uint32_t composed = CKdCharTables::Compose(base, marks[i]);
            if (composed == 0)
                break;
            base = composed;
        }
        AppendUtf8(out, base);
        for (; i < markCount; ++i)
            AppendUtf8(out, marks[i]);
        markCount = 0;
    };
    for (unsigned char c : bytes) {
        if (const uint32_t mark = CKdCharTables::AnselCombining(c)) {
            if (markCount < std::size(marks))
                marks[markCount++] = mark;
            continue;
        }
        if (c == '\r' || c == '\n') {
            // Marks with no letter before the line end stand alone.
            for (size_t i = 0; i < markCount; ++i)
                AppendUtf8(out, marks[i]);
            markCount = 0;
            out.push_back(static_cast<char>(c));
            continue;
        }
        const uint32_t cp = c < 0x80 ? c : CKdCharTables::AnselSpacing(c);
        if (cp == 0)
            continue;
        flush(cp);
    }
    for (size_t i = 0; i < markCount; ++i)
        AppendUtf8(out, marks[i]);
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

} // namespace

std::string CKdTextDecoder::HeaderCharset(std::string_view bytes)
{
    // The header comes first; CHAR is one of its level-1 lines. Only the start of the file is looked at.
    const std::string_view head = bytes.substr(0, 64 * 1024);
    size_t pos = 0;
    bool first = true;
    while (pos < head.size()) {
        size_t end = head.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = head.size();
        std::string_view line = head.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty())
            continue;
        if (!first && line.front() == '0')
            break;
        first = false;
        if (!StartsWith(line, "1 CHAR"))
            continue;
        line.remove_prefix(6);
        std::string value;
        for (char c : line)
            if (c != ' ' && c != '\t' && c != '_' && c != '-')
                value += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return value;
    }
    return {};
}

bool CKdTextDecoder::IsUtf8WithMultibyte(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    bool multibyte = false;
    for (size_t i = 0; i < size;) {
        if (i + kBlock <= size && IsPlainBlock(p + i)) {
            i += kBlock;
            continue;
        }
        for (const size_t end = std::min(i + kBlock, size); i < end;) {
            if (p[i] < 0x80) {
                ++i;
                continue;
            }
            const size_t n = Utf8SequenceLength(p + i, size - i);
            if (n == 0)
                return false;
            multibyte = true;
            i += n;
        }
    }
    return multibyte;
}

bool CKdTextDecoder::StartsAsUtf16(std::string_view bytes)
{
    return StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")
        || (bytes.size() >= 2 && (bytes[0] == 0) != (bytes[1] == 0));
}

CKdTextDecoder::Encoding CKdTextDecoder::Detect(std::string_view bytes)
{
    if (StartsWith(bytes, "\xEF\xBB\xBF"))
        return Encoding::Utf8;
    if (StartsAsUtf16(bytes)) // without a mark, big-endian text has the zero byte of an ASCII letter first
        return StartsWith(bytes, "\xFE\xFF") || bytes[0] == 0 ? Encoding::Utf16BE : Encoding::Utf16LE;

    const std::string charset = HeaderCharset(bytes);
    if (charset == "ANSEL")
        return Encoding::Ansel;
    if (charset == "UTF8" || charset == "UNICODE")
        return Encoding::Utf8;
    // Files labelled with an 8-bit set are often UTF-8 in fact; a valid multibyte sequence settles it.
    if (IsUtf8WithMultibyte(bytes))
        return Encoding::Utf8;
    if (charset == "IBMPC" || charset == "CP437" || charset == "IBM437")
        return Encoding::Ibm437;
    // ASCII, ANSI, Windows-1252 and Latin-1 (read as its superset Windows-1252), and any unknown label.
    return Encoding::Windows1252;
}

bool CKdTextDecoder::IsCleanUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    for (size_t i = 0; i < size;) {
        if (i + kBlock <= size && IsPlainBlock(p + i)) {
            i += kBlock;
            continue;
        }
        for (const size_t end = std::min(i + kBlock, size); i < end;) {
            const unsigned char c = p[i];
            if ((c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            const size_t n = c < 0x80 ? 0 : Utf8SequenceLength(p + i, size - i);
            if (n == 0)
                return false;
            i += n;
        }
    }
    return true;
}

CKdLargeText CKdTextDecoder::Decode(CKdLargeText&& bytes)
{
    const std::string_view view = View(bytes);
    const Encoding encoding = Detect(view);
    // An 8-bit file is only taken for one when it is no valid UTF-8 with a multibyte letter; clean
    // UTF-8 that holds none is plain ASCII, which every 8-bit set reads alike.
    const bool asciiCompatible
        = encoding == Encoding::Utf8 || encoding == Encoding::Windows1252 || encoding == Encoding::Ibm437;
    if (asciiCompatible) {
        const size_t bom = StartsWith(view, "\xEF\xBB\xBF") ? 3 : 0;
        if (IsCleanUtf8(view.substr(bom))) {
            bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bom));
            return std::move(bytes);
        }
    }
    // The file's bytes go before the database is read: the text takes their place.
    CKdLargeText text = Decode(view, encoding);
    CKdLargeText().swap(bytes);
    return text;
}

CKdLargeText CKdTextDecoder::Decode(std::string_view bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        if (StartsWith(bytes, "\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        return DecodeUtf8(bytes);
    case Encoding::Utf16LE:
        if (StartsWith(bytes, "\xFF\xFE"))
            bytes.remove_prefix(2);
        return DecodeUtf16(bytes, true);
    case Encoding::Utf16BE:
        if (StartsWith(bytes, "\xFE\xFF"))
            bytes.remove_prefix(2);
        return DecodeUtf16(bytes, false);
    case Encoding::Ansel:
        return DecodeAnsel(bytes);
    case Encoding::Ibm437:
        return DecodeSingleByte(bytes, &CKdCharTables::Ibm437);
    case Encoding::Windows1252:
        break;
    }
    return DecodeSingleByte(bytes, &CKdCharTables::Windows1252);
}
