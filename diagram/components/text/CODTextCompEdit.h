#pragma once
// The edit control of a text edited in place: a child of the viewport's window (control id 1125) over
// the text's box. Enter ends the editing (a notification with code 100 to the owner) unless the text
// takes several lines; Esc gives it up (code 101); the arrow keys always move the caret rather than
// reaching the view's accelerators.
#include "platform/ui/CEdit.h"

class CODTextComponent;

class CODTextCompEdit : public CEdit {
public:
    enum { kControlId = 1125, kNotifyEndEdit = 100, kNotifyCancelEdit = 101 };

    // Binds the control to the text (null: bound to none); the window is made afterwards.
    explicit CODTextCompEdit(CODTextComponent* pText) : m_pText(pText) { }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CODTextComponent* GetTextComponent() const { return m_pText; }

private:
    // Whether Enter starts a new line: the text's Multiline holds exactly 1.
    bool EnterMakesNewLine() const;
    // The notification to the control's owner (its parent when it has none).
    void Notify(UINT nCode);

    CODTextComponent* m_pText; // not owned
};
