/*
 * Collects data handles by format and offers them to the clipboard or to a drag. Both get a new
 * QMimeData from MakeMimeData, so the cache stays as it was and can be offered again until Empty
 * frees it. DoDragDrop first lets the drop source decide whether the press is a drag, then runs
 * either an in-process drag or a QDrag, and converts between DROPEFFECT bits and Qt actions on the
 * way in and out.
 */
#include "platform/ui/ole/COleDataSource.h"
#include "platform/gdi/GdiGuiApp.h"
#include "platform/ui/ole/COleDropSource.h"
#include "platform/ui/ole/ClipboardFormats.h"
#include "platform/ui/ole/InProcessDrag.h"
#include "platform/ui/user/InputTranslation.h"
#include "platform/ui/user/WindowManager.h"

#include <QClipboard>
#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace {

Qt::DropActions ActionsOf(DWORD effects)
{
    Qt::DropActions actions;
    actions.setFlag(Qt::CopyAction, effects & DROPEFFECT_COPY);
    actions.setFlag(Qt::MoveAction, effects & DROPEFFECT_MOVE);
    actions.setFlag(Qt::LinkAction, effects & DROPEFFECT_LINK);
    return actions;
}

DROPEFFECT EffectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return DROPEFFECT_COPY;
    case Qt::MoveAction:
    case Qt::TargetMoveAction: return DROPEFFECT_MOVE;
    case Qt::LinkAction: return DROPEFFECT_LINK;
    default: return DROPEFFECT_NONE;
    }
}

CRect StartRectangle(LPCRECT given)
{
    if (given)
        return CRect(*given);
    POINT cursor {};
    GetCursorPos(&cursor);
    int dx = GetSystemMetrics(SM_CXDRAG);
    int dy = GetSystemMetrics(SM_CYDRAG);
    // CRect's right and bottom edges lie outside it, hence the + 1: with the cursor at x = 100 and
    // dx = 4 the rectangle runs from 96 to 105, and x from 96 to 104 counts as inside, four pixels
    // either way.
    return CRect(cursor.x - dx, cursor.y - dy, cursor.x + dx + 1, cursor.y + dy + 1);
}

} // namespace

COleDataSource::~COleDataSource() { Empty(); }

DWORD COleDataSource::InternalRelease()
{
    DWORD left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC)
{
    if (hGlobal)
        m_cache.emplace_back(cfFormat, hGlobal);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC)
{
    if (!lpStgMedium)
        return;
    // Only these two kinds of medium are taken over; one of another kind, or with a null handle,
    // is ignored and stays the caller's.
    if (lpStgMedium->tymed == TYMED_ENHMF && lpStgMedium->hEnhMetaFile)
        m_cache.emplace_back(cfFormat, lpStgMedium->hEnhMetaFile);
    else if (lpStgMedium->tymed == TYMED_HGLOBAL && lpStgMedium->hGlobal)
        m_cache.emplace_back(cfFormat, lpStgMedium->hGlobal);
}

void COleDataSource::Empty()
{
    for (auto& [format, data] : m_cache)
        FreeFormatData(format, data);
    m_cache.clear();
}

QMimeData* COleDataSource::MakeMimeData() const
{
    auto* mime = new QMimeData;
    for (const auto& [format, data] : m_cache)
        PutFormatData(*mime, format, data);
    return mime;
}

void COleDataSource::SetClipboard()
{
    GdiEnsureGuiApplication();
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(MakeMimeData());
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    GdiEnsureGuiApplication();
    COleDropSource defaultSource;
    COleDropSource* source = pDropSource ? pDropSource : &defaultSource;
    // This must be set before OnBeginDrag, which waits for the mouse to leave this rectangle.
    source->m_rectStartDrag = StartRectangle(lpRectStartDrag);
    if (!source->OnBeginDrag(nullptr))
        return DROPEFFECT_NONE;
    Qt::DropActions actions = ActionsOf(dwEffects);
    if (!actions)
        return DROPEFFECT_NONE;
    // A source that sets its own cursor (S_OK) shows it instead of the platform's drag cursor.
    auto feedback = [source](Qt::DropAction action) {
        // changeOverrideCursor replaces the override cursor already in force and does not push
        // another, so there is nothing to restore afterwards.
        if (source->GiveFeedback(EffectOf(action)) == S_OK && GetCursor())
            QGuiApplication::changeOverrideCursor(QtCursorOf(GetCursor()));
    };
    Qt::DropAction result;
    if (CInProcessDrag::IsNeeded()) {
        CInProcessDrag drag(MakeMimeData(), actions, feedback);
        result = drag.Exec();
    } else {
        // The QPointer becomes null if the drag object is deleted while exec runs its event loop,
        // so deleteLater is called only on one that still exists.
        QPointer<QDrag> drag = new QDrag(QGuiApplication::instance());
        drag->setMimeData(MakeMimeData());
        QObject::connect(drag, &QDrag::actionChanged, drag, feedback);
        // Move is proposed when the caller allows it, otherwise copy.
        result = drag->exec(actions, (dwEffects & DROPEFFECT_MOVE) ? Qt::MoveAction : Qt::CopyAction);
        if (drag)
            drag->deleteLater();
        // The drag ate the release that would have told the windows; Qt knows the buttons as they are.
        NoteMouseButtons(QGuiApplication::mouseButtons());
    }
    // An effect the caller did not allow counts as no drop: with only DROPEFFECT_COPY (1) allowed,
    // an answer of DROPEFFECT_MOVE (2) gives 2 & 1 = 0, DROPEFFECT_NONE.
    return EffectOf(result) & dwEffects;
}
