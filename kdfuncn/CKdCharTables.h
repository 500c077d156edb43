#pragma once
#include <cstdint>

// The 8-bit character sets a GEDCOM file may be written in, as tables to Unicode code points.
class CKdCharTables {
public:
    // Windows-1252 byte 0x80-0x9F (other bytes are Latin-1); 0xFFFD for the five unassigned bytes.
    static uint32_t Windows1252(uint8_t byte);
    // IBM PC code page 437, bytes 0x80-0xFF.
    static uint32_t Ibm437(uint8_t byte);
    // ANSEL spacing characters 0x80-0xFF: the code point, 0 for the marks that have no visible form
    // (non-sorting and joiner controls), 0xFFFD for an unassigned byte. Combining bytes 0xE0-0xFE are
    // answered by AnselCombining.
    static uint32_t AnselSpacing(uint8_t byte);
    // The Unicode combining mark for an ANSEL combining byte (0xE0-0xFE), or 0 when the byte is not one.
    static uint32_t AnselCombining(uint8_t byte);
    // The precomposed character for a letter followed by a combining mark, or 0 when Unicode has none.
    static uint32_t Compose(uint32_t base, uint32_t mark);
};
