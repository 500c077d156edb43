/*
 * Has inotify queue an event for each name created in or moved into the folder; Count drains that
 * queue and adds the matches to a running total.
 */
#include "tests/support/FileWrites.h"
#include <sys/inotify.h>
#include <unistd.h>

FileWrites::FileWrites(const std::string& folder, const std::string& name)
    : m_name(name)
{
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0 && inotify_add_watch(m_fd, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
        close(m_fd);
        m_fd = -1;
    }
}

FileWrites::~FileWrites()
{
    if (m_fd >= 0)
        close(m_fd);
}

int FileWrites::Count()
{
    if (m_fd < 0)
        return -1;
    alignas(inotify_event) char buffer[4096];
    // The descriptor does not block, so read fails once the queue is empty, which ends the loop.
    for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + at);
            if (pEvent->len > 0 && m_name == pEvent->name)
                ++m_nCount;
            at += ssize_t(sizeof(inotify_event) + pEvent->len);
        }
    }
    return m_nCount;
}
