/* A stand-in database library for the database layer's failure tests: one individual-like record for
 * every id, a primary name, no events or relatives, and failures on demand.
 *
 * KdInit reads the environment variable KEL_FAKE_KD, a comma-separated list of
 *   Entry=answer     every call of that entry point answers the number (with the message
 *                    "fake Entry failure"),
 *   Entry@n=answer   only its n-th call (counted from KdInit),
 *   NoPrimaryName    the names are not marked primary,
 *   TagTypes=n       KdTagTypeDirect gives n tag types of group 2, then answers 9 (not 1).
 * FakeKdCalls(entry) and FakeKdLastMemoLimit() tell the tests what was called; FakeKdReset() starts
 * the count afresh.
 * Built without KdVersion as a second library, to show that a library lacking an entry point is
 * refused. */
#include "kdfuncn/KdFuncn.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Keeps the marked functions exported even when the library is compiled with hidden visibility. */
#define FAKE_EXPORT __attribute__((visibility("default")))

/* The order must match entryNames, which these values index; entryCount stays last because it
   sizes the arrays. */
enum { entryInit, entryOpen, entryMemoLimit, entryIndiv, entryName, entryRelative, entryClose, entryPrimExhibit,
    entryWitness, entryEvent, entryEventDirect, entryTagType, entryTagTypeDirect, entryPlaces, entryFlags,
    entryVersion, entryCount };

static const char* const entryNames[entryCount] = { "KdInit", "KdOpen", "KdMemoLimit", "KdIndiv", "KdName",
    "KdRelative", "KdClose", "KdPrimExhibit", "KdWitness", "KdEvent", "KdEventDirect", "KdTagType",
    "KdTagTypeDirect", "KdPlaces", "KdFlags", "KdVersion" };

#define MAX_FAILURES 16
struct Failure {
    int entry;
    int call; /* 0: every call */
    int answer;
};
static struct Failure failures[MAX_FAILURES];
static int failureCount;
static int calls[entryCount];
static int noPrimaryName;
static int tagTypeCount = 1000;
static int lastMemoLimit = -1;
/* Number of the last name given: KdIndiv sets it to 0 and KdName moves it on. */
static int nameCursor;
static int bufferSize = KD_BUFFER_SIZE;

/* The length is compared too, because the name may be the front part of a longer item, and so that
   KdTagType does not match KdTagTypeDirect. */
static int EntryByName(const char* name, size_t length)
{
    for (int e = 0; e < entryCount; ++e)
        if (strlen(entryNames[e]) == length && strncmp(entryNames[e], name, length) == 0)
            return e;
    return -1;
}

static void ReadSettings(void)
{
    /* These go back to their defaults before the variable is read, so with the variable unset a
       test sees no failure left from an earlier one. */
    failureCount = 0;
    noPrimaryName = 0;
    tagTypeCount = 1000;
    lastMemoLimit = -1;
    memset(calls, 0, sizeof calls);
    const char* settings = getenv("KEL_FAKE_KD");
    if (!settings)
        return;
    /* strtok writes into the text it splits, and the string from getenv must not be changed. The
       copy holds at most 511 characters; the rest is cut off. */
    char copy[512];
    snprintf(copy, sizeof copy, "%s", settings);
    for (char* item = strtok(copy, ","); item; item = strtok(NULL, ",")) {
        if (strcmp(item, "NoPrimaryName") == 0) {
            noPrimaryName = 1;
            continue;
        }
        /* Has to come before the general parse, which would take TagTypes for an unknown entry and
           skip the item. */
        if (strncmp(item, "TagTypes=", 9) == 0) {
            tagTypeCount = atoi(item + 9);
            continue;
        }
        char* equals = strchr(item, '=');
        if (!equals || failureCount == MAX_FAILURES)
            continue;
        /* KdEvent@2=5 gives name length 7, call 2 and answer 5; KdOpen=3 has no @ and gives call
           0. An @ after the equals sign does not count, and an unknown name is skipped. */
        char* at = strchr(item, '@');
        size_t nameLength = (size_t)((at && at < equals ? at : equals) - item);
        int entry = EntryByName(item, nameLength);
        if (entry < 0)
            continue;
        failures[failureCount].entry = entry;
        failures[failureCount].call = at && at < equals ? atoi(at + 1) : 0;
        failures[failureCount].answer = atoi(equals + 1);
        ++failureCount;
    }
}

static void Put(char* buffer, const char* text)
{
    /* Entries without a data buffer pass NULL. Longer text is cut so that it fits bufferSize with
       its terminating zero. */
    if (buffer)
        snprintf(buffer, (size_t)bufferSize, "%s", text);
}

/* Counts the call; a configured failure answers nonzero with an empty record and a message. */
static int Begin(int entry, char* data, char* message)
{
    /* Counting before the comparison gives the first call the number 1. */
    int call = ++calls[entry];
    Put(data, "");
    Put(message, "");
    /* The first match in list order answers: with KdEvent@2=5,KdEvent=1 the second call answers 5
       and the others 1. In the opposite order the 1 would answer each time. */
    for (int f = 0; f < failureCount; ++f) {
        if (failures[f].entry == entry && (failures[f].call == 0 || failures[f].call == call)) {
            char text[64];
            snprintf(text, sizeof text, "fake %s failure", entryNames[entry]);
            Put(message, text);
            return failures[f].answer;
        }
    }
    return 0;
}

FAKE_EXPORT int FakeKdCalls(const char* entry)
{
    int e = EntryByName(entry, strlen(entry));
    /* An unknown name answers -1, to differ from the 0 of an entry not yet called. */
    return e < 0 ? -1 : calls[e];
}

FAKE_EXPORT int FakeKdLastMemoLimit(void) { return lastMemoLimit; }

FAKE_EXPORT void FakeKdReset(void) { ReadSettings(); }

int KdInit(int mode, int size, char* data, char* message)
{
    (void)mode;
    /* Has to come before Begin, so that this call is number 1 and a failure set for KdInit itself
       takes effect. */
    ReadSettings();
    /* A size that is not positive, or is above the maximum, falls back to KD_BUFFER_SIZE. */
    bufferSize = size > 0 && size <= KD_BUFFER_SIZE ? size : KD_BUFFER_SIZE;
    return Begin(entryInit, data, message);
}

int KdOpen(const char* path, char* message)
{
    (void)path;
    return Begin(entryOpen, NULL, message);
}

int KdMemoLimit(int size, char* data, char* message)
{
    /* Recorded before Begin, so the requested limit is kept even when the call is made to fail. */
    lastMemoLimit = size;
    return Begin(entryMemoLimit, data, message);
}

int KdIndiv(int id, char* data, char* message)
{
    int answer = Begin(entryIndiv, data, message);
    if (answer)
        return answer;
    nameCursor = 0;
    char record[128];
    if (id == 0)
        snprintf(record, sizeof record, "3|1");
    else
        snprintf(record, sizeof record, "%d|R%d|M|1850/00/00|@I%d@|0||0||||||||||||1|%d", id, id, id, id);
    Put(data, record);
    return 0;
}

int KdName(int mode, char* data, char* message)
{
    int answer = Begin(entryName, data, message);
    if (answer)
        return answer;
    /* Mode 1 starts over at the first name and any other mode takes the next. After two names the
       answer is 1, the end of the list. */
    nameCursor = mode == 1 ? 1 : nameCursor + 1;
    if (nameCursor > 2)
        return 1;
    char record[128];
    snprintf(record, sizeof record, "{Given}=Name%d~{Unused1}=~{Surname}=Fake|<[{Given}]>< [{Surname}]>|||||%s",
        nameCursor, noPrimaryName ? "N" : "Y");
    Put(data, record);
    return 0;
}

static int End(int entry, char* data, char* message)
{
    /* Stands for an empty list: a configured nonzero answer wins, otherwise 1 reports that there
       is nothing to read. */
    int answer = Begin(entry, data, message);
    return answer ? answer : 1;
}

int KdRelative(int mode, char* data, char* message)
{
    (void)mode;
    return End(entryRelative, data, message);
}

int KdClose(char* message) { return Begin(entryClose, NULL, message); }
int KdPrimExhibit(char* data, char* message) { return End(entryPrimExhibit, data, message); }

int KdWitness(int mode, char* data, char* message)
{
    (void)mode;
    return End(entryWitness, data, message);
}

int KdEvent(int mode, char* data, char* message)
{
    (void)mode;
    return End(entryEvent, data, message);
}

int KdEventDirect(int number, char* data, char* message)
{
    (void)number;
    return End(entryEventDirect, data, message);
}

int KdTagType(int id, char* data, char* message)
{
    int answer = Begin(entryTagType, data, message);
    if (answer)
        return answer;
    char record[64];
    snprintf(record, sizeof record, "2|Tag %d|t%d.", id, id);
    Put(data, record);
    return 0;
}

int KdTagTypeDirect(int number, char* data, char* message)
{
    int answer = Begin(entryTagTypeDirect, data, message);
    if (answer)
        return answer;
    /* With TagTypes=3 the numbers 1 to 3 give a record, while 0 and 4 answer 9. */
    if (number < 1 || number > tagTypeCount) {
        Put(message, "no such tag type");
        return 9;
    }
    char record[64];
    snprintf(record, sizeof record, "2|Tag %d|t%d.", number, number);
    Put(data, record);
    return 0;
}

int KdPlaces(int mode, char* data, char* message)
{
    (void)mode;
    return End(entryPlaces, data, message);
}

int KdFlags(int mode, char* data, char* message)
{
    int answer = Begin(entryFlags, data, message);
    if (answer)
        return answer;
    /* Mode 1 gives the names and other modes the values, matched by position: LIVING is N and SEX
       is M. */
    Put(data, mode == 1 ? "LIVING|SEX" : "N|M");
    return 0;
}

#ifndef FAKE_KD_WITHOUT_VERSION
int KdVersion(char* data, char* message)
{
    int answer = Begin(entryVersion, data, message);
    if (!answer)
        Put(data, "fake");
    return answer;
}
#endif
