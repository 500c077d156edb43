#pragma once
// The paths a command file names, against what the system takes: 4,095 bytes for a path and 255 for
// each name in it. A longer one cannot be opened or written, so a run that names one is refused when
// the command file is read, before anything is built or stored, with the key named and the path
// shortened (a path of megabytes, named at every step that failed on it, filled the screen). The
// message says what was counted: the path as the program hands it to the system. An OUTPUT that names
// a folder is refused there too.
#include "platform/base/CString.h"

#include <cstddef>

class CCommandParser;

class CSettingPaths {
public:
    static constexpr size_t kLongestPath = 4095;
    static constexpr size_t kLongestName = 255;

    // Empty when [CHART] OUTPUT fits: its outputs are written by their whole path (joined to the folder
    // the program runs in), each first to a hidden file beside it, and the path of that file is counted;
    // each name with the extension an output adds. Its last name names the files: one that is empty,
    // "." or ".." names a folder. Otherwise the message that says why not.
    static CString CheckOutput(const CCommandParser& parser);
    // Empty when every other path the run reads or keeps fits: [CHART] DefaultDocumentPath; for an image
    // map its chart file; for a chart type (upper-cased) the database, counted joined to the command
    // file's folder as it is opened, and the pictures ([Background] image, [Box] FrameFile and the
    // accents' frame files). Otherwise the message that names the first that does not.
    static CString CheckOthers(const CCommandParser& parser, const CString& chartType);
};
