#pragma once
// The component property sheet: the properties of one or more components edited at once. It decides
// which pages apply to the components, fills each page's value record with the values they share
// (marking those in which they differ), and on OK turns every value the user changed into commands run
// as one macro through the model's history, so that the whole edit is one undoable step; nothing runs
// when nothing changed. Apply Now runs such a macro in the sheet's own history, which OK and Cancel take
// back first.
//
// The default property sheet derives from it and edits a list of property objects with the same pages.
#include "diagram/base/CODComponentSet.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/edit/commands/MvcTransactionModel.h"
#include "diagram/edit/sheets/ODPageValues.h"
#include "diagram/model/IMvcUndoRedo.h"
#include "diagram/properties/CODProperty.h"
#include "platform/ui/dialogs/CPropertySheet.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

class CDC;
class CODComponent;
class CODEditCompPP;
class CODFillProperties;
class CODFontProperties;
class CODLineProperties;
class CODOrientationProperties;
class CODFillCompPP;
class CODFontCompPP;
class CODGeneralCompPP;
class CODLabelCompPP;
class CODLineCompPP;
class CODMacroCommand;
class CODModel;
class CODPosSizeCompPP;
class CODTextCompPP;
class CODViewport;

class CODCompPropSheet : public CPropertySheet, public IMvcUndoRedo {
    DECLARE_DYNAMIC(CODCompPropSheet)

public:
    // Page flags: which pages may be shown; -1 every page that applies.
    enum {
        kGeneral = 0x1,
        kText = 0x2,
        kImageTransparency = 0x4,
        kEdit = 0x8,
        kLabels = 0x10,
        kLine = 0x20,
        kFill = 0x40,
        kFont = 0x80,
        kPositionAndSize = 0x100,
        kAllPages = -1
    };

    // Copies the selection (a symbol followed by its labels) and builds nothing else.
    CODCompPropSheet(const CODComponentSet* pSelection, CODViewport* pViewport, LPCTSTR lpszCaption,
        int nPageFlags = kAllPages, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    CODCompPropSheet(const CODComponentSet* pSelection, CODViewport* pViewport, UINT nIDCaption,
        int nPageFlags = kAllPages, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CODCompPropSheet() override;

    INT_PTR DoModal() override;
    // Modeless; FALSE without a viewport.
    using CPropertySheet::Create;
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = DWORD(-1), DWORD dwExStyle = 0) override;

    // ---- The sheet's own history (Apply Now)
    BOOL Do(CMvcCommand* pCommand) override;
    CMvcCommand* Undo() override;
    CMvcCommand* Redo() override;
    BOOL CanUndo() override;
    BOOL CanRedo() override;

    // ---- Pages of the program's own: the page must also be an IODCustomPP; the sheet owns it.
    virtual void AddCustomPage(CPropertyPage* pPage);
    virtual void InitCustomPages();
    // Adds a property command for each custom page the user changed; whether it added any.
    virtual BOOL ApplyCustomPages(CODMacroCommand* pMacro);

    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnApplyNow();
    // The pages and records of the property objects of the list (the default property sheet's way).
    virtual void InitPagesFromProperties(CODPropertySet* pProps, int nPageFlags);
    // The pages and records of the components.
    virtual void InitPages(int nPageFlags);
    // The changed values written into the property objects of the list.
    virtual void ApplyToProperties(CODPropertySet* pProps);

    CODModel* GetModel() const { return m_pModel; }
    void SetViewport(CODViewport* pViewport);
    const CODComponentSet& GetComponents() const { return m_components; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The pages made (InitPages) and added in their fixed order, then the custom pages.
    virtual void SetupPages();
    // Adds the pages made, in the order General, Edit, Text, Labels, Line, Fill, Font, Position and Size.
    void AddCreatedPages();
    // Takes back whatever Apply Now ran and forgets it.
    void RevertApplied();
    // One macro of every change the pages report, or null when nothing changed.
    CODMacroCommand* BuildCommand();
    // The component and its descendants, depth first, into the list; with bCheck a component that may
    // not be edited is put into the excluded set and left out with its descendants.
    void CollectComponents(CODComponent* pComp, CODComponentSet& target, BOOL bCheck);
    // Every record's enabled flag says again whether the model lets properties be edited.
    void ResetEnabledFlags();
    // The active page reads and checks its controls; FALSE keeps the sheet as it is.
    BOOL ValidateActivePage();

    // Each made only when some component (or property) supplies its values.
    std::unique_ptr<ODGeneralPageValues> m_pGeneralValues;
    std::unique_ptr<ODEditPageValues> m_pEditValues;
    std::unique_ptr<ODTextPageValues> m_pTextValues;
    std::unique_ptr<ODLabelsPageValues> m_pLabelsValues;
    std::unique_ptr<ODLinePageValues> m_pLineValues;
    std::unique_ptr<ODFillPageValues> m_pFillValues;
    std::unique_ptr<ODFontPageValues> m_pFontValues;
    std::unique_ptr<ODPosSizePageValues> m_pPosSizeValues;
    std::unique_ptr<CODGeneralCompPP> m_pGeneralPage;
    std::unique_ptr<CODEditCompPP> m_pEditPage;
    std::unique_ptr<CODTextCompPP> m_pTextPage;
    std::unique_ptr<CODLabelCompPP> m_pLabelsPage;
    std::unique_ptr<CODLineCompPP> m_pLinePage;
    std::unique_ptr<CODFillCompPP> m_pFillPage;
    std::unique_ptr<CODFontCompPP> m_pFontPage;
    std::unique_ptr<CODPosSizeCompPP> m_pPosSizePage;

    CODViewport* m_pViewport = nullptr; // not owned
    CODModel* m_pModel = nullptr; // the viewport's
    int m_nPageFlags;
    // The default properties path: the General values and their saved copies.
    CString m_strName, m_strSavedName;
    CString m_strType, m_strSavedType;
    BOOL m_bTransparent = FALSE, m_bSavedTransparent = FALSE;
    COLORREF m_crTransparent = 0xFFFFFF, m_crSavedTransparent = 0xFFFFFF;
    // Copies of the property objects edited in place (the copy first), to give their values back.
    std::vector<std::pair<SmartPtr<CODProperty>, CODProperty*>> m_snapshots;
    BOOL m_bApplied = FALSE;

private:
    void GatherGeneral(CODComponent* pComp);
    void GatherEdit(CODComponent* pComp);
    void GatherText(CODComponent* pComp);
    void GatherImage(CODComponent* pComp);
    void GatherFont(const CODFontProperties& font);
    void GatherLine(const CODLineProperties& line);
    void GatherFill(const CODFillProperties& fill);
    void GatherLabels(CODComponent* pComp);
    void GatherOrientation(const CODOrientationProperties& orientation);
    void GatherPositionAndSize(CODComponent* pComp);
    void MakePage(int nFlag);
    // The device context in which points become logical units: the viewport's mapping, unzoomed.
    void PrepareDC(CDC& dc) const;
    void AddGeneralCommands(
        CODMacroCommand* pMacro, const CODComponentSet& effective, const CODComponentSet& collected);
    void AddEditCommand(CODMacroCommand* pMacro, const CODComponentSet& effective);
    void AddTextCommands(CODMacroCommand* pMacro, const CODComponentSet& collected, CDC* pDC);
    void AddFontCommand(CODMacroCommand* pMacro, const CODComponentSet& collected, CDC* pDC);
    void AddFillCommand(CODMacroCommand* pMacro, const CODComponentSet& collected);
    void AddLineCommand(CODMacroCommand* pMacro, const CODComponentSet& collected, CDC* pDC);
    void AddLabelsCommands(CODMacroCommand* pMacro, const CODComponentSet& collected);
    void AddLineOrientationCommands(
        CODMacroCommand* pMacro, const ODLabelsPageValues& v, const CODComponentSet& onLinks);

    CODComponentSet m_components;
    std::set<CODComponent*> m_excluded;
    std::vector<std::unique_ptr<CPropertyPage>> m_customPages;
    MvcTransactionModel m_history;
};
