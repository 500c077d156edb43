/*
 * Appends text to blocks whose room is reserved before anything is written, so a block's buffer
 * stays put and the views handed out remain good.
 */
#include "kdfuncn/CKdStringPool.h"

#include <algorithm>

namespace {

// Blocks grow from small, for the many little files, to large, where the large blocks pay off.
constexpr size_t kFirstBlock = size_t(16) << 10;
constexpr size_t kLargestBlock = size_t(4) << 20;

} // namespace

std::string_view CKdStringPool::SetText(CKdLargeText&& text)
{
    m_text = std::move(text);
    return Text();
}

std::string_view CKdStringPool::Add(std::string_view value)
{
    if (value.empty())
        return {};
    // Only the last block is tried; space left over in earlier ones stays unused.
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < value.size())
        NewBlock(value.size());
    CKdLargeVector<char>& block = m_blocks.back();
    const size_t at = block.size();
    block.insert(block.end(), value.begin(), value.end());
    return std::string_view(block.data() + at, value.size());
}

std::string_view CKdStringPool::Keep(std::string_view value)
{
    const char* text = m_text.data();
    if (value.empty() || (value.data() >= text && value.data() + value.size() <= text + m_text.size()))
        return value;
    return Add(value);
}

void CKdStringPool::NewBlock(size_t atLeast)
{
    m_blockSize = m_blockSize == 0 ? kFirstBlock : std::min(m_blockSize * 2, kLargestBlock);
    // Block sizes double, 16 KiB, 32 KiB and so on up to 4 MiB; a longer value gets a block
    // reserved to its own length.
    m_blocks.emplace_back().reserve(std::max(atLeast, m_blockSize));
}
