/*
 * Loads the database library at run time, binds its entry points to function pointers, and wraps
 * them so that tests get strings back instead of raw buffers. One shared object owns the library
 * handle and a data and a message buffer that are reused from call to call. The wrappers go
 * through Run, which prepares the buffers, makes the call, checks the bounds and copies the text
 * out. Walk repeats one wrapper to collect a list, and the free functions at the end cut records
 * into fields and build test file paths.
 */
#include "tests/kdfuncn/KdLibrary.h"
#include "tests/support/TestFolders.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Bytes kept behind the size the library is told about; a changed one betrays a write past the
// end.
constexpr size_t kGuard = 256;
constexpr char kGuardByte = '\x5A';

} // namespace

CKdLibrary& CKdLibrary::Get()
{
    // Built on the first call and shared by the whole process, so a database opened by one test
    // stays open until something closes it or opens another.
    static CKdLibrary library;
    return library;
}

CKdLibrary::CKdLibrary()
    : m_data(KD_BUFFER_SIZE + kGuard, kGuardByte)
    , m_message(KD_BUFFER_SIZE + kGuard, kGuardByte)
{
    const char* set = std::getenv("KEL_KDFUNCN"); // set by the test main
    const std::string path = set ? set : "";
    // Without a slash dlopen would search the system's library folders, and a relative path would
    // depend on the working directory.
    if (path.empty() || path[0] != '/') {
        m_error = "KEL_KDFUNCN must hold the absolute path of libKdFuncn.so";
        return;
    }
    // RTLD_NOW makes an unresolved symbol fail here, with a message, rather than in the middle of
    // a test.
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        m_error = dlerror();
        return;
    }
    // Casts the symbol to the type of the member it fills. Missing names are gathered, so one run
    // reports them all, as in "missing KdOpen; missing KdName; ".
    auto bind = [this](auto& pointer, const char* symbol) {
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(dlsym(m_handle, symbol));
        if (!pointer)
            m_error += std::string("missing ") + symbol + "; ";
    };
    bind(init, "KdInit");
    bind(open, "KdOpen");
    bind(memoLimit, "KdMemoLimit");
    bind(indiv, "KdIndiv");
    bind(name, "KdName");
    bind(relative, "KdRelative");
    bind(close, "KdClose");
    bind(primExhibit, "KdPrimExhibit");
    bind(witness, "KdWitness");
    bind(event, "KdEvent");
    bind(eventDirect, "KdEventDirect");
    bind(tagType, "KdTagType");
    bind(tagTypeDirect, "KdTagTypeDirect");
    bind(places, "KdPlaces");
    bind(flags, "KdFlags");
    bind(version, "KdVersion");
    if (!m_error.empty()) {
        dlclose(m_handle);
        // Loaded() looks only at the handle, so a partly bound library counts as not loaded.
        m_handle = nullptr;
        return;
    }
    // The size passed leaves out the guard zone.
    init(1, KD_BUFFER_SIZE, m_data.data(), m_message.data());
}

template <class Call>
KdAnswer CKdLibrary::Run(Call call, bool hasData)
{
    // Stale text in the buffers must never come back as an answer.
    std::memset(m_data.data(), 'S', 256);
    std::memset(m_message.data(), 'S', 256);
    // Calls without a data buffer would otherwise hand back the filler as their data.
    if (!hasData)
        m_data[0] = '\0';
    KdAnswer answer;
    answer.answer = call(m_data.data(), m_message.data());
    // Both buffers have the same length, so one index serves both. The guard is filled only in the
    // constructor, so a damaged byte is reported again by later calls.
    for (size_t i = KD_BUFFER_SIZE; i < m_data.size(); ++i) {
        if (m_data[i] != kGuardByte || m_message[i] != kGuardByte) {
            ADD_FAILURE() << "the library wrote past a buffer";
            break;
        }
    }
    // The search stops at the stated size, so a zero inside the guard zone does not count as a
    // terminator.
    const void* end = std::memchr(m_data.data(), '\0', KD_BUFFER_SIZE);
    const void* messageEnd = std::memchr(m_message.data(), '\0', KD_BUFFER_SIZE);
    EXPECT_TRUE(end && messageEnd) << "a buffer was left without its terminating zero";
    if (end)
        answer.data.assign(m_data.data(), static_cast<const char*>(end) - m_data.data());
    if (messageEnd)
        answer.message.assign(m_message.data(), static_cast<const char*>(messageEnd) - m_message.data());
    return answer;
}

int CKdLibrary::Open(const std::string& path, std::string* message)
{
    const KdAnswer a = Run([&](char*, char* m) { return open(path.c_str(), m); }, false);
    if (message)
        *message = a.message;
    return a.answer;
}

int CKdLibrary::OpenText(std::string_view text, std::string* message)
{
    // The process id and the counter keep names apart between parallel runs and between calls.
    const std::string path = testing::TempDir() + "kdfuncn_" + std::to_string(getpid()) + "_"
        + std::to_string(++m_fileCount) + ".ged";
    // The temporary stream closes at the end of this statement, so the text is on file before Open
    // reads it.
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    const int answer = Open(path, message);
    std::remove(path.c_str());
    return answer;
}

int CKdLibrary::Close()
{
    return Run([&](char*, char* m) { return close(m); }, false).answer;
}

KdAnswer CKdLibrary::Indiv(int id) { return Run([&](char* d, char* m) { return indiv(id, d, m); }); }
KdAnswer CKdLibrary::Name(int mode) { return Run([&](char* d, char* m) { return name(mode, d, m); }); }
KdAnswer CKdLibrary::Relative(int mode) { return Run([&](char* d, char* m) { return relative(mode, d, m); }); }
KdAnswer CKdLibrary::Event(int mode) { return Run([&](char* d, char* m) { return event(mode, d, m); }); }
KdAnswer CKdLibrary::EventDirect(int n) { return Run([&](char* d, char* m) { return eventDirect(n, d, m); }); }
KdAnswer CKdLibrary::Witness(int mode) { return Run([&](char* d, char* m) { return witness(mode, d, m); }); }
KdAnswer CKdLibrary::TagType(int id) { return Run([&](char* d, char* m) { return tagType(id, d, m); }); }
KdAnswer CKdLibrary::TagTypeDirect(int n) { return Run([&](char* d, char* m) { return tagTypeDirect(n, d, m); }); }
KdAnswer CKdLibrary::Places() { return Run([&](char* d, char* m) { return places(1, d, m); }); }
KdAnswer CKdLibrary::Flags(int mode) { return Run([&](char* d, char* m) { return flags(mode, d, m); }); }
KdAnswer CKdLibrary::PrimExhibit() { return Run([&](char* d, char* m) { return primExhibit(d, m); }); }
KdAnswer CKdLibrary::MemoLimit(int size) { return Run([&](char* d, char* m) { return memoLimit(size, d, m); }); }
KdAnswer CKdLibrary::Init(int size) { return Run([&](char* d, char* m) { return init(1, size, d, m); }); }
KdAnswer CKdLibrary::Version() { return Run([&](char* d, char* m) { return version(d, m); }); }

std::vector<std::string> CKdLibrary::Walk(KdAnswer (CKdLibrary::*step)(int), int firstMode)
{
    std::vector<std::string> records;
    // A walk of two records with first mode 1 calls step with 1, 0 and 0, and the third call must
    // answer KD_END with empty data.
    for (int mode = firstMode;; mode = 0) {
        const KdAnswer a = (this->*step)(mode);
        if (a.answer != 0) {
            EXPECT_EQ(a.answer, KD_END) << a.message;
            EXPECT_EQ(a.data, "");
            break;
        }
        records.push_back(a.data);
        // Stops a library that never reports the end from hanging the test.
        if (records.size() > 100000) {
            ADD_FAILURE() << "a walk does not end";
            break;
        }
    }
    return records;
}

// Empty fields are kept: "a||b" gives "a", "" and "b", and an empty record gives one empty field.
std::vector<std::string> Fields(const std::string& record, char separator)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t end = record.find(separator, start);
        fields.push_back(record.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

std::string Field(const std::string& record, size_t n, char separator)
{
    const std::vector<std::string> fields = Fields(record, separator);
    return n < fields.size() ? fields[n] : std::string();
}

// The "=" is part of the comparison, so a name that only begins another does not match: in
// "AB=1~A=2", "A" gives "2". A missing piece gives a marker text, which tells it from an empty
// value.
std::string Piece(const std::string& pieces, const std::string& name)
{
    for (const std::string& piece : Fields(pieces, '~'))
        if (piece.compare(0, name.size() + 1, name + "=") == 0)
            return piece.substr(name.size() + 1);
    return "<no piece " + name + ">";
}

std::string SharedGedcom(const std::string& relative) { return SharedDataFile("gedcom/" + relative); }

std::string ExampleFile(const std::string& relative) { return ProjectFile("examples/" + relative); }

std::string TestData(const std::string& relative) { return ProjectFile("tests/kdfuncn/data/" + relative); }
