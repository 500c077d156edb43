/*
 * Looks up an exception's text in the string table on each request, through the virtual
 * GetMessageId, so a derived class need only supply its id.
 */
#include "diagram/base/CODException.h"
#include "diagram/properties/ODPropertyStrings.h"
#include <cstring>

namespace {
constexpr UINT kConversionMessageId = 22144;
}

const char* CODException::what() const noexcept
{
    LPCTSTR text = ODLoadPropertyString(GetMessageId());
    return text ? text : "CODException";
}

CString CODException::GetErrorMessage() const
{
    LPCTSTR text = ODLoadPropertyString(GetMessageId());
    return text ? CString(text) : CString();
}

BOOL CODException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    (void)pnHelpContext;
    LPCTSTR text = ODLoadPropertyString(GetMessageId());
    if (!text)
        return FALSE;
    // Without a buffer the call only tells whether a message exists. A size of 8 takes 7 bytes and
    // the terminator; a size of 0 would wrap around in nMaxError - 1.
    if (lpszError && nMaxError > 0) {
        size_t length = std::min<size_t>(std::strlen(text), nMaxError - 1);
        std::memcpy(lpszError, text, length);
        lpszError[length] = '\0';
    }
    return TRUE;
}

UINT CODPropertyConversionException::GetMessageId() const { return kConversionMessageId; }

void ODThrowPropertyConversionException() { throw CODPropertyConversionException(); }
