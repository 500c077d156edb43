#pragma once
// The progress display of a long operation on the user-interface thread: a step text in the main
// window's status bar with a progress bar beside it, the wait cursor, and the window messages that
// keep the program painted while the work goes on. It is no window of its own.
//
// Pumping lets paint, timer and posted messages through but keeps the person's input (keys, mouse,
// close requests) queued until the operation is over: a builder working on a model must not find that
// model edited or its window closed under it. In a run nobody watches the step texts go to standard
// error instead, one line each, without the percentages.
//
// Operations nest (the driver's around a builder's around a writer's): when an inner one ends, the
// status bar shows the text of the one around it again, and the idle text only when the outermost ends.
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/ui/controls/CProgressCtrl.h"

#include <vector>

class CStatusBar;

class CLongOperation : public CObject {
public:
    // The text is the string of that id (replaced by the first SetText as a rule).
    explicit CLongOperation(UINT nTextId, BOOL bStart = FALSE);
    ~CLongOperation() override;
    CLongOperation(const CLongOperation&) = delete;
    CLongOperation& operator=(const CLongOperation&) = delete;

    void Begin();
    // Removes the bar, shows the idle text and ends the wait cursor; nothing when not running.
    void End();
    // Stores the text and shows it at once, running or not; while running, the waiting paint and timer
    // messages are let through so that it is seen (in a run nobody watches: one line on standard error).
    void SetText(LPCTSTR lpszText);
    // The steps that make 100 percent (0 is taken as 100); starts counting again.
    void SetRange(int nSteps);
    // One step: past the range the count starts again at 0.
    void Step();
    // Begins when not running, pumps the waiting messages, then (for p >= 0) shows p percent.
    // Answers FALSE once the program was asked to quit.
    BOOL SetProgress(int nPercent);

    BOOL IsRunning() const { return m_bRunning; }
    const CString& GetText() const { return m_sText; }
    int GetPercent() const { return m_nPercent; }
    // The bar in the status bar, or null while there is none.
    CProgressCtrl* GetProgressBar() { return m_progress.GetSafeHwnd() ? &m_progress : nullptr; }

private:
    static CStatusBar* FindStatusBar();
    void ShowText();
    void Unlink();
    void CreateBar();
    void RemoveBar();

    CString m_sText;
    bool m_bRunning = false;
    CProgressCtrl m_progress; // the bar (its window handle is the record's bar handle)
    int m_nRange = 100;
    int m_nCount = 0;
    int m_nPercent = 0;
    std::vector<int> m_partsBeforeBar; // the status bar's part edges before the bar split them
    CLongOperation* m_pOuter = nullptr; // the operation that was running when this one began

    static CLongOperation* s_pInnermost; // the running operation begun last
};
