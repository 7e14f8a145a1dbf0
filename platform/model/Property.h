#pragma once
// Compact declaration of repository classes: each class states its meta class, its
// properties, its links to other objects, its parent setters and its relations once.
#include <map>
#include <type_traits>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/model/ARpObject.h"
#include "platform/model/Visitor.h"
#include "platform/types/BusinessTypes.h"
#include "platform/types/DataType.h"
#include "platform/types/DatabaseFeatures.h"
#include "platform/types/PhysicalTypes.h"
#include "platform/types/PrimitiveValue.h"

// Texts a table or block holds per database type.
using DbSpecificStrings = std::map<ServerInfo::TargetType, VxString>;

namespace qx_detail {
template <class T>
using GetterResult = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

// A setter refuses a value that no script can carry before it stores anything, so that
// whatever the repository holds reads back the same: texts with a character that XML
// cannot hold, dates that no date text gives, values that have no word.
template <class T>
void CheckValue(const T&) {}
inline void CheckValue(const VxDateTime& value) { CheckDateTime(value); }
inline void CheckValue(const VxString& value) { CheckText(value); }
void CheckValue(const std::vector<VxStringBoolean>& value);
void CheckValue(const DbSpecificStrings& value);
void CheckValue(const DatabaseFeaturesTable& value);
void CheckValue(const VxTypeInfo& value);
void CheckValue(const Multiplicity& value);
void CheckValue(const PrimitiveValue& value);
// A row count is written when it is greater than -0.5, and an absent one reads as -1, the
// unknown count: any other (NaN, -INF, -2) is refused.
void CheckRowCount(double value);
// A base time is written unless it is the default date, which an absent one reads as: the
// null date-time has no text, so it is refused.
void CheckBaseTime(const VxDateTime& value);

// Whether the object is of one of the classes (or a subclass).
template <class... C>
bool IsAnyOf(const ARpObject& object) {
    const AMetaClass* meta = object.GetMetaClass();
    return (meta->IsA(MetaClassOf(static_cast<const C*>(nullptr))) || ...);
}
}  // namespace qx_detail

// In the class body: the meta class and the visitor's entry.
#define QX_CLASS(Self)                                                               \
public:                                                                              \
    static const AMetaClass& GetClassMetaClass();                                    \
    const AMetaClass* GetMetaClass() const override { return &GetClassMetaClass(); } \
    void Accept(AMetadataVisitor* visitor) override;                                 \
                                                                                     \
private:

// An abstract base that no visitor names.
#define QX_ABSTRACT_CLASS(Self)                                                      \
public:                                                                              \
    static const AMetaClass& GetClassMetaClass();                                    \
    const AMetaClass* GetMetaClass() const override { return &GetClassMetaClass(); } \
                                                                                     \
private:

// A value with its getter and setter.
#define QX_PROPERTY(Type, Getter, Setter, Init)                         \
public:                                                                 \
    qx_detail::GetterResult<Type> Getter() const { return m_##Getter; } \
    void Setter(const Type& value) {                                    \
        qx_detail::CheckValue(value);                                   \
        ChangeValue(m_##Getter, value);                                 \
    }                                                                   \
                                                                        \
private:                                                                \
    Type m_##Getter = Init;

// A value that Check (a function of qx_detail) refuses beyond what CheckValue refuses.
#define QX_CHECKED_PROPERTY(Type, Getter, Setter, Init, Check)          \
public:                                                                 \
    qx_detail::GetterResult<Type> Getter() const { return m_##Getter; } \
    void Setter(const Type& value) {                                    \
        qx_detail::CheckValue(value);                                   \
        qx_detail::Check(value);                                        \
        ChangeValue(m_##Getter, value);                                 \
    }                                                                   \
                                                                        \
private:                                                                \
    Type m_##Getter = Init;

// A value of a closed list that scripts carry as words (Words, a WordList): any other is
// refused.
#define QX_WORD_PROPERTY(Type, Getter, Setter, Init, Words)             \
public:                                                                 \
    qx_detail::GetterResult<Type> Getter() const { return m_##Getter; } \
    void Setter(const Type& value) {                                    \
        Words.Check(value);                                             \
        ChangeValue(m_##Getter, value);                                 \
    }                                                                   \
                                                                        \
private:                                                                \
    Type m_##Getter = Init;

// Where the object is drawn in a diagram: x and y, read and set together.
#define QX_POSITION()                                \
public:                                              \
    void GetPosition(int32_t& x, int32_t& y) const { \
        x = m_x;                                     \
        y = m_y;                                     \
    }                                                \
    void SetPosition(int32_t x, int32_t y) {         \
        ChangeValue(m_x, x);                         \
        ChangeValue(m_y, y);                         \
    }                                                \
                                                     \
private:                                             \
    int32_t m_x = 0, m_y = 0;

// A value whose getter fills an argument (byte vectors, tables).
#define QX_OUT_PROPERTY(Type, Getter, Setter)          \
public:                                                \
    void Getter(Type& out) const { out = m_##Getter; } \
    void Setter(const Type& value) {                   \
        qx_detail::CheckValue(value);                  \
        ChangeValue(m_##Getter, value);                \
    }                                                  \
                                                       \
private:                                               \
    Type m_##Getter{};

// An expression (Expr, whose header the class includes). The objects it names are tied to
// the objects that hold their identifiers when it is set (see ObjectLink), so that it
// never names an object made after one of them was deleted.
#define QX_EXPR_PROPERTY(Getter, Setter)                                                  \
public:                                                                                   \
    void Getter(Expr& out) const { out = m_##Getter; }                                    \
    void Setter(const Expr& value) {                                                      \
        ChangeValue(m_##Getter, value.TieObjects(GetGateway()),                           \
                    [](const Expr& a, const Expr& b) { return a.IsIdentical(b); });       \
    }                                                                                     \
                                                                                          \
private:                                                                                  \
    Expr m_##Getter{};

// A single reference to another object; it reads as null once that object is deleted, also
// when another object takes its identifier later.
#define QX_LINK(Class, Getter, Setter)                                                                \
public:                                                                                               \
    Ref<Class> Getter() const { return Ref<Class>::FromObject(ResolveLink(m_##Getter)); }             \
    void Setter(const Ref<Class>& object) { ChangeValue(m_##Getter, LinkTo(object.GetObjectPointer())); } \
                                                                                                      \
private:                                                                                              \
    ObjectLink m_##Getter;

// The classes of the containers that the class's element can name (a subclass counts):
// an object of the class lies in one of them (QX_LIES_IN) or, with QX_MAY_LIE_IN, in one or
// in none. Setting any other container is refused; a new object lies in none until one is
// set. A class without either lies at the top, as does one with QX_LIES_AT_TOP whatever its
// base class allows.
#define QX_LIES_IN(...) QX_CONTAINERS_(true, __VA_ARGS__)
#define QX_MAY_LIE_IN(...) QX_CONTAINERS_(false, __VA_ARGS__)
#define QX_CONTAINERS_(Needed, ...)                                                                                 \
public:                                                                                                             \
    bool MayLieIn(const ARpObject& container) const override { return qx_detail::IsAnyOf<__VA_ARGS__>(container); } \
    bool NeedsContainer() const override { return Needed; }                                                         \
                                                                                                                    \
private:
#define QX_LIES_AT_TOP()                                             \
public:                                                              \
    bool MayLieIn(const ARpObject&) const override { return false; } \
    bool NeedsContainer() const override { return false; }           \
                                                                     \
private:

// A setter that makes its argument the container.
#define QX_PARENT_SETTER(Class, Setter)                                                   \
public:                                                                                   \
    void Setter(const Ref<Class>& parent) { SetParentObject(parent.GetObjectPointer()); } \
                                                                                          \
private:

// A relation owned by the object, with its iterator getter and its identifier Getter##Rel.
#define QX_RELATION(Member, Getter)                                                           \
public:                                                                                       \
    inline static constexpr RelationDef Getter##Rel{#Getter, 2};                              \
    RelArgIter<Member> Getter() const { return RelArgIter<Member>(SelfRef(), &Getter##Rel); } \
                                                                                              \
private:

// A relation whose members Check (void(const ARpObject&)) may refuse.
#define QX_CHECKED_RELATION(Member, Getter, Check)                                            \
public:                                                                                       \
    inline static constexpr RelationDef Getter##Rel{#Getter, 2, 0, Check};                    \
    RelArgIter<Member> Getter() const { return RelArgIter<Member>(SelfRef(), &Getter##Rel); } \
                                                                                              \
private:

// An ordered binary relation that its owner edits through the iterator.
#define QX_ORDERED_RELATION(Member, Getter)                                                         \
public:                                                                                             \
    inline static constexpr RelationDef Getter##Rel{#Getter, 2};                                    \
    BinaryRelIter<Member> Getter() const { return BinaryRelIter<Member>(SelfRef(), &Getter##Rel); } \
                                                                                                    \
private:

// A relation of the owner and two objects (positions 1 and 2).
#define QX_TERNARY_RELATION(Getter)                                             \
public:                                                                         \
    inline static constexpr RelationDef Getter##Rel{#Getter, 3};                \
    VoidRelIter Getter() const { return VoidRelIter(SelfRef(), &Getter##Rel); } \
                                                                                \
private:

// In the source file: the meta class with its type identifier and base, the factory,
// and the visitor's dispatch. ParentParts: see AMetaClass.
#define QX_DEFINE_CLASS(Self, Base, TypeID, ParentParts) \
    QX_DEFINE_CLASS_CARRIED(Self, Base, TypeID, ParentParts, AMetaClass::ScriptForm::kOwnElement)
// The same for a class whose objects scripts carry otherwise (see AMetaClass::ScriptForm).
#define QX_DEFINE_CLASS_CARRIED(Self, Base, TypeID, ParentParts, Form)                                              \
    const AMetaClass& Self::GetClassMetaClass() {                                                                   \
        static const AMetaClass meta(                                                                               \
            TypeID, #Self, &Base::GetClassMetaClass(), []() -> ARpObject* { return new Self; }, ParentParts, Form); \
        return meta;                                                                                                \
    }                                                                                                               \
    const AMetaClass& MetaClassOf(const Self*) { return Self::GetClassMetaClass(); }                                \
    void Self::Accept(AMetadataVisitor* visitor) { qx_detail::DispatchVisit(visitor, this); }

// A class without objects of its own that a visitor still names.
#define QX_DEFINE_VISITED_ABSTRACT_CLASS(Self, Base)                                 \
    const AMetaClass& Self::GetClassMetaClass() {                                    \
        static const AMetaClass meta(0, #Self, &Base::GetClassMetaClass(), nullptr); \
        return meta;                                                                 \
    }                                                                                \
    const AMetaClass& MetaClassOf(const Self*) { return Self::GetClassMetaClass(); } \
    void Self::Accept(AMetadataVisitor* visitor) { qx_detail::DispatchVisit(visitor, this); }

#define QX_DEFINE_ABSTRACT_CLASS(Self, Base)                                         \
    const AMetaClass& Self::GetClassMetaClass() {                                    \
        static const AMetaClass meta(0, #Self, &Base::GetClassMetaClass(), nullptr); \
        return meta;                                                                 \
    }                                                                                \
    const AMetaClass& MetaClassOf(const Self*) { return Self::GetClassMetaClass(); }
