#pragma once
// A chart document: the chart's model and the facts of its build (database, screen resolution, system,
// size and program version at the last save). Its file is the model's archive, the marker 0x0000FFFF
// and one line of "|"-separated Name=value fields, the properties block.
#include "app/document/CKelModel.h"
#include "platform/ui/CDocument.h"

class CKelDoc : public CDocument {
    DECLARE_DYNCREATE(CKelDoc)

public:
    CKelDoc();

    CKelModel& GetModel() { return m_model; }

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    void DeleteContents() override;
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;

    void SetDatabaseName(const CString& name) { m_strDatabaseName = name; }
    void SetVideoDpi(int dpi) { m_nVideoDpi = dpi; }
    void SetSystemInfo(const CString& info) { m_strSystemInfo = info; }
    const CString& GetDatabaseName() const { return m_strDatabaseName; }
    const CString& GetSystemInfo() const { return m_strSystemInfo; }
    const CString& GetBuildDate() const { return m_strBuildDate; }
    const CString& GetBuildVersion() const { return m_strBuildVersion; }
    int GetVideoDpi() const { return m_nVideoDpi; }
    double GetWidthInches() const { return m_dWidthInches; }
    double GetHeightInches() const { return m_dHeightInches; }
    const CString& GetPropertiesBlock() const { return m_strPropertiesBlock; }
    // Why the last file read was refused although its archive was whole (CODModel::GetLoadProblem).
    const CString& GetLoadProblem() const { return m_model.GetLoadProblem(); }

    // Builds the block from the members and the model's present size.
    void BuildPropertiesBlock();
    // Sets the members from the block's fields 1 to 7, by position; a missing field reads as empty or 0.
    void ParsePropertiesBlock(const CString& block);

    static constexpr DWORD kMarker = 0x0000FFFF;

    // Shows why the file was refused when the model said why (GetLoadProblem), else as any document does.
    void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) override;

private:
    void ResetBuildFacts();

    CKelModel m_model;
    CString m_strDatabaseName;
    CString m_strPropertiesBlock;
    CString m_strBuildDate;
    CString m_strBuildVersion;
    int m_nVideoDpi = 0;
    double m_dWidthInches = 0.0;
    double m_dHeightInches = 0.0;
    CString m_strSystemInfo;
};
