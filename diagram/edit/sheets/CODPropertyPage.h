#pragma once
// What the pages of the property sheets share. A page shows the value record its sheet filled, sets a
// change mark for each value the user changes, and reports the changed values when the sheet builds
// its commands. Loading the controls from a record marks nothing: only what the user does on the page
// counts as a change, so a sheet closed with OK after looking changes nothing.
//
// A check box whose value differs among the components shows the indeterminate state; its first click
// makes it a plain two-state box for good.
#include "platform/ui/dialogs/CPropertyPage.h"

#include <memory>

class CODPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CODPropertyPage)
    DECLARE_MESSAGE_MAP()

public:
    explicit CODPropertyPage(UINT nIDTemplate);

    BOOL OnSetActive() override;
    void OnReset() override;

protected:
    // While it lives, the control notifications that loading sends mark nothing.
    class CLoading {
    public:
        explicit CLoading(CODPropertyPage& page)
            : m_page(page)
            , m_bWas(page.m_bLoading)
        {
            page.m_bLoading = TRUE;
        }
        ~CLoading() { m_page.m_bLoading = m_bWas; }
        CLoading(const CLoading&) = delete;
        CLoading& operator=(const CLoading&) = delete;

    private:
        CODPropertyPage& m_page;
        BOOL m_bWas;
    };

    BOOL IsLoading() const { return m_bLoading; }
    // The value's mark is set and the sheet learns that the page holds changes (Apply Now).
    void Mark(BOOL& bMark);
    // The members written to the controls, marking nothing.
    void WriteControls();
    // The controls read into the members (with validation) when the window exists.
    BOOL ReadControls();
    // Every control of the page.
    void EnableControls(BOOL bEnable);
    void EnableItem(int nId, BOOL bEnable);
    void ShowItem(int nId, BOOL bShow);
    // A check box shows the value, or the indeterminate state when bSame is FALSE.
    void ShowCheck(int nId, BOOL bValue, BOOL bSame);
    // After a click of a check box: a box that showed a mixed value becomes two-state. Its state.
    int ClickedCheck(int nId);

    // The report of a page (its GetValues): a snapshot taken when the window went answers for it;
    // otherwise the enabled flag says whether anything changed, and only then are the controls read and
    // the values with their marks written by write.
    template <class VALUES, class WRITE>
    void Report(VALUES& values, const std::unique_ptr<VALUES>& pSnapshot, BOOL bChanged, WRITE write)
    {
        if (pSnapshot) {
            values = *pSnapshot;
            return;
        }
        values.bEnabled = bChanged;
        if (!bChanged)
            return;
        ReadControls();
        write(values);
    }
    // Keeps the report of the page while its window goes (the sheet may ask for it later).
    template <class VALUES, class PAGE>
    static void Snapshot(PAGE& page, const VALUES* pValues, std::unique_ptr<VALUES>& pSnapshot)
    {
        auto pTaken = std::make_unique<VALUES>(pValues ? *pValues : VALUES());
        page.GetValues(*pTaken);
        pSnapshot = std::move(pTaken);
    }
    virtual void TakeSnapshot() = 0;
    void OnDestroy();

private:
    void SetCheckType(int nId, UINT nType);

    BOOL m_bLoading = FALSE;
    // A cancelled sheet asks for no report: the controls are not read as the window goes.
    BOOL m_bCancelled = FALSE;
};
