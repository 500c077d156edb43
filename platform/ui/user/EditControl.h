#pragma once
// The system's edit control (window class "EDIT") on a QPlainTextEdit, and the rich-text edit control
// (window class "RichEdit20A") on a QTextEdit, which keeps the formatting of rich text pasted into it.
// Their text is UTF-8 with CR LF line breaks (the rich edit's window text is its plain text),
// positions count bytes of that text, and soft line breaks never appear in it: the text given back is
// exactly the text typed, whatever EM_FMTLINES asked for. Keys reach them as WM_KEYDOWN and WM_CHAR
// through their window procedure, so that objects attached to them see them first; changes are
// reported to the parent as EN_CHANGE, and the parent chooses its colours with WM_CTLCOLOREDIT.
#include "platform/base/CString.h"
#include "platform/ui/user/WindowClass.h"

#include <QPlainTextEdit>
#include <QTextEdit>

class CEditClass : public CWindowClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override;
    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const override;
    bool PaintsItself() const override { return false; }
    void StyleChanged(HWND hwnd) const override;
};

// The rich-text edit: the edit control's messages over a rich-text widget.
class CRichEditClass : public CEditClass {
public:
    QWidget* CreateWidget(HWND hwnd, QWidget* parent) const override;
};

// What the window class asks of either widget.
class CEditProcedure {
public:
    virtual ~CEditProcedure() = default;
    virtual LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void ApplyStyle(DWORD style) = 0;
};

// TBase: QPlainTextEdit or QTextEdit.
template <class TBase>
class CEditWidgetT : public TBase, public CEditProcedure {
public:
    CEditWidgetT(HWND hwnd, QWidget* parent);

    LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ApplyStyle(DWORD style) override;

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

typedef CEditWidgetT<QPlainTextEdit> CEditWidget;
typedef CEditWidgetT<QTextEdit> CRichEditWidget;
