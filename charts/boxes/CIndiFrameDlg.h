#pragma once
// "Edit Frame": the person box's frame choice. "None" takes the frame away; "Grey Shadow" puts the
// program's own shadow frame ("ShadowFrame.emf") behind the box; "Other File:" puts the chosen frame
// file around the box, or behind it with "Use as shadow", at the width and in the fill colour given
// (no fill with "Transparent").
#include "platform/ui/controls/CFileBrowseEdit.h"
#include "platform/ui/controls/CSpinButtonCtrl.h"
#include "platform/ui/controls/SECWellButton.h"
#include "platform/ui/dialogs/CDialog.h"

class CIndiBox;

class CIndiFrameDlg : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 195 };
    enum Choice { choiceNone = 0, choiceGreyShadow = 1, choiceOtherFile = 2 };
    static constexpr const char* shadowFrameFile = "ShadowFrame.emf";

    CIndiFrameDlg();

    // What the dialog's values do to the box's frame (after OK).
    void ApplyTo(CIndiBox& box) const;

    int m_nChoice = choiceNone;
    int m_nWidth = 0;
    CString m_sFile;
    COLORREF m_crFill = RGB(0, 0, 0);
    int m_bTransparent = FALSE;
    int m_bUseAsShadow = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChooseNone();
    void OnChooseGreyShadow();
    void OnChooseOtherFile();

private:
    // The file's controls are enabled only for "Other File:".
    void EnableFileControls();

    CFileBrowseEdit m_fileEdit;
    CSpinButtonCtrl m_spin;
    CWnd m_widthEdit;
    SECWellButton m_fillButton;
};
