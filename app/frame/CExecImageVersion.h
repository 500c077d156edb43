#pragma once
// The version of the program file, as the about box and saved charts show it.
#include "platform/base/CString.h"

class CExecImageVersion {
public:
    CExecImageVersion();
    virtual ~CExecImageVersion() = default;

    // The program's file version ("3.2.0.0").
    CString GetFileVersion() const;

private:
    CString m_strFileName; // the program file's name followed by ".exe"
};
