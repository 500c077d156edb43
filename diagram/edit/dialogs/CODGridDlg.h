#pragma once
// "Grid Properties": whether the grid shows, snapping to it and to angles, its colour, and its
// horizontal and vertical spacing in one unit of measure, each accepted only between the smallest and
// the largest spacing. The caller applies the values.
#include "diagram/components/page/CODMeasure.h"
#include "platform/ui/controls/SECWellButton.h"
#include "platform/ui/dialogs/CDialog.h"

class CODGridDlg : public CDialog {
public:
    enum { IDD = 22026 };

    explicit CODGridDlg(CWnd* pParent = nullptr);

    // The unit the spacings are given in; the limits keep their lengths in it.
    void SetUnits(WORD nUnit);
    WORD GetUnits() const { return m_nUnit; }
    // The limits take the measure's length in the dialog's unit.
    void SetMinSpacing(const CODMeasure& spacing) { m_minSpacing.SetMeasure(spacing); }
    void SetMaxSpacing(const CODMeasure& spacing) { m_maxSpacing.SetMeasure(spacing); }
    const CODMeasure& GetMinSpacing() const { return m_minSpacing; }
    const CODMeasure& GetMaxSpacing() const { return m_maxSpacing; }

    int m_bGridVisible = FALSE;
    int m_bSnapToGrid = FALSE;
    int m_bAngleSnap = FALSE;
    float m_fHorzSpacing = 0.0f;
    float m_fVertSpacing = 0.0f;
    COLORREF m_crGridColor = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    WORD m_nUnit = OD_INCHES;
    CODMeasure m_minSpacing { OD_INCHES, 0.01f };
    CODMeasure m_maxSpacing { OD_INCHES, 12.0f };
    SECWellButton m_colorWell;
};
