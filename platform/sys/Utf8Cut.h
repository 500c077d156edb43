#pragma once
// Where a limit counts bytes, text is cut only between UTF-8 sequences.
#include <cstddef>
#include <cstring>

// The largest length no greater than limit at which the text (of the given length) can be cut
// without splitting a UTF-8 sequence. Bytes that are not valid UTF-8 are cut where the limit falls.
inline size_t Utf8CutLength(const char* text, size_t length, size_t limit)
{
    if (length <= limit)
        return length;
    auto continuation = [&](size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
    size_t cut = limit;
    for (int back = 0; back < 3 && cut > 0 && continuation(cut); ++back)
        --cut;
    return continuation(cut) ? limit : cut;
}

// Copies the text into a buffer of the given size (at least 1 byte), terminated, cut between UTF-8
// sequences where it does not fit.
inline void Utf8CopyCut(char* buffer, size_t size, const char* text)
{
    size_t length = Utf8CutLength(text, std::strlen(text), size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}
