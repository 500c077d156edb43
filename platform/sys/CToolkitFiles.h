#pragma once
// The files that the window toolkit and the font library keep in the user's configuration folder beside
// the program's own settings: the toolkit's settings file (QtProject.conf, with its lock), where the file
// and colour dialogs keep the folders they showed and the colours they were given, and the user's font
// settings (fontconfig/fonts.conf and conf.d, and the older ~/.fonts.conf and ~/.fonts.conf.d). Their
// code takes whatever it finds there: it waits for ever on a pipe, reads a device without end, and
// replaces a device or a write-protected file with a file of its own.
//
// So they are looked at once, before the toolkit starts, under the rules of the program's own settings
// file. When the toolkit's settings file (or its lock) is anything but a regular file of at most
// maxFileSize bytes that is not write-protected, or nothing, the toolkit keeps its settings in a folder of
// the run's own instead, removed as the run ends; when a font settings file is anything but a regular
// file or a folder, the font library reads the system's font settings alone. Each is named once on
// standard error with the reason, and the run goes on.
#include "platform/base/CString.h"
#include "platform/sys/CTempFolder.h"

#include <memory>

class CToolkitFiles {
public:
    // Looks at them; to be made before the toolkit's application object. Messages start with appName.
    explicit CToolkitFiles(const char* appName);
    // Removes the folder of the run's own, when one was made (the folder's own end does).
    ~CToolkitFiles() = default;
    CToolkitFiles(const CToolkitFiles&) = delete;
    CToolkitFiles& operator=(const CToolkitFiles&) = delete;

    // The toolkit reads its settings file whole: a larger one is not handed to it.
    static constexpr long long maxFileSize = 1024 * 1024;

private:
    void GuardDialogSettings(const CString& configFolder);
    void GuardFontSettings(const CString& configFolder);
    void Tell(const CString& what, const CString& reason) const;

    CString m_strAppName;
    // The toolkit's settings folder of this run; none when it keeps the user's.
    std::unique_ptr<CTempFolder> m_ownFolder;
};
