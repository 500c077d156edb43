#include "kdfuncn/CGedcomReader.h"

#include <algorithm>
#include <array>
#include <cstring>

CGedcomReader::CGedcomReader(std::string_view text)
    : m_text(text)
{
}

bool CGedcomReader::ParseLine(std::string_view text, Line& line)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    int level = 0;
    size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        if (++digits > 2)
            return false;
        level = level * 10 + (text[i] - '0');
        ++i;
    }
    if (digits == 0 || i >= n || text[i] != ' ')
        return false;
    while (i < n && text[i] == ' ')
        ++i;
    line.level = level;
    line.xref = {};
    if (i < n && text[i] == '@') {
        const size_t close = text.find('@', i + 1);
        if (close == std::string_view::npos || close == i + 1)
            return false;
        line.xref = text.substr(i + 1, close - i - 1);
        i = close + 1;
        if (i >= n || text[i] != ' ')
            return false;
        while (i < n && text[i] == ' ')
            ++i;
    }
    const size_t tagStart = i;
    while (i < n && text[i] != ' ')
        ++i;
    if (i == tagStart)
        return false;
    line.tag = text.substr(tagStart, i - tagStart);
    line.value = i < n ? text.substr(i + 1) : std::string_view();
    return true;
}

size_t CGedcomReader::NextOf(char c, size_t& found) const
{
    if (found == std::string_view::npos || found < m_pos) {
        const void* at = std::memchr(m_text.data() + m_pos, c, m_text.size() - m_pos);
        found = at ? static_cast<size_t>(static_cast<const char*>(at) - m_text.data()) : m_text.size();
    }
    return found;
}

bool CGedcomReader::NextLine(Line& line)
{
    while (m_pos < m_text.size()) {
        const size_t end = std::min(NextOf('\n', m_nextLf), NextOf('\r', m_nextCr));
        const std::string_view text = m_text.substr(m_pos, end - m_pos);
        m_pos = end;
        if (m_pos < m_text.size() && m_text[m_pos] == '\r')
            ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '\n')
            ++m_pos;
        size_t first = 0;
        while (first < text.size() && (text[first] == ' ' || text[first] == '\t'))
            ++first;
        if (first == text.size())
            continue;
        if (ParseLine(text, line))
            return true;
        ++m_skipped;
    }
    return false;
}

void CGedcomReader::AppendValue(std::string& out, std::string_view value)
{
    // '@@' stands for one '@' in a value.
    for (size_t i = 0; i < value.size(); ++i) {
        out += value[i];
        if (value[i] == '@' && i + 1 < value.size() && value[i + 1] == '@')
            ++i;
    }
}

bool CGedcomReader::NextRecord(CGedcomRecord& record)
{
    record.Clear();
    Line line;
    // Lines before the first level-0 line belong to no record.
    while (true) {
        if (m_hasPending) {
            line = m_pending;
            m_hasPending = false;
        } else if (!NextLine(line)) {
            return false;
        }
        if (line.level == 0)
            break;
        ++m_skipped;
    }

    std::array<size_t, 100> lastAtLevel {};
    int lastLevel = 0;
    auto add = [&](const Line& l) {
        CGedcomNode& node = record.Append();
        node.level = l.level;
        node.xref = l.xref;
        node.tag = l.tag;
        node.raw = l.value;
        if (l.value.find("@@") != std::string_view::npos) {
            AppendValue(node.joined, l.value);
            node.useJoined = true;
        }
        lastAtLevel[l.level] = record.Count() - 1;
        lastLevel = l.level;
    };
    add(line);
    while (NextLine(line)) {
        if (line.level == 0) {
            m_pending = line;
            m_hasPending = true;
            break;
        }
        if (line.level > lastLevel + 1) {
            ++m_skipped;
            continue;
        }
        const bool conc = line.tag == "CONC";
        if (conc || line.tag == "CONT") {
            CGedcomNode& target = record.Node(lastAtLevel[line.level - 1]);
            if (!target.useJoined) {
                target.joined.assign(target.raw.data(), target.raw.size());
                target.useJoined = true;
            }
            if (!conc)
                target.joined += '\n';
            AppendValue(target.joined, line.value);
            lastLevel = line.level - 1;
            continue;
        }
        add(line);
    }
    return true;
}
