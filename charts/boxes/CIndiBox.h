#pragma once
// The person box of a chart: a symbol holding a main rectangle with up to ten lines of text, an
// optional picture on its left or right, an optional frame picture (an enhanced metafile around the box,
// or offset behind it as a shadow) and twelve ports on the outer edge, where the builders' links attach.
//
// Its look comes from [Box], read once per chart build into a block that every box shares and copies
// (IndiBoxSettings). Its fields are working state for building and laying out: only its parts, ports
// and properties travel in the chart file, and LayOut recovers what it needs from those, so a loaded
// box can be laid out again. The person data it keeps are properties of its own ids (see below).
//
// Construction and settings are in CIndiBox.cpp, the parts and their layout in CIndiBox.Contents.cpp
// and CIndiBox.Layout.cpp, the database fill in CIndiBox.Fill.cpp, the editing operations in
// CIndiBox.Edit.cpp.
#include "charts/boxes/IndiBoxSettings.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/properties/CODFontProperties.h"
#include <array>

class CCommandParser;
class CDataBase;
class CGeneItem;
class CODImageComponent;
class CODMetafileComponent;
class CODTextComponent;

// The box's own property ids; they are saved with the box in the chart file.
enum IndiBoxPropertyId {
    INDI_PROP_GENERATION = 65537, // int: the slot's generation times the chart's generation sign
    INDI_PROP_SEQUENCE = 65538, // int
    INDI_PROP_PERSON_ID = 65539, // int
    INDI_PROP_FATHER_ID = 65540, // int
    INDI_PROP_MOTHER_ID = 65541, // int
    INDI_PROP_MIN_BOX_HEIGHT = 65542, // int
    INDI_PROP_FRAME_WIDTH_V = 65543, // int
    INDI_PROP_FRAME_WIDTH_H = 65544, // int
    INDI_PROP_FRAME_WIDTH_FIXED = 65545, // bool
    INDI_PROP_FRAME_LOCATION = 65546, // string
    INDI_PROP_REFERENCE = 65547, // string: field 1 of the individual's record
    INDI_PROP_DATA_SET = 65548, // int: the first part of the data-set identifier
    INDI_PROP_NUMBER_IN_SET = 65549, // int: its second part
};

class CIndiBox : public CSymbol {
    DECLARE_SERIAL(CIndiBox)

public:
    static constexpr int maxLines = 10;
    static constexpr int portCount = 12;

    // Empty line texts, default fonts, then the shared block's values (ApplySettings). For the title,
    // the researcher box and the boxes the controller inserts.
    CIndiBox();
    // As above after reading [Box] of the command file, unless this build read it already.
    explicit CIndiBox(const CCommandParser& parser);
    CIndiBox(const CIndiBox& src);

    // ---- The shared block
    // Back to the defaults; the next box built from a command file reads [Box] again.
    static void ResetSettings();
    static const IndiBoxSettings& GetSettings() { return s_settings; }
    // Reads [Box] into the shared block once per build, then ApplySettings.
    void ReadSettings(const CCommandParser& parser);
    // The block's values into the box; font 1 the name font, fonts 2 to 10 the detail font; five lines,
    // each a single blank.
    void ApplySettings();

    // ---- Making
    // Lays the parts out again from what the box holds (parts and properties).
    virtual void LayOut();
    // The parts and ports from the fields. TRUE.
    virtual BOOL BuildContents();
    // The first nCount texts (at most ten) as the lines, no picture, then BuildContents.
    virtual BOOL SetLines(int nCount, const CString* pTexts);
    // The lines, person properties, picture and colours of the slot's person, then BuildContents.
    // nGenerationSign: +1 for charts that grow toward the ancestors, -1 toward the descendants.
    virtual BOOL FillFromDatabase(CGeneItem* pSlot, CDataBase* pDataBase, int nGenerationSign);
    // A box of the controller's insert commands: the sizes, colours and frame given, the fonts from
    // the viewport's default properties (also kept in the shared block for later boxes). TRUE.
    virtual BOOL CreateFromParameters(CODViewport* pViewport, int nWidth, int nHeight, int nLineCount,
        COLORREF crLine, int nLineWidth, BOOL bOpaque, COLORREF crFill, LPCTSTR lpszFrameFile, int nFrameWidth);
    // The chart's title from [Title]; FALSE, with nothing built, when its Text is empty.
    BOOL CreateTitle(const CCommandParser& parser);

    // ---- Measures and layout
    // The bounds of the whole region (parts and frame), for the builders' spacing.
    int GetBoxHeight() const;
    int GetBoxWidth() const;
    void SetMinBoxHeight(int nHeight);
    // The main rectangle's minimum height for an outer height (frame included) of nHeight.
    void SetOuterHeight(int nHeight);

    // ---- Editing
    CODTextComponent* GetLineAtPoint(int x, int y);
    int GetLineCount() const;
    void InsertLine();
    void DeleteLastLine();
    void RemoveFrame();
    // The frame file's picture (when it loads) as the box's frame at the location ("CENTER" around the
    // box, anything else behind it) and width, filled in the colour unless bFillTransparent.
    void SetFrame(const CString& sFile, const CString& sLocation, int nWidth, COLORREF crFill, BOOL bFillTransparent);
    // The frame dialog: with OK its choice becomes the box's frame; the box is laid out again either
    // way. Whether OK was chosen.
    BOOL EditFrame();
    // A new frame part from an enhanced-metafile file, or null (see CIndiBox.Edit.cpp).
    static CODMetafileComponent* LoadFrame(const CString& sName);
    // The box's picture (its last picture part) as the JPEG file "aaaPic<person id>.jpg" in sFolder (the
    // user's home folder when empty), written as every output is (SECImage::SaveImage). The file's path and
    // why it was not written (empty when it was); no path when the box has no picture.
    struct SavedPicture {
        CString path;
        CString problem;
    };
    SavedPicture SaveImagesAsJpeg(const CString& sFolder = CString());

    // Set by the chart controller while a resize runs from a handle on the left edge: a box then grows
    // to the left, keeping its right edge.
    static void SetLeftHandleResize(BOOL bLeft) { s_bLeftHandleResize = bLeft; }
    // While one lives, a scaled box leaves laying itself out to whoever scales: a whole chart lays every
    // box out once when it is done, rather than twice.
    class DeferredLayOut {
    public:
        DeferredLayOut() { ++s_nLayOutsDeferred; }
        ~DeferredLayOut() { --s_nLayOutsDeferred; }
        DeferredLayOut(const DeferredLayOut&) = delete;
        DeferredLayOut& operator=(const DeferredLayOut&) = delete;
    };

    // ---- Overrides
    // The base, then no rotation for a box holding a picture or a frame.
    void ApplyProperties(const CODPropertySet* pProps) override;
    void Scale(float sx, float sy, float cx, float cy) override;
    // The base's, but none in the middle of the top and bottom edges: the box keeps the height its lines
    // give it, so they would change nothing (unless it scales only in proportion, CanStretch off).
    void GetHandles(CODPointArray& points, BOOL bVertices) override;
    // The base, except while LayOut places the parts: it brings the region up to date itself once.
    void OnChildRegionChanged(CODComponent* pChild) override;
    CODComponent* Clone() const override;
    // The symbol record only.
    void Serialize(CArchive& ar) override;

    // ---- Fields, for the builders and the tests
    IndiBoxSettings& Look() { return m_look; }
    const IndiBoxSettings& Look() const { return m_look; }
    int GetLineCountField() const { return m_nLineCount; }
    const CString& GetLineText(int nLine) const { return m_lines[size_t(nLine - 1)]; }
    const CODFontProperties& GetFont(int nLine) const { return nLine == 1 ? m_nameFont : m_detailFont; }
    CODImageComponent* GetPicture() const { return m_pPicture; }
    CODMetafileComponent* GetFrame() const { return m_pFrame; }
    CODRectComponent* GetMainBox() const;
    void SetPicture(CODImageComponent* pPicture) { m_pPicture = pPicture; }

private:
    // Contents.
    CODTextComponent* MakeLine(int nLine, int nWidth, int y);
    CODRectComponent* MakeMainBox();
    void PlacePicture();
    void AddPorts();
    // The port targets for the main rectangle (l, t, r, b), on the outer edge of box and frame.
    void GetPortTargets(const CRect& rcMain, POINT targets[portCount]) const;
    // Layout.
    void TakePartsOfBox(CRect& rcMain);
    int LayOutLines(int y);
    void SetMainBoxBottom(int nBottom);
    void FollowFrameWidthRatio(int nOldHeight);
    void PlaceFrame(const CRect& rcMain);
    // The frame's rectangle around (CENTER) or behind the main rectangle.
    CRect FrameRect(const CRect& rcMain) const;
    void StyleFrame();
    // Each port at its target, its links' events posted; whether any moved.
    bool PlacePortsAtTargets();
    // Properties.
    int IntProperty(int nId, int nDefault) const;
    bool HasProperty(int nId) const;
    void SetIntProperty(int nId, int nValue);
    // Sets the property, replacing one of another kind with the same id.
    void ReplaceProperty(const CODProperty& prop);
    void AddIntProperty(int nId, int nValue);
    // Fill.
    void ReadLinesOf(CGeneItem* pSlot, CDataBase* pDataBase);
    void TakeGenerationColors(CDataBase* pDataBase, int nGeneration);
    void TakeAccent(CDataBase* pDataBase);

    static IndiBoxSettings s_settings;
    static BOOL s_bLeftHandleResize;
    static int s_nLayOutsDeferred;

    IndiBoxSettings m_look;
    int m_nLineCount = 0;
    std::array<CString, maxLines> m_lines;
    // The first line's font and every later line's: a chart holds thousands of boxes.
    CODFontProperties m_nameFont;
    CODFontProperties m_detailFont;
    // Parts of the box (owned by the box as its children), or null.
    CODImageComponent* m_pPicture = nullptr;
    CODMetafileComponent* m_pFrame = nullptr;
    // Set while LayOut moves and sizes the parts.
    bool m_bPlacingParts = false;
    // Set while SetOuterHeight lays the box out: the frame's width does not follow the new height.
    bool m_bKeepFrameWidth = false;
};
