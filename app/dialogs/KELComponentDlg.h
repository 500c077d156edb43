#pragma once
// The components dialog of a chart's Detail Properties: the kit's list of components, but without
// Delete, so that nothing can be deleted from it; the person boxes in its list lay themselves out again
// when it goes, as their lines may have changed through Properties.
#include "diagram/edit/dialogs/CODComponentDlg.h"

class KELComponentDlg : public CODComponentDlg {
public:
    using CODComponentDlg::CODComponentDlg;
    ~KELComponentDlg() override;

protected:
    BOOL OnInitDialog() override;
};
