#pragma once
// The shape of an object element, declared once per repository class: its attributes
// with their value forms, write conditions, reader defaults and setters, and its child
// elements (references, lists, texts). The generator writes an element from its table
// and the element's handler reads and applies it from the same table; only what is
// irregular is written by hand, as a custom attribute or child.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"
#include "Src/SMQuorvexObjectHandler/RelationReplacement.h"
#include "Src/SMQuorvexObjectHandler/ValueForms.h"
#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "Src/generator/ElementWriter.h"
#include "Src/parser/QuorvexObjectManager.h"
#include "Src/vocabulary/Vocabulary.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/core/ErrorMessage.h"
#include "platform/expr/Expr.h"
#include "platform/expr/ExprPrinter.h"

// A value read from an element, held until the commit applies it.
using AttrValue = std::variant<std::monostate, bool, int64_t, double, VxString, ByteVector, VxDateTime, VxTypeInfo,
                               std::pair<int32_t, int32_t>, MultiplicityDefn>;

// ---------------------------------------------------------------------------------------
// Attributes
// ---------------------------------------------------------------------------------------

template <class T>
class AttributeSpec {
public:
    virtual ~AttributeSpec() = default;
    // Prints the attribute (or nothing) from the object.
    virtual void Write(ElementWriter& out, const T& object) const = 0;
    // The value of an absent attribute.
    virtual AttrValue Default() const = 0;
    // Reads the attribute when present; raises for a value that cannot be taken.
    virtual void Read(const AttributeMap& map, AttrValue& value, const QuorvexObject& reader) const = 0;
    virtual void Apply(T& object, const AttrValue& value) const = 0;
    // Whether the attribute both writes and reads the value (of the class's meta class).
    virtual bool Carries(const AMetaValue& value) const = 0;
};
template <class T>
using AttributePtr = std::shared_ptr<const AttributeSpec<T>>;

// Boolean attributes are written in one of three fixed styles.
enum class BoolStyle { kAlways, kOnlyTrue, kOnlyFalse };

namespace element_detail {
// Setters and getters may be left out (null) for items that are read with no effect or
// that only one side knows.
template <class F>
constexpr bool kPresent = !std::is_null_pointer_v<F>;
}  // namespace element_detail

// An attribute bound to a getter and a setter of the object. The value read is held as
// Stored and handed to the setter as Argument.
template <class T, class G, class S, class Stored, class Argument = Stored>
class BoundAttribute : public AttributeSpec<T> {
public:
    BoundAttribute(const VxString& name, G getter, S setter) : m_name(name), m_get(getter), m_set(setter) {}
    void Apply(T& o, const AttrValue& v) const override {
        if constexpr (element_detail::kPresent<S>) (o.*m_set)(static_cast<Argument>(std::get<Stored>(v)));
    }
    bool Carries(const AMetaValue& value) const override {
        if constexpr (element_detail::kPresent<G> && element_detail::kPresent<S>) return value.IsGetter(m_get);
        return false;
    }

protected:
    decltype(auto) Get(const T& o) const { return (o.*m_get)(); }

    const VxString& m_name;
    G m_get;
    S m_set;
};

// Text: written when not empty; absent reads as the empty text.
template <class T, class G, class S>
class TextAttribute : public BoundAttribute<T, G, S, VxString> {
    using Base = BoundAttribute<T, G, S, VxString>;

public:
    using Base::Base;
    void Write(ElementWriter& out, const T& o) const override {
        if constexpr (element_detail::kPresent<G>) out.Attribute(this->m_name, this->Get(o));
    }
    AttrValue Default() const override { return VxString(); }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject&) const override {
        if (const VxStringView* text = map.Find(this->m_name)) v = VxString(*text);
    }
};

// An integer of 16 or 32 bits, signed or not, in decimal; written always, or left out
// when it equals omitWhen.
template <class T, class N, class G, class S>
class NumberAttribute : public BoundAttribute<T, G, S, int64_t, N> {
    using Base = BoundAttribute<T, G, S, int64_t, N>;

public:
    NumberAttribute(const VxString& name, G getter, S setter, std::optional<N> omitWhen, N absent)
        : Base(name, getter, setter), m_omitWhen(omitWhen), m_absent(absent) {}
    void Write(ElementWriter& out, const T& o) const override {
        const N value = static_cast<N>(this->Get(o));
        if (m_omitWhen && value == *m_omitWhen) return;
        out.Attribute(this->m_name, BaseStringUtil::StringFrom(value));
    }
    AttrValue Default() const override { return static_cast<int64_t>(m_absent); }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject&) const override {
        if (!map.Has(this->m_name)) return;
        N value{};
        if constexpr (std::is_same_v<N, uint32_t>)
            QuorvexObject::ReadULong(this->m_name, map, value);
        else if constexpr (std::is_same_v<N, int32_t>)
            QuorvexObject::ReadLong(this->m_name, map, value);
        else if constexpr (std::is_same_v<N, int16_t>)
            QuorvexObject::ReadShort(this->m_name, map, value);
        else
            QuorvexObject::ReadUShort(this->m_name, map, value);
        v = static_cast<int64_t>(value);
    }

private:
    std::optional<N> m_omitWhen;
    N m_absent;
};

template <class T, class G, class S>
class BoolAttribute : public BoundAttribute<T, G, S, bool> {
    using Base = BoundAttribute<T, G, S, bool>;

public:
    BoolAttribute(const VxString& name, G getter, S setter, BoolStyle style, bool absent)
        : Base(name, getter, setter), m_style(style), m_absent(absent) {}
    void Write(ElementWriter& out, const T& o) const override {
        const bool value = this->Get(o);
        if ((m_style == BoolStyle::kOnlyTrue && !value) || (m_style == BoolStyle::kOnlyFalse && value)) return;
        out.Attribute(this->m_name, value ? Vocab::kWordTrue : Vocab::kWordFalse);
    }
    AttrValue Default() const override { return m_absent; }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject&) const override {
        bool value = m_absent;
        QuorvexObject::ReadBool(this->m_name, map, value);
        v = value;
    }

private:
    BoolStyle m_style;
    bool m_absent;
};

// Bytes as hexadecimal text, written when there are any. A text that is not
// well-formed hexadecimal is an error: it must never clear a stored secret silently.
template <class T, class G, class S>
class BytesAttribute : public BoundAttribute<T, G, S, ByteVector> {
    using Base = BoundAttribute<T, G, S, ByteVector>;

public:
    using Base::Base;
    void Write(ElementWriter& out, const T& o) const override {
        ByteVector bytes;
        (o.*this->m_get)(bytes);
        if (!bytes.empty()) out.Attribute(this->m_name, ByteVectorToHexVxString(bytes));
    }
    AttrValue Default() const override { return ByteVector(); }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject& reader) const override {
        const VxStringView* text = map.Find(this->m_name);
        if (!text) return;
        if (!IsWellFormedHex(*text)) ThrowScriptError(u"Invalid Hexadecimal Text", reader.CurrentLine(), this->m_name);
        ByteVector bytes;
        HexToBytes(*text, bytes);
        v = std::move(bytes);
    }
};

// A row count in the platform's text form of a double, written when greater than -0.5 (an
// unknown count of -1 is left out).
template <class T, class G, class S>
class RowCountAttribute : public BoundAttribute<T, G, S, double> {
    using Base = BoundAttribute<T, G, S, double>;

public:
    using Base::Base;
    void Write(ElementWriter& out, const T& o) const override {
        const double value = this->Get(o);
        if (value > -0.5) out.Attribute(this->m_name, BaseStringUtil::StringFrom(value));
    }
    AttrValue Default() const override { return 0.0; }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject&) const override {
        if (!map.Has(this->m_name)) return;
        double value = 0.0;
        QuorvexObject::ReadDouble(this->m_name, map, value);
        v = value;
    }
};

// A date-time, written unless it is the null date-time; a malformed text is an error.
template <class T, class G, class S>
class DateAttribute : public BoundAttribute<T, G, S, VxDateTime> {
    using Base = BoundAttribute<T, G, S, VxDateTime>;

public:
    using Base::Base;
    void Write(ElementWriter& out, const T& o) const override {
        const VxDateTime& value = this->Get(o);
        if (value != VxDateTime()) out.Attribute(this->m_name, DateToText(value));
    }
    AttrValue Default() const override { return VxDateTime(); }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject& reader) const override {
        if (!map.Has(this->m_name)) return;
        VxDateTime value;
        reader.ReadDateTime(this->m_name, map, value);
        v = value;
    }
};

// An enumerated value written as its word (left out when the word is empty). An absent
// attribute reads as the empty text does.
template <class T, class G, class S, class ToText, class FromText>
class WordAttribute
    : public BoundAttribute<T, G, S, int64_t,
                            std::remove_cvref_t<decltype((std::declval<const T&>().*std::declval<G>())())>> {
    using Base = BoundAttribute<T, G, S, int64_t,
                                std::remove_cvref_t<decltype((std::declval<const T&>().*std::declval<G>())())>>;

public:
    WordAttribute(const VxString& name, G getter, S setter, ToText toText, FromText fromText)
        : Base(name, getter, setter), m_toText(toText), m_fromText(fromText) {}
    void Write(ElementWriter& out, const T& o) const override {
        out.Attribute(this->m_name, m_toText(static_cast<int32_t>(this->Get(o))));
    }
    AttrValue Default() const override { return static_cast<int64_t>(m_fromText(VxStringView(), nullptr)); }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject& reader) const override {
        v = static_cast<int64_t>(ReadWord(map, this->m_name, reader, m_fromText));
    }

private:
    ToText m_toText;
    FromText m_fromText;
};

// The four column-type attributes: dataType (when it has a name), scale, precision,
// nullable.
template <class T, class G, class S>
class TypeInfoAttribute : public BoundAttribute<T, G, S, VxTypeInfo> {
    using Base = BoundAttribute<T, G, S, VxTypeInfo>;

public:
    TypeInfoAttribute(G getter, S setter) : Base(Vocab::kAttrDataType, getter, setter) {}
    void Write(ElementWriter& out, const T& o) const override {
        VxTypeInfo info;
        (o.*this->m_get)(info);
        out.Attribute(Vocab::kAttrDataType, SUVxDataTypeUtility::GetSingleWordVxDataTypeName(info.dataType));
        out.Attribute(Vocab::kAttrScale, BaseStringUtil::StringFrom(info.scale));
        out.Attribute(Vocab::kAttrPrecision, BaseStringUtil::StringFrom(info.precision));
        out.Attribute(Vocab::kAttrNullable, info.nullable ? Vocab::kWordTrue : Vocab::kWordFalse);
    }
    AttrValue Default() const override { return VxTypeInfo(); }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject& reader) const override {
        VxTypeInfo info = std::get<VxTypeInfo>(v);
        reader.ReadDataType(map, info);
        v = info;
    }
};

// x and y of an object drawn in a diagram: both written when either is not 0; an absent
// one reads as 0.
template <class T>
class PositionAttribute : public AttributeSpec<T> {
public:
    void Write(ElementWriter& out, const T& o) const override {
        int32_t x = 0, y = 0;
        o.GetPosition(x, y);
        if (x == 0 && y == 0) return;
        out.Attribute(Vocab::kAttrX, BaseStringUtil::StringFrom(x));
        out.Attribute(Vocab::kAttrY, BaseStringUtil::StringFrom(y));
    }
    AttrValue Default() const override { return std::pair<int32_t, int32_t>(0, 0); }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject&) const override {
        auto position = std::get<std::pair<int32_t, int32_t>>(v);
        QuorvexObject::ReadLong(Vocab::kAttrX, map, position.first);
        QuorvexObject::ReadLong(Vocab::kAttrY, map, position.second);
        v = position;
    }
    void Apply(T& o, const AttrValue& v) const override {
        const auto& [x, y] = std::get<std::pair<int32_t, int32_t>>(v);
        o.SetPosition(x, y);
    }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(&T::GetPosition); }
};

// Factories, so that a table reads as a list of attributes.
template <class T, class G, class S>
AttributePtr<T> Text(const VxString& name, G getter, S setter) {
    return std::make_shared<TextAttribute<T, G, S>>(name, getter, setter);
}
// N is the written type: uint32_t, int32_t, int16_t or uint16_t.
template <class T, class N, class G, class S>
AttributePtr<T> Number(const VxString& name, G getter, S setter, std::optional<N> omitWhen, N absent) {
    return std::make_shared<NumberAttribute<T, N, G, S>>(name, getter, setter, omitWhen, absent);
}
template <class T, class G, class S>
AttributePtr<T> Bool(const VxString& name, G getter, S setter, BoolStyle style, bool absent) {
    return std::make_shared<BoolAttribute<T, G, S>>(name, getter, setter, style, absent);
}
template <class T, class G, class S>
AttributePtr<T> Bytes(const VxString& name, G getter, S setter) {
    return std::make_shared<BytesAttribute<T, G, S>>(name, getter, setter);
}
template <class T, class G, class S>
AttributePtr<T> RowCount(const VxString& name, G getter, S setter) {
    return std::make_shared<RowCountAttribute<T, G, S>>(name, getter, setter);
}
template <class T, class G, class S>
AttributePtr<T> Date(const VxString& name, G getter, S setter) {
    return std::make_shared<DateAttribute<T, G, S>>(name, getter, setter);
}
template <class T, class G, class S, class ToText, class FromText>
AttributePtr<T> Word(const VxString& name, G getter, S setter, ToText toText, FromText fromText) {
    return std::make_shared<WordAttribute<T, G, S, ToText, FromText>>(name, getter, setter, toText, fromText);
}
template <class T, class G, class S>
AttributePtr<T> TypeInfo(G getter, S setter) {
    return std::make_shared<TypeInfoAttribute<T, G, S>>(getter, setter);
}
template <class T>
AttributePtr<T> Position() {
    return std::make_shared<PositionAttribute<T>>();
}

// ---------------------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------------------

// The reading side of one child of an object element: it sees the child's events with
// depth 1 for the child element itself, resolves what it read and applies it. It exists
// whether or not the element had the child, so an absent child applies its empty value.
template <class T>
class ChildReader {
public:
    virtual ~ChildReader() = default;
    virtual void Start(QuorvexObject& h, int depth, const XMLCh* qname, const xercesc::Attributes& attrs) {}
    // Answers whether the reader still takes the events inside the child.
    virtual bool End(QuorvexObject& h, int depth) { return depth > 1; }
    virtual void Characters(QuorvexObject& h, const XMLCh* chars, XMLSize_t length) {}
    virtual void Resolve(QuorvexObject& h) {}
    virtual void Apply(QuorvexObject& h, const Ref<T>& object) {}
    virtual void ApplyDeferred(QuorvexObject& h, const Ref<T>& object) {}
    // Once every element's deferred work is done; only a child the element has.
    virtual void ApplyFinished(QuorvexObject& h, const Ref<T>& object) {}
    // What the child names, for the rules that follow it: its one reference, or its list.
    virtual QuorvexObjectStub** Reference() { return nullptr; }
    virtual std::vector<QuorvexObjectStub*>* References() { return nullptr; }
};
template <class T>
using ReaderPtr = std::unique_ptr<ChildReader<T>, RunArena::Destroy>;

template <class T>
class ChildSpec {
public:
    virtual ~ChildSpec() = default;
    virtual void Write(ElementWriter& out, const Ref<T>& object) const = 0;
    // Written before the Description (only a hierarchy's column list is).
    virtual bool BeforeDescription() const { return false; }
    // Whether an element among the object element's children is this child.
    virtual bool Matches(VxStringView name) const = 0;
    // A reader in the run's arena.
    virtual ReaderPtr<T> NewReader(RunArena& arena) const = 0;
    // Whether the child both writes and reads the value (of the class's meta class).
    virtual bool Carries(const AMetaValue& value) const = 0;
};
template <class T>
using ChildPtr = std::shared_ptr<const ChildSpec<T>>;

// Which reference elements a wrapper accepts, and the type each is read as.
struct RefFilter {
    long anyElementType = 0;                       // when names is empty: every element, read as this
    std::vector<std::pair<VxString, long>> names;  // otherwise: these names ("Ref" + tag), each its type
    bool othersAccepted = false;                   // with names: every other element too, read as anyElementType
    // The type an element is read as; false when the element is not accepted.
    bool TypeOf(VxStringView name, long& type) const {
        for (const auto& [n, t] : names)
            if (n == name) {
                type = t;
                return true;
            }
        if (!names.empty() && !othersAccepted) return false;
        type = anyElementType;
        return true;
    }
};
inline RefFilter AnyAs(long type) { return RefFilter{type, {}}; }
// Accepts "Ref" + each tag, read as that tag's type.
RefFilter OnlyRefsTo(std::initializer_list<long> types);
// The same, and every other element, read as otherType.
RefFilter RefsToElseAs(std::initializer_list<long> types, long otherType);

// One reference that stands alone or in a wrapper.
enum class RefStore { kLastWins, kFirstWins };
enum class ApplyPass { kFirst, kDeferred };
// What an element inside a wrapper that the wrapper does not accept does: nothing, or it
// ends the wrapper, whose remaining content is then read as if it stood among the object
// element's children.
enum class RefusedRef { kSkipped, kEndsWrapper };

template <class T, class X, class G, class S>
class SingleRefChild : public ChildSpec<T> {
public:
    // wrapper: the wrapper element's name, or null for a bare reference element whose
    // name is bareName.
    SingleRefChild(const VxString* wrapper, VxString bareName, G getter, S setter, RefFilter filter, RefStore store,
                   ApplyPass pass, RefusedRef refused = RefusedRef::kSkipped)
        : m_wrapper(wrapper),
          m_bareName(std::move(bareName)),
          m_get(getter),
          m_set(setter),
          m_filter(std::move(filter)),
          m_store(store),
          m_pass(pass),
          m_refused(refused) {}

    void Write(ElementWriter& out, const Ref<T>& o) const override {
        if constexpr (element_detail::kPresent<G>) {
            const Ref<ARpObject> target = VoidRef::FromObject((o.Get()->*m_get)().GetObjectPointer());
            if (m_wrapper)
                out.TaggedRef(target, *m_wrapper);
            else
                out.RefObject(target);
        }
    }
    bool Matches(VxStringView name) const override { return m_wrapper ? name == *m_wrapper : name == m_bareName; }
    bool Carries(const AMetaValue& value) const override {
        if constexpr (element_detail::kPresent<G> && element_detail::kPresent<S>) return value.IsGetter(m_get);
        return false;
    }

    class Reader : public ChildReader<T> {
    public:
        explicit Reader(const SingleRefChild& spec) : m_spec(spec) {}
        void Start(QuorvexObject& h, int depth, const XMLCh* qname, const xercesc::Attributes& attrs) override {
            if (depth == 1) m_taken = m_refused = false;  // each wrapper starts over
            // A bare reference is the child itself; a wrapped one sits inside it.
            if (depth != (m_spec.m_wrapper ? 2 : 1)) return;
            long type = 0;
            if (!m_spec.m_filter.TypeOf(VxStringView(qname), type)) {
                m_refused = m_spec.m_refused == RefusedRef::kEndsWrapper;
                return;
            }
            m_record = h.ResolveRefElement(type, attrs);
            m_taken = true;
        }
        bool End(QuorvexObject& h, int depth) override {
            // With the first reference kept, or after an element that ends the wrapper,
            // what follows inside the wrapper is read as if it stood among the object
            // element's children.
            if (depth == 2 && (m_refused || (m_spec.m_store == RefStore::kFirstWins && m_taken))) return false;
            return depth > 1;
        }
        void Resolve(QuorvexObject& h) override { h.GetManager()->ResolveReference(&m_record); }
        QuorvexObjectStub** Reference() override { return &m_record; }
        void Apply(QuorvexObject& h, const Ref<T>& o) override {
            if (m_spec.m_pass == ApplyPass::kFirst) Set(h, o);
        }
        void ApplyDeferred(QuorvexObject& h, const Ref<T>& o) override {
            if (m_spec.m_pass == ApplyPass::kDeferred) Set(h, o);
        }

    private:
        void Set(const QuorvexObject& h, const Ref<T>& o) {
            if constexpr (element_detail::kPresent<S>) (o.Get()->*m_spec.m_set)(h.ObjectOf<X>(m_record));
        }
        const SingleRefChild& m_spec;
        QuorvexObjectStub* m_record = nullptr;
        bool m_taken = false;
        bool m_refused = false;
    };
    ReaderPtr<T> NewReader(RunArena& arena) const override { return ReaderPtr<T>(arena.New<Reader>(*this)); }

private:
    const VxString* m_wrapper;
    VxString m_bareName;
    G m_get;
    S m_set;
    RefFilter m_filter;
    RefStore m_store;
    ApplyPass m_pass;
    RefusedRef m_refused;
};

// How a reference list is written and applied, beyond its members.
struct ListOptions {
    bool beforeDescription = false;     // written before the Description (a hierarchy's columns)
    bool written = true;                // false: read and applied, never written
    bool absentLeavesRelation = false;  // an element without the list leaves the relation as it is
    ApplyPass pass = ApplyPass::kFirst;
};

// A list of references that replaces a relation as a whole; an ordered relation that its
// owner edits (BinaryRelIter) is replaced through it, keeping the list's order.
template <class T, class M, class G>
class RefListChild : public ChildSpec<T> {
public:
    RefListChild(const VxString& listName, G relation, RefFilter filter, ListOptions options)
        : m_name(listName), m_relation(relation), m_filter(std::move(filter)), m_options(options) {}

    void Write(ElementWriter& out, const Ref<T>& o) const override {
        if (m_options.written) out.RefList((o.Get()->*m_relation)(), m_name);
    }
    bool BeforeDescription() const override { return m_options.beforeDescription; }
    bool Matches(VxStringView name) const override { return name == m_name; }
    bool Carries(const AMetaValue& value) const override { return m_options.written && value.IsGetter(m_relation); }

    class Reader : public ChildReader<T> {
    public:
        explicit Reader(const RefListChild& spec) : m_spec(spec) {}
        void Start(QuorvexObject& h, int depth, const XMLCh* qname, const xercesc::Attributes& attrs) override {
            long type = 0;
            if (depth == 1) m_present = true;
            if (depth == 2 && m_spec.m_filter.TypeOf(VxStringView(qname), type))
                m_records.push_back(h.ResolveRefElement(type, attrs));
        }
        void Resolve(QuorvexObject& h) override { h.GetManager()->ResolveAll(m_records); }
        void Apply(QuorvexObject& h, const Ref<T>& o) override {
            if (m_spec.m_options.pass == ApplyPass::kFirst) Replace(h, o);
        }
        void ApplyDeferred(QuorvexObject& h, const Ref<T>& o) override {
            if (m_spec.m_options.pass == ApplyPass::kDeferred) Replace(h, o);
        }

    private:
        void Replace(const QuorvexObject& h, const Ref<T>& o) {
            if (!m_present && m_spec.m_options.absentLeavesRelation) return;
            auto relation = (o.Get()->*m_spec.m_relation)();
            if constexpr (std::is_same_v<decltype(relation), BinaryRelIter<M>>)
                ReplaceOrderedColumns(h, relation, m_records);
            else
                ReplaceRelationMembers<M>(h, relation, m_records);
        }
        const RefListChild& m_spec;
        std::vector<QuorvexObjectStub*> m_records;
        bool m_present = false;
    };
    ReaderPtr<T> NewReader(RunArena& arena) const override { return ReaderPtr<T>(arena.New<Reader>(*this)); }

private:
    const VxString& m_name;
    G m_relation;
    RefFilter m_filter;
    ListOptions m_options;
};

// When an expression text block is written.
enum class ExprWrite { kAlways, kWhenNotEmpty };

// An expression is written as it stands, but what its text does not give back when the
// script is read (an object deleted since, an object whose name reads back as another)
// is lost then: the caller hears of it now. owner() says whose expression it is ("The
// expression of LogicalColumn ..."); it is asked only when there is something to say.
// The printer finds what the text does not give back as it prints it (readBack).
void ReportUnreadableNames(ElementWriter& out, const ExprNameReadBack& readBack, const VxString& owner);
template <class Owner>
void ReportUnreadableNames(ElementWriter& out, const ExprNameReadBack& readBack, const Owner& owner) {
    if (!readBack.IsComplete()) ReportUnreadableNames(out, readBack, VxString(owner()));
}
// "The <what> of <element name> <qualified name>".
VxString ExpressionOwner(const VxString& what, const Ref<ARpObject>& object);

// An expression text block, parsed in the second commit pass; a text that does not
// parse is reported and leaves the object's expression as it was. With a context getter
// (C not null: a member getter of T, or a function of a const T&), the expression is
// printed relative to the object it gives (none when it gives null), with the generator's
// expression flag.
template <class T, class G, class S, class C = std::nullptr_t>
class ExpressionChild : public ChildSpec<T> {
public:
    ExpressionChild(G getter, S setter, ExprType kind, C context = nullptr, ExprWrite write = ExprWrite::kAlways)
        : m_get(getter), m_set(setter), m_kind(kind), m_context(context), m_write(write) {}

    void Write(ElementWriter& out, const Ref<T>& o) const override {
        Expr expression;
        (o.Get()->*m_get)(expression);
        if (m_write == ExprWrite::kWhenNotEmpty && expression.Size() == 0) return;
        ExprNameReadBack readBack;
        if constexpr (element_detail::kPresent<C>) {
            const Ref<ARpObject> context = VoidRef::FromObject(std::invoke(m_context, *o.Get()).GetObjectPointer());
            out.Expression(ToPrettyStringVisitor::StringFrom(expression, out.Gateway(), context, {},
                                                             out.ExpressionFlag(), &readBack, m_kind));
        } else {
            out.Expression(ToPrettyStringVisitor::StringFrom(expression, out.Gateway(), false, false, false, false,
                                                             false, &readBack, m_kind));
        }
        ReportUnreadableNames(out, readBack, [&] { return ExpressionOwner(u"expression", Ref<ARpObject>(o)); });
    }
    bool Matches(VxStringView name) const override { return name == Vocab::kElemExpr; }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(m_get); }

    class Reader : public ChildReader<T> {
    public:
        explicit Reader(const ExpressionChild& spec) : m_spec(spec) {}
        void Characters(QuorvexObject& h, const XMLCh* chars, XMLSize_t length) override {
            QuorvexObject::AppendCharacters(m_text, chars, length);
            m_line = h.CurrentLine();
        }
        void ApplyDeferred(QuorvexObject& h, const Ref<T>& o) override {
            Expr expression;
            if (h.GetManager()->ParseExpression(m_line, m_text, expression, m_spec.m_kind))
                (o.Get()->*m_spec.m_set)(expression);
        }

    private:
        const ExpressionChild& m_spec;
        VxString m_text;
        long m_line = 0;
    };
    ReaderPtr<T> NewReader(RunArena& arena) const override { return ReaderPtr<T>(arena.New<Reader>(*this)); }

private:
    G m_get;
    S m_set;
    ExprType m_kind;
    C m_context;
    ExprWrite m_write;
};

namespace element_detail {
// The class a reference getter hands out.
template <class T, class G>
struct Target {
    using type = std::remove_cvref_t<decltype((std::declval<const T&>().*std::declval<G>())().Get())>;
};
template <class T>
struct Target<T, std::nullptr_t> {
    using type = ARpObject*;
};
template <class T, class G>
using TargetClass = std::remove_pointer_t<typename Target<T, G>::type>;
}  // namespace element_detail

template <class T, class G, class S>
ChildPtr<T> TaggedRef(const VxString& wrapper, G getter, S setter, RefFilter filter,
                      RefStore store = RefStore::kLastWins, ApplyPass pass = ApplyPass::kFirst,
                      RefusedRef refused = RefusedRef::kSkipped) {
    using X = element_detail::TargetClass<T, G>;
    return std::make_shared<SingleRefChild<T, X, G, S>>(&wrapper, VxString(), getter, setter, std::move(filter), store,
                                                        pass, refused);
}
// A wrapped reference that is read, resolved and applied to nothing.
template <class T>
ChildPtr<T> IgnoredRef(const VxString& wrapper, RefFilter filter, RefusedRef refused = RefusedRef::kSkipped) {
    return TaggedRef<T>(wrapper, nullptr, nullptr, std::move(filter), RefStore::kLastWins, ApplyPass::kFirst, refused);
}
// A reference element directly among the children, named "Ref" + the tag of its type.
template <class T, class G, class S>
ChildPtr<T> BareRef(long type, G getter, S setter) {
    using X = element_detail::TargetClass<T, G>;
    return std::make_shared<SingleRefChild<T, X, G, S>>(nullptr, Vocab::kElemRef + QuorvexGenerator::GetTagName(type),
                                                        getter, setter, AnyAs(type), RefStore::kLastWins,
                                                        ApplyPass::kFirst, RefusedRef::kSkipped);
}
template <class T, class G>
ChildPtr<T> RefList(const VxString& listName, G relation, RefFilter filter, ListOptions options) {
    using M = typename decltype(*(std::declval<const T&>().*std::declval<G>())())::element_type;
    return std::make_shared<RefListChild<T, M, G>>(listName, relation, std::move(filter), options);
}
template <class T, class G>
ChildPtr<T> RefList(const VxString& listName, G relation, RefFilter filter, bool beforeDescription = false) {
    return RefList<T>(listName, relation, std::move(filter), ListOptions{.beforeDescription = beforeDescription});
}
template <class T, class G, class S>
ChildPtr<T> Expression(G getter, S setter, ExprType kind) {
    return std::make_shared<ExpressionChild<T, G, S>>(getter, setter, kind);
}
// An expression printed relative to the object that context gives (a member getter of T,
// or a function of a const T&).
template <class T, class G, class S, class C>
ChildPtr<T> RelativeExpression(G getter, S setter, ExprType kind, C context, ExprWrite write = ExprWrite::kAlways) {
    return std::make_shared<ExpressionChild<T, G, S, C>>(getter, setter, kind, context, write);
}

// --- A wrapper applied only when the element fills it ----------------------------------

// --- Texts of their own: a text block, and the database-specific texts ------------------

// A text block under its own element name, written always (empty, without a CDATA
// section, for the empty text); an absent element applies the empty text.
template <class T, class G, class S>
class TextBlockChild : public ChildSpec<T> {
public:
    TextBlockChild(const VxString& element, G getter, S setter) : m_element(element), m_get(getter), m_set(setter) {}

    void Write(ElementWriter& out, const Ref<T>& o) const override { out.TextBlock((o.Get()->*m_get)(), m_element); }
    bool Matches(VxStringView name) const override { return name == m_element; }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(m_get); }

    class Reader : public ChildReader<T> {
    public:
        explicit Reader(const TextBlockChild& spec) : m_spec(spec) {}
        void Characters(QuorvexObject&, const XMLCh* chars, XMLSize_t length) override {
            QuorvexObject::AppendCharacters(m_text, chars, length);
        }
        void Apply(QuorvexObject&, const Ref<T>& o) override { (o.Get()->*m_spec.m_set)(m_text); }

    private:
        const TextBlockChild& m_spec;
        VxString m_text;
    };
    ReaderPtr<T> NewReader(RunArena& arena) const override { return ReaderPtr<T>(arena.New<Reader>(*this)); }

private:
    const VxString& m_element;
    G m_get;
    S m_set;
};

template <class T, class G, class S>
ChildPtr<T> TextBlock(const VxString& element, G getter, S setter) {
    return std::make_shared<TextBlockChild<T, G, S>>(element, getter, setter);
}

// --- A child that is read over ---------------------------------------------------------

// Never written; nothing inside it is read, and the children after it are read as usual.
template <class T>
class SkippedChild : public ChildSpec<T> {
public:
    explicit SkippedChild(const VxString& element) : m_element(element) {}
    void Write(ElementWriter&, const Ref<T>&) const override {}
    bool Matches(VxStringView name) const override { return name == m_element; }
    bool Carries(const AMetaValue&) const override { return false; }
    ReaderPtr<T> NewReader(RunArena& arena) const override { return ReaderPtr<T>(arena.New<ChildReader<T>>()); }

private:
    const VxString& m_element;
};

template <class T>
ChildPtr<T> Skipped(const VxString& element) {
    return std::make_shared<SkippedChild<T>>(element);
}

// Raises, naming the owner, when a database type of the texts has no script word: the
// whole object fails rather than its DBMap being left half written.
void CheckDatabaseTypeWords(const DbSpecificStrings& texts, const Ref<ARpObject>& owner);

// The database-specific texts in DBMap: every element in DBMap is an item, every element
// in an item its value; an item is stored when it ends, and the first text of a type
// stays (a name without a word counts as type 1). An absent DBMap applies no texts.
template <class T>
class DbMapChild : public ChildSpec<T> {
    using Getter = void (T::*)(DbSpecificStrings&) const;
    using Setter = void (T::*)(const DbSpecificStrings&);

public:
    DbMapChild(Getter getter, Setter setter) : m_get(getter), m_set(setter) {}

    void Write(ElementWriter& out, const Ref<T>& o) const override {
        DbSpecificStrings texts;
        (o.Get()->*m_get)(texts);
        CheckDatabaseTypeWords(texts, Ref<ARpObject>(o));
        out.DbSpecificStrings(texts);
    }
    bool Matches(VxStringView name) const override { return name == Vocab::kElemDBMap; }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(m_get); }

    class Reader : public ChildReader<T> {
    public:
        explicit Reader(const DbMapChild& spec) : m_spec(spec) {}
        void Start(QuorvexObject& h, int depth, const XMLCh*, const xercesc::Attributes& attrs) override {
            m_depth = depth;
            if (depth != 2) return;
            m_itemType =
                ReadWord(AttributeMap(attrs), Vocab::kAttrName, h, [](VxStringView word, const WordSite* site) {
                    bool unrecognised = false;
                    return DatabaseTypeFromText(word, unrecognised, site);
                });
        }
        bool End(QuorvexObject&, int depth) override {
            if (depth == 2) {
                m_texts.emplace(m_itemType, std::move(m_itemText));
                m_itemText.clear();
            }
            m_depth = depth - 1;
            return depth > 1;
        }
        void Characters(QuorvexObject&, const XMLCh* chars, XMLSize_t length) override {
            if (m_depth == 3) QuorvexObject::AppendCharacters(m_itemText, chars, length);
        }
        void Apply(QuorvexObject&, const Ref<T>& o) override { (o.Get()->*m_spec.m_set)(m_texts); }

    private:
        const DbMapChild& m_spec;
        DbSpecificStrings m_texts;
        ServerInfo::TargetType m_itemType = ServerInfo::kUnknown;
        VxString m_itemText;
        int m_depth = 0;
    };
    ReaderPtr<T> NewReader(RunArena& arena) const override { return ReaderPtr<T>(arena.New<Reader>(*this)); }

private:
    Getter m_get;
    Setter m_set;
};

template <class T>
ChildPtr<T> DbMap(void (T::*getter)(DbSpecificStrings&) const, void (T::*setter)(const DbSpecificStrings&)) {
    return std::make_shared<DbMapChild<T>>(getter, setter);
}

// --- A double, a bare reference of several tags, a list read for nothing ----------------

// A double in the platform's text form, always written; an absent attribute reads as
// absent.
template <class T, class G, class S>
class DoubleAttribute : public BoundAttribute<T, G, S, double> {
    using Base = BoundAttribute<T, G, S, double>;

public:
    DoubleAttribute(const VxString& name, G getter, S setter, double absent)
        : Base(name, getter, setter), m_absent(absent) {}
    void Write(ElementWriter& out, const T& o) const override {
        out.Attribute(this->m_name, BaseStringUtil::StringFrom(static_cast<double>(this->Get(o))));
    }
    AttrValue Default() const override { return m_absent; }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject&) const override {
        if (!map.Has(this->m_name)) return;
        double value = m_absent;
        QuorvexObject::ReadDouble(this->m_name, map, value);
        v = value;
    }

private:
    double m_absent;
};

template <class T, class G, class S>
AttributePtr<T> Double(const VxString& name, G getter, S setter, double absent) {
    return std::make_shared<DoubleAttribute<T, G, S>>(name, getter, setter, absent);
}

// A reference element directly among the children whose object may be of any of several
// classes (a table or a cube table): the writer names it by its object's own tag, so each
// tag that the filter accepts is this child, read as that tag's type.
template <class T, class X, class G, class S>
class BareRefOfChild : public SingleRefChild<T, X, G, S> {
public:
    BareRefOfChild(G getter, S setter, const RefFilter& filter)
        : SingleRefChild<T, X, G, S>(nullptr, VxString(), getter, setter, filter, RefStore::kLastWins,
                                     ApplyPass::kFirst),
          m_accepted(filter) {}
    bool Matches(VxStringView name) const override {
        long type = 0;
        return m_accepted.TypeOf(name, type);
    }

private:
    RefFilter m_accepted;
};

template <class T, class G, class S>
ChildPtr<T> BareRefOf(std::initializer_list<long> types, G getter, S setter) {
    using X = element_detail::TargetClass<T, G>;
    return std::make_shared<BareRefOfChild<T, X, G, S>>(getter, setter, OnlyRefsTo(types));
}

// A list that is never written and whose references are read (a malformed one raises)
// and then used for nothing: what it would say, the objects' own parents say.
template <class T>
ChildPtr<T> IgnoredRefList(const VxString& listName, RefFilter filter) {
    return IgnoredRef<T>(listName, std::move(filter));
}

// ---------------------------------------------------------------------------------------
// Elements
// ---------------------------------------------------------------------------------------

template <class T>
struct ElementSpec {
    std::vector<AttributePtr<T>> attributes{};  // in written order
    std::vector<ChildPtr<T>> children{};        // in written order
};

// Writes one object element from its table.
template <class T>
void WriteElement(ElementWriter& out, const Ref<T>& object, const ElementSpec<T>& spec) {
    const Ref<ARpObject> any(object);
    out.OpenTag(any);
    for (const auto& attribute : spec.attributes) attribute->Write(out, *object);
    out.EndOpenTag();
    for (const auto& child : spec.children)
        if (child->BeforeDescription()) child->Write(out, object);
    out.Description(any);
    for (const auto& child : spec.children)
        if (!child->BeforeDescription()) child->Write(out, object);
    out.CloseTag(any);
}

// Whether the table writes and reads the value.
template <class T>
bool Carries(const ElementSpec<T>& spec, const AMetaValue& value) {
    for (const auto& attribute : spec.attributes)
        if (attribute->Carries(value)) return true;
    for (const auto& child : spec.children)
        if (child->Carries(value)) return true;
    return false;
}

// The element tables of the classes whose writers QX_WRITE_FROM_TABLE makes, for the
// check that holds every value of a class to a table. Nothing on the way of a script asks
// them.
class ElementTables {
public:
    using CarriesValue = bool (*)(const AMetaValue&);
    // Registers the table of a class; made once per writer, before main.
    ElementTables(const AMetaClass& (*metaClass)(), CarriesValue carries);
    // Whether the value of an object of the class is written and read: by the class's own
    // table, or by the element of another object that carries it (a key's for its table's
    // primary key, a level's for its links to the levels above). A table of a base class
    // or a subclass does not count: a cube table's element is not a physical table's.
    static bool Carried(const AMetaClass& metaClass, const AMetaValue& value);
};

// The generator's visit of a class whose element its table writes.
#define QX_WRITE_FROM_TABLE(Class, Table)                                   \
    void QuorvexGenerator::Visit(const Ref<Class>& object) {                \
        ElementWriter out(*this);                                           \
        WriteElement(out, object, Table());                                 \
    }                                                                       \
    static const ElementTables qx_tableOf##Class(&Class::GetClassMetaClass, \
                                                 [](const AMetaValue& value) { return Carries(Table(), value); });
