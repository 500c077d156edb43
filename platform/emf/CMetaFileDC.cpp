/*
 * Sets up a device context that records what is drawn, then turns the recording into a metafile
 * handle. CreateEnhanced collects the device capabilities and the description, hands the recorder
 * to the DC as its back end and keeps a plain pointer to it. CloseEnhanced takes the bytes through
 * that pointer before the DC is torn down.
 */
#include "platform/emf/CMetaFileDC.h"

#include "platform/emf/CEmfRecorder.h"

#include <cstring>

namespace {

// The screen, as the program assumes it: 96 dots per inch.
void ScreenCaps(int* caps)
{
    caps[HORZRES] = 1920;
    caps[VERTRES] = 1080;
    caps[HORZSIZE] = 508;
    caps[VERTSIZE] = 286;
    caps[LOGPIXELSX] = caps[LOGPIXELSY] = 96;
    caps[BITSPIXEL] = 32;
    caps[PLANES] = 1;
    caps[NUMCOLORS] = -1;
    caps[ASPECTX] = caps[ASPECTY] = 36;
    caps[ASPECTXY] = 51;
    caps[COLORRES] = 24;
    caps[RASTERCAPS] = RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB | RC_SCALING;
}

} // namespace

CMetaFileDC::~CMetaFileDC()
{
    DeleteDC();
}

BOOL CMetaFileDC::CreateEnhanced(CDC* refDC, LPCTSTR fileName, LPCRECT frame, LPCTSTR description)
{
    int caps[CEmfRecorder::kCapCount] = {};
    if (refDC && refDC->GetSafeHdc()) {
        for (int i = 0; i < CEmfRecorder::kCapCount; ++i)
            caps[i] = refDC->GetDeviceCaps(i);
    } else {
        ScreenCaps(caps);
    }
    if (caps[LOGPIXELSX] <= 0 || caps[LOGPIXELSY] <= 0)
        return FALSE;
    QString desc;
    if (description) {
        // Two strings, each ended by a zero: the program and the picture.
        const char* second = description + std::strlen(description) + 1;
        // fromUtf8 stops at the first zero, so the separator is added by hand: "App\0Pic\0"
        // becomes App, a zero, Pic.
        desc = QString::fromUtf8(description);
        desc += QChar(0);
        // An empty first string may already be the end of the buffer, so the second is not read.
        if (*description)
            desc += QString::fromUtf8(second);
    }
    RECT frameRect = frame ? *frame : RECT {};
    auto recorder = std::make_unique<CEmfRecorder>(caps, frame ? &frameRect : nullptr, desc);
    if (!recorder->IsOpen())
        return FALSE;
    // Taken before the move empties the unique_ptr, and stored only once the back end is accepted.
    CEmfRecorder* raw = recorder.get();
    if (!CreateForBackend(std::move(recorder)))
        return FALSE;
    m_recorder = raw;
    m_writeFile = fileName != nullptr;
    m_fileName = fileName ? fileName : "";
    return TRUE;
}

HENHMETAFILE CMetaFileDC::CloseEnhanced()
{
    if (!m_recorder)
        return nullptr;
    std::vector<BYTE> bytes = m_recorder->Finish();
    // Cleared because DeleteDC ends the recorder's life; a second CloseEnhanced then returns null.
    m_recorder = nullptr;
    DeleteDC();
    if (bytes.empty())
        return nullptr;
    // A failed write gives no handle either, even though the recording itself succeeded.
    if (m_writeFile && !WriteEnhMetaFileBytes(bytes, m_fileName))
        return nullptr;
    return SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
}
