#include "charts/progress/CLongOperation.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/app/CWaitCursor.h"
#include "platform/ui/app/CWinApp.h"
#include "platform/ui/bars/CStatusBar.h"
#include "platform/ui/frames/CFrameWnd.h"

#include <cstdio>

namespace {

constexpr int kBarId = 1;
constexpr int kLeastBarWidth = 20;
constexpr int kMostBarWidth = 200;

CFrameWnd* MainFrame() { return dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); }

bool Watched() { return !CWinApp::IsHiddenRun(); }

} // namespace

CLongOperation* CLongOperation::s_pInnermost = nullptr;

CLongOperation::CLongOperation(UINT nTextId, BOOL bStart)
{
    m_sText.LoadString(nTextId);
    if (bStart)
        Begin();
}

CLongOperation::~CLongOperation()
{
    if (m_bRunning)
        End();
}

void CLongOperation::Begin()
{
    if (m_bRunning)
        End();
    ShowText();
    AfxAppWaitCursor(1);
    m_bRunning = true;
    m_pOuter = s_pInnermost;
    s_pInnermost = this;
}

void CLongOperation::End()
{
    if (!m_bRunning)
        return;
    RemoveBar();
    Unlink();
    if (CFrameWnd* frame = MainFrame(); frame && frame->GetSafeHwnd()) {
        // Standard error has shown the outer text already; the status bar shows it again.
        if (s_pInnermost)
            frame->SetMessageText(s_pInnermost->m_sText);
        else
            frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    }
    AfxAppWaitCursor(-1);
    m_bRunning = false;
}

void CLongOperation::Unlink()
{
    // Operations end in the reverse order as a rule; one that ends early is taken out of the chain.
    for (CLongOperation** link = &s_pInnermost; *link; link = &(*link)->m_pOuter) {
        if (*link == this) {
            *link = m_pOuter;
            break;
        }
    }
    m_pOuter = nullptr;
}

void CLongOperation::SetText(LPCTSTR lpszText)
{
    m_sText = lpszText ? lpszText : "";
    if (Watched()) {
        ShowText();
        // Painted now, not when the stage is over: a stage that sets no progress (a picture being
        // written) pumps nothing else. The person's input stays queued, as under SetProgress.
        if (CWinApp* app = AfxGetApp(); app && m_bRunning)
            app->PumpWaitingMessages(FALSE);
        return;
    }
    // The stages a build goes through, without the prompt an operation starts with ("Symbols").
    const CString line = CMessageBoxSink::OneLine(m_sText);
    if (!line.IsEmpty())
        std::fprintf(stderr, "%s\n", line.GetString());
}

void CLongOperation::SetRange(int nSteps)
{
    m_nRange = nSteps == 0 ? 100 : nSteps;
    m_nCount = 0;
    m_nPercent = 0;
}

void CLongOperation::Step()
{
    ++m_nCount;
    if (m_nRange == 0)
        m_nRange = 100;
    if (m_nCount > m_nRange)
        m_nCount = 0;
    m_nPercent = int(static_cast<long long>(m_nCount) * 100 / m_nRange);
    SetProgress(m_nPercent);
}

BOOL CLongOperation::SetProgress(int nPercent)
{
    if (!m_bRunning)
        Begin();
    AfxAppWaitCursor(0);
    BOOL bGoOn = TRUE;
    if (CWinApp* app = AfxGetApp())
        bGoOn = app->PumpWaitingMessages(FALSE);
    if (nPercent < 0)
        return bGoOn;
    // Nobody watches a bar: standard error gets one line a stage (its text), so that a message is not
    // lost among the percentages.
    if (!Watched())
        return bGoOn;
    if (!m_progress.GetSafeHwnd())
        CreateBar();
    if (m_progress.GetSafeHwnd())
        m_progress.SetPos(nPercent);
    return bGoOn;
}

CStatusBar* CLongOperation::FindStatusBar()
{
    CFrameWnd* frame = MainFrame();
    if (!frame || !frame->GetSafeHwnd())
        return nullptr;
    auto* bar = dynamic_cast<CStatusBar*>(frame->GetMessageBar());
    return bar && bar->GetSafeHwnd() ? bar : nullptr;
}

void CLongOperation::ShowText()
{
    if (!Watched())
        return;
    if (CFrameWnd* frame = MainFrame(); frame && frame->GetSafeHwnd())
        frame->SetMessageText(m_sText);
}

void CLongOperation::CreateBar()
{
    CStatusBar* status = FindStatusBar();
    if (!status)
        return;
    CStatusBarCtrl& control = status->GetStatusBarCtrl();
    CRect pane;
    if (!control.GetRect(0, &pane))
        return;
    if (!m_sText.IsEmpty()) {
        CClientDC dc(status);
        CFont* previous = status->GetFont() ? dc.SelectObject(status->GetFont()) : nullptr;
        TEXTMETRIC metrics {};
        dc.GetTextMetrics(&metrics);
        pane.left += dc.GetTextExtent(m_sText).cx + 2 * metrics.tmAveCharWidth;
        if (previous)
            dc.SelectObject(previous);
    }
    if (pane.Width() < kLeastBarWidth)
        return;
    if (pane.Width() > kMostBarWidth)
        pane.left = pane.right - kMostBarWidth;

    int count = control.GetParts(0, nullptr);
    m_partsBeforeBar.assign(size_t(count), 0);
    control.GetParts(count, m_partsBeforeBar.data());
    std::vector<int> parts { pane.left };
    parts.insert(parts.end(), m_partsBeforeBar.begin(), m_partsBeforeBar.end());
    control.SetParts(int(parts.size()), parts.data());
    control.SetText(m_sText, 0, 0);
    CRect barArea;
    control.GetRect(1, &barArea);
    if (!m_progress.Create(WS_CHILD | WS_VISIBLE, barArea, status, kBarId)) {
        control.SetParts(count, m_partsBeforeBar.data());
        return;
    }
    status->UpdateWindow();
}

void CLongOperation::RemoveBar()
{
    if (!m_progress.GetSafeHwnd())
        return;
    m_progress.DestroyWindow();
    if (CStatusBar* status = FindStatusBar())
        status->GetStatusBarCtrl().SetParts(int(m_partsBeforeBar.size()), m_partsBeforeBar.data());
    m_partsBeforeBar.clear();
}
