/*
 * Turns Qt's drag and drop events into the Windows file-drop protocol. DragAcceptFiles marks a
 * window as willing, and HandleFileDropEvent then accepts drags that carry local files and sends
 * WM_DROPFILES on the drop. The handle in that message owns a copy of the paths and the point, so
 * it outlives the Qt event; the query functions read it until DragFinish deletes it.
 */
#include "platform/ui/frames/FileDrop.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <cstring>
#include <vector>

struct HDROP__ {
    std::vector<CString> files;
    POINT point;
    BOOL inClient;
};

namespace {

// Skips URLs that are not local files, so a drag of web links alone gives an empty list and is not
// taken.
std::vector<CString> LocalFiles(const QMimeData* data)
{
    std::vector<CString> files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files.emplace_back(url.toLocalFile().toUtf8().toStdString());
    return files;
}

} // namespace

void DragAcceptFiles(HWND hWnd, BOOL fAccept)
{
    if (!IsLiveWindow(hWnd))
        return;
    // The style bit decides whether events are handled here, while the widget's own setting
    // decides whether Qt delivers them; both must change together.
    if (fAccept)
        hWnd->exStyle |= WS_EX_ACCEPTFILES;
    else
        hWnd->exStyle &= ~DWORD(WS_EX_ACCEPTFILES);
    if (hWnd->widget)
        hWnd->widget->setAcceptDrops(fAccept);
}

bool HandleFileDropEvent(HWND hWnd, QEvent* e)
{
    if (!IsLiveWindow(hWnd) || !(hWnd->exStyle & WS_EX_ACCEPTFILES))
        return false;
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(e);
        if (LocalFiles(drag->mimeData()).empty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        std::vector<CString> files = LocalFiles(drop->mimeData());
        if (files.empty())
            return false;
        drop->acceptProposedAction();
        QPoint at = drop->position().toPoint();
        // Ownership passes to the receiver of the message, and nothing here deletes the handle
        // after SendMessage returns.
        auto* handle = new HDROP__ { std::move(files), POINT { at.x(), at.y() }, hWnd->ClientRect().contains(at) };
        SendMessage(hWnd, WM_DROPFILES, WPARAM(handle), 0);
        return true;
    }
    default:
        return false;
    }
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
    if (!hDrop)
        return 0;
    if (iFile == 0xFFFFFFFF)
        return UINT(hDrop->files.size());
    if (iFile >= hDrop->files.size())
        return 0;
    const CString& file = hDrop->files[iFile];
    // The length is in UTF-8 bytes without the terminating null, so a caller needs a buffer one
    // byte larger.
    if (!lpszFile)
        return UINT(file.GetLength());
    return UINT(CopyTextOut(file.GetString(), size_t(file.GetLength()), cch, LPARAM(lpszFile)));
}

BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt)
{
    if (!hDrop || !lppt)
        return FALSE;
    *lppt = hDrop->point;
    return hDrop->inClient;
}

void DragFinish(HDROP hDrop) { delete hDrop; }
