#include "platform/sys/CSettingsStore.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/FileWrites.h"
#include "tests/support/TempFolder.h"
#include <QSettings>
#include <filesystem>
#include <string>
#include <gtest/gtest.h>

namespace {

TEST(CSettingsStore, ValuesRoundTripThroughTheFile)
{
    TempFolder folder;
    {
        CSettingsStore store("Tavelin2", "kel", folder.Path().c_str());
        EXPECT_TRUE(store.WriteInt("Settings", "ShowGrid", 1));
        EXPECT_TRUE(store.WriteInt("Settings", "Negative", -7));
        EXPECT_TRUE(store.WriteString("DocPath", "Path", "/home/someone/Charts ü"));
        const BYTE placement[] = { 0x2C, 0x00, 0x00, 0xFF, 0x0A, 0x0D, '=' };
        EXPECT_TRUE(store.WriteBinary("Settings", "WindowPlacement", placement, sizeof placement));
        EXPECT_EQ(store.GetFileName(), CString((folder.Path() + "/Tavelin2/kel.ini").c_str()));
    }
    // A new store on the same file reads what the first wrote.
    CSettingsStore store("Tavelin2", "kel", folder.Path().c_str());
    EXPECT_EQ(store.GetInt("Settings", "ShowGrid", 5), 1u);
    EXPECT_EQ(int(store.GetInt("Settings", "Negative", 5)), -7);
    EXPECT_EQ(store.GetString("DocPath", "Path"), "/home/someone/Charts ü");
    std::vector<BYTE> bytes;
    EXPECT_TRUE(store.GetBinary("Settings", "WindowPlacement", bytes));
    EXPECT_EQ(bytes, (std::vector<BYTE> { 0x2C, 0x00, 0x00, 0xFF, 0x0A, 0x0D, '=' }));
}

TEST(CSettingsStore, MissingEntriesGiveDefaultsAndNullsRemove)
{
    TempFolder folder;
    CSettingsStore store("Tavelin2", "kel", folder.Path().c_str());
    EXPECT_EQ(store.GetInt("Settings", "Missing", 42), 42u);
    EXPECT_EQ(store.GetString("Settings", "Missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetString("Settings", "Missing"), "");
    std::vector<BYTE> bytes { 1 };
    EXPECT_FALSE(store.GetBinary("Settings", "Missing", bytes));
    EXPECT_TRUE(bytes.empty());

    // A text that is not a number reads as the default, as a mistyped registry value does.
    store.WriteString("Settings", "Word", "abc");
    EXPECT_EQ(store.GetInt("Settings", "Word", 9), 9u);

    store.WriteString("Switch", "A", "1");
    store.WriteString("Switch", "B", "2");
    EXPECT_TRUE(store.WriteString("Switch", "A", nullptr));
    EXPECT_EQ(store.GetString("Switch", "A", "gone"), "gone");
    EXPECT_EQ(store.GetString("Switch", "B"), "2");
    EXPECT_TRUE(store.WriteString("Switch", nullptr, nullptr));
    EXPECT_EQ(store.GetString("Switch", "B", "gone"), "gone");
}

TEST(CSettingsStore, DefaultFolderFollowsXdgConfigHome)
{
    TempFolder folder;
    ScopedEnv guard("XDG_CONFIG_HOME", folder.Path().c_str());
    CSettingsStore store("Tavelin2", "kel");
    EXPECT_EQ(store.GetFileName(), CString((folder.Path() + "/Tavelin2/kel.ini").c_str()));
}

TEST(CSettingsStore, UnwritableFileIsReported)
{
    TempFolder folder;
    // The store's folder is a plain file, so nothing can be written below it.
    folder.Write("Tavelin2", "not a folder");
    CSettingsStore store("Tavelin2", "kel", folder.Path().c_str());
    store.WriteInt("Settings", "ShowGrid", 1);
    EXPECT_FALSE(store.Save());
}

// A save reads the file again under its lock and changes only what this store changed, so two runs
// that end one after the other both keep their settings.
TEST(CSettingsStore, ASaveKeepsWhatAnotherRunSavedMeanwhile)
{
    TempFolder folder;
    CSettingsStore first("Tavelin2", "kel", folder.Path().c_str());
    first.WriteInt("Switch", "GridVisible", 0);
    {
        CSettingsStore second("Tavelin2", "kel", folder.Path().c_str());
        second.WriteString("DocPath", "MyDefaultDocPath", "/home/someone/charts/");
        second.WriteInt("Switch", "GridVisible", 1);
        second.WriteInt("Switch", "SnapToGrid", 1);
    }
    EXPECT_TRUE(first.Save());
    CSettingsStore third("Tavelin2", "kel", folder.Path().c_str());
    EXPECT_EQ(third.GetString("DocPath", "MyDefaultDocPath"), "/home/someone/charts/");
    EXPECT_EQ(third.GetInt("Switch", "SnapToGrid", 7), 1u);
    EXPECT_EQ(third.GetInt("Switch", "GridVisible", 7), 0u) << "the later save's own value";
    EXPECT_EQ(first.GetString("DocPath", "MyDefaultDocPath"), "/home/someone/charts/") << "read back after the save";
}

// However many values a program writes, the file is written once, when it saves, and not at all when
// every value was written as it already stood.
TEST(CSettingsStore, FileIsWrittenOnceAtTheSaveAndOnlyForAChange)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("Tavelin2"));
    FileWrites writes(folder.File("Tavelin2"), "kel.ini");
    const BYTE blob[] = { 1, 2, 3 };
    auto writeAll = [&](CSettingsStore& store, int nGrid) {
        for (int i = 0; i < 10; ++i)
            store.WriteString("Recent File List", ("File" + std::to_string(i + 1)).c_str(), "");
        store.WriteInt("Switch", "GridVisible", nGrid);
        store.WriteString("DocPath", "MyDefaultDocPath", "/home/someone/");
        store.WriteBinary("Bars", "Layout", blob, sizeof blob);
    };
    {
        CSettingsStore store("Tavelin2", "kel", folder.Path().c_str());
        writeAll(store, 1);
        EXPECT_EQ(writes.Count(), 0) << "nothing before the save";
        EXPECT_EQ(store.GetInt("Switch", "GridVisible", 7), 1u) << "but read back at once";
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(writes.Count(), 1);
        writeAll(store, 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(writes.Count(), 1) << "the same values again";
    }
    EXPECT_EQ(writes.Count(), 1) << "nothing left to save";
    {
        CSettingsStore store("Tavelin2", "kel", folder.Path().c_str());
        writeAll(store, 1);
    }
    EXPECT_EQ(writes.Count(), 1) << "values read from the file, written as they stood";
    {
        CSettingsStore store("Tavelin2", "kel", folder.Path().c_str());
        writeAll(store, 0);
    }
    EXPECT_EQ(writes.Count(), 2) << "a changed value is saved as the store goes";
    CSettingsStore store("Tavelin2", "kel", folder.Path().c_str());
    EXPECT_EQ(store.GetInt("Switch", "GridVisible", 7), 0u);
}

// A value the file holds in a form that the program's text cannot carry (a UTF-16 surrogate without its
// other half, which QSettings reads from a \x escape and would write as '?'; a list; a character 0) is
// written as it was read when the store saves, whether the program wrote it back as it read it (as it
// does its recent files) or left it alone.
TEST(CSettingsStore, ValuesReadAndNotChangedAreWrittenAsTheyWereRead)
{
    struct Row {
        const char* name;
        const char* value; // as the file holds it
    } const rows[] = {
        { "a lone low surrogate", "/home/a\\xdddd.kl2" },
        { "a lone high surrogate before a letter", "x\\xd800y" },
        { "a lone surrogate before hex digits", "\\xdc00\\x61bc" },
        { "quotes, a semicolon and a backslash around it", "\"a;\\\\\\xdfff\\\"b\"" },
        { "an at sign in front", "@@\\xd801" },
        { "a list of two", "\\xdbff, b" },
        { "a character 0, where the text the program writes back ends", "a\\0b" },
    };
    auto valueIn = [](const std::string& path, const char* key) {
        return QSettings(QString::fromStdString(path), QSettings::IniFormat).value(key);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string before = folder.Write(
            "before.ini", std::string("[Recent File List]\nFile1=") + row.value + "\n[Keep]\nLeft=" + row.value + "\n");
        std::filesystem::create_directory(folder.File("Tavelin2"));
        std::filesystem::copy_file(before, folder.File("Tavelin2/kel.ini"));
        {
            CSettingsStore store("Tavelin2", "kel", folder.Path().c_str());
            store.WriteString("Recent File List", "File1", store.GetString("Recent File List", "File1"));
            store.WriteInt("Switch", "GridVisible", 1);
            EXPECT_TRUE(store.Save());
        }
        const std::string after = folder.File("Tavelin2/kel.ini");
        EXPECT_EQ(valueIn(after, "Switch/GridVisible").toInt(), 1) << "the change was saved";
        for (const char* key : { "Recent File List/File1", "Keep/Left" }) {
            const QVariant read = valueIn(before, key);
            ASSERT_TRUE(read.isValid()) << key;
            EXPECT_EQ(valueIn(after, key), read) << key << " in\n" << TempFolder::Read(after);
        }
    }
}

} // namespace
