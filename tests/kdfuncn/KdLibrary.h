#pragma once
// Loads the database library the way the program does (by absolute path, from KEL_KDFUNCN) and calls
// its entry points with 60000-byte buffers that carry a guard zone, so every call checks that the
// library stayed inside the buffers it was given.
#include "kdfuncn/KdFuncn.h"

#include <string>
#include <string_view>
#include <vector>

struct KdAnswer {
    int answer = -1;
    std::string data;
    std::string message;
};

class CKdLibrary {
public:
    static CKdLibrary& Get();
    bool Loaded() const { return m_handle != nullptr; }
    const std::string& LoadError() const { return m_error; }

    int Open(const std::string& path, std::string* message = nullptr);
    // Writes the text to a file of its own in the test's temporary folder and opens it.
    int OpenText(std::string_view text, std::string* message = nullptr);
    int Close();

    KdAnswer Indiv(int id);
    KdAnswer Name(int mode);
    KdAnswer Relative(int mode);
    KdAnswer Event(int mode);
    KdAnswer EventDirect(int number);
    KdAnswer Witness(int mode);
    KdAnswer TagType(int id);
    KdAnswer TagTypeDirect(int number);
    KdAnswer Places();
    KdAnswer Flags(int mode);
    KdAnswer PrimExhibit();
    KdAnswer MemoLimit(int size);
    KdAnswer Init(int size);
    KdAnswer Version();

    // Every record of a walk: the first mode, then 0 until a nonzero answer (which must be 1).
    std::vector<std::string> Walk(KdAnswer (CKdLibrary::*step)(int), int firstMode);

    KdInitFn init = nullptr;
    KdOpenFn open = nullptr;
    KdMemoLimitFn memoLimit = nullptr;
    KdIndivFn indiv = nullptr;
    KdNameFn name = nullptr;
    KdRelativeFn relative = nullptr;
    KdCloseFn close = nullptr;
    KdPrimExhibitFn primExhibit = nullptr;
    KdWitnessFn witness = nullptr;
    KdEventFn event = nullptr;
    KdEventDirectFn eventDirect = nullptr;
    KdTagTypeFn tagType = nullptr;
    KdTagTypeDirectFn tagTypeDirect = nullptr;
    KdPlacesFn places = nullptr;
    KdFlagsFn flags = nullptr;
    KdVersionFn version = nullptr;

private:
    CKdLibrary();
    template <class Call>
    KdAnswer Run(Call call, bool hasData = true);

    void* m_handle = nullptr;
    std::string m_error;
    std::vector<char> m_data, m_message;
    int m_fileCount = 0;
};

// Field n of a record cut at the separator ("" past the last).
std::string Field(const std::string& record, size_t n, char separator = '|');
std::vector<std::string> Fields(const std::string& record, char separator = '|');
// The value of the piece called name in a '~'-separated name=value list.
std::string Piece(const std::string& pieces, const std::string& name);
// Path of a file below the shared GEDCOM data, the examples or the test data.
std::string SharedGedcom(const std::string& relative);
std::string ExampleFile(const std::string& relative);
std::string TestData(const std::string& relative);

#define ASSERT_LIBRARY() ASSERT_TRUE(CKdLibrary::Get().Loaded()) << CKdLibrary::Get().LoadError()
