#pragma once
#include "kdfuncn/CKdDatabase.h"
#include "kdfuncn/CKdLargeAllocator.h"
#include "kdfuncn/CKdRecord.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The library's state behind the C entry points: the open database, the buffer size, the memo limit,
// the current individual and event, and one cursor for each walk (names, relatives, events, witnesses),
// so that walking the witnesses of an event or reading a tag type leaves the event walk where it was.
// Reading an individual starts every walk afresh; the end of the event walk leaves no current event.
class CKdSession {
public:
    static CKdSession& Instance();

    int Init(int mode, int bufferSize, char* data, char* message);
    int Open(const char* path, char* message);
    // Opens a file image already in memory (the fuzz target uses it); error gets the message text.
    int OpenImage(std::string_view bytes, const std::string& folder, std::string& error);
    int MemoLimit(int size, char* data, char* message);
    int Individual(int id, char* data, char* message);
    int Name(int mode, char* data, char* message);
    int Relative(int mode, char* data, char* message);
    int Close(char* message);
    int PrimaryExhibit(char* data, char* message);
    int Witness(int mode, char* data, char* message);
    int Event(int mode, char* data, char* message);
    int EventDirect(int number, char* data, char* message);
    int TagType(int id, char* data, char* message);
    int TagTypeDirect(int number, char* data, char* message);
    int Places(int mode, char* data, char* message);
    int Flags(int mode, char* data, char* message);
    int Version(char* data, char* message);

    // Writes an empty data text and the message; answers code. Used for failures and by the entry points.
    int Answer(int code, char* data, char* message, std::string_view text) const;

private:
    struct Relation {
        int id;
        const char* kind;
        bool child;
    };

    int Load(CKdLargeText&& bytes, const std::string& folder, std::string& error);
    int Succeed(const std::string& record, char* data, char* message) const;
    int Succeed(const CKdRecord& record, char* data, char* message) const;
    int CheckCurrent(char* data, char* message) const;
    void ResetCurrent();
    void SelectEvent(int event);
    CKdRecord EventRecord(int event) const;
    std::vector<std::pair<int, bool>> Principals(int event) const;
    int BirthFamily(const GedIndividual& person) const;
    // The surety of the link from a person to its parents' family: '0' to '3', or '-' when not rated.
    char ParentLinkSurety(const GedIndividual& person, int family) const;
    bool IsLiving() const;

    size_t m_bufferSize;
    size_t m_memoLimit = 0;               // 0: no limit but the buffer
    std::unique_ptr<CKdDatabase> m_db;
    int m_current = -1;                   // index of the current individual
    int m_currentEvent = -1;              // index of the current event
    std::vector<int> m_events;            // the current individual's events, in walk order
    std::vector<Relation> m_relations;
    size_t m_nameCursor = 0, m_relationCursor = 0, m_eventCursor = 0, m_witnessCursor = 0;
    bool m_relationsRead = false;

    CKdSession();
};
