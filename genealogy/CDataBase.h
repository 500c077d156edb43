#pragma once
// The chart builders' one handle on a genealogy database. It binds the database library
// (KdFuncn.dll), opens the database, owns the buffers every library call writes into, keeps the
// display settings of the command file's [database] section and the current individual, and turns
// the library's records into the texts the charts show. Every library failure is reported in a
// message box; the database is then closed and the readers answer their empty results.
//
// A builder makes one for the length of a build and calls, in this order: Open, LoadSettings,
// ClearMemoLimit, ReadIndividual (start person), GetRecordCount, the readers, SetMemoLimit, and
// finally destroys it.
#include "genealogy/AccentFormat.h"
#include "genealogy/BoxLineDefinition.h"
#include "genealogy/CExhibitPictures.h"
#include "kdfuncn/KdFuncn.h"
#include "platform/base/CString.h"
#include "platform/sys/DynamicLibrary.h"
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CCommandParser;
class CGeneItem;
class CODImageComponent;

class CDataBase {
public:
    static constexpr int bufferSize = 60000;
    static constexpr const char* libraryName = "KdFuncn.dll";
    // Accent 0 is the default accent D, 1 to 101 the numbered accents, 102 the conflict accent C.
    static constexpr int accentCount = 103;
    static constexpr int conflictAccent = 102;
    static constexpr int maxGenerationColors = 100;
    // The date layouts are numbered up to this; 0 and any number without a layout take the default one.
    static constexpr int lastDateFormat = 29;
    // Text 0 of a box is the name, texts 1 to 10 its detail lines.
    using BoxLineTexts = std::array<CString, 1 + BoxLineList::maxDefinitions>;

    explicit CDataBase(const char* path);
    virtual ~CDataBase();
    CDataBase(const CDataBase&) = delete;
    CDataBase& operator=(const CDataBase&) = delete;

    // The [database] "file" of a command file, with '\' read as '/'; a relative path is taken from
    // the command file's folder, so a run does not depend on the folder it was started in.
    static CString DatabasePath(const CCommandParser& parser);
    // The [database] key of the setting for every accent a command file may hold: the setting's name
    // followed by D, C, and 1 to 101.
    static std::vector<CString> AccentKeys(const char* setting);
    // The [database] "startperson" of a command file: a whole number. 0 names nobody: it is taken only
    // for a blank form (bBlankForm, the ancestor and fan charts, whose boxes are then left empty). A
    // missing value, one that is not such a number (negative, letters after the digits), and 0 where no
    // blank form is drawn are reported and answer false: a chart of empty boxes is no person's chart.
    static bool ReadStartPerson(const CCommandParser& parser, int& startPersonId, bool bBlankForm = false);

    // Connection (library binding, opening, memo limit).
    bool BindLibrary();
    bool Open(int startPersonId);
    bool IsOpen() const { return m_bOpen; }
    int GetRecordCount();
    void ClearMemoLimit();
    void SetMemoLimit();

    // Settings of the [database] section.
    bool LoadSettings(const CCommandParser& parser);
    COLORREF GetBoxLineColorByGeneration(int generation) const;
    bool GetBoxLineTransparentByGeneration(int generation) const;
    COLORREF GetBoxFillColorByGeneration(int generation) const;
    bool GetBoxFillTransparentByGeneration(int generation) const;
    COLORREF GetBoxFontColorByGeneration(int generation) const;
    COLORREF GetConLineColorByGeneration(int generation) const;
    bool GetUseAccentColors() const { return m_bUseAccentColors; }
    int GetLifeSpanLength() const { return m_nLifeSpanLength; }
    // Writes the accent of the current individual's flags into the outputs; outputs no accent
    // applies to keep what the caller put there.
    void GetAccent(COLORREF& textColor, COLORREF& fillColor, bool& fillTransparent, COLORREF& lineColor,
        bool& lineTransparent, CString& frameFile, CString& frameLocation, int& frameWidth, bool& frameWidthFixed,
        COLORREF& frameFillColor, bool& frameFillTransparent, COLORREF& frameLineColor,
        bool& frameLineTransparent) const;

    // The current individual.
    bool ReadIndividual(int id);
    int GetCurrentId() const { return m_nCurrentId; }
    const CString& GetReference() const { return m_sReference; }
    int GetDataSetNumber() const { return m_nDataSetNumber; }
    int GetNumberInSet() const { return m_nNumberInSet; }
    const CString& GetSex() const { return m_sSex; }
    const CString& GetDate() const { return m_sDate; }
    int GetFatherId() const { return m_nFatherId; }
    int GetMotherId() const { return m_nMotherId; }
    const CString& GetOrderNumber() const { return m_sOrderNumber; }
    // The current individual's value of a flag; "" for a flag it lacks.
    CString GetFlagValue(const char* flagName) const;
    bool IsLiving() const;
    bool UseThisPerson() const;
    bool UseThisPersonById(int id);

    // Names.
    CString GetName();
    CString GetComposedName(int lengthLimit);
    CString FilterText(const CString& text) const;
    static CString CollapseBlanks(const CString& text);

    // Events, dates and places.
    bool IsPrincipal(int personId);
    bool IsPrincipalWithSurety(int personId, const CString& eventRecord) const;
    CString GetTagTypeLabel(const CString& tagTypeRecord) const;
    CString GetTagTypeAbbreviation(const CString& tagTypeRecord) const;
    CString GetSortKey();
    CString FormatDateValue(const CString& rawDate) const;
    CString FormatDate(const CString& rawDate) const;
    CString GetLifeSpan(int lengthLimit);
    CString GetPlace();
    CString GetPlaceText(const CString& placeRecord) const;
    CString GetStyledPlaceText(const CString& placeRecord) const;
    bool IsAcceptedSurety(const CString& surety) const;

    // Relatives. ReadChildren creates the items; the vector's owner deletes them.
    int ReadChildren(std::vector<CGeneItem*>& children, int sequence);
    int ReadSpouses();
    int ReadSpousesOfChildren(const std::vector<CGeneItem*>& children);
    int ReadSiblings();
    int GetSpouseId(int index) const;
    int GetSiblingId(int index) const;

    // The current individual's primary exhibit as a new image component the caller owns, or null when
    // there is none, its file is missing or no picture reader reads it. A picture named but not used
    // is told, with why, when the connection ends: one message for all of them. With the area a box
    // shows it within (logical units), the picture is read at the size the chart can show it there
    // (CExhibitPictures), once for each file and area while the connection lasts.
    CODImageComponent* GetPrimaryExhibitImage(const std::optional<CSize>& area = std::nullopt);

    // Box lines: the answer is the number of detail lines written after the name.
    int GetBoxLinesLS(BoxLineTexts& lines);
    int GetBoxLinesLB(BoxLineTexts& lines);
    int GetBoxLinesLP(BoxLineTexts& lines);
    int GetBoxLinesLD(BoxLineTexts& lines);
    int GetBoxLinesLM(BoxLineTexts& lines, int partnerId);
    CString GetSimpleEventLine(const BoxLineDefinition& definition);
    CString GetCoupleEventLine(const BoxLineDefinition& definition, int partnerId);
    CString GetEventLine(const BoxLineDefinition& definition, int partnerId);
    static CString ApplyMemoToken(const CString& item, const CString& memo);
    static CString RemoveBackslashes(const CString& text);

private:
    // A library call's answer buffer. Its bytes are not cleared on making: a buffer is 60 KB and made
    // for nearly every library call, so clearing it cost more than the call. It is valid text from its
    // making (first and last bytes NUL), and every call clears it before the library writes into it.
    class Buffer {
    public:
        Buffer()
            : m_bytes(new char[bufferSize])
        {
            m_bytes[0] = m_bytes[bufferSize - 1] = '\0';
        }
        char* data() { return m_bytes.get(); }
        const char* data() const { return m_bytes.get(); }
        size_t size() const { return bufferSize; }
        char* begin() { return m_bytes.get(); }
        char& operator[](size_t i) { return m_bytes[i]; }
        char operator[](size_t i) const { return m_bytes[i]; }

    private:
        std::unique_ptr<char[]> m_bytes;
    };
    using KeyedIds = std::vector<std::pair<CString, int>>;

    // NameCapStyle: how much of a name is put in capitals.
    enum NameCapStyle { capsAsWritten = 1, capsSurname = 2, capsWholeName = 3 };
    bool SurnameInCapitals() const { return m_nNameCapStyle == capsSurname || m_nNameCapStyle == capsWholeName; }

    // The qualifier words of one set, in the order of their keys.
    enum Word {
        wordBefore,
        wordSay,
        wordExact,
        wordCirca,
        wordAfter,
        wordBetween,
        wordAnd,
        wordEither,
        wordOr,
        wordFrom,
        wordTo,
        wordCount
    };

    struct GenerationColors {
        bool m_bOn = false;
        std::vector<COLORREF> m_colors;
        std::vector<bool> m_transparent;
    };

    // Library calls. Each clears the buffer it is given, answers KD_NOT_OPEN without calling while
    // the database is closed, and leaves an empty text in the buffer on any answer but 0.
    static Buffer NewBuffer() { return Buffer(); }
    static CString Text(const Buffer& buffer);
    int Finish(int answer, Buffer& data);
    template <class Entry, class... Args> int Call(Entry entry, Buffer& data, Args... args);
    int CallIndiv(int id, Buffer& data);
    int CallName(int mode, Buffer& data);
    int CallRelative(int mode, Buffer& data);
    int CallWitness(int mode, Buffer& data);
    int CallEvent(int mode, Buffer& data);
    int CallTagType(int tagTypeId, Buffer& data);
    int CallTagTypeDirect(int number, Buffer& data);
    int CallPlaces(Buffer& data);
    int CallFlags(int mode, Buffer& data);
    int CallPrimExhibit(Buffer& data);
    int CallMemoLimit(int size);
    CString MessageText() const { return Text(m_message); }
    // Tells what the library's open said of the database beside its answer of success, a note a line.
    void TellOpenNotes() const;
    // Closes the database (so nothing stays open or locked) and shows the message.
    void Fail(const CString& text);
    void FailReadingIndividual(int id, int answer);
    void FreeLibrary();

    // Settings.
    void LoadBoxLines(const CCommandParser& parser);
    void LoadAccent(const CCommandParser& parser, AccentFormat& accent, const char* suffix);
    void LoadGenerationColors(const CCommandParser& parser, const char* switchKey, const char* colorKey,
        const char* transparentKey, GenerationColors& list);
    static int GenerationIndex(int generation, int count);
    bool AccentMatches(const AccentFormat& accent) const;

    // Names and templates.
    bool ReadPrimaryName(Buffer& name);
    CString Identifier() const;
    using Pieces = std::vector<std::pair<CString, CString>>;
    // The name=value pieces of a '~'-separated list, up to the first piece without a name.
    static Pieces SplitPieces(const CString& list);
    // Every piece name in the template replaced by its value, in one pass from left to right, so
    // neither a name inside a longer one nor a value already put in is replaced again.
    static CString SubstitutePieces(const CString& templateText, const Pieces& pieces);
    static CString ScanTemplate(const CString& templateText);
    static bool TestFlags(const std::map<CString, CString>& flags, const CString& name, const CString& wanted);

    // Events.
    // The sort key of the person the library has current, whose own date and order number are given.
    CString SortKeyOf(int personId, const CString& individualDate, const CString& orderNumber);
    static CString ArrangeDate(const CString& date);
    static CString TagTypeWording(
        const CString& tagTypeRecord, const char* prefix, int fallbackField, const CString& language);
    CString FindLifeSpanDate(int group);
    CString LifeSpanDateText(const CString& rawDate) const;
    CString LifeSpanText(const CString& first, const CString& second) const;
    CString FormatPlace(const CString& placeRecord) const;
    CString ReadPlaceRecord();
    int TagGroup(const CString& tagTypeRecord) const;
    CString ReadTagType(int tagTypeId);
    CString FindTagTypeOfGroup(int group, int firstNumber);

    // Relatives.
    void KeepAcceptedPeople(KeyedIds& list);
    static void SortByKey(KeyedIds& list);
    static bool Contains(const KeyedIds& list, int id);

    // Box lines.
    int GetBoxLines(const BoxLineList& list, BoxLineTexts& lines, char kind, int partnerId);
    CString EventLineOfLetter(const BoxLineDefinition& definition, int partnerId, bool couple);
    CString ApplyItems(const BoxLineDefinition& definition, const CString& eventRecord, const CString& tagRecord,
        const CString& placeRecord);

    // The connection.
    CString m_sPath;
    bool m_bOpen = false;

    // The exhibit pictures that could not be used, each once with why, in the order met.
    void NoteUnusedPicture(const CString& path, const CString& why);
    bool IsUnusedPicture(const CString& path) const;
    void ReportUnusedPictures() const;
    std::vector<std::pair<CString, CString>> m_unusedPictures;
    CExhibitPictures m_exhibits;

    // Colours by generation.
    GenerationColors m_boxLineColors;
    GenerationColors m_boxFillColors;
    GenerationColors m_boxFontColors;
    GenerationColors m_conLineColors;

    // The current individual.
    int m_nCurrentId = 0;
    CString m_sReference;
    int m_nDataSetNumber = 0;
    int m_nNumberInSet = 0;
    CString m_sSex;
    CString m_sDate = "0000/00/00";
    int m_nFatherId = 0;
    CString m_sFatherSurety = " ";
    int m_nMotherId = 0;
    CString m_sMotherSurety = " ";
    CString m_sOrderNumber = "?";
    KeyedIds m_siblings;
    KeyedIds m_spouses;
    std::map<CString, CString> m_flagValues;
    std::map<int, CString> m_flagNames;
    std::map<int, CString> m_tagTypes; // the records read so far, by id, of the database open now

    // Display settings.
    int m_nNameCapStyle = capsAsWritten;
    CString m_sBlankName;
    int m_nKVTidentifier = 0;
    bool m_bShowDSID = false;
    bool m_bAddBlanksForMissing = false;
    bool m_bUseAccentColors = false;
    bool m_bUseExtendedDetails = false;
    bool m_bUseAccentConflict = false;
    bool m_bUseColorByGenerationAndAccents = false;
    bool m_bShowExcluded = false;
    bool m_bShowSensitive = false;
    bool m_bShowBrackets = false;
    bool m_bShowDetailsLiving = false;
    CString m_sLivingPhrase = "Living.";
    bool m_bPlaceStyles = true;
    bool m_bShowPlace[10] = { false, false, true, true, true, true, false, false, false, false };
    bool m_bShowPlaceCommasMissing = false;
    bool m_bShowPlaceTrimLeadTrail = true;
    CString m_sPlacePreposition = "at";
    CString m_sUnknownPhrase = "Unknown";
    CString m_sSuretyThreshold = " -0123";
    int m_nDateFormat = 8;
    int m_nLifeSpanLength = 0;
    CString m_sMonths[12];
    CString m_sWords[3][wordCount];
    bool m_bUseThisPersonTesting = false;
    CString m_sUseThisPersonFlag;
    CString m_sUseThisPersonFlagValue;

    // Accents and box lines.
    AccentFormat m_accents[accentCount];
    BoxLineList m_listP, m_listM, m_listS, m_listB, m_listD;

    // Buffers and the library.
    Buffer m_message = NewBuffer();
    Buffer m_data = NewBuffer();
    int m_nLastAnswer = 0;
    HMODULE m_hLibrary = nullptr;
    KdInitFn m_pKdInit = nullptr;
    KdOpenFn m_pKdOpen = nullptr;
    KdMemoLimitFn m_pKdMemoLimit = nullptr;
    KdIndivFn m_pKdIndiv = nullptr;
    KdNameFn m_pKdName = nullptr;
    KdRelativeFn m_pKdRelative = nullptr;
    KdCloseFn m_pKdClose = nullptr;
    KdPrimExhibitFn m_pKdPrimExhibit = nullptr;
    KdWitnessFn m_pKdWitness = nullptr;
    KdEventFn m_pKdEvent = nullptr;
    KdEventDirectFn m_pKdEventDirect = nullptr;
    KdTagTypeFn m_pKdTagType = nullptr;
    KdTagTypeDirectFn m_pKdTagTypeDirect = nullptr;
    KdPlacesFn m_pKdPlaces = nullptr;
    KdFlagsFn m_pKdFlags = nullptr;
    KdVersionFn m_pKdVersion = nullptr;

    CString m_sLanguage;
};
