#pragma once
// The Position and Size page: where a single component lies and how large it is, in the ruler's unit.
// It is shown only; nothing on it can be changed.
#include "diagram/edit/sheets/CODPropertyPage.h"
#include "diagram/edit/sheets/ODPageValues.h"

class CODPosSizeCompPP : public CODPropertyPage {
    DECLARE_DYNAMIC(CODPosSizeCompPP)

public:
    enum { IDD = 22043 };

    explicit CODPosSizeCompPP(ODPosSizePageValues* pValues = nullptr);

    void SetValues(const ODPosSizePageValues& values);

protected:
    BOOL OnInitDialog() override;
    void TakeSnapshot() override { }

private:
    ODPosSizePageValues* m_pValues;
};
