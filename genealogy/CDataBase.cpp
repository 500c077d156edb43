// The connection: binding the library, opening and closing the database, the record count, the memo
// limit and the library calls every reader goes through.
#include "genealogy/CDataBase.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/DataBaseText.h"
#include "genealogy/TextFields.h"
#include "platform/sys/CRunInputs.h"
#include "platform/ui/CMessageBoxSink.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <new>

using namespace DataBaseText;

CDataBase::CDataBase(const char* path)
    : m_sPath(path)
{
}

CDataBase::~CDataBase()
{
    // Also while a chart too large for the memory is given up: without memory left to say it, the
    // pictures go untold rather than the program ending.
    try {
        ReportUnusedPictures();
    } catch (const std::bad_alloc&) {
    }
    if (m_bOpen) {
        int answer = m_pKdClose(m_message.data());
        m_bOpen = false;
        if (answer != 0) {
            CString text;
            text.Format("Error Closing Database %s\nError Number = %d\n Error Message = %s\n", m_sPath.GetString(),
                answer, MessageText().GetString());
            AfxMessageBox(text, MB_OK);
        }
    }
    FreeLibrary();
}

CString CDataBase::DatabasePath(const CCommandParser& parser)
{
    const CString file = parser.ReadPath("database", "file");
    if (file.IsEmpty())
        return file;
    std::filesystem::path path(file.Str());
    if (path.is_absolute())
        return file;
    std::filesystem::path folder = std::filesystem::path(parser.GetPath().Str()).parent_path();
    return CString((folder / path).lexically_normal().string());
}

bool CDataBase::ReadStartPerson(const CCommandParser& parser, int& startPersonId, bool bBlankForm)
{
    const CString value = parser.ReadString("database", "startperson");
    CString message;
    if (value.IsEmpty()) {
        message.Format("The command file %s names no start person: its [database] section has no startperson.",
            parser.GetPath().GetString());
    } else if (value.SpanIncluding("0123456789") != value) {
        message.Format("The start person \"%s\" ([database] startperson) is not a person number: a person number "
                       "is a whole number, such as 59.",
            value.GetString());
    } else if (value.GetLength() > 9) {
        message.Format("The start person \"%s\" ([database] startperson) is not a person number: a person number "
                       "has at most nine digits.",
            value.GetString());
    } else if ((startPersonId = LeadingNumber(value.GetString())) == 0 && !bBlankForm) {
        message.Format("The start person 0 ([database] startperson) is nobody: persons are numbered from 1. Only "
                       "the ancestor and fan charts take 0, and draw a blank form.");
    } else {
        return true;
    }
    AfxMessageBox(message, MB_OK);
    return false;
}

void CDataBase::FreeLibrary()
{
    if (m_hLibrary)
        ::FreeLibrary(m_hLibrary);
    m_hLibrary = nullptr;
    m_pKdInit = nullptr;
    m_pKdOpen = nullptr;
    m_pKdMemoLimit = nullptr;
    m_pKdIndiv = nullptr;
    m_pKdName = nullptr;
    m_pKdRelative = nullptr;
    m_pKdClose = nullptr;
    m_pKdPrimExhibit = nullptr;
    m_pKdWitness = nullptr;
    m_pKdEvent = nullptr;
    m_pKdEventDirect = nullptr;
    m_pKdTagType = nullptr;
    m_pKdTagTypeDirect = nullptr;
    m_pKdPlaces = nullptr;
    m_pKdFlags = nullptr;
    m_pKdVersion = nullptr;
}

namespace {

template <class Fn>
bool Bind(HMODULE module, const char* name, Fn& entry)
{
    entry = reinterpret_cast<Fn>(GetProcAddress(module, name));
    return entry != nullptr;
}

} // namespace

bool CDataBase::BindLibrary()
{
    if (m_hLibrary)
        return true;
    // The platform loader opens the library only by absolute path (the program's folder, or the path
    // the environment names), never from a search path where another library could be planted.
    m_hLibrary = LoadLibrary(libraryName);
    if (!m_hLibrary)
        return false;
    bool all = Bind(m_hLibrary, "KdInit", m_pKdInit) && Bind(m_hLibrary, "KdOpen", m_pKdOpen)
        && Bind(m_hLibrary, "KdMemoLimit", m_pKdMemoLimit) && Bind(m_hLibrary, "KdIndiv", m_pKdIndiv)
        && Bind(m_hLibrary, "KdName", m_pKdName) && Bind(m_hLibrary, "KdRelative", m_pKdRelative)
        && Bind(m_hLibrary, "KdClose", m_pKdClose) && Bind(m_hLibrary, "KdPrimExhibit", m_pKdPrimExhibit)
        && Bind(m_hLibrary, "KdWitness", m_pKdWitness) && Bind(m_hLibrary, "KdEvent", m_pKdEvent)
        && Bind(m_hLibrary, "KdEventDirect", m_pKdEventDirect) && Bind(m_hLibrary, "KdTagType", m_pKdTagType)
        && Bind(m_hLibrary, "KdTagTypeDirect", m_pKdTagTypeDirect) && Bind(m_hLibrary, "KdPlaces", m_pKdPlaces)
        && Bind(m_hLibrary, "KdFlags", m_pKdFlags) && Bind(m_hLibrary, "KdVersion", m_pKdVersion);
    if (!all)
        FreeLibrary();
    return all;
}

bool CDataBase::Open(int startPersonId)
{
    if (!BindLibrary()) {
        CString text;
        // Named as the system knows it, with the loader's reason (a memory limit, a damaged file).
        text.Format("Error locating or opening the %s\nThis library is necessary to read the database.\n%s",
            LibraryFileName(libraryName).GetString(), LibraryLoadError().GetString());
        AfxMessageBox(text, MB_OK);
        return false;
    }
    m_message[0] = '\0';
    m_data[0] = '\0';
    m_pKdInit(1, bufferSize, m_data.data(), m_message.data());

    m_message[0] = '\0';
    m_nLastAnswer = m_pKdOpen(m_sPath.GetString(), m_message.data());
    if (m_nLastAnswer != 0) {
        CString text;
        text.Format("Error Opening Database %s\nError Number = %d\n Error Message = %s\n", m_sPath.GetString(),
            m_nLastAnswer, MessageText().GetString());
        AfxMessageBox(text, MB_OK);
        return false;
    }
    // Read by the library, not through the program's own readers. What it could not read whole (a file
    // cut short, references to no one) it says with its answer; told once a run, however often the run
    // opens the database (an hourglass chart opens it for each half).
    if (CRunInputs::Note(m_sPath.GetString()))
        TellOpenNotes();

    m_bOpen = true;
    m_tagTypes.clear();
    if (int answer = CallIndiv(startPersonId, m_data); answer != 0) {
        FailReadingIndividual(startPersonId, answer);
        return false;
    }

    m_flagNames.clear();
    m_flagValues.clear();
    CallFlags(1, m_data);
    CString names = Text(m_data);
    for (int i = 0; i < 600; ++i) {
        CString name = GetDelimitedField(names, i, '|');
        if (name.IsEmpty())
            break;
        m_flagNames[i] = name;
    }
    return true;
}

void CDataBase::TellOpenNotes() const
{
    std::vector<CString> notes;
    const CString text = MessageText();
    for (int start = 0;;) {
        const CString line = text.Tokenize("\n", start);
        if (start < 0)
            break;
        notes.push_back(line);
    }
    CMessageBoxSink::ShowNotes(notes, "The database was not read whole:");
}

int CDataBase::GetRecordCount()
{
    if (!m_bOpen)
        return 0;
    int answer = CallIndiv(0, m_data);
    if (answer != 0) {
        // The count the library could not give is unknown: the message shows 0 for it.
        CString text;
        text.Format("Error Reading Database\n Record Count = %d\nError Number = %d\n Error Message = %s\n", 0, answer,
            MessageText().GetString());
        Fail(text);
        return 0;
    }
    int count = BoundedNumber(GetDelimitedField(Text(m_data), 0, '|'), INT_MAX);
    // Asking for the count leaves the library without a current individual; the readers that follow
    // walk the current one, so it is made current again.
    if (m_nCurrentId > 0)
        CallIndiv(m_nCurrentId, m_data);
    return count;
}

void CDataBase::ClearMemoLimit()
{
    int answer = CallMemoLimit(0);
    if (answer != 0) {
        CString text;
        text.Format("Error setting memo buffer size %d\nError Number = %d\n Error Message = %s\n", 0, answer,
            MessageText().GetString());
        Fail(text);
    }
}

void CDataBase::SetMemoLimit()
{
    // The limit must leave room for the rest of an event record in the library's buffers.
    constexpr int largestLimit = bufferSize - 1000;
    int largest = -1;
    for (const BoxLineList* list : { &m_listM, &m_listS, &m_listB, &m_listP, &m_listD }) {
        for (int d = 0; d < list->m_nCount; ++d) {
            for (const CString& item : list->m_definitions[d].m_sItems) {
                int hash = item.Find('#');
                if (hash >= 1)
                    largest = std::max(largest, BoundedNumber(item.GetString() + hash + 1, largestLimit));
            }
        }
    }
    int size = largest < 0 ? 1000 : std::min(largest + 1000, largestLimit);
    int answer = CallMemoLimit(size);
    if (answer != 0) {
        CString text;
        text.Format("Error setting memo buffer size %d\nError Number = %d\n Error Message = %s\n", size, answer,
            MessageText().GetString());
        Fail(text);
    }
}

void CDataBase::Fail(const CString& text)
{
    if (m_bOpen) {
        // A buffer of its own: the message buffer still holds the text being reported.
        Buffer message = NewBuffer();
        m_pKdClose(message.data());
        m_bOpen = false;
    }
    AfxMessageBox(text, MB_OK);
}

void CDataBase::FailReadingIndividual(int id, int answer)
{
    CString text;
    text.Format("Error Reading Individual %d\nError Number = %d\n Error Message = %s\n", id, answer,
        MessageText().GetString());
    Fail(text);
}

CString CDataBase::Text(const Buffer& buffer)
{
    const void* end = std::memchr(buffer.data(), '\0', buffer.size());
    size_t length = end ? size_t(static_cast<const char*>(end) - buffer.data()) : buffer.size();
    return CString(std::string(buffer.data(), length));
}

int CDataBase::Finish(int answer, Buffer& data)
{
    m_nLastAnswer = answer;
    if (answer != 0)
        data[0] = '\0';
    return answer;
}

// Each call starts from empty buffers, so an answer that writes nothing never shows an older record.
template <class Entry, class... Args>
int CDataBase::Call(Entry entry, Buffer& data, Args... args)
{
    if (!m_bOpen || !entry)
        return Finish(KD_NOT_OPEN, data);
    data[0] = '\0';
    m_message[0] = '\0';
    return Finish(entry(args..., data.data(), m_message.data()), data);
}

int CDataBase::CallIndiv(int id, Buffer& data) { return Call(m_pKdIndiv, data, id); }
int CDataBase::CallName(int mode, Buffer& data) { return Call(m_pKdName, data, mode); }
int CDataBase::CallRelative(int mode, Buffer& data) { return Call(m_pKdRelative, data, mode); }
int CDataBase::CallWitness(int mode, Buffer& data) { return Call(m_pKdWitness, data, mode); }
int CDataBase::CallEvent(int mode, Buffer& data) { return Call(m_pKdEvent, data, mode); }
int CDataBase::CallTagType(int tagTypeId, Buffer& data) { return Call(m_pKdTagType, data, tagTypeId); }
int CDataBase::CallTagTypeDirect(int number, Buffer& data) { return Call(m_pKdTagTypeDirect, data, number); }
int CDataBase::CallPlaces(Buffer& data) { return Call(m_pKdPlaces, data, 1); }
int CDataBase::CallFlags(int mode, Buffer& data) { return Call(m_pKdFlags, data, mode); }
int CDataBase::CallPrimExhibit(Buffer& data) { return Call(m_pKdPrimExhibit, data); }
int CDataBase::CallMemoLimit(int size) { return Call(m_pKdMemoLimit, m_data, size); }
