#pragma once
// A reference-counting holder: shares one object between its copies and destroys it
// with the last of them. It may hold nothing.
#include <memory>

template <class T>
class RefCnt {
public:
    RefCnt() = default;
    explicit RefCnt(T* object) : m_object(object) {}

    void Set(T* object) { m_object.reset(object); }
    void Clear() { m_object.reset(); }
    bool IsNull() const { return !m_object; }
    explicit operator bool() const { return static_cast<bool>(m_object); }
    T* operator->() const { return m_object.get(); }
    T& operator*() const { return *m_object; }
    T* Get() const { return m_object.get(); }

private:
    std::shared_ptr<T> m_object;
};
