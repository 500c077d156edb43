/*
 * Copies the program's folder and the other files a run needs into one temporary folder, with
 * modes that let other users read and run them. The constructor does all the copying; the other
 * methods only build paths into that folder, and For points a run's options at them. ReachableBy
 * tries the copy through AsUser, which forks, gives up its rights and hands one yes or no back as
 * an exit code.
 */
#include "tests/app/ProgramCopy.h"

#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Copies the file, or the folder with everything in it, for all to read (and to run, where the original
// runs).
void CopyForAll(const fs::path& from, const fs::path& to)
{
    if (fs::is_directory(from)) {
        fs::create_directories(to);
        fs::permissions(to, fs::perms(0755));
        for (const fs::directory_entry& entry : fs::directory_iterator(from))
            CopyForAll(entry.path(), to / entry.path().filename());
        return;
    }
    // The test follows symbolic links, so a link to a file is copied as that file. A missing path
    // ends here too, which lets lsan.supp be absent.
    if (!fs::is_regular_file(from))
        return;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    // Only the owner's execute bit decides: 0700 becomes 0755, 0600 becomes 0644.
    const bool bRuns = (fs::status(from).permissions() & fs::perms::owner_exec) != fs::perms::none;
    fs::permissions(to, fs::perms(bRuns ? 0755 : 0644));
}

} // namespace

ProgramCopy::ProgramCopy()
{
    fs::permissions(m_folder.Path(), fs::perms(0755));
    CopyForAll(fs::path(KEL_PROGRAM).parent_path(), m_folder.File("bin"));
    CopyForAll(KEL_PRELOADED_FAULTS, m_folder.File("PreloadedFaults.so"));
    CopyForAll(KEL_EXAMPLES_DIR, m_folder.File("examples"));
    CopyForAll(fs::path(KEL_EXAMPLES_DIR).parent_path() / "lsan.supp", m_folder.File("lsan.supp"));
}

std::string ProgramCopy::Program() const { return m_folder.File("bin/" + fs::path(KEL_PROGRAM).filename().string()); }

ProgramProcess::Options ProgramCopy::For(ProgramProcess::Options options) const
{
    options.program = Program();
    for (std::string& variable : options.environment)
        if (variable == "LD_PRELOAD=" KEL_PRELOADED_FAULTS)
            variable = "LD_PRELOAD=" + m_folder.File("PreloadedFaults.so");
    options.environment.push_back("KEL_KDFUNCN=" + m_folder.File("bin/libKdFuncn.so"));
    if (fs::exists(m_folder.File("lsan.supp"))) {
        const char* leaks = std::getenv("LSAN_OPTIONS");
        // This entry displaces the inherited one, so the old settings are carried along in front:
        // "a=1" becomes "a=1:suppressions=...".
        options.environment.push_back(std::string("LSAN_OPTIONS=") + (leaks && *leaks ? leaks + std::string(":") : "")
            + "suppressions=" + m_folder.File("lsan.supp"));
    }
    return options;
}

std::string ProgramCopy::Person() const
{
    return "file=" + m_folder.File("examples/family.ged") + "\nstartperson=59\n";
}

bool ProgramCopy::ReachableBy(uid_t user) const
{
    const std::string program = Program();
    const bool bReachable = AsUser(user, [&] { return ::access(program.c_str(), X_OK) == 0; });
    EXPECT_TRUE(bReachable) << "the runs as user " << user
                            << " are left out: the temporary folder is one that user may not enter";
    return bReachable;
}

bool AsUser(uid_t user, const std::function<bool()>& act)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The groups go first: once the user is changed, the right to change them is gone.
        const bool bDone = ::setgroups(0, nullptr) == 0 && ::setresgid(user, user, user) == 0
            && ::setresuid(user, user, user) == 0 && act();
        ::_exit(bDone ? 0 : 1);
    }
    int status = 0;
    // A failed fork or a child ended by a signal counts as false, too.
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
