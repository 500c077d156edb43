// The framework's help commands of a frame: Help Topics, F1, and the help mode of Shift+F1.
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/frames/CFrameWnd.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

namespace {

// While help mode lasts: Escape ends it; a press on a menu or a tool bar passes, so that the command
// chosen arrives (and shows its help); a press anywhere else ends the mode with the active frame's help.
class HelpMode : public QObject {
public:
    static HelpMode*& Current()
    {
        static HelpMode* current = nullptr;
        return current;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            CFrameWnd::EndHelpMode();
            return true;
        }
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        for (auto* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w) || qobject_cast<QToolBar*>(w))
                return false;
        }
        CFrameWnd::EndHelpMode();
        auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        if (pMain)
            pMain->OnHelp();
        return true;
    }
};

} // namespace

void CFrameWnd::OnHelpFinder()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_FINDER);
}

void CFrameWnd::OnHelp()
{
    CFrameWnd* pActive = GetActiveFrame();
    const UINT nContext = pActive && pActive->m_nIDHelp ? pActive->m_nIDHelp : m_nIDHelp;
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(HID_BASE_RESOURCE + nContext);
}

void CFrameWnd::OnContextHelp()
{
    if (IsInHelpMode() || !qApp)
        return;
    HelpMode::Current() = new HelpMode;
    qApp->installEventFilter(HelpMode::Current());
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

BOOL CFrameWnd::IsInHelpMode() { return HelpMode::Current() != nullptr; }

void CFrameWnd::EndHelpMode()
{
    HelpMode* pMode = HelpMode::Current();
    if (!pMode)
        return;
    HelpMode::Current() = nullptr;
    qApp->removeEventFilter(pMode);
    // Deleted once the event it may be filtering now is done.
    pMode->deleteLater();
    QApplication::restoreOverrideCursor();
}
