// The folders a run makes for itself in the temporary folder (for the copy of the settings it edits, for
// the toolkit's settings when the user's cannot be used) are reached and removed only through what the
// run made: another user who may write to the temporary folder and puts something in the place of the new
// folder the moment it appears changes nothing of anyone's.
#include "tests/app/ProgramCopy.h"
#include "tests/app/ProgramRuns.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534; // nobody: the one who puts something in the new folder's place
constexpr uid_t kOrdinaryUser = 65533; // runs the program where it is not the superuser

// Everything below the folder: each path with its owner, mode and (for a file) bytes; none when the
// folder is not there.
std::map<std::string, std::string> Contents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, missing)) {
        struct stat st { };
        ::lstat(entry.path().c_str(), &st);
        contents[fs::relative(entry.path(), folder).string()] = std::to_string(st.st_uid) + " "
            + std::to_string(st.st_mode) + " " + (S_ISREG(st.st_mode) ? TempFolder::Read(entry.path()) : "");
    }
    return contents;
}

std::string Replaced(std::string text, const std::string& name, const std::string& by)
{
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + by.size()))
        text.replace(at, name.size(), by);
    return text;
}

} // namespace

// The new folder is renamed away and, in its place, the other user puts a link to a folder of the person
// running the program, a folder of their own with a file in it, or an empty folder of the person's from the
// temporary folder: as the folder is made, or while the run writes its output (the toolkit's folder lasts
// the run), in a temporary folder every user may write to without the sticky bit, as the superuser and as
// an ordinary user. Every folder there keeps its files, owners, modes and bytes, and stays where it was
// put; the run says why it went without its folder and ends as it would have.
TEST(TemporaryFolder, SomethingElseInPlaceOfTheRunsFolderChangesNothingOfAnyones)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's taking the folder's place, and a run as an ordinary user, need the superuser";
    const std::string notCopied = "No copy of it could be made in the temporary folder <tmp>/: something else took "
                                  "the place of the folder made there for it, and was left as it is.";
    const std::string notRead = "The settings file <config>/Tavelin2/kel.ini was read but cannot be used, so the "
                                "program goes on with its default settings and saves none. "
        + notCopied;
    const std::string notSaved = "The settings file <config>/Tavelin2/kel.ini could not be written, so the settings "
                                 "of this run are not saved. "
        + notCopied;
    const std::string dialogs = "The file dialogs' settings file <config>/QtProject.conf cannot be used";
    enum class Put { LinkToThePersonsFolder, FolderOfTheirOwn, EmptyFolderOfThePersons };
    struct Row {
        const char* name;
        int user; // who runs the program: -1 the superuser, else that user
        const char* folder; // the beginning of the new folder's name
        bool bSettingsThere; // the settings file is there to be read; else the folder is made to save them
        bool bWhileWriting; // the place is taken while the output is written; else as the folder is made
        Put put;
        std::string told;
    };
    const Row rows[] = {
        { "the settings read, as the superuser: a link", -1, "kel-settings-", true, false, Put::LinkToThePersonsFolder,
            notRead },
        { "the settings saved, as an ordinary user: a link", int(kOrdinaryUser), "kel-settings-", false, false,
            Put::LinkToThePersonsFolder, notSaved },
        { "the settings read, as the superuser: a folder of the other user's", -1, "kel-settings-", true, false,
            Put::FolderOfTheirOwn, notRead },
        { "the toolkit's settings, as the superuser: a link", -1, "kel-toolkit-", false, false,
            Put::LinkToThePersonsFolder, dialogs },
        { "the toolkit's settings, as an ordinary user: a link", int(kOrdinaryUser), "kel-toolkit-", false, false,
            Put::LinkToThePersonsFolder, dialogs },
        { "the toolkit's settings while the output is written, as the superuser: a link", -1, "kel-toolkit-", false,
            true, Put::LinkToThePersonsFolder, dialogs },
        { "the toolkit's settings while the output is written, as an ordinary user: an empty folder of that user's",
            int(kOrdinaryUser), "kel-toolkit-", false, true, Put::EmptyFolderOfThePersons, dialogs },
    };
    const ProgramCopy copy;
    const bool bOrdinaryRuns = copy.ReachableBy(kOrdinaryUser);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.user >= 0 && !bOrdinaryRuns)
            continue;
        const uid_t runner = row.user < 0 ? 0 : uid_t(row.user);
        TempFolder folder;
        fs::permissions(folder.Path(), fs::perms(0755));
        // The temporary folder, which every user may write to, with an empty folder of the person's in it.
        const std::string temporary = folder.File("tmp");
        fs::create_directory(temporary);
        ASSERT_EQ(::chmod(temporary.c_str(), 0777), 0);
        // The person's private folders, configuration folder and work folder.
        for (const char* own : { "private", "private/inner", "tmp/scratch", "config", "config/Tavelin2", "work" }) {
            fs::create_directory(folder.File(own));
            ASSERT_EQ(::chown(folder.File(own).c_str(), runner, runner), 0);
            ASSERT_EQ(::chmod(folder.File(own).c_str(), 0700), 0);
        }
        std::vector<std::string> files = { "private/notes", "private/inner/more" };
        if (row.bSettingsThere)
            files.push_back("config/Tavelin2/kel.ini");
        for (const std::string& file : files) {
            folder.Write(file, "[Settings]\nUnitsOfMeasure=4\n");
            ASSERT_EQ(::chown(folder.File(file).c_str(), runner, runner), 0);
            ASSERT_EQ(::chmod(folder.File(file).c_str(), 0600), 0);
        }
        // The toolkit's own settings file cannot be used: the run makes a folder for them.
        ASSERT_EQ(::mkfifo(folder.File("config/QtProject.conf").c_str(), 0600), 0);
        const std::string person = folder.File("private"), scratch = folder.File("tmp/scratch");
        const auto before = Contents(person);
        // Where the run is held, and says that it is.
        fs::create_directory(folder.File("hold"));
        fs::permissions(folder.File("hold"), fs::perms(0777));
        const std::string gate = folder.Write("hold/closed", "");
        const std::string seen = folder.File("hold/seen");

        const std::string file = folder.Write(
            "work/run.ini", CommandFile("OUTPUT=" + folder.File("work/out") + "\nOutPutNative=TRUE\n", copy.Person()));
        ProgramProcess::Options options { folder.File("work"), 90 };
        options.user = row.user;
        options.environment = ProgramProcess::Preloaded(
            { row.bWhileWriting ? "KEL_HOLD_SYNC=/work/.out.KL2.kel-" : "KEL_HOLD_FOLDER=/" + std::string(row.folder),
                "KEL_HOLD_GATE=" + gate, "KEL_HOLD_SEEN=" + seen, "TMPDIR=" + temporary,
                "XDG_CONFIG_HOME=" + folder.File("config"), "HOME=" + folder.File("config") });
        ProgramProcess run(file, copy.For(options));
        while (!fs::exists(seen) && run.Running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(fs::exists(seen)) << "the run was not seen where it is held\n" << run.Wait().told;
        std::string made;
        for (const std::string& name : Names(temporary))
            if (name.rfind(row.folder, 0) == 0)
                made = temporary + "/" + name;
        ASSERT_FALSE(made.empty()) << "the run's folder is not in the temporary folder";
        const Put what = row.put;
        ASSERT_TRUE(AsUser(kOtherUser, [&] {
            if (::rename(made.c_str(), (temporary + "/moved-away").c_str()) != 0)
                return false;
            switch (what) {
            case Put::LinkToThePersonsFolder:
                return ::symlink(person.c_str(), made.c_str()) == 0;
            case Put::FolderOfTheirOwn:
                return ::mkdir(made.c_str(), 0755) == 0
                    && static_cast<bool>(std::ofstream(made + "/theirs") << "theirs");
            case Put::EmptyFolderOfThePersons:
                return ::rename(scratch.c_str(), made.c_str()) == 0;
            }
            return false;
        }));
        const auto putThere = Contents(made);
        fs::remove(gate);
        const ProgramOutcome outcome = run.Wait();

        EXPECT_EQ(outcome.code, 0) << outcome.told;
        ExpectTold(outcome, { Replaced(Replaced(row.told, "<config>", folder.File("config")), "<tmp>", temporary) });
        EXPECT_TRUE(fs::is_regular_file(folder.File("work/out.KL2")));
        EXPECT_EQ(Contents(person), before) << "the person's folder is left as it was";
        EXPECT_EQ(fs::symlink_status(made).type(),
            row.put == Put::LinkToThePersonsFolder ? fs::file_type::symlink : fs::file_type::directory)
            << "what was put in the folder's place is left there";
        EXPECT_EQ(Contents(made), putThere);
    }
}
