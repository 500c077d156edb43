#include "charts/build/CSettingPaths.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "platform/base/MessageText.h"
#include "platform/sys/CReplacingFile.h"

#include <filesystem>
#include <functional>
#include <system_error>

namespace {

// Every output is its base followed by one of these, all of one length.
const char kOutputExtension[] = ".BMP";

// A path as the program hands it to the system, and how the message says what was counted.
struct Counted {
    CString path; // counted against the longest path
    CString names; // whose names are counted against the longest name
    CString has; // what goes before the number of bytes of the path: "..., it has "
    CString lastName; // said after the number of bytes of the last name
};

using Counting = std::function<Counted(const CString& value)>;

Counted AsWritten(const CString& value) { return { value, value, "it has ", CString() }; }

// Empty when the path fits; else why not, naming the key and its value.
CString WhyTooLong(const char* section, const char* key, const CString& value, const Counted& counted)
{
    const CString named
        = CString("[") + section + "] " + key + "=" + ShortenedText(value) + " is longer than the system takes: ";
    if (size_t(counted.path.GetLength()) > CSettingPaths::kLongestPath)
        return named + counted.has + GroupedNumber(counted.path.GetLength()) + " bytes, and a path may have at most "
            + GroupedNumber(CSettingPaths::kLongestPath) + ".";
    const CString& names = counted.names;
    for (int start = 0; start < names.GetLength();) {
        int end = names.Find('/', start);
        if (end < 0)
            end = names.GetLength();
        if (size_t(end - start) > CSettingPaths::kLongestName)
            return named + "a name in it, " + ShortenedText(names.Mid(start, end - start)) + ", has "
                + GroupedNumber(end - start) + " bytes" + (end == names.GetLength() ? counted.lastName : CString())
                + ", and a name may have at most " + GroupedNumber(CSettingPaths::kLongestName) + ".";
        start = end + 1;
    }
    return CString();
}

// The output's path, and the hidden file its first output is written to, as the system is handed them.
Counted CountOutput(const CString& value)
{
    std::error_code error;
    const CString folder = value[0] == '/' ? CString() : CString(std::filesystem::current_path(error).string());
    const CString path = (folder.IsEmpty() ? value : folder + "/" + value) + kOutputExtension;
    // An output is written first to a hidden file beside it.
    const CString hidden = CReplacingFile::TemporaryPattern(path);
    const CString joined
        = folder.IsEmpty() ? CString() : "joined to the folder the program runs in (" + ShortenedText(folder) + "), ";
    return { hidden, path,
        joined + "its first output is written to the hidden file " + ShortenedText(hidden) + ", which has ",
        CString(" with an output's extension (") + kOutputExtension + ")" };
}

class PathCheck {
public:
    explicit PathCheck(const CCommandParser& parser)
        : m_parser(parser)
    {
    }

    // Only the first path too long is named; an empty value names no file.
    void Check(const char* section, const char* key, const Counting& count = AsWritten)
    {
        if (!m_refusal.IsEmpty())
            return;
        const CString value = m_parser.ReadPath(section, key);
        if (!value.IsEmpty())
            m_refusal = WhyTooLong(section, key, value, count(value));
    }
    const CString& Refusal() const { return m_refusal; }

private:
    const CCommandParser& m_parser;
    CString m_refusal;
};

} // namespace

CString CSettingPaths::CheckOutput(const CCommandParser& parser)
{
    PathCheck check(parser);
    check.Check("CHART", "OUTPUT", CountOutput);
    if (!check.Refusal().IsEmpty())
        return check.Refusal();
    // Each output is OUTPUT followed by its extension: after a folder's name that would be a hidden file
    // inside the folder ("sub/" writes "sub/.BMP"), or beside it ("." writes "..BMP").
    const CString value = parser.ReadPath("CHART", "OUTPUT");
    const CString lastName = value.Mid(value.ReverseFind('/') + 1);
    if (value.IsEmpty() || !(lastName.IsEmpty() || lastName == "." || lastName == ".."))
        return CString();
    return "[CHART] OUTPUT=" + ShortenedText(value)
        + " names a folder: OUTPUT is the path of the output files less their extension, and its last name "
          "is theirs (OUTPUT=out/chart writes out/chart.BMP, out/chart.JPG and out/chart.KL2).";
}

CString CSettingPaths::CheckOthers(const CCommandParser& parser, const CString& chartType)
{
    PathCheck check(parser);
    check.Check("CHART", "DefaultDocumentPath");
    if (chartType == "IMAGEMAP")
        check.Check("IMAGEMAP", "FILETOUSE");
    if (chartType.IsEmpty() || chartType == "IMAGEMAP")
        return check.Refusal();

    // The database is opened by its path joined to the command file's folder.
    check.Check("database", "file", [&parser](const CString& value) {
        Counted counted = AsWritten(CDataBase::DatabasePath(parser));
        const CString folder(std::filesystem::path(parser.GetPath().Str()).parent_path().string());
        if (value[0] != '/' && !folder.IsEmpty())
            counted.has = "joined to the command file's folder (" + ShortenedText(folder) + "), it has ";
        return counted;
    });
    CString background = parser.ReadString("Background", "type");
    background.MakeUpper();
    if (background == "IMAGE")
        check.Check("Background", "image");
    check.Check("Box", "FrameFile");
    if (parser.ReadBool("database", "UseAccentColors")) {
        for (const CString& key : CDataBase::AccentKeys("AcFrameFile"))
            check.Check("database", key);
    }
    return check.Refusal();
}
