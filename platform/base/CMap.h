#pragma once
// The class library's hash map. Iteration order follows the hash table and is not the order of
// insertion. The table grows as entries are added, so lookups stay fast in big maps.
#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "platform/base/Position.h"
#include "platform/base/WinTypes.h"
#include <functional>
#include <string_view>
#include <vector>

// Hash of a key as the map sees it; a text key hashes its characters, whether it is given as a
// CString or as a C string, so both find the same entry.
inline size_t HashKey(const char* key) { return std::hash<std::string_view>()(key ? key : ""); }
inline size_t HashKey(const CString& key) { return std::hash<std::string_view>()(key.Str()); }
template <class KEY>
size_t HashKey(const KEY& key)
{
    return std::hash<KEY>()(key);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    typedef KEY BASE_KEY;
    typedef VALUE BASE_VALUE;

    // The block size of the library's node allocator; entries are allocated one by one here.
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    virtual ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // The table's starting size (the library's default is 17); it still grows as needed.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    // The value stored under the key, inserting a default (zeroed) value when there is none.
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Walk: pos = GetStartPosition(); while (pos) GetNextAssoc(pos, key, value);
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

private:
    struct Assoc {
        Assoc* pNext;
        size_t nHash;
        KEY key;
        VALUE value;
    };
    Assoc* Find(ARG_KEY key, size_t nHash) const;
    Assoc* FirstFromBucket(size_t nBucket) const;
    void Rehash(size_t nBuckets);

    std::vector<Assoc*> m_buckets;
    size_t m_nInitialSize = 17;
    INT_PTR m_nCount = 0;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    m_nInitialSize = nHashSize > 0 ? nHashSize : 17;
    if (m_nCount == 0) {
        m_buckets.clear();
        if (bAllocNow)
            m_buckets.assign(m_nInitialSize, nullptr);
    }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Assoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Find(
    ARG_KEY key, size_t nHash) const
{
    if (m_buckets.empty())
        return nullptr;
    for (Assoc* assoc = m_buckets[nHash % m_buckets.size()]; assoc; assoc = assoc->pNext) {
        if (assoc->nHash == nHash && assoc->key == key)
            return assoc;
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    Assoc* assoc = Find(key, HashKey(key));
    if (assoc == nullptr)
        return FALSE;
    rValue = assoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Rehash(size_t nBuckets)
{
    std::vector<Assoc*> buckets(nBuckets, nullptr);
    for (Assoc* head : m_buckets) {
        while (head) {
            Assoc* next = head->pNext;
            Assoc*& slot = buckets[head->nHash % nBuckets];
            head->pNext = slot;
            slot = head;
            head = next;
        }
    }
    m_buckets.swap(buckets);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    size_t nHash = HashKey(key);
    if (Assoc* assoc = Find(key, nHash))
        return assoc->value;
    if (m_buckets.empty())
        m_buckets.assign(m_nInitialSize, nullptr);
    else if (size_t(m_nCount) >= 2 * m_buckets.size())
        Rehash(2 * m_buckets.size() + 1);
    Assoc*& slot = m_buckets[nHash % m_buckets.size()];
    slot = new Assoc { slot, nHash, KEY(key), VALUE() };
    ++m_nCount;
    return slot->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_buckets.empty())
        return FALSE;
    size_t nHash = HashKey(key);
    for (Assoc** link = &m_buckets[nHash % m_buckets.size()]; *link; link = &(*link)->pNext) {
        Assoc* assoc = *link;
        if (assoc->nHash == nHash && assoc->key == key) {
            *link = assoc->pNext;
            delete assoc;
            --m_nCount;
            return TRUE;
        }
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    for (Assoc* head : m_buckets) {
        while (head) {
            Assoc* next = head->pNext;
            delete head;
            head = next;
        }
    }
    m_buckets.clear();
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Assoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstFromBucket(
    size_t nBucket) const
{
    for (; nBucket < m_buckets.size(); ++nBucket) {
        if (m_buckets[nBucket])
            return m_buckets[nBucket];
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
POSITION CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetStartPosition() const
{
    return reinterpret_cast<POSITION>(FirstFromBucket(0));
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    Assoc* assoc = reinterpret_cast<Assoc*>(rNextPosition);
    if (assoc == nullptr)
        AfxThrowInvalidArgException();
    rKey = assoc->key;
    rValue = assoc->value;
    Assoc* next = assoc->pNext ? assoc->pNext : FirstFromBucket(assoc->nHash % m_buckets.size() + 1);
    rNextPosition = reinterpret_cast<POSITION>(next);
}
