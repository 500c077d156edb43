/*
 * Formats numbers with thousands separators and shortens long texts by replacing their middle with
 * dots.
 */
#include "platform/base/MessageText.h"
#include "platform/sys/Utf8Cut.h"

#include <string>

CString GroupedNumber(long long number)
{
    // Negating in unsigned arithmetic keeps the lowest long long, whose magnitude has no signed
    // form, from overflowing.
    const unsigned long long magnitude
        = number < 0 ? 0ull - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
    CString digits;
    digits.Format("%llu", magnitude);
    CString grouped = number < 0 ? "-" : "";
    for (int i = 0; i < digits.GetLength(); ++i) {
        // A comma goes where a multiple of three digits remains: in 1234567 before indexes 1 and
        // 4.
        if (i > 0 && (digits.GetLength() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

CString ShortenedText(const CString& text, int most)
{
    const size_t length = size_t(text.GetLength());
    if (length <= size_t(most))
        return text;
    const char* bytes = text.GetString();
    // With most at 120, each side gets 58 bytes, 119 in all with the dots.
    const size_t half = (size_t(most) - 3) / 2;
    const size_t head = Utf8CutLength(bytes, length, half);
    // The end starts at the first sequence that begins within its last `half` bytes.
    size_t tail = length - half;
    while (tail < length && (static_cast<unsigned char>(bytes[tail]) & 0xC0) == 0x80)
        ++tail;
    return CString(std::string(bytes, head) + "..." + std::string(bytes + tail, length - tail));
}
