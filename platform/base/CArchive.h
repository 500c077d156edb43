#pragma once
// The class library's archive: a buffered stream of little-endian values, counted strings and object
// references over a CFile, byte for byte in the class library's format.
//
// Object references. A null pointer is the WORD 0. A new object is its class reference followed by
// its record (Serialize); an object written before is a back-reference to its number. Class
// references: a new class is the WORD 0xFFFF, its schema as a WORD, the length of its name as a WORD
// and the name; a class written before is 0x8000 | its number. Classes and objects share one
// numbering from 1, in the order they are first written. Numbers of 0x7FFF and above are written as
// the WORD 0x7FFF followed by a DWORD (with the top bit set for a class).
//
// Strings: a length below 0xFF is one byte; else 0xFF and a WORD below 0xFFFE; else 0xFF, 0xFFFF and
// a DWORD. 0xFF followed by the WORD 0xFFFE marks UTF-16 characters, then a fresh length. Pure ASCII
// is written as bytes and anything else as UTF-16, so no text is lost; 8-bit strings read from a file
// are Windows-1252.
//
// Reading is hardened against damaged and hostile files: every count and length is checked against
// the bytes left before anything is allocated, tags and numbers are checked against what was read,
// a class is created only when it is registered, serializable and of the class the caller requires,
// and objects nest at most 1000 deep (a deeper file is refused with badIndex). Every failure raises
// CArchiveException (endOfFile, badIndex, badClass, badSchema).
//
// Ownership on failure: when an exception leaves the Serialize of an object that ReadObject created,
// ReadObject deletes that object before passing the exception on, and back-references to it or to
// anything read inside its record raise badIndex from then on. So a Serialize must leave its object
// destructible whatever point it fails at, and must own (or store in a member at once) each object it
// reads. Objects that were completely read and returned stay the caller's.
//
// Holders. Every reader of the program holds what it reads, so a back-reference to an object whose
// record is still being read (itself, or a record around it) raises badIndex: its holder would come
// to hold itself or one of its own holders, a cycle that is freed twice or never. Files never hold
// one, since no record names what contains it. So while an object's record is read nothing else holds
// it, and the delete above is its only end. An object that its reader holds alone through a plain
// pointer (ReadOwnedObject, HoldAlone) can never be named again either: a second holder would use it
// after the first one freed it.
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/PointerMap.h"
#include <utility>
#include <vector>

class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // The archive does not own the file; it must outlive the archive or Close/Abort.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    // Flushes a storing archive unless made with bNoFlushOnDelete or destroyed by an exception.
    // Errors at that point are lost: code that must know about them calls Close().
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }
    // True when no read byte is waiting in the buffer (loading) or no written byte (storing).
    BOOL IsBufferEmpty() const { return m_nBufCur == (IsLoading() ? m_nBufMax : 0); }

    // Storing: writes the buffer to the file. Loading: moves the file back to the archive's position.
    void Flush();
    void Close();
    // Detaches from the file without writing or throwing.
    void Abort();

    // Answers the number of bytes read, fewer at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Text lines: WriteString writes the characters as they are; ReadString reads to the next '\n'
    // and answers FALSE (or null) at the end of the file. The CString form drops "\r\n" or "\n"; the
    // buffer form keeps '\n', drops a '\r' before it and stops after nMax - 1 characters.
    void WriteString(LPCTSTR lpsz);
    BOOL ReadString(CString& rString);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

    // Element counts of collections. ReadCount refuses a count larger than the bytes left, since every
    // element takes at least one byte.
    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    void WriteObject(const CObject* pOb);
    // Null for a null reference; pClassRefRequested (or null for any class) is the class the object
    // must be of.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    // As ReadObject, for a reference its reader will own: only a new object qualifies, since one read
    // before has its holder already (badIndex).
    CObject* ReadNewObject(const CRuntimeClass* pClassRefRequested);
    // The object, one that ReadNewObject answered, is held alone from now on: a later reference
    // naming it raises badIndex. Nothing for null.
    void HoldAlone(const CObject* pOb);
    // ReadNewObject, then HoldAlone: for an object its reader keeps through a plain pointer.
    CObject* ReadOwnedObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    // Reads a class reference. With pObTag, an object tag is accepted too: the function then answers
    // null and stores the tag.
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
        DWORD* pObTag = nullptr);
    // The schema stored for the object being read, once; then (UINT)-1.
    UINT GetObjectSchema();
    // The number of classes and objects read so far. A back-reference adds none, so a ReadObject
    // made a new object exactly when this grew: owners of plain pointers refuse shared objects by it.
    DWORD GetLoadCount() const { return DWORD(m_loadArray.size()); }
    // Loading: the numbers of counted objects stay good for the whole file. A reader that keeps a
    // counted object it has just read (a new one, not a back-reference) hands it here and then takes one
    // count for the archive, which the archive gives back through pfnRelease when it is closed, aborted
    // or destroyed. Without it, a holder that lets go of the object while the file is still being read
    // (a loaded component may replace its properties) frees what a later back-reference names.
    void HoldLoadedObject(CObject* pOb, void (*pfnRelease)(CObject*));
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Raises endOfFile unless nBytes can still follow. Readers call it with a count or length taken
    // from the file before they allocate for it.
    void CheckBytesLeft(ULONGLONG nBytes);

    // Widths are those of the class library's 32-bit types: LONG, DWORD, int and UINT are 4 bytes.
    // Beware that long, size_t and INT_PTR are 64-bit here (they go to the 8-byte LONGLONG forms).
    CArchive& operator<<(BYTE by) { return WriteValue(by); }
    CArchive& operator<<(char ch) { return WriteValue(ch); }
    CArchive& operator<<(WORD w) { return WriteValue(w); }
    CArchive& operator<<(short w) { return WriteValue(w); }
    CArchive& operator<<(int i) { return WriteValue(i); } // also LONG
    CArchive& operator<<(unsigned u) { return WriteValue(u); } // also DWORD, UINT
    CArchive& operator<<(LONGLONG l) { return WriteValue(l); }
    CArchive& operator<<(ULONGLONG u) { return WriteValue(u); }
    CArchive& operator<<(float f) { return WriteValue(f); }
    CArchive& operator<<(double d) { return WriteValue(d); }

    CArchive& operator>>(BYTE& by) { return ReadValue(by); }
    CArchive& operator>>(char& ch) { return ReadValue(ch); }
    CArchive& operator>>(WORD& w) { return ReadValue(w); }
    CArchive& operator>>(short& w) { return ReadValue(w); }
    CArchive& operator>>(int& i) { return ReadValue(i); }
    CArchive& operator>>(unsigned& u) { return ReadValue(u); }
    CArchive& operator>>(LONGLONG& l) { return ReadValue(l); }
    CArchive& operator>>(ULONGLONG& u) { return ReadValue(u); }
    CArchive& operator>>(float& f) { return ReadValue(f); }
    CArchive& operator>>(double& d) { return ReadValue(d); }

    void WriteCString(const CString& str);
    void ReadCString(CString& str);

    CDocument* m_pDocument = nullptr;

private:
    template <class T>
    CArchive& WriteValue(T value)
    {
        Write(&value, sizeof(T));
        return *this;
    }
    template <class T>
    CArchive& ReadValue(T& value)
    {
        // A chart's record is hundreds of thousands of small values: those the buffer holds are taken
        // here, without a call.
        if (IsLoading() && sizeof(T) <= m_nBufMax - m_nBufCur) {
            std::memcpy(&value, m_buffer.data() + m_nBufCur, sizeof(T));
            m_nBufCur += sizeof(T);
            return *this;
        }
        T v;
        ReadExact(&v, sizeof(T));
        value = v;
        return *this;
    }
    void ReadExact(void* lpBuf, UINT nCount);
    void FillBuffer();
    void WriteBuffer();
    [[noreturn]] void Throw(int cause) const;
    void CheckLoading() const;
    void CheckStoring() const;
    ULONGLONG ReadStringLength(int& nCharSize);
    void WriteTag(DWORD index, DWORD classBit);
    DWORD NextMapIndex();
    void ReleaseHeldObjects();

    // An object is Open while its record is read, then Object, or Owned once a reader holds it
    // alone; Released once a failure freed it. Only an Object may be named again.
    enum class EntryKind : BYTE { Class, Object, Open, Owned, Released };
    struct LoadEntry {
        void* p;
        // The entry of m_loadedClasses that names the object's class (or the class itself): a reference
        // to an object read long before is checked without touching the object.
        UINT nClass;
        EntryKind kind;
    };

    CFile* m_pFile;
    UINT m_nMode;
    CString m_strFileName;
    std::vector<BYTE> m_buffer;
    size_t m_nBufCur = 0;
    size_t m_nBufMax = 0;
    bool m_bFileLengthKnown = true;
    int m_nUncaughtAtStart;
    UINT m_nObjectSchema = UINT(-1);
    DWORD m_nMapCount = 1;
    int m_nObjectDepth = 0;
    PointerMap<DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
    // The classes read, by their number, in the order read: every object's record names its class, and
    // this short list stays in the cache where the numbers' whole array does not.
    struct LoadedClass {
        DWORD nIndex;
        CRuntimeClass* pClass;
        UINT nSchema;
    };
    std::vector<LoadedClass> m_loadedClasses;
    UINT m_nLastClass = 0; // the entry of m_loadedClasses that the last class tag read named
    std::vector<std::pair<CObject*, void (*)(CObject*)>> m_held;
};

CArchive& operator<<(CArchive& ar, const CString& str);
CArchive& operator>>(CArchive& ar, CString& str);
CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
