#pragma once
// A pointer that holds one counted reference on its object (null allowed): AddRef when it takes
// the object, Release when it lets go of it or is destroyed.
#include <utility>

template <class T>
class SmartPtr {
public:
    SmartPtr() = default;
    SmartPtr(T* p) : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    SmartPtr(const SmartPtr& other) : SmartPtr(other.m_p) { }
    SmartPtr(SmartPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) { }
    ~SmartPtr()
    {
        if (m_p)
            m_p->Release();
    }

    SmartPtr& operator=(T* p)
    {
        // Take the new reference first: p may be kept alive only by the old one.
        if (p)
            p->AddRef();
        T* old = std::exchange(m_p, p);
        if (old)
            old->Release();
        return *this;
    }
    SmartPtr& operator=(const SmartPtr& other) { return *this = other.m_p; }
    SmartPtr& operator=(SmartPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_p, std::exchange(other.m_p, nullptr));
            if (old)
                old->Release();
        }
        return *this;
    }

    // Takes over a reference the caller already holds (as from a query that answers "referenced").
    void Attach(T* p)
    {
        T* old = std::exchange(m_p, p);
        if (old)
            old->Release();
    }
    // Gives up the reference without releasing it; the caller now holds it.
    T* Detach() { return std::exchange(m_p, nullptr); }

    operator T*() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }

    // Identity: the same object.
    friend bool operator==(const SmartPtr& a, const SmartPtr& b) { return a.m_p == b.m_p; }
    friend bool operator==(const SmartPtr& a, T* b) { return a.m_p == b; }

private:
    T* m_p = nullptr;
};
