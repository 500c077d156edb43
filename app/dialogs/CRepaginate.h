#pragma once
// "Repaginate": which page breaks the boxes are moved off: both, those across, or those down.
#include "platform/ui/dialogs/CDialog.h"

class CRepaginate : public CDialog {
public:
    enum Choice { kChoiceBoth = 0, kChoiceAcross = 1, kChoiceDown = 2 };

    explicit CRepaginate(CWnd* pParent = nullptr);

    // The chart controller's repagination kind for the choice: across 0, down 1, both 2.
    int GetKind() const;

    int m_nChoice = kChoiceBoth;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
