#pragma once
// A property command for fonts: the text boxes of the components' subtrees grow or shrink to the new
// text size, and undo puts the boxes back with the fonts.
#include "diagram/edit/commands/CODMeasuringState.h"
#include "diagram/edit/commands/CODPropertyCommand.h"
#include "diagram/model/CODComponentPosition.h"

class CODFontCommand : public CODPropertyCommand {
public:
    static constexpr UINT kTypeId = 8;

    explicit CODFontCommand(CODModel* pModel) : CODPropertyCommand(pModel) { }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;

    void SetDC(CDC* pDC) { m_measuring.Record(pDC); }

private:
    void SaveTextBounds(CODComponent* pComp);
    void RestoreTextBounds(CODComponent* pComp);

    CODMeasuringState m_measuring;
    std::map<CODComponent*, std::unique_ptr<CODComponentPosition>> m_boxes;
};
