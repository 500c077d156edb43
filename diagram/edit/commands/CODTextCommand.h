#pragma once
// Gives the text components among its components a new text, fitting their boxes to it; undo puts the
// former texts and boxes back.
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/edit/commands/CODMeasuringState.h"
#include "diagram/model/CODComponentPosition.h"
#include <map>
#include <memory>

class CODTextCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 10;

    explicit CODTextCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;

    void SetText(LPCTSTR lpszText) { m_strText = lpszText; }
    const CString& GetText() const { return m_strText; }
    void SetDC(CDC* pDC) { m_measuring.Record(pDC); }

private:
    struct Saved {
        CString strText;
        std::unique_ptr<CODComponentPosition> pBox;
    };

    CString m_strText;
    CODMeasuringState m_measuring;
    std::map<CODComponent*, Saved> m_saved;
};
