#pragma once
// The diagram kit's exceptions: each names its message by a string-table id. Thrown by value,
// caught by reference.
#include "platform/base/CException.h"

class CODException : public CException {
public:
    const char* what() const noexcept override;
    CString GetErrorMessage() const override;
    // Copies at most size - 1 bytes of the message, always terminated; FALSE (buffer untouched)
    // when the exception has no message. The help context is not written.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // 0: no message.
    virtual UINT GetMessageId() const { return 0; }
};

// A value of the wrong type for a property: "Invalid data type supplied for property assignment".
class CODPropertyConversionException : public CODException {
public:
    UINT GetMessageId() const override;
};

[[noreturn]] void ODThrowPropertyConversionException();
