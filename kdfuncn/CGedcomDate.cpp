/*
 * Turns a GEDCOM date value into a text to show, a text to sort by and a year. Convert works on a
 * capitalized copy: it removes calendar escapes and an interpreted date's phrase, reads the
 * qualifier in the first word, and hands the remaining words to ParseSimple for one or two dates,
 * which Format writes as yyyy/mm/dd. Whatever fails on the way is returned as "Irreg:" with the
 * original wording and a zero date.
 */
#include "kdfuncn/CGedcomDate.h"

#include <vector>

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return out;
}

std::vector<std::string_view> Words(std::string_view s)
{
    // The words are views into the text passed in, so they must be split again whenever that text
    // changes.
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ')
            ++i;
        if (i > start)
            words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The words of a qualifier, with the dot some programs write after an abbreviation.
std::string_view Keyword(std::string_view word)
{
    if (!word.empty() && word.back() == '.')
        word.remove_suffix(1);
    return word;
}

int Month(std::string_view word)
{
    static const char* const names[12] = { "JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
        "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER" };
    word = Keyword(word);
    // Three letters are the fewest that tell the months apart: "MA" could be March or May, "JU"
    // June or July.
    if (word.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m) {
        const std::string_view name(names[m]);
        // Any beginning of a name counts, so "SEP", "SEPT." and "SEPTEMBER" all give 9. The names
        // are in capitals, so the word must be too.
        if (word.size() <= name.size() && name.substr(0, word.size()) == word)
            return m + 1;
    }
    return 0;
}

bool Number(std::string_view word, size_t maxDigits, int& value)
{
    // The digit limit also keeps the value from overflowing. On failure the value may already have
    // been overwritten.
    if (word.empty() || word.size() > maxDigits)
        return false;
    value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

bool CGedcomDate::ParseSimple(std::string_view text, Simple& date)
{
    const std::vector<std::string_view> words = Words(text);
    if (words.empty() || words.size() > 3)
        return false;
    // The year, maybe with a second year after '/' (1699/00): the first one counts.
    std::string_view yearWord = words.back();
    // The second year must be a number of one to four digits, or the date is refused, but its
    // value is dropped: 1699/00 gives 1699.
    const size_t slash = yearWord.find('/');
    if (slash != std::string_view::npos) {
        int second;
        if (!Number(yearWord.substr(slash + 1), 4, second))
            return false;
        yearWord = yearWord.substr(0, slash);
    }
    if (!Number(yearWord, 4, date.year) || date.year == 0)
        return false;
    // Parts not given stay 0, so "1850" is written 1850/00/00 and sorts ahead of every dated day
    // of that year.
    date.month = 0;
    date.day = 0;
    if (words.size() >= 2) {
        // The month is the word before the year, whether or not a day comes first.
        date.month = Month(words[words.size() - 2]);
        if (date.month == 0)
            return false;
    }
    if (words.size() == 3) {
        if (!Number(words[0], 2, date.day) || date.day < 1 || date.day > 31)
            return false;
    }
    return true;
}

std::string CGedcomDate::Format(const Simple& date)
{
    // Every part is in range (a year of four digits at most, month to 12, day to 31): the digits are
    // written directly.
    std::string text = "0000/00/00";
    // Fills digits backwards from just before end, padding with zeros: month 3 with end 7 puts '3'
    // at index 6 and '0' at 5, and the slashes stay in place.
    auto digits = [&text](size_t end, int value, int count) {
        for (int i = 1; i <= count; ++i, value /= 10)
            text[end - size_t(i)] = char('0' + value % 10);
    };
    digits(4, date.year, 4);
    digits(7, date.month, 2);
    digits(10, date.day, 2);
    return text;
}

CGedcomDate::Result CGedcomDate::Convert(std::string_view gedcom)
{
    Result result;
    const std::string_view original = Trim(gedcom);
    // Every refusal goes through here, so a date given up halfway leaves no partial sort text or
    // year.
    auto irregular = [&](std::string_view text) {
        result.text = "Irreg:";
        result.text += text;
        result.sort = "0000/00/00";
        result.year = 0;
        return result;
    };
    if (original.empty()) {
        result.text = result.sort = "0000/00/00";
        return result;
    }
    // A value that is only a phrase is never parsed: "(at harvest)" becomes "Irreg:at harvest".
    if (original.front() == '(') {
        std::string_view phrase = original.substr(1);
        if (!phrase.empty() && phrase.back() == ')')
            phrase.remove_suffix(1);
        return irregular(phrase);
    }

    // The original is kept beside the copy because refused dates are shown in their own letter
    // case.
    std::string upper = Upper(original);
    // Calendar escapes: the Gregorian and Julian ones read alike; others are kept as written.
    for (size_t at; (at = upper.find("@#D")) != std::string::npos;) {
        const size_t close = upper.find('@', at + 3);
        if (close == std::string::npos)
            return irregular(original);
        const std::string calendar = upper.substr(at + 3, close - at - 3);
        if (calendar != "GREGORIAN" && calendar != "JULIAN")
            return irregular(original);
        // The space keeps words on either side of the escape apart. Each round removes one escape,
        // so the loop ends.
        upper = upper.substr(0, at) + " " + upper.substr(close + 1);
    }
    // An interpreted date keeps its date and drops its phrase.
    const size_t paren = upper.find('(');
    std::vector<std::string_view> words = Words(upper);
    if (words.empty())
        return irregular(original);
    // Only an interpreted date may carry a parenthesis; with any other first word it makes the
    // value irregular, as does INT without a phrase.
    const std::string_view first = Keyword(words[0]);
    if (first == "INT") {
        if (paren == std::string::npos)
            return irregular(original);
        // The position was found after the escapes were gone, so it still fits. The old words
        // include the phrase and are replaced at once.
        upper.erase(paren);
        words = Words(upper);
    } else if (paren != std::string::npos) {
        return irregular(original);
    }

    auto rest = [&](size_t from, size_t to) {
        std::string joined;
        for (size_t i = from; i < to && i < words.size(); ++i) {
            if (!joined.empty())
                joined += ' ';
            joined += words[i];
        }
        return joined;
    };
    auto findWord = [&](std::string_view word) {
        // The search starts after the qualifier, and the word count stands for "not found".
        for (size_t i = 1; i < words.size(); ++i)
            if (Keyword(words[i]) == word)
                return i;
        return words.size();
    };

    std::string prefix;
    Simple one, two;
    bool range = false;
    const std::string_view q = Keyword(words[0]);
    // INT gets no prefix, as its phrase is already cut: "INT 5 MAR 1850 (from a letter)" is shown
    // as 1850/03/05.
    if (q == "ABT" || q == "ABOUT" || q == "CIRCA" || q == "CA" || q == "C" || q == "CAL" || q == "EST"
        || q == "BEF" || q == "BEFORE" || q == "AFT" || q == "AFTER" || q == "TO" || q == "INT") {
        if (q == "CAL" || q == "EST")
            prefix = "Say:";
        else if (q == "BEF" || q == "BEFORE" || q == "TO")
            prefix = "Before:";
        else if (q == "AFT" || q == "AFTER")
            prefix = "After:";
        else if (q != "INT")
            prefix = "Circa:";
        if (!ParseSimple(rest(1, words.size()), one))
            return irregular(original);
    } else if (q == "BET" || q == "BETWEEN" || q == "FROM") {
        const bool between = q != "FROM";
        const size_t split = findWord(between ? "AND" : "TO");
        // BET needs its AND, but FROM may stand without TO. Then the split is the end of the
        // words, the one date takes all of them, and "FROM 1900" becomes "After:1900/00/00".
        if (between && split == words.size())
            return irregular(original);
        if (!ParseSimple(rest(1, split), one))
            return irregular(original);
        if (split == words.size()) {
            prefix = "After:";
        } else {
            if (!ParseSimple(rest(split + 1, words.size()), two))
                return irregular(original);
            prefix = between ? "Between:" : "From-To:";
            range = true;
        }
    } else if (!ParseSimple(upper, one)) {
        return irregular(original);
    }

    // The sort text carries no prefix, and a range sorts by its first date: "BET 1850 AND 1860"
    // shows "Between:1850/00/00-1860/00/00" with sort text 1850/00/00 and year 1850.
    result.sort = Format(one);
    result.text = prefix + result.sort;
    if (range)
        result.text += "-" + Format(two);
    result.year = one.year;
    return result;
}
