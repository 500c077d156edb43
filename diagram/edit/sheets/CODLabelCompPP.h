#pragma once
// The Labels page: whether labels follow their owner, where around it they sit (nine positions) and at
// which offset; for labels on links, how far along the line and how far from it. The orientation
// controls work only while "Enable Orientation" is on.
#include "diagram/edit/sheets/CODPropertyPage.h"
#include "diagram/edit/sheets/ODPageValues.h"
#include "platform/gdi/CBitmap.h"

class CODLabelCompPP : public CODPropertyPage {
    DECLARE_DYNAMIC(CODLabelCompPP)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 22022 };

    explicit CODLabelCompPP(ODLabelsPageValues* pValues = nullptr);

    void SetValues(const ODLabelsPageValues& values);
    void GetValues(ODLabelsPageValues& values);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void TakeSnapshot() override;
    void OnEnableClicked();
    void OnPositionClicked(UINT nId);
    void OnXChange();
    void OnYChange();
    void OnPercentChange();
    void OnDistanceChange();

private:
    // Shows the controls for a label on a link or around an owner and enables them as "Enable
    // Orientation" stands.
    void UpdateControls();
    // The control point of the first position checked; 8 (the centre) when none is.
    int CheckedControlPoint() const;

    ODLabelsPageValues* m_pValues;
    std::unique_ptr<ODLabelsPageValues> m_pSnapshot;
    int m_nEnable = BST_CHECKED;
    int m_nX = 0;
    int m_nY = 0;
    int m_nPercent = 50;
    int m_nDistance = 0;
    BOOL m_bLinkLabel = FALSE;
    BOOL m_bEnableMark = FALSE;
    BOOL m_bControlPointMark = FALSE;
    BOOL m_bXMark = FALSE;
    BOOL m_bYMark = FALSE;
    BOOL m_bPercentMark = FALSE;
    BOOL m_bDistanceMark = FALSE;
    CBitmap m_picture;
};
