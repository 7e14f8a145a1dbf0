#pragma once
// Typed handles of repository objects. A handle keeps its object alive: objects are
// reference counted, and the gateway holds one reference to each object it contains.
// Conversion to a base class is implicit; any other conversion is checked against the
// meta class and raises through UnsupportedInterfaceThrower.
#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/model/ClassList.h"

class UnsupportedInterfaceThrower {
public:
    [[noreturn]] static void Throw(const AMetaClass* objectClass, const AMetaClass& wanted);
};

namespace qx_detail {
void AddRef(ARpObject* object);
void Release(ARpObject* object);
// Raises through UnsupportedInterfaceThrower unless the object is of the wanted class.
void CheckClass(ARpObject* object, const AMetaClass& wanted);
}  // namespace qx_detail

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a pointer whose class is known.
    explicit Ref(T* object) : m_object(object) { qx_detail::AddRef(m_object); }
    Ref(const Ref& other) : m_object(other.m_object) { qx_detail::AddRef(m_object); }
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    // Upcast: always valid.
    template <class U>
    requires(!std::is_same_v<T, U> && std::is_base_of_v<T, U>) Ref(const Ref<U>& other)
        : m_object(other.GetObjectPointer()) {
        qx_detail::AddRef(m_object);
    }
    // Any other conversion is checked; a null handle gives a null handle.
    template <class U>
    requires(!std::is_same_v<T, U> && !std::is_base_of_v<T, U>) explicit Ref(const Ref<U>& other)
        : Ref(FromObject(other.GetObjectPointer())) {}

    // A checked handle of an object of any class.
    static Ref FromObject(ARpObject* object) {
        Ref r;
        if (object) {
            qx_detail::CheckClass(object, MetaClassOf(static_cast<const T*>(nullptr)));
            r.m_object = object;
            qx_detail::AddRef(object);
        }
        return r;
    }

    ~Ref() { qx_detail::Release(m_object); }

    Ref& operator=(Ref other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* Get() const { return static_cast<T*>(m_object); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    ARpObject* GetObjectPointer() const { return m_object; }
    bool IsNull() const { return m_object == nullptr; }
    explicit operator bool() const { return m_object != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return m_object == other.GetObjectPointer();
    }
    bool operator==(std::nullptr_t) const { return m_object == nullptr; }

private:
    ARpObject* m_object = nullptr;  // always of class T or a subclass
};

using VoidRef = Ref<ARpObject>;
