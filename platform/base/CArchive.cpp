/*
 * Reads and writes MFC's serialization format through one buffer over a CFile, each archive either
 * loading or storing for its whole life. Counts and strings start with a short length that escapes
 * to wider ones. Classes and objects share one run of numbers: the first occurrence is written in
 * full and later ones as a tag with its number, so the reader must hand out numbers in exactly the
 * writer's order. m_storeMap finds numbers when storing, m_loadArray and m_loadedClasses resolve
 * them when loading. Close or Abort detaches the file and gives back the held objects.
 */
#include "platform/base/CArchive.h"
#include "platform/sys/HeapPolicy.h"
#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <string>

static_assert(std::endian::native == std::endian::little, "the archive copies values in host order");

namespace {

// A 16-bit tag is 0 for null, 0xFFFF for a class written in full, or a number whose top bit marks
// a class. 0x7FFF says that the number follows in 32 bits, where the top bit has the same meaning.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD dwBigClassTag = 0x80000000;
// Keeps every number clear of bit 31, which marks classes in the wide form.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
// Longer class names are not ours; refusing them keeps the name in a small buffer.
constexpr WORD nMaxClassNameLength = 64;
// When the file cannot tell its length (a pipe), counts and lengths are capped at this many bytes.
constexpr ULONGLONG nUnknownLengthLimit = ULONGLONG(16) << 20;
// Objects nest through ReadObject calls inside Serialize; a file nesting deeper than any chart does
// would otherwise run the reader out of stack.
constexpr int nMaxObjectDepth = 1000;
// Long strings are read in pieces, so memory follows the bytes that really arrive.
constexpr size_t nReadChunk = 64 * 1024;

// Windows-1252 for 0x80..0x9F; the five codes it leaves undefined map to the C1 controls.
constexpr char16_t cp1252High[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

// Gives one to four bytes by the size of the code: U+00E9 becomes 0xC3 0xA9. Surrogates are not
// checked here; Utf16ToUtf8 replaces lone ones before it calls this.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

char32_t Cp1252ToUnicode(BYTE b) { return (b >= 0x80 && b < 0xA0) ? cp1252High[b - 0x80] : b; }

// Decodes one UTF-8 character at text[i]; a byte that does not start a valid sequence stands for
// itself in Windows-1252, so no byte of a damaged string is dropped.
char32_t NextCharacter(const std::string& text, size_t& i)
{
    BYTE b = BYTE(text[i]);
    // Counts the continuation bytes the lead byte asks for. 0xC0, 0xC1 and 0xF5 upwards can start
    // no valid character and get 0, like ASCII.
    int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
    if (extra && i + extra < text.size()) {
        // Keeps the payload bits of the lead byte: mask 0x1F for two-byte, 0x0F for three-byte and
        // 0x07 for four-byte sequences.
        char32_t c = b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; valid && k <= extra; ++k) {
            BYTE cont = BYTE(text[i + k]);
            valid = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        // Refuses a character written longer than needed: 0xE0 0x80 0x80 decodes to 0, below the
        // 0x800 a three-byte form must reach.
        char32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (valid && c >= minimum && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) {
            i += extra + 1;
            return c;
        }
    }
    // Moves on by a single byte, so the bytes after a bad lead byte are each tried again as a
    // start.
    ++i;
    return Cp1252ToUnicode(b);
}

bool IsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return BYTE(c) < 0x80; });
}

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = NextCharacter(text, i);
        // Codes above 0xFFFF take a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives
        // 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD; // a lone surrogate
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string Cp1252ToUtf8(const std::string& bytes)
{
    if (IsAscii(bytes))
        return bytes;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (char b : bytes)
        AppendUtf8(out, Cp1252ToUnicode(BYTE(b)));
    return out;
}

}

// When loading, asks the file for its length and position once; a file that throws on either is
// treated as having no known length, and CheckBytesLeft then works with a fixed cap. The count of
// uncaught exceptions is kept for the destructor.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile)
    , m_nMode(nMode)
    , m_nUncaughtAtStart(std::uncaught_exceptions())
{
    ASSERT(pFile);
    m_strFileName = pFile->GetFilePath();
    m_buffer.resize(size_t(std::max(nBufSize, 128)));
    // When loading, this is the number of bytes filled in, 0 at first so that the first read
    // fetches some; when storing, it is the full capacity.
    m_nBufMax = IsLoading() ? 0 : m_buffer.size();
    if (IsLoading()) {
        m_loadArray.push_back({ nullptr, 0, EntryKind::Object }); // number 0: the null reference
        try {
            (void)m_pFile->GetLength();
            (void)m_pFile->GetPosition();
        } catch (CFileException&) {
            m_bFileLengthKnown = false;
        }
    }
}

// Closes only when no new exception has started since construction, so an unwinding caller does
// not flush a half-written file. The count is compared, not tested for zero, so an archive made
// and finished during another unwinding still closes. Errors are swallowed here because a
// destructor must not throw: a caller that has to know whether the last bytes were written must
// call Close itself.
CArchive::~CArchive()
{
    if (m_pFile && !(m_nMode & bNoFlushOnDelete) && std::uncaught_exceptions() == m_nUncaughtAtStart) {
        try {
            Close();
        } catch (...) {
        }
    }
    ReleaseHeldObjects();
}

void CArchive::Throw(int cause) const { AfxThrowArchiveException(cause, m_strFileName.GetString()); }

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const
{
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
}

// ---- buffer

void CArchive::FillBuffer()
{
    if (!m_pFile)
        Throw(CArchiveException::genericException);
    m_nBufCur = 0;
    // A read of 0 bytes leaves the buffer empty, which the callers take as the end of the file.
    m_nBufMax = m_pFile->Read(m_buffer.data(), UINT(m_buffer.size()));
}

void CArchive::WriteBuffer()
{
    if (!m_pFile)
        Throw(CArchiveException::genericException);
    if (m_nBufCur) {
        size_t n = m_nBufCur;
        // Reset before the write, so that if it throws, a later Close from the destructor does not
        // write the same bytes again.
        m_nBufCur = 0;
        m_pFile->Write(m_buffer.data(), UINT(n));
    }
}

// Returns fewer bytes than asked only at the end of the data; ReadExact turns that into an
// exception.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufCur == m_nBufMax) {
            // Large reads go straight to the caller's memory.
            if (nMax - done >= m_buffer.size()) {
                if (!m_pFile)
                    Throw(CArchiveException::genericException);
                done += m_pFile->Read(out + done, nMax - done);
                break;
            }
            FillBuffer();
            if (m_nBufMax == 0)
                break;
        }
        size_t n = std::min<size_t>(nMax - done, m_nBufMax - m_nBufCur);
        std::memcpy(out + done, m_buffer.data() + m_nBufCur, n);
        m_nBufCur += n;
        done += UINT(n);
    }
    return done;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount)
{
    // The quick path for small values. The mode is tested first because when storing, the same
    // difference means free space; such a call goes on to Read, which throws.
    if (IsLoading() && nCount <= m_nBufMax - m_nBufCur) {
        std::memcpy(lpBuf, m_buffer.data() + m_nBufCur, nCount);
        m_nBufCur += nCount;
        return;
    }
    if (Read(lpBuf, nCount) != nCount)
        Throw(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (nMax <= m_buffer.size() - m_nBufCur) {
        std::memcpy(m_buffer.data() + m_nBufCur, lpBuf, nMax);
        m_nBufCur += nMax;
        return;
    }
    // What is buffered has to reach the file before a large block that bypasses the buffer, or the
    // order of the bytes would change.
    WriteBuffer();
    if (nMax >= m_buffer.size()) {
        m_pFile->Write(lpBuf, nMax);
    } else {
        std::memcpy(m_buffer.data(), lpBuf, nMax);
        m_nBufCur = nMax;
    }
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring()) {
        WriteBuffer();
    } else if (m_nBufCur != m_nBufMax) {
        // Moves the file back over what was buffered but not consumed: with 4096 bytes read and
        // 100 used it seeks by -3996, so the next user of the file goes on where the archive
        // stopped.
        m_pFile->Seek(-LONGLONG(m_nBufMax - m_nBufCur), CFile::current);
        m_nBufCur = m_nBufMax = 0;
    }
}

// If Flush throws, Abort is not reached and the file stays attached.
void CArchive::Close()
{
    Flush();
    Abort();
}

// Detaches the file without writing what is still buffered.
void CArchive::Abort()
{
    m_pFile = nullptr;
    // Any later read or write finds the buffer exhausted and the file gone.
    m_nBufCur = 0;
    m_nBufMax = 0;
    // With a capacity of 0, a later Write of even one byte misses its quick path and reaches
    // WriteBuffer, which throws because the file is gone.
    if (IsStoring())
        m_buffer.clear();
    ReleaseHeldObjects();
}

// Keeps the object together with the function that gives it back, which is called on Close, on
// Abort or in the destructor, in the order of holding.
void CArchive::HoldLoadedObject(CObject* pOb, void (*pfnRelease)(CObject*))
{
    CheckLoading();
    m_held.emplace_back(pOb, pfnRelease);
}

void CArchive::ReleaseHeldObjects()
{
    // Taken out first, so that the destructor after a Close gives nothing back twice.
    std::vector<std::pair<CObject*, void (*)(CObject*)>> held = std::move(m_held);
    m_held.clear();
    for (auto& [pOb, pfnRelease] : held)
        pfnRelease(pOb);
}

// Checks a length from the file before memory is spent on it, and consumes nothing. With 300 bytes
// buffered, a claim of 1000 needs 700 more in the file.
void CArchive::CheckBytesLeft(ULONGLONG nBytes)
{
    CheckLoading();
    ULONGLONG buffered = m_nBufMax - m_nBufCur;
    if (nBytes <= buffered)
        return;
    ULONGLONG fileLeft = nUnknownLengthLimit;
    if (m_bFileLengthKnown && m_pFile) {
        ULONGLONG length = m_pFile->GetLength();
        ULONGLONG position = m_pFile->GetPosition();
        fileLeft = length > position ? length - position : 0;
    }
    if (nBytes - buffered > fileLeft)
        Throw(CArchiveException::endOfFile);
}

// ---- text lines

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz)
        Write(lpsz, UINT(std::strlen(lpsz)));
}

// Reads a line of whatever length, across buffer refills, and drops its line end. An empty line
// still returns true; false means that no byte was left.
BOOL CArchive::ReadString(CString& rString)
{
    CheckLoading();
    std::string line;
    bool any = false;
    for (;;) {
        if (m_nBufCur == m_nBufMax) {
            FillBuffer();
            if (m_nBufMax == 0)
                break;
        }
        any = true;
        const BYTE* start = m_buffer.data() + m_nBufCur;
        const BYTE* newline = static_cast<const BYTE*>(std::memchr(start, '\n', m_nBufMax - m_nBufCur));
        size_t n = newline ? size_t(newline - start) : m_nBufMax - m_nBufCur;
        line.append(reinterpret_cast<const char*>(start), n);
        m_nBufCur += n;
        if (newline) {
            ++m_nBufCur;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(std::move(line));
    return any;
}

// Unlike the CString form, keeps the newline: "ab\r\n" with room to spare gives "ab\n". At most
// nMax - 1 characters are stored before the terminator, and null is returned when nothing was
// read.
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    CheckLoading();
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT n = 0;
    char ch;
    while (n + 1 < nMax && Read(&ch, 1) == 1) {
        if (ch == '\n') {
            if (n > 0 && lpsz[n - 1] == '\r')
                --n;
            lpsz[n++] = '\n';
            break;
        }
        lpsz[n++] = ch;
    }
    lpsz[n] = '\0';
    return n ? lpsz : nullptr;
}

// ---- counts and strings

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << WORD(dwCount);
        return;
    }
    *this << WORD(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << DWORD(dwCount);
        return;
    }
    *this << DWORD(0xFFFFFFFF) << ULONGLONG(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    DWORD_PTR count = w;
    if (w == 0xFFFF) {
        DWORD dw;
        *this >> dw;
        count = dw;
        if (dw == 0xFFFFFFFF) {
            ULONGLONG qw;
            *this >> qw;
            count = qw;
        }
    }
    // Relies on each counted element taking at least one byte in the file, so a count above the
    // bytes left cannot be true.
    CheckBytesLeft(count);
    return count;
}

void CArchive::WriteCString(const CString& str)
{
    const std::string& text = str.Str();
    // ASCII reads the same in UTF-8 and Windows-1252, so it can go out as single bytes; all other
    // text is written as UTF-16, which ReadCString would otherwise take for Windows-1252.
    if (IsAscii(text)) {
        ULONGLONG length = text.size();
        // 0xFF is the escape to 16 bits, where 0xFFFE marks UTF-16 and 0xFFFF the escape to 32
        // bits; a length of 0xFFFE therefore already needs the 32-bit form.
        if (length < 0xFF) {
            *this << BYTE(length);
        } else if (length < 0xFFFE) {
            *this << BYTE(0xFF) << WORD(length);
        } else {
            *this << BYTE(0xFF) << WORD(0xFFFF) << DWORD(length);
        }
        Write(text.data(), UINT(length));
        return;
    }
    // The length that follows counts UTF-16 units, not bytes: a lone U+00E9 is stored as FF FE FF
    // 01 E9 00.
    std::u16string wide = Utf8ToUtf16(text);
    ULONGLONG length = wide.size();
    *this << BYTE(0xFF) << WORD(0xFFFE);
    if (length < 0xFF) {
        *this << BYTE(length);
    } else if (length < 0xFFFE) {
        *this << BYTE(0xFF) << WORD(length);
    } else {
        *this << BYTE(0xFF) << WORD(0xFFFF) << DWORD(length);
    }
    Write(wide.data(), UINT(length * 2));
}

// Returns the length in characters; the caller multiplies by nCharSize to get bytes. After the
// UTF-16 mark the length starts over in its shortest form.
ULONGLONG CArchive::ReadStringLength(int& nCharSize)
{
    nCharSize = 1;
    BYTE b;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    *this >> w;
    if (w == 0xFFFE) {
        nCharSize = 2;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
    }
    if (w < 0xFFFF)
        return w;
    DWORD dw;
    *this >> dw;
    if (dw < 0xFFFFFFFF)
        return dw;
    ULONGLONG qw;
    *this >> qw;
    return qw;
}

void CArchive::ReadCString(CString& str)
{
    int nCharSize;
    ULONGLONG length = ReadStringLength(nCharSize);
    // Stops absurd lengths before the multiplication below, which could wrap for a 64-bit length
    // and slip past the check of the bytes left.
    if (length > (ULONGLONG(1) << 40))
        Throw(CArchiveException::endOfFile);
    ULONGLONG nBytes = length * ULONGLONG(nCharSize);
    CheckBytesLeft(nBytes);
    std::string bytes;
    while (bytes.size() < nBytes) {
        size_t n = size_t(std::min<ULONGLONG>(nBytes - bytes.size(), nReadChunk));
        size_t old = bytes.size();
        bytes.resize(old + n);
        ReadExact(bytes.data() + old, UINT(n));
    }
    if (nCharSize == 1) {
        str = CString(Cp1252ToUtf8(bytes));
    } else {
        std::u16string wide(size_t(length), u'\0');
        // Copied rather than cast, since the byte string need not be aligned for 16-bit units.
        std::memcpy(wide.data(), bytes.data(), bytes.size());
        str = CString(Utf16ToUtf8(wide));
    }
}

// ---- classes and objects

DWORD CArchive::NextMapIndex()
{
    if (m_nMapCount >= nMaxMapCount)
        Throw(CArchiveException::badIndex);
    return m_nMapCount++;
}

// Class number 5 becomes 0x8005 and object number 5 becomes 0x0005. From 0x7FFF on, the escape is
// written first and then the 32-bit number with its class bit.
void CArchive::WriteTag(DWORD index, DWORD classBit)
{
    if (index < wBigObjectTag)
        *this << WORD(index | (classBit ? wClassTag : 0));
    else
        *this << wBigObjectTag << DWORD(index | classBit);
}

// Writes the tag, schema, name length and name the first time, and only the number after that.
// ReadClass refuses names of 64 bytes or more.
void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (!pClassRef || !pClassRef->IsSerializable())
        Throw(CArchiveException::badClass);
    if (const DWORD* pFound = m_storeMap.Find(pClassRef)) {
        WriteTag(*pFound, dwBigClassTag);
        return;
    }
    size_t length = std::strlen(pClassRef->m_lpszClassName);
    *this << wNewClassTag << WORD(pClassRef->m_wSchema) << WORD(length);
    Write(pClassRef->m_lpszClassName, UINT(length));
    m_storeMap.Insert(pClassRef, NextMapIndex());
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (!pOb) {
        *this << wNullTag;
        return;
    }
    // Objects are recognized by address, so one already stored must stay alive until storing ends;
    // a new object at a reused address would be written as a reference to the old one.
    if (const DWORD* pFound = m_storeMap.Find(pOb)) {
        WriteTag(*pFound, 0);
        return;
    }
    // The class takes its number before the object does, the order in which ReadObject counts
    // them.
    WriteClass(pOb->GetRuntimeClass());
    // Numbered before its record, so references to it from inside the record are back-references.
    m_storeMap.Insert(pOb, NextMapIndex());
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns a class, new or already known, or else null with the object number in pObTag. A caller
// that passes no pObTag accepts only a class, so an object tag then throws.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    // Both widths end up in the 32-bit form: 0x8005 becomes 0x80000005. The new-class tag 0xFFFF
    // also gets the class bit and so passes the test below.
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (DWORD(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag)) {
        if (!pObTag)
            Throw(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag) {
        WORD wSchema, nLength;
        *this >> wSchema >> nLength;
        if (nLength >= nMaxClassNameLength)
            Throw(CArchiveException::badClass);
        char name[nMaxClassNameLength];
        ReadExact(name, nLength);
        name[nLength] = '\0';
        pClassRef = CRuntimeClass::FromName(name);
        // The length test refuses a name with a zero byte inside, which would match a class by its
        // first part only.
        if (!pClassRef || !pClassRef->IsSerializable() || std::strlen(name) != nLength)
            Throw(CArchiveException::badClass);
        nSchema = wSchema;
        // A versionable class takes whatever schema the file has and sorts it out in Serialize;
        // other classes need an exact match.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            Throw(CArchiveException::badSchema);
        m_nLastClass = UINT(m_loadedClasses.size());
        m_loadedClasses.push_back({ NextMapIndex(), pClassRef, nSchema });
        m_loadArray.push_back({ pClassRef, m_nLastClass, EntryKind::Class });
    } else {
        const DWORD nClassIndex = obTag & ~dwBigClassTag;
        // Class numbers only grow as they are handed out, so the list is sorted and can be
        // searched by halves.
        auto found = std::lower_bound(m_loadedClasses.begin(), m_loadedClasses.end(), nClassIndex,
            [](const LoadedClass& loaded, DWORD nIndex) { return loaded.nIndex < nIndex; });
        if (found == m_loadedClasses.end() || found->nIndex != nClassIndex)
            Throw(CArchiveException::badIndex);
        pClassRef = found->pClass;
        nSchema = found->nSchema;
        m_nLastClass = UINT(found - m_loadedClasses.begin());
    }

    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    if (pSchema)
        *pSchema = nSchema;
    return pClassRef;
}

// Returns null, an object read earlier, or a new one made from its class and filled by Serialize,
// which may come back here for the objects inside it.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    CheckLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (!pClassRef) {
        // An open record would be named from inside itself, an owned object by a second holder.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].kind != EntryKind::Object)
            Throw(CArchiveException::badIndex);
        const LoadEntry& entry = m_loadArray[obTag];
        // The null reference has no class to check, so it passes whatever class is requested.
        if (entry.p && pClassRefRequested && !m_loadedClasses[entry.nClass].pClass->IsDerivedFrom(pClassRefRequested))
            Throw(CArchiveException::badClass);
        return static_cast<CObject*>(entry.p);
    }

    if (m_nObjectDepth >= nMaxObjectDepth)
        Throw(CArchiveException::badIndex);
    OfferNewHeapForHugePages();
    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        Throw(CArchiveException::badClass);
    size_t index = m_loadArray.size();
    ++m_nObjectDepth;
    try {
        // Numbered before Serialize, as WriteObject does, and inside the try, so that running out
        // of numbers also restores the depth and deletes the object.
        NextMapIndex();
        m_loadArray.push_back({ pOb, m_nLastClass, EntryKind::Open });
        // Set just before Serialize, because reading a nested object overwrites it.
        m_nObjectSchema = nSchema;
        pOb->Serialize(*this);
    } catch (...) {
        --m_nObjectDepth;
        // See the header: the half-read object goes, and so does every number given out inside it.
        for (size_t i = index; i < m_loadArray.size(); ++i) {
            if (m_loadArray[i].kind != EntryKind::Class) {
                m_loadArray[i].kind = EntryKind::Released;
                m_loadArray[i].p = nullptr;
            }
        }
        delete pOb;
        throw;
    }
    --m_nObjectDepth;
    m_loadArray[index].kind = EntryKind::Object;
    return pOb;
}

// Insists on a fresh object: a tag naming one already loaded throws, while null is passed through.
CObject* CArchive::ReadNewObject(const CRuntimeClass* pClassRefRequested)
{
    const DWORD nLoaded = GetLoadCount();
    CObject* pOb = ReadObject(pClassRefRequested);
    // A back-reference numbers nothing new.
    if (pOb && GetLoadCount() == nLoaded)
        Throw(CArchiveException::badIndex);
    return pOb;
}

// Marks the object as owned, after which a tag naming it throws badIndex in ReadObject instead of
// giving a second holder the same pointer.
void CArchive::HoldAlone(const CObject* pOb)
{
    if (!pOb)
        return;
    // The object's number comes before those of what its record held: searched from the end.
    for (auto it = m_loadArray.rbegin(); it != m_loadArray.rend(); ++it) {
        if (it->p == pOb && it->kind == EntryKind::Object) {
            it->kind = EntryKind::Owned;
            return;
        }
    }
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* pClassRefRequested)
{
    CObject* pOb = ReadNewObject(pClassRefRequested);
    HoldAlone(pOb);
    return pOb;
}

// Gives the schema once per object and then -1, so Serialize must ask before it reads nested
// objects and keep the answer.
UINT CArchive::GetObjectSchema()
{
    UINT nSchema = m_nObjectSchema;
    m_nObjectSchema = UINT(-1);
    return nSchema;
}

CArchive& operator<<(CArchive& ar, const CString& str)
{
    ar.WriteCString(str);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& str)
{
    ar.ReadCString(str);
    return ar;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

// Accepts whatever class the file names, so the caller has to check the type before casting;
// ReadObject with a class does that check itself.
CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}
