#pragma once
// A raster picture in a diagram: a rectangle of four vertices (one logical unit per picture pixel when
// fitted) showing a picture that it shares, through the global image cache, with every other image
// component showing the same picture, optionally with one colour left out (properties 310
// TransparentBitmap and 320 TransparencyColor).
//
// Record (schema 3): the image entry's record (id, name, the picture as a complete BMP file image),
// the icon flag (32 bits), then the point component's record. Records of schema 1 and 2 carry the
// transparency flag and colour themselves (schema 1 has no icon flag); they become properties 310
// and 320. A loaded picture joins the cache only where a cached one has the same pixels, so a chart
// keeps its own picture.
#include "diagram/base/SmartPtr.h"
#include "diagram/components/pictures/CODImageEntry.h"
#include "diagram/components/shapes/CODPointComponent.h"
#include <memory>

class CBitmap;
class CODSprite;
class SECImage;

class CODImageComponent : public CODPointComponent {
    DECLARE_SERIAL(CODImageComponent)

public:
    // No picture, not transparent, magenta as the transparency colour.
    CODImageComponent();
    // The copy shares the picture and has no sprite of its own yet.
    CODImageComponent(const CODImageComponent& src);
    CODImageComponent& operator=(const CODImageComponent&) = delete;
    ~CODImageComponent() override;

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // ---- Creating: load the picture, then Type and Name "Image" and an Edit property that forbids
    // rotating. FALSE when the picture does not load (or the name's string is missing).
    BOOL CreateFromFile(LPCTSTR lpszFileName, BOOL bTransparent = FALSE, COLORREF crTransparent = RGB(255, 0, 255));
    BOOL CreateFromBitmap(CBitmap* pBitmap, BOOL bTransparent, COLORREF crTransparent);
    BOOL CreateFromResource(UINT nId, BOOL bTransparent, COLORREF crTransparent);
    BOOL CreateFromResource(UINT nId, int nUnused, BOOL bTransparent, COLORREF crTransparent);

    // ---- Loading: the picture (shared through the cache), the two properties, and a rectangle
    // fitted to the picture. On failure the component keeps its picture and properties; only the
    // icon flag of the file and resource loaders is overwritten by the icon fallback's result.
    // A BMP file, else an icon file drawn over the transparency colour.
    BOOL LoadFromFile(LPCTSTR lpszFileName, BOOL bTransparent, COLORREF crTransparent);
    // A bitmap resource, else an icon group resource drawn over the transparency colour.
    BOOL LoadFromResource(UINT nId, BOOL bTransparent, COLORREF crTransparent);
    // Copies of a bitmap or a picture: never shared with another component's picture.
    BOOL LoadFromBitmap(CBitmap* pBitmap, BOOL bTransparent, COLORREF crTransparent);
    BOOL LoadFromImage(SECImage* pImage, BOOL bTransparent, COLORREF crTransparent);

    void SetTransparent(BOOL bTransparent);
    // For a picture made from an icon, the shared picture's background changes to the new colour
    // (every component showing it sees the change): the pixels of the old transparency colour are
    // recoloured in the stored picture. Nothing is read again, so no file or resource named in a
    // chart is opened.
    void SetTransparencyColor(COLORREF crTransparent);
    BOOL GetTransparent();
    COLORREF GetTransparencyColor();

    // Four vertices around the picture's size, centred on the old rectangle when there was one.
    void FitToImage();
    // Drops the cached pictures that no component shows any more.
    static void PurgeImageCache();

    CODImageEntry* GetImageEntry() const { return m_pEntry; }
    BOOL IsIcon() const { return m_bIcon; }

    // ---- Component operations
    CODComponent* Clone() const override;
    // Storing a component without a picture raises CArchiveException (genericException).
    void Serialize(CArchive& ar) override;
    // The picture stretched over the rectangle, never upside down; the outline only while tracking.
    void DrawContents(CDC* pDC) override;
    // Corner moves keep a rectangle (see ODRectangleVertices.h).
    int OffsetVertex(int nIndex, int dx, int dy) override;
    // Images never rotate: the Edit property returns to its defaults with CanRotate off.
    void ApplyProperties(const CODPropertySet* pProps) override;

private:
    void RegisterProperties();
    void AddDefaultProperties();
    void ForbidRotating();
    BOOL FinishLoad(SmartPtr<CODImageEntry> pEntry, BOOL bTransparent, COLORREF crTransparent);
    BOOL CompleteCreate(BOOL bLoaded);

    SmartPtr<CODImageEntry> m_pEntry;
    std::unique_ptr<CODSprite> m_pSprite; // built on the first transparent draw
    BOOL m_bIcon = FALSE;
};
