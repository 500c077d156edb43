#pragma once
// A device context that records an enhanced metafile. Its device is the reference DC given to
// CreateEnhanced (the screen, 96 dpi, when none): drawing is recorded in that device's pixels, and the
// frame says how large the picture is in .01 mm.
#include "platform/emf/CEnhMetaFile.h"
#include "platform/gdi/CDC.h"

class CEmfRecorder;

class CMetaFileDC : public CDC {
public:
    CMetaFileDC() = default;
    ~CMetaFileDC() override;

    // frame (.01 mm) null: the frame is the extent of what was drawn. fileName: the bytes are also
    // written there on closing. description: "program\0picture\0" or null.
    BOOL CreateEnhanced(CDC* refDC, LPCTSTR fileName, LPCRECT frame, LPCTSTR description);
    // Ends the recording; the caller owns the handle (DeleteEnhMetaFile). Null on failure.
    HENHMETAFILE CloseEnhanced();

private:
    CEmfRecorder* m_recorder = nullptr; // owned through CDC's back end
    CString m_fileName;
    bool m_writeFile = false;
};
