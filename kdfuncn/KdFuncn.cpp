// The exported C entry points. Each one runs its operation on the one session and turns any exception
// into an error answer, since none may cross into a C caller.
#include "kdfuncn/KdFuncn.h"

#include "kdfuncn/CKdSession.h"

#include <new>

namespace {

// Fetches the session inside the try, so a failure while it is being made is caught as well.
// Running out of memory has its own number; whatever else is thrown becomes KD_FORMAT_ERROR, so
// that answer does not always mean a bad file. The operation's own answer passes through
// unchanged.
template <class Operation>
int Guard(char* data, char* message, Operation operation)
{
    try {
        return operation(CKdSession::Instance());
    } catch (const std::bad_alloc&) {
        return CKdSession::Instance().Answer(KD_NO_MEMORY, data, message, "Out of memory.");
    } catch (...) {
        return CKdSession::Instance().Answer(KD_FORMAT_ERROR, data, message, "Unexpected failure.");
    }
}

} // namespace

extern "C" {

// The lambda can capture the arguments by reference because Guard runs it before this call
// returns; the entry points below rely on the same.
int KdInit(int mode, int bufferSize, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.Init(mode, bufferSize, data, message); });
}

// This call has no data buffer, so Guard gets a null one and a failure is told through the message
// and the returned number alone.
int KdOpen(const char* path, char* message)
{
    return Guard(nullptr, message, [&](CKdSession& s) { return s.Open(path, message); });
}

int KdMemoLimit(int size, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.MemoLimit(size, data, message); });
}

// No entry point takes a database handle: all callers in the process work on the same session, and
// the state one call leaves there is what the next one finds.
int KdIndiv(int id, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.Individual(id, data, message); });
}

int KdName(int mode, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.Name(mode, data, message); });
}

int KdRelative(int mode, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.Relative(mode, data, message); });
}

// Passes a null data buffer to Guard, as KdOpen does.
int KdClose(char* message)
{
    return Guard(nullptr, message, [&](CKdSession& s) { return s.Close(message); });
}

int KdPrimExhibit(char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.PrimaryExhibit(data, message); });
}

int KdWitness(int mode, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.Witness(mode, data, message); });
}

int KdEvent(int mode, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.Event(mode, data, message); });
}

int KdEventDirect(int eventNumber, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.EventDirect(eventNumber, data, message); });
}

int KdTagType(int tagTypeId, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.TagType(tagTypeId, data, message); });
}

int KdTagTypeDirect(int number, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.TagTypeDirect(number, data, message); });
}

int KdPlaces(int mode, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.Places(mode, data, message); });
}

int KdFlags(int mode, char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.Flags(mode, data, message); });
}

int KdVersion(char* data, char* message)
{
    return Guard(data, message, [&](CKdSession& s) { return s.Version(data, message); });
}

} // extern "C"
