#pragma once
// The system's edit control (window class "EDIT") on a QPlainTextEdit. Its text is UTF-8 with CR LF
// line breaks, positions count bytes of that text, and soft line breaks never appear in it: the text
// given back is exactly the text typed, whatever EM_FMTLINES asked for. Keys reach it as WM_KEYDOWN
// and WM_CHAR through its window procedure, so that objects attached to it see them first; changes
// are reported to the parent as EN_CHANGE, and the parent chooses its colours with WM_CTLCOLOREDIT.
#include "platform/base/CString.h"
#include "platform/ui/user/WindowClass.h"

#include <QPlainTextEdit>

class CEditClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override;
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
    bool PaintsItself() const override { return false; }
    void StyleChanged(HWND hwnd) const override;
};

class CEditWidget : public QPlainTextEdit {
public:
    CEditWidget(HWND hwnd, QWidget* parent);

    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void ApplyStyle(DWORD style);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    CString Text() const;
    void SetText(LPCSTR text);
    void KeyDown(UINT message, WPARAM vk);
    void Char(WPARAM ch);
    // Inserts at the selection what fits under the limit; FALSE when nothing did.
    bool InsertLimited(const QString& text);
    int ByteLength() const;
    LRESULT GetSelection(WPARAM startOut, LPARAM endOut) const;
    void SetSelection(int start, int end);
    void SetMargins(WPARAM which, LPARAM margins);
    void SetFontHandle(HFONT font, BOOL redraw);
    void RefreshColours();
    void Notify(UINT code);
    bool IsMultiline() const;

    UINT m_limit = 32767;
    bool m_fmtLines = false;
    bool m_settingText = false;
    QString m_lastText;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
};
