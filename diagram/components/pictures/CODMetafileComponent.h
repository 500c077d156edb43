#pragma once
// An enhanced metafile in a diagram: a rectangle of four vertices, outlined and filled with the
// component's line and fill, into which the metafile it owns is played (its frame stretched to the
// rectangle). Person box frames, inserted metafiles and pasted or dropped pictures are these.
//
// Record (schema 1, written after the point component's record): the schema word, the metafile's size
// n in bytes (0 without one) and its n bytes. A block that is not a sound metafile ends the load with
// an archive error.
#include "diagram/components/shapes/CODPointComponent.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/sys/DynamicLibrary.h"

class CODMeasure;
class CODRuler;

class CODMetafileComponent : public CODPointComponent {
    DECLARE_SERIAL(CODMetafileComponent)

public:
    // No metafile.
    CODMetafileComponent();
    // The copy holds a copy of the other's metafile.
    CODMetafileComponent(const CODMetafileComponent& src);
    CODMetafileComponent& operator=(const CODMetafileComponent& src);
    ~CODMetafileComponent() override;

    // Four vertices on the rectangle's corners, a default line and fill, Type and Name "Metafile".
    // FALSE only when the name's string is missing.
    BOOL Create(const RECT& rect);
    BOOL CreateDefault();

    HENHMETAFILE GetMetafile() const { return m_hMetafile; }
    // Takes the handle (and its ownership) when the component has no metafile; FALSE, with the caller
    // keeping its handle, for a null handle or when one is present.
    BOOL AttachMetafile(HENHMETAFILE hMetafile);
    // Stores a copy of the metafile when the component has none; FALSE for null or when one is present.
    // Four vertices are made, all at (0, 0), until the caller places the component.
    BOOL CopyMetafile(HENHMETAFILE hMetafile);
    // The current metafile is deleted first; FALSE, leaving none, when the file is missing or not a
    // sound enhanced metafile.
    BOOL LoadMetafile(LPCTSTR lpszFileName);
    // A resource of type "Metafile" of the module (the program's when only the id is given).
    BOOL LoadMetafileResource(UINT nId, HINSTANCE hModule);
    BOOL LoadMetafileResource(UINT nId);
    // DeleteEnhMetaFile's result; 0 without a metafile.
    BOOL DeleteMetafile();

    UINT GetHeader(ENHMETAHEADER* pHeader, UINT nSize) const;
    // The description's first string; answers the description's full length, 0 without one.
    int GetDescription(CString& strDescription) const;
    // The frame's width and height (hundredths of millimetres in the header) assigned into the two
    // measures, each converted into its own unit. FALSE without a metafile.
    BOOL GetFrameSize(CODMeasure& width, CODMeasure& height) const;
    // The frame in the ruler's logical units (left and right along x, top and bottom along y),
    // truncated; for placing an inserted metafile at its own size. FALSE without a metafile or ruler.
    BOOL GetFrameRect(const CODRuler* pRuler, RECT& rect) const;
    // Resized about its centre to the frame's size through the ruler.
    BOOL FitToFrame(const CODRuler* pRuler);
    // Only with exactly four vertices: they become the rectangle's corners (the region follows).
    BOOL SetRect(const RECT& rect);

    // ---- Component operations
    CODComponent* Clone() const override;
    void Serialize(CArchive& ar) override;
    // The bounds outlined and filled, then the metafile played into them (not while tracking).
    void DrawContents(CDC* pDC) override;
    // Corner moves keep a rectangle (see ODRectangleVertices.h).
    int OffsetVertex(int nIndex, int dx, int dy) override;

private:
    HENHMETAFILE m_hMetafile = nullptr;
};
