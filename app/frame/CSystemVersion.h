#pragma once
// The description of the system a chart is built on, kept in the chart file.
#include "platform/base/CString.h"

class CSystemVersion {
public:
    CSystemVersion();
    virtual ~CSystemVersion() = default;

    // "name second version service-pack [build]".
    CString GetDescription() const;

private:
    int m_nBuildNumber = 0;
    CString m_strSystemName;
    CString m_strSecond; // never filled; prints as empty
    CString m_strVersion;
    CString m_strServicePack;
};
