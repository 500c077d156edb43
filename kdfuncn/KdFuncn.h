#pragma once
// The database access library: sixteen C entry points over a GEDCOM file (see kdfuncn/README.md for
// the records they give). Every entry point answers 0 on success or one of the KD_* numbers below, and
// writes a terminated text into every buffer it is given (an empty text when it has nothing to say),
// never more than the size given to KdInit (at most KD_BUFFER_SIZE bytes, the default). KdOpen alone may
// answer 0 with a message: what of the file it could not read whole, a line each.

#define KD_BUFFER_SIZE 60000

#define KD_OK 0
#define KD_END 1             // a walk is past its last record; nothing (more) to give
#define KD_NOT_OPEN 2        // no database is open
#define KD_FILE_ERROR 3      // the file cannot be read
#define KD_FORMAT_ERROR 4    // the file is not a GEDCOM file
#define KD_NO_INDIVIDUAL 5   // no individual has that id
#define KD_NO_CURRENT 6      // no current individual (KdIndiv with an id above 0 first)
#define KD_NO_EVENT 7        // no current event, or no event has that number
#define KD_BAD_ARGUMENT 8    // an argument is out of its range
#define KD_NO_TAG_TYPE 9     // no tag type has that id
#define KD_NO_MEMORY 10      // the database does not fit in memory

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define KD_EXPORT __attribute__((visibility("default")))
#else
#define KD_EXPORT
#endif

KD_EXPORT int KdInit(int mode, int bufferSize, char* data, char* message);
KD_EXPORT int KdOpen(const char* path, char* message);
KD_EXPORT int KdMemoLimit(int size, char* data, char* message);
KD_EXPORT int KdIndiv(int id, char* data, char* message);
KD_EXPORT int KdName(int mode, char* data, char* message);
KD_EXPORT int KdRelative(int mode, char* data, char* message);
KD_EXPORT int KdClose(char* message);
KD_EXPORT int KdPrimExhibit(char* data, char* message);
KD_EXPORT int KdWitness(int mode, char* data, char* message);
KD_EXPORT int KdEvent(int mode, char* data, char* message);
KD_EXPORT int KdEventDirect(int eventNumber, char* data, char* message);
KD_EXPORT int KdTagType(int tagTypeId, char* data, char* message);
KD_EXPORT int KdTagTypeDirect(int number, char* data, char* message);
KD_EXPORT int KdPlaces(int mode, char* data, char* message);
KD_EXPORT int KdFlags(int mode, char* data, char* message);
KD_EXPORT int KdVersion(char* data, char* message);

#ifdef __cplusplus
}

// Function-pointer types for binding the entry points by name at run time.
using KdInitFn = decltype(&KdInit);
using KdOpenFn = decltype(&KdOpen);
using KdMemoLimitFn = decltype(&KdMemoLimit);
using KdIndivFn = decltype(&KdIndiv);
using KdNameFn = decltype(&KdName);
using KdRelativeFn = decltype(&KdRelative);
using KdCloseFn = decltype(&KdClose);
using KdPrimExhibitFn = decltype(&KdPrimExhibit);
using KdWitnessFn = decltype(&KdWitness);
using KdEventFn = decltype(&KdEvent);
using KdEventDirectFn = decltype(&KdEventDirect);
using KdTagTypeFn = decltype(&KdTagType);
using KdTagTypeDirectFn = decltype(&KdTagTypeDirect);
using KdPlacesFn = decltype(&KdPlaces);
using KdFlagsFn = decltype(&KdFlags);
using KdVersionFn = decltype(&KdVersion);
#endif
