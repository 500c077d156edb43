#pragma once
#include "kdfuncn/CKdLargeAllocator.h"

#include <string_view>
#include <vector>

// The text of an open database: the decoded file, and the values its records had to change or join
// (CONC and CONT lines, '@@', blanks in place of line breaks). Neither ever moves while the pool
// lives, so the database's records hold plain views into them and most values are never copied.
class CKdStringPool {
public:
    CKdStringPool() = default;
    CKdStringPool(const CKdStringPool&) = delete;
    CKdStringPool& operator=(const CKdStringPool&) = delete;

    // Takes the file's text; views into it stay valid for the pool's life.
    std::string_view SetText(CKdLargeText&& text);
    std::string_view Text() const { return View(m_text); }

    // A copy of the value that lives as long as the pool.
    std::string_view Add(std::string_view value);
    // The value itself when it lies in the file's text, else a copy.
    std::string_view Keep(std::string_view value);

private:
    void NewBlock(size_t atLeast);

    CKdLargeText m_text;
    // Filled blocks are never grown, so the values in them do not move.
    std::vector<CKdLargeVector<char>> m_blocks;
    size_t m_blockSize = 0;
};
