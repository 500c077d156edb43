/*
 * Live records form a stack linked through m_pOuter, with the newest at s_pCurrent; one lock
 * guards the stack and the maps. Notes and lookups go to the newest record alone. Device and inode
 * are the key, so two names of one file share an entry.
 */
#include "platform/sys/CRunInputs.h"
#include "platform/sys/PathResolution.h"

#include <mutex>
#include <sys/stat.h>

namespace {

std::mutex s_lock;
CRunInputs* s_pCurrent = nullptr;

} // namespace

CRunInputs::CRunInputs()
{
    std::lock_guard<std::mutex> guard(s_lock);
    m_pOuter = s_pCurrent;
    s_pCurrent = this;
}

CRunInputs::~CRunInputs()
{
    std::lock_guard<std::mutex> guard(s_lock);
    // Records must end in the reverse order of their making, or this would bring back the wrong
    // one.
    s_pCurrent = m_pOuter;
}

bool CRunInputs::Note(const struct stat& st, const char* path)
{
    std::lock_guard<std::mutex> guard(s_lock);
    // A second note keeps the first path and gives false.
    return !s_pCurrent || s_pCurrent->m_files.try_emplace({ st.st_dev, st.st_ino }, path).second;
}

bool CRunInputs::Note(const char* path)
{
    struct stat st { };
    return ::stat(path, &st) != 0 || Note(st, path);
}

CString CRunInputs::ReadAs(const CString& path)
{
    CString resolved;
    struct stat st { };
    // A link the output would not follow is refused as the output is written.
    if (FollowLinks(path, resolved) != 0 || ::stat(resolved.GetString(), &st) != 0)
        return CString();
    std::lock_guard<std::mutex> guard(s_lock);
    if (!s_pCurrent)
        return CString();
    const auto found = s_pCurrent->m_files.find({ st.st_dev, st.st_ino });
    return found == s_pCurrent->m_files.end() ? CString() : found->second;
}
