#pragma once
// The Edit page: the nine edit permissions. "Read Only" disables the permissions it overrides while it
// is checked, and "Allow Stretch" can be set only while "Allow Scaling" is.
#include "diagram/edit/sheets/CODPropertyPage.h"
#include "diagram/edit/sheets/ODPageValues.h"

class CODEditCompPP : public CODPropertyPage {
    DECLARE_DYNAMIC(CODEditCompPP)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 22018 };

    explicit CODEditCompPP(ODEditPageValues* pValues = nullptr);

    void SetValues(const ODEditPageValues& values);
    void GetValues(ODEditPageValues& values);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void TakeSnapshot() override;
    void OnBoxClicked(UINT nId);
    void OnReadOnlyClicked();
    void OnScalingClicked();

private:
    // The boxes "Read Only" and "Allow Scaling" govern, enabled as those two stand.
    void EnableDependents();

    ODEditPageValues* m_pValues;
    std::unique_ptr<ODEditPageValues> m_pSnapshot;
    int m_checks[ODEditPageValues::kCount] {};
    BOOL m_marks[ODEditPageValues::kCount] {};
};
