#pragma once
// The one process-wide list through which image components share pictures. An entry is found again
// by its resource id, or else by its file name, but only while its pixels are the same: a chart's
// embedded picture is never traded for another picture that merely came from a file of the same
// name (another chart's, or the file as it is now). Pictures with id 0 and no name (made from
// bitmaps or copied images) are never shared.
//
// The registration of the diagram classes makes the global cache (CreateGlobal); it is destroyed at
// exit. A cache constructed while another is global stands in for it until it is destroyed (tests and
// the fuzz target use this). Order of the list = order of insertion.
#include "diagram/base/SmartPtr.h"
#include "diagram/components/pictures/CODImageEntry.h"
#include "platform/base/CList.h"

class CODImageCache : public CList<SmartPtr<CODImageEntry>, SmartPtr<CODImageEntry>> {
public:
    CODImageCache();
    ~CODImageCache() override;
    CODImageCache(const CODImageCache&) = delete;
    CODImageCache& operator=(const CODImageCache&) = delete;

    // The global cache; null before CreateGlobal and after exit.
    static CODImageCache* GetGlobal() { return s_pGlobal; }
    // Makes the global cache once; calling it again does nothing.
    static void CreateGlobal();

    // The cached entry equal to the given one, else the given entry, which is appended (and a purge
    // runs). Null for null. The answer is a reference of the caller's own, so a later purge cannot
    // take it away.
    SmartPtr<CODImageEntry> FindOrAdd(const SmartPtr<CODImageEntry>& pEntry);
    // Drops every entry that only the cache still refers to.
    void Purge();

private:
    static bool Matches(const CODImageEntry& cached, const CODImageEntry& entry);

    CODImageCache* m_pPrevious;
    static CODImageCache* s_pGlobal;
};
