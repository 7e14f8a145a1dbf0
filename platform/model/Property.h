#pragma once
// Compact declaration of repository classes: each class states its meta class, its
// properties, its links to other objects, its parent setters and its relations once.
#include <bit>
#include <map>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/model/ARpObject.h"
#include "platform/model/MetaClass.h"
#include "platform/model/Relation.h"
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

// --- What the meta class knows of a class's values (AMetaValue) ---------------------------

// The values of a class are chained by the lines they are declared on: the QxValues of a
// value takes Line<its line>, and calls the one declared before it, which the conversion
// to the nearest base of Line<its line - 1> picks.
template <int N>
struct Line : Line<N - 1> {};
template <>
struct Line<0> {};
inline constexpr int kLastLine = 700;
using LastLine = Line<kLastLine>;

// The value a getter gives: R of R() const, V of void(V&) const, a pair of (R, V) of R(V&)
// const and of (V, W) of void(V&, W&) const.
template <class G>
struct GetterOf;
template <class C, class R>
struct GetterOf<R (C::*)() const> {
    using Value = std::remove_cvref_t<R>;
    static Value Get(const C& o, R (C::*g)() const) { return (o.*g)(); }
};
template <class C, class V>
struct GetterOf<void (C::*)(V&) const> {
    using Value = V;
    static Value Get(const C& o, void (C::*g)(V&) const) {
        V value{};
        (o.*g)(value);
        return value;
    }
};
template <class C, class R, class V>
struct GetterOf<R (C::*)(V&) const> {
    using Value = std::pair<R, V>;
    static Value Get(const C& o, R (C::*g)(V&) const) {
        V second{};
        R first = (o.*g)(second);
        return {first, second};
    }
};
template <class C, class V, class W>
struct GetterOf<void (C::*)(V&, W&) const> {
    using Value = std::pair<V, W>;
    static Value Get(const C& o, void (C::*g)(V&, W&) const) {
        Value value{};
        (o.*g)(value.first, value.second);
        return value;
    }
};
// Equal values: doubles by their bits, so that a sign or a NaN cannot hide.
template <class V>
bool Equal(const V& a, const V& b) {
    if constexpr (std::is_same_v<V, double>)
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    else
        return a == b;
}

inline VoidID IdOfObject(const ARpObject* object) { return object ? object->GetID() : VoidID(); }
// The identifiers of the objects of each instance, the owner's left out.
std::vector<VoidID> RelationIds(const VoidRelIter& relation);

template <class G>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) const> {
    using type = C;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// The description of the value whose getter is Getter and whose setter is Setter (null
// when it has none).
template <AMetaValue::Kind kKind, auto Getter, auto Setter>
AMetaValue Describe(const char* name, const WordList* words = nullptr, const RelationDef* relation = nullptr) {
    using G = decltype(Getter);
    using C = typename MemberClass<G>::type;
    using Read = GetterOf<G>;
    using Got = typename Read::Value;
    static constexpr G kGetter = Getter;
    AMetaValue::Access access{};
    access.getterType = &typeid(G);
    access.getter = &kGetter;
    access.words = words;
    access.relation = relation;
    if constexpr (std::is_base_of_v<VoidRelIter, Got>) {
        access.type = &typeid(std::vector<VoidID>);
        access.get = [](const ARpObject& o, void* out) {
            *static_cast<std::vector<VoidID>*>(out) = RelationIds(Read::Get(static_cast<const C&>(o), Getter));
        };
        access.same = [](const ARpObject& a, const ARpObject& b) {
            return RelationIds(Read::Get(static_cast<const C&>(a), Getter)) ==
                   RelationIds(Read::Get(static_cast<const C&>(b), Getter));
        };
        if constexpr (!std::is_same_v<Got, VoidRelIter>)
            access.target = []() -> const AMetaClass& {
                return MetaClassOf(static_cast<const typename Got::Member*>(nullptr));
            };
    } else if constexpr (IsRef<Got>::value) {
        using X = typename IsRef<Got>::Target;
        access.type = &typeid(VoidRef);
        access.get = [](const ARpObject& o, void* out) {
            *static_cast<VoidRef*>(out) =
                VoidRef::FromObject(Read::Get(static_cast<const C&>(o), Getter).GetObjectPointer());
        };
        if constexpr (!std::is_null_pointer_v<decltype(Setter)>)
            access.set = [](ARpObject& o, const void* in) {
                (static_cast<C&>(o).*Setter)(Ref<X>::FromObject(static_cast<const VoidRef*>(in)->GetObjectPointer()));
            };
        access.same = [](const ARpObject& a, const ARpObject& b) {
            return IdOfObject(Read::Get(static_cast<const C&>(a), Getter).GetObjectPointer()) ==
                   IdOfObject(Read::Get(static_cast<const C&>(b), Getter).GetObjectPointer());
        };
        access.target = []() -> const AMetaClass& { return MetaClassOf(static_cast<const X*>(nullptr)); };
    } else {
        access.type = &typeid(Got);
        access.get = [](const ARpObject& o, void* out) {
            *static_cast<Got*>(out) = Read::Get(static_cast<const C&>(o), Getter);
        };
        if constexpr (!std::is_null_pointer_v<decltype(Setter)>)
            access.set = [](ARpObject& o, const void* in) {
                const Got& value = *static_cast<const Got*>(in);
                if constexpr (std::is_invocable_v<decltype(Setter), C&, const Got&>)
                    (static_cast<C&>(o).*Setter)(value);
                else
                    (static_cast<C&>(o).*Setter)(value.first, value.second);
            };
        access.same = [](const ARpObject& a, const ARpObject& b) {
            return Equal(Read::Get(static_cast<const C&>(a), Getter), Read::Get(static_cast<const C&>(b), Getter));
        };
    }
    return AMetaValue(name, kKind, access);
}

// Whether the object is of one of the classes (or a subclass).
template <class... C>
bool IsAnyOf(const ARpObject& object) {
    const AMetaClass* meta = object.GetMetaClass();
    return (meta->IsA(MetaClassOf(static_cast<const C*>(nullptr))) || ...);
}
}  // namespace qx_detail

// The start of the class's chain of values (see qx_detail::Line), which hides its base's,
// and the values it declares, which its meta class takes (QX_DEFINE_CLASS).
#define QX_VALUE_CHAIN_(Self)                                        \
public:                                                              \
    using QxSelf = Self;                                             \
    static void QxValues(AMetaValues&, const qx_detail::Line<0>&) {} \
    static AMetaValues QxOwnValues() {                               \
        AMetaValues values;                                          \
        QxValues(values, qx_detail::LastLine{});                     \
        return values;                                               \
    }

// Makes a value known to the class's meta class, after those declared above it: Form
// names an AMetaValue::Kind, Setter is a member pointer or nullptr; what follows goes to
// qx_detail::Describe (words, relation).
#define QX_DESCRIBE_(Form, Getter, Setter, ...)                                                                        \
public:                                                                                                                \
    static_assert(__LINE__ < qx_detail::kLastLine, "values are declared within kLastLine lines");                      \
    static void QxValues(AMetaValues& values, const qx_detail::Line<__LINE__>&) {                                      \
        QxValues(values, qx_detail::Line<__LINE__ - 1>{});                                                             \
        values.push_back(                                                                                              \
            qx_detail::Describe<AMetaValue::Kind::Form, &QxSelf::Getter, Setter>(#Getter __VA_OPT__(, ) __VA_ARGS__)); \
    }

// A value that the class keeps by hand (its getter and setter written out), made known
// to its meta class like those the macros below declare.
#define QX_VALUE(Form, Getter, Setter) QX_DESCRIBE_(Form, Getter, &QxSelf::Setter) private:

// In the class body: the meta class and the visitor's entry.
#define QX_CLASS(Self)                                                               \
    QX_VALUE_CHAIN_(Self)                                                            \
public:                                                                              \
    static const AMetaClass& GetClassMetaClass();                                    \
    const AMetaClass* GetMetaClass() const override { return &GetClassMetaClass(); } \
    void Accept(AMetadataVisitor* visitor) override;                                 \
                                                                                     \
private:

// An abstract base that no visitor names.
#define QX_ABSTRACT_CLASS(Self)                                                      \
    QX_VALUE_CHAIN_(Self)                                                            \
public:                                                                              \
    static const AMetaClass& GetClassMetaClass();                                    \
    const AMetaClass* GetMetaClass() const override { return &GetClassMetaClass(); } \
                                                                                     \
private:

// A value with its getter and setter.
#define QX_PROPERTY(Type, Getter, Setter, Init)                         \
    QX_DESCRIBE_(kData, Getter, &QxSelf::Setter)                        \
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
    QX_DESCRIBE_(kData, Getter, &QxSelf::Setter)                        \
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
    QX_DESCRIBE_(kWord, Getter, &QxSelf::Setter, &Words)                \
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
#define QX_POSITION()                                      \
    QX_DESCRIBE_(kData, GetPosition, &QxSelf::SetPosition) \
public:                                                    \
    void GetPosition(int32_t& x, int32_t& y) const {       \
        x = m_x;                                           \
        y = m_y;                                           \
    }                                                      \
    void SetPosition(int32_t x, int32_t y) {               \
        ChangeValue(m_x, x);                               \
        ChangeValue(m_y, y);                               \
    }                                                      \
                                                           \
private:                                                   \
    int32_t m_x = 0, m_y = 0;

// A value whose getter fills an argument (byte vectors, tables).
#define QX_OUT_PROPERTY(Type, Getter, Setter)          \
    QX_DESCRIBE_(kData, Getter, &QxSelf::Setter)       \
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
#define QX_EXPR_PROPERTY(Getter, Setter)                                            \
    QX_DESCRIBE_(kExpr, Getter, &QxSelf::Setter)                                    \
public:                                                                             \
    void Getter(Expr& out) const { out = m_##Getter; }                              \
    void Setter(const Expr& value) {                                                \
        ChangeValue(m_##Getter, value.TieObjects(GetGateway()),                     \
                    [](const Expr& a, const Expr& b) { return a.IsIdentical(b); }); \
    }                                                                               \
                                                                                    \
private:                                                                            \
    Expr m_##Getter{};

// A single reference to another object; it reads as null once that object is deleted, also
// when another object takes its identifier later.
#define QX_LINK(Class, Getter, Setter)                                                                    \
    QX_DESCRIBE_(kLink, Getter, &QxSelf::Setter)                                                          \
public:                                                                                                   \
    Ref<Class> Getter() const { return Ref<Class>::FromObject(ResolveLink(m_##Getter)); }                 \
    void Setter(const Ref<Class>& object) { ChangeValue(m_##Getter, LinkTo(object.GetObjectPointer())); } \
                                                                                                          \
private:                                                                                                  \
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

// The class's own setter, which keeps a rule, places the object wherever it is placed.
#define QX_PLACED_BY(Class, Setter)                       \
protected:                                                \
    void PlaceIn(ARpObject* parent) override {            \
        RefuseContainer(parent);                          \
        Setter(Ref<Class>::FromObject(parent));           \
    }                                                     \
                                                          \
private:

// A relation owned by the object, with its iterator getter and its identifier Getter##Rel.
#define QX_RELATION(Member, Getter)                                                           \
    QX_DESCRIBE_(kRelation, Getter, nullptr, nullptr, &Getter##Rel)                           \
public:                                                                                       \
    inline static constexpr RelationDef Getter##Rel{#Getter, 2};                              \
    RelArgIter<Member> Getter() const { return RelArgIter<Member>(SelfRef(), &Getter##Rel); } \
                                                                                              \
private:

// A relation whose members Check (void(const ARpObject&)) may refuse.
#define QX_CHECKED_RELATION(Member, Getter, Check)                                            \
    QX_DESCRIBE_(kRelation, Getter, nullptr, nullptr, &Getter##Rel)                           \
public:                                                                                       \
    inline static constexpr RelationDef Getter##Rel{#Getter, 2, 0, Check};                    \
    RelArgIter<Member> Getter() const { return RelArgIter<Member>(SelfRef(), &Getter##Rel); } \
                                                                                              \
private:

// An ordered binary relation that its owner edits through the iterator.
#define QX_ORDERED_RELATION(Member, Getter)                                                         \
    QX_DESCRIBE_(kRelation, Getter, nullptr, nullptr, &Getter##Rel)                                 \
public:                                                                                             \
    inline static constexpr RelationDef Getter##Rel{#Getter, 2};                                    \
    BinaryRelIter<Member> Getter() const { return BinaryRelIter<Member>(SelfRef(), &Getter##Rel); } \
                                                                                                    \
private:

// A relation of the owner and two objects (positions 1 and 2).
#define QX_TERNARY_RELATION(Getter)                                             \
    QX_DESCRIBE_(kRelation, Getter, nullptr, nullptr, &Getter##Rel)             \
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
#define QX_DEFINE_CLASS_CARRIED(Self, Base, TypeID, ParentParts, Form)                                             \
    const AMetaClass& Self::GetClassMetaClass() {                                                                  \
        static const AMetaClass meta(                                                                              \
            TypeID, #Self, &Base::GetClassMetaClass(), []() -> ARpObject* { return new Self; }, ParentParts, Form, \
            &Self::QxOwnValues);                                                                                   \
        return meta;                                                                                               \
    }                                                                                                              \
    const AMetaClass& MetaClassOf(const Self*) { return Self::GetClassMetaClass(); }                               \
    void Self::Accept(AMetadataVisitor* visitor) { qx_detail::DispatchVisit(visitor, this); }

#define QX_DEFINE_ABSTRACT_CLASS(Self, Base)                                                   \
    const AMetaClass& Self::GetClassMetaClass() {                                              \
        static const AMetaClass meta(0, #Self, &Base::GetClassMetaClass(), nullptr, 0,         \
                                     AMetaClass::ScriptForm::kOwnElement, &Self::QxOwnValues); \
        return meta;                                                                           \
    }                                                                                          \
    const AMetaClass& MetaClassOf(const Self*) { return Self::GetClassMetaClass(); }

// A class without objects of its own that a visitor still names.
#define QX_DEFINE_VISITED_ABSTRACT_CLASS(Self, Base) \
    QX_DEFINE_ABSTRACT_CLASS(Self, Base)             \
    void Self::Accept(AMetadataVisitor* visitor) { qx_detail::DispatchVisit(visitor, this); }
