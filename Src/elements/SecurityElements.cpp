// The elements of security: users, groups, database sign-ons, privilege packages and
// privileges. What grants or limits access is read strictly: a pair is taken only whole,
// from its own Mapping; a reference that names nothing is passed over and reported rather
// than clearing or shifting what it stood beside; a filter that cannot be applied fails
// the script rather than being dropped, since a lost filter widens what a user may see.
// A block of object privileges, query privileges or sign-ons that an element gives is the
// whole set: what it does not list is cleared, so that no access outlives the script that
// stopped granting it. The writer gives each block always, empty for none; an element
// without the block leaves that set alone. A block with a member that names nothing cannot
// say which member it meant, and so clears nothing it does not list.
#include "Src/elements/SecurityElements.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_set>

#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "Src/vocabulary/TypeIds.h"
#include "platform/model/MetadataUtil.h"

using namespace TypeIds;
using namespace Vocab;

namespace {
constexpr long kAnyType = 0;

VxString OpenLine(const VxString& element) { return kMarkupOpen + element + u">\n"; }
VxString CloseLine(const VxString& element) { return kMarkupOpenEnd + element + u">\n"; }
// The name of a bare reference to an object of the type.
VxString RefElementName(long type) { return kElemRef + QuorvexGenerator::GetTagName(type); }

// A reference element's record and the script line it stands on; once resolved, the
// type of an object of another class that it names instead of one of its own.
struct LineRef {
    QuorvexObjectStub* record = nullptr;
    long line = 0;
    long type = kAnyType;  // the class it must name
    // The qualified name as the script gave it, where the record keeps none (a reference
    // by uid or identifier).
    VxStringView givenName;
    long otherType = 0;
    // The object it names, when that object is of its class.
    VoidRef Object() const { return otherType ? VoidRef() : record->GetObject(); }
};

LineRef ReadRef(QuorvexObject& h, long type, const xercesc::Attributes& attrs) {
    LineRef ref;
    ref.record = h.ResolveRefElement(type, attrs);
    ref.line = h.CurrentLine();
    ref.type = type;
    if (ref.record->QualifiedName().empty()) {
        const AttributeMap map(attrs);
        if (const VxStringView* name = map.Find(kAttrQualifiedName))
            ref.givenName = h.GetManager()->Arena().Keep(*name);
    }
    return ref;
}

// Resolves a reference; answers whether it found an object of its class. One that finds
// nothing of its class is looked up among objects of every class too, so that its warning
// can say what it names.
bool Resolve(QuorvexObject& h, LineRef& ref) {
    QuorvexObjectManager& manager = *h.GetManager();
    // The class of what a resolved record stands for: its object's, or that of the new
    // object a script's element declares.
    auto classOf = [](const QuorvexObjectStub& record) {
        return record.GetObject() ? record.GetObject()->GetMetaClass()->GetTypeID() : record.GetType();
    };
    long actual = manager.ResolveReference(&ref.record) ? classOf(*ref.record) : 0;
    if (!actual && ref.type != kAnyType && !ref.record->IsEmpty()) {
        QuorvexObjectStub anyClass = *ref.record;
        anyClass.SetType(kAnyType);
        QuorvexObjectStub* probe = &anyClass;
        if (manager.ResolveReference(&probe)) actual = classOf(*probe);
    }
    const AMetaClass* wanted = AMetaClass::FromTypeID(ref.type);
    const AMetaClass* is = AMetaClass::FromTypeID(actual);
    if (is && wanted && !is->IsA(*wanted)) ref.otherType = actual;
    return is && !ref.otherType;
}

// How a record names its object, for messages.
VxString Describe(const QuorvexObjectStub& record) {
    if (!record.QualifiedName().empty()) return MetadataUtil::ToQualifiedName(record.GetQualifiedName());
    if (!record.GetID().IsNull()) return record.GetID().ToString();
    if (record.GetUid() != 0) return u"uid " + BaseStringUtil::StringFrom(static_cast<unsigned long>(record.GetUid()));
    return u"nothing";
}

// How a reference names its object, for warnings: by the qualified name the script gave
// it wherever it gave one. A hostile name is cut short.
VxString Describe(const LineRef& ref) {
    VxString text =
        ref.record->QualifiedName().empty() && !ref.givenName.empty() ? VxString(ref.givenName) : Describe(*ref.record);
    constexpr size_t kMaxShown = 400;
    if (text.size() > kMaxShown) {
        BaseStringUtil::TruncateString(text, kMaxShown);
        text += u"...";
    }
    return text;
}

// Tells of a reference that was passed over because it names no object of its class.
void ReportUnresolved(const LineRef& ref) {
    const std::string names = ref.otherType ? "names an object of another class (" +
                                                  VxToUtf8(QuorvexGenerator::GetTagName(ref.otherType)) + ")"
                                            : "names no object";
    QuorvexObject::Warn(ref.line,
                        u"The reference to " + Describe(ref) + u" " + VxFromUtf8(names) + u" and is passed over");
}

// The inline reference to an object of any class: its identifier and qualified name.
void WriteInlineRef(ElementWriter& out, const VoidRef& object) {
    out.Text(kMarkupOpen + kElemRef + kElemObject);
    out.Attribute(kAttrId, object->GetID().ToString());
    out.Attribute(kAttrQualifiedName, MetadataUtil::GenerateQualifiedName(object));
    out.Text(kMarkupEmptyClose);
}

// A reference that an element may give or leave out. Left out, it clears the link; given
// but naming no object of its class, it leaves the link as it is and is reported, since
// clearing a type privilege, a default query limit or a user's or group's privilege
// package would widen access.
class KeptRef {
public:
    void Read(QuorvexObject& h, long type, const xercesc::Attributes& attrs) { m_ref = ReadRef(h, type, attrs); }
    void Resolve(QuorvexObject& h) {
        if (m_ref.record) ::Resolve(h, m_ref);
    }
    template <class X, class O>
    void Apply(O& owner, void (O::*set)(const Ref<X>&)) const {
        if (!m_ref.record) return (owner.*set)(Ref<X>());
        const VoidRef object = m_ref.Object();
        if (!object) return ReportUnresolved(m_ref);
        (owner.*set)(Ref<X>::FromObject(object.GetObjectPointer()));
    }

private:
    LineRef m_ref;
};

// A bare reference held as a KeptRef.
template <class T, class X>
class KeptRefChild : public ChildSpec<T> {
    using Getter = Ref<X> (T::*)() const;
    using Setter = void (T::*)(const Ref<X>&);

public:
    KeptRefChild(long type, Getter getter, Setter setter)
        : m_type(type), m_name(RefElementName(type)), m_get(getter), m_set(setter) {}
    void Write(ElementWriter& out, const Ref<T>& o) const override { out.RefObject(VoidRef((o.Get()->*m_get)())); }
    bool Matches(VxStringView name) const override { return name == m_name; }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(m_get); }

    class Reader : public ChildReader<T> {
    public:
        explicit Reader(const KeptRefChild& spec) : m_spec(spec) {}
        void Start(QuorvexObject& h, int depth, const XMLCh*, const xercesc::Attributes& attrs) override {
            if (depth == 1) m_ref.Read(h, m_spec.m_type, attrs);
        }
        void Resolve(QuorvexObject& h) override { m_ref.Resolve(h); }
        void Apply(QuorvexObject&, const Ref<T>& o) override { m_ref.Apply(*o.Get(), m_spec.m_set); }

    private:
        const KeptRefChild& m_spec;
        KeptRef m_ref;
    };
    ReaderPtr<T> NewReader(RunArena& arena) const override { return ReaderPtr<T>(arena.New<Reader>(*this)); }

private:
    long m_type;
    VxString m_name;
    Getter m_get;
    Setter m_set;
};

// --- Pairs keyed by database ---------------------------------------------------------------

// Writes each instance of the relation as a Mapping of the references at two positions.
void WritePairs(ElementWriter& out, VoidRelIter it, int first, int second) {
    for (; !it.AtEnd(); ++it) {
        out.Text(OpenLine(kElemMapping));
        out.RefObject(it.GetArgObjRef(first));
        out.RefObject(it.GetArgObjRef(second));
        out.Text(CloseLine(kElemMapping));
    }
}

// The pairs of a relation keyed by database, one mapping element each, its two references
// taken by name in either order (other elements inside are ignored). A mapping that lacks
// a half or names one twice is refused with its line: no pair may take a half of another.
class MappingPairs {
public:
    MappingPairs(long keyType, long valueType)
        : m_keyType(keyType),
          m_valueType(valueType),
          m_key(RefElementName(keyType)),
          m_value(RefElementName(valueType)) {}

    void StartBlock() { m_present = true; }
    void StartMapping(QuorvexObject& h) { m_pairs.push_back({{}, {}, h.CurrentLine()}); }
    void StartInside(QuorvexObject& h, VxStringView name, const xercesc::Attributes& attrs) {
        Pair& pair = m_pairs.back();
        if (name == m_key)
            Take(h, pair.key, m_key, m_keyType, attrs);
        else if (name == m_value)
            Take(h, pair.value, m_value, m_valueType, attrs);
    }
    void EndMapping() const {
        const Pair& pair = m_pairs.back();
        if (!pair.key.record) ThrowScriptError(u"Invalid Mapping", pair.line, m_key);
        if (!pair.value.record) ThrowScriptError(u"Invalid Mapping", pair.line, m_value);
    }
    void Resolve(QuorvexObject& h) {
        for (Pair& pair : m_pairs) {
            ::Resolve(h, pair.key);
            ::Resolve(h, pair.value);
        }
    }
    // Sets each pair whose halves both name an object; reports and passes over the others.
    // When the element gave the block and no pair was passed over, the block is the whole
    // set in its order: where the owner's pairs (arguments 1 and 2 of pairs()) differ from
    // it, they all go first.
    template <class K, class V, class O>
    void Apply(O& owner, void (O::*set)(const Ref<K>&, const Ref<V>&), VoidRelIter (O::*pairs)() const) const {
        bool whole = m_present;
        std::vector<std::pair<VoidRef, VoidRef>> named;
        named.reserve(m_pairs.size());
        for (const Pair& pair : m_pairs) {
            VoidRef key = pair.key.Object();
            VoidRef value = pair.value.Object();
            if (!key || !value) {
                ReportUnresolved(key ? pair.value : pair.key);
                whole = false;
                continue;
            }
            named.emplace_back(std::move(key), std::move(value));
        }
        if (whole) {
            std::vector<std::pair<VoidRef, VoidRef>> now;
            for (VoidRelIter it = (owner.*pairs)(); !it.AtEnd(); ++it) now.emplace_back(it.GetArgObjRef(1), it.GetArgObjRef(2));
            if (now != named)
                for (const auto& [key, value] : now) (owner.*set)(Ref<K>::FromObject(key.GetObjectPointer()), Ref<V>());
        }
        for (const auto& [key, value] : named)
            (owner.*set)(Ref<K>::FromObject(key.GetObjectPointer()), Ref<V>::FromObject(value.GetObjectPointer()));
    }

private:
    struct Pair {
        LineRef key, value;
        long line;
    };
    static void Take(QuorvexObject& h, LineRef& half, const VxString& name, long type,
                     const xercesc::Attributes& attrs) {
        if (half.record) ThrowScriptError(u"Invalid Mapping", h.CurrentLine(), name);
        half = ReadRef(h, type, attrs);
    }

    long m_keyType, m_valueType;
    VxString m_key, m_value;
    std::vector<Pair> m_pairs;
    bool m_present = false;  // the element gave the block
};

// A user's sign-ons: every element directly inside the list is one pair (database,
// sign-on), written sign-on first; the list is written always, empty for none.
class SignOnListChild : public ChildSpec<AUser> {
public:
    void Write(ElementWriter& out, const Ref<AUser>& o) const override {
        const VoidRelIter it = o->GetDatabaseSignons();
        out.Text(OpenLine(kElemDBSignOnList));
        WritePairs(out, it, 2, 1);
        out.Text(CloseLine(kElemDBSignOnList));
    }
    bool Matches(VxStringView name) const override { return name == kElemDBSignOnList; }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(&AUser::GetDatabaseSignons); }

    class Reader : public ChildReader<AUser> {
    public:
        void Start(QuorvexObject& h, int depth, const XMLCh* qname, const xercesc::Attributes& attrs) override {
            if (depth == 1)
                m_pairs.StartBlock();
            else if (depth == 2)
                m_pairs.StartMapping(h);
            else if (depth == 3)
                m_pairs.StartInside(h, VxStringView(qname), attrs);
        }
        bool End(QuorvexObject&, int depth) override {
            if (depth == 2) m_pairs.EndMapping();
            return depth > 1;
        }
        void Resolve(QuorvexObject& h) override { m_pairs.Resolve(h); }
        void Apply(QuorvexObject&, const Ref<AUser>& o) override {
            m_pairs.Apply(*o.Get(), &AUser::SetDatabaseSignon, &AUser::GetDatabaseSignons);
        }

    private:
        MappingPairs m_pairs{kDatabase, kSignOn};
    };
    ReaderPtr<AUser> NewReader(RunArena& arena) const override { return ReaderPtr<AUser>(arena.New<Reader>()); }
};

// A package's query privileges: Mapping elements of (database, query privilege), written
// database first, and the default query privilege; the block is written always, empty for
// none.
class QueryPrivilegesChild : public ChildSpec<APrivilegePackage> {
public:
    void Write(ElementWriter& out, const Ref<APrivilegePackage>& o) const override {
        const VoidRelIter it = o->GetQueryPrivileges();
        const VoidRef byDefault(o->GetDefaultQueryPrivilege());
        out.Text(OpenLine(kElemQueryPrivileges));
        WritePairs(out, it, 1, 2);
        out.TaggedRef(byDefault, kElemDefaultQueryPrivilege);
        out.Text(CloseLine(kElemQueryPrivileges));
    }
    bool Matches(VxStringView name) const override { return name == kElemQueryPrivileges; }
    bool Carries(const AMetaValue& value) const override {
        return value.IsGetter(&APrivilegePackage::GetQueryPrivileges) ||
               value.IsGetter(&APrivilegePackage::GetDefaultQueryPrivilege);
    }

    class Reader : public ChildReader<APrivilegePackage> {
    public:
        void Start(QuorvexObject& h, int depth, const XMLCh* qname, const xercesc::Attributes& attrs) override {
            const VxStringView name(qname);
            if (depth == 1) m_pairs.StartBlock();
            if (depth == 2) {
                m_in = name == kElemMapping                 ? In::kMapping
                       : name == kElemDefaultQueryPrivilege ? In::kDefault
                                                            : In::kOther;
                if (m_in == In::kMapping) m_pairs.StartMapping(h);
            } else if (depth == 3 && m_in == In::kMapping) {
                m_pairs.StartInside(h, name, attrs);
            } else if (depth == 3 && m_in == In::kDefault) {
                m_default.Read(h, kQueryPrivilege, attrs);
            }
        }
        bool End(QuorvexObject&, int depth) override {
            if (depth == 2) {
                if (m_in == In::kMapping) m_pairs.EndMapping();
                m_in = In::kOther;
            }
            return depth > 1;
        }
        void Resolve(QuorvexObject& h) override {
            m_pairs.Resolve(h);
            m_default.Resolve(h);
        }
        void Apply(QuorvexObject&, const Ref<APrivilegePackage>& o) override {
            m_default.Apply(*o.Get(), &APrivilegePackage::SetDefaultQueryPrivilege);
            m_pairs.Apply(*o.Get(), &APrivilegePackage::SetQueryPrivilege, &APrivilegePackage::GetQueryPrivileges);
        }

    private:
        enum class In { kOther, kMapping, kDefault };
        MappingPairs m_pairs{kDatabase, kQueryPrivilege};
        KeptRef m_default;
        In m_in = In::kOther;
    };
    ReaderPtr<APrivilegePackage> NewReader(RunArena& arena) const override {
        return ReaderPtr<APrivilegePackage>(arena.New<Reader>());
    }
};

// --- Privilege package --------------------------------------------------------------------

// The object privileges, one per level, written in a fixed order of levels. Each one read
// fills the level that it carries itself; levels not listed are cleared.
class ObjectPrivilegesChild : public ChildSpec<APrivilegePackage> {
    using P = APrivilegePackage;
    using Getter = Ref<AObjectPrivilege> (P::*)() const;
    using Setter = void (P::*)(const Ref<AObjectPrivilege>&);
    static constexpr Getter kWritten[] = {&P::GetNonePrivilege,   &P::GetAllPrivilege,  &P::GetGrantPrivilege,
                                          &P::GetDeletePrivilege, &P::GetReadPrivilege, &P::GetWritePrivilege};
    static Setter SetterOf(PrivilegeType level) {
        switch (level) {
            case kPrivilegeNone: return &P::SetNonePrivilege;
            case kPrivilegeRead: return &P::SetReadPrivilege;
            case kPrivilegeWrite: return &P::SetWritePrivilege;
            case kPrivilegeDelete: return &P::SetDeletePrivilege;
            case kPrivilegeGrant: return &P::SetGrantPrivilege;
            case kPrivilegeAll: return &P::SetAllPrivilege;
        }
        return nullptr;
    }

public:
    void Write(ElementWriter& out, const Ref<P>& o) const override {
        out.Text(OpenLine(kElemObjectPrivileges));
        for (Getter get : kWritten) out.RefObject(VoidRef((o.Get()->*get)()));
        out.Text(CloseLine(kElemObjectPrivileges));
    }
    bool Matches(VxStringView name) const override { return name == kElemObjectPrivileges; }
    bool Carries(const AMetaValue& value) const override {
        return std::any_of(std::begin(kWritten), std::end(kWritten), [&](Getter get) { return value.IsGetter(get); });
    }

    class Reader : public ChildReader<P> {
    public:
        void Start(QuorvexObject& h, int depth, const XMLCh*, const xercesc::Attributes& attrs) override {
            if (depth == 1) m_present = true;
            if (depth == 2) m_privileges.push_back(ReadRef(h, kObjectPrivilege, attrs));
        }
        void Resolve(QuorvexObject& h) override {
            for (LineRef& ref : m_privileges) ::Resolve(h, ref);
        }
        // A privilege that names no object has no level to fill: it is passed over, and
        // then no level is cleared that the list does not fill.
        void Apply(QuorvexObject&, const Ref<P>& o) override {
            if (!m_present) return;
            std::array<Ref<AObjectPrivilege>, kLevels> levels;
            std::array<bool, kLevels> listed{};
            bool whole = true;
            for (const LineRef& ref : m_privileges) {
                const VoidRef object = ref.Object();
                if (!object) {
                    ReportUnresolved(ref);
                    whole = false;
                    continue;
                }
                const Ref<AObjectPrivilege> privilege = Ref<AObjectPrivilege>::FromObject(object.GetObjectPointer());
                const PrivilegeType level = privilege->GetPrivilegeType();
                if (level < kPrivilegeNone || level > kPrivilegeAll) continue;
                levels[level - kPrivilegeNone] = privilege;
                listed[level - kPrivilegeNone] = true;
            }
            for (int i = 0; i < kLevels; ++i)
                if (listed[i] || whole) (o.Get()->*SetterOf(static_cast<PrivilegeType>(kPrivilegeNone + i)))(levels[i]);
        }

    private:
        static constexpr int kLevels = kPrivilegeAll - kPrivilegeNone + 1;
        std::vector<LineRef> m_privileges;
        bool m_present = false;
    };
    ReaderPtr<P> NewReader(RunArena& arena) const override { return ReaderPtr<P>(arena.New<Reader>()); }
};

// The filters: per filter a Mapping with its status, the filtered object as an inline
// reference and the expression. A filter is the object its reference found; one that
// cannot be applied fails the script with its line. The block is written after the type
// privilege but applied before anything else of the package, so the table holds it twice:
// once to write it, once, first, to read and apply it.
class FiltersChild : public ChildSpec<APrivilegePackage> {
public:
    enum class Role { kWrite, kRead };
    explicit FiltersChild(Role role) : m_role(role) {}

    void Write(ElementWriter& out, const Ref<APrivilegePackage>& o) const override {
        if (m_role != Role::kWrite) return;
        const std::vector<FilterMapEntry>& filters = o->GetFilters();
        // Filters whose objects are all gone are none: no block, which reads back as none.
        if (std::none_of(filters.begin(), filters.end(),
                         [&](const FilterMapEntry& filter) { return out.Gateway()->GetObject(filter.objectId); }))
            return;
        out.Text(OpenLine(kElemFilters));
        for (const FilterMapEntry& filter : filters) {
            const VoidRef object = out.Gateway()->GetObject(filter.objectId);
            if (!object) continue;  // the filtered object is gone, and the filter with it
            out.Text(kMarkupOpen + kElemMapping);
            out.Attribute(kAttrStatus, PrivilegeStatusToText(filter.status));
            out.Text(kMarkupClose + u"\n");
            WriteInlineRef(out, object);
            ExprNameReadBack readBack;
            out.Expression(ToPrettyStringVisitor::StringFrom(filter.expression, out.Gateway(), false, false, false,
                                                             false, false, &readBack, kExprLogical));
            // The filter is written as it stands, and so is refused, or names another object,
            // when the script is read: the caller hears of it now.
            ReportUnreadableNames(out, readBack, [&] {
                return u"The filter of privilege package " + MetadataUtil::GenerateQualifiedName(VoidRef(o)) + u" on " +
                       MetadataUtil::GenerateQualifiedName(object);
            });
            out.Text(CloseLine(kElemMapping));
        }
        out.Text(CloseLine(kElemFilters));
    }
    bool Matches(VxStringView name) const override { return m_role == Role::kRead && name == kElemFilters; }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(&APrivilegePackage::GetFilters); }

    class Reader : public ChildReader<APrivilegePackage> {
    public:
        // Every element directly inside Filters is one filter; inside it, Expr is the
        // expression and any other element the filtered object (the last one counts).
        void Start(QuorvexObject& h, int depth, const XMLCh* qname, const xercesc::Attributes& attrs) override {
            if (depth == 2) {
                Filter& filter = m_filters.emplace_back();
                filter.status = ReadWord(AttributeMap(attrs), kAttrStatus, h, PrivilegeStatusFromText);
                filter.line = h.CurrentLine();
            } else if (depth == 3) {
                if (VxStringView(qname) == kElemExpr)
                    m_inExpression = true;
                else
                    m_filters.back().object = ReadRef(h, kAnyType, attrs);
            }
        }
        bool End(QuorvexObject&, int depth) override {
            if (depth == 3) m_inExpression = false;
            if (depth == 2) CheckRead(m_filters.back());
            return depth > 1;
        }
        void Characters(QuorvexObject& h, const XMLCh* chars, XMLSize_t length) override {
            if (!m_inExpression) return;
            QuorvexObject::AppendCharacters(m_filters.back().text, chars, length);
            m_filters.back().textLine = h.CurrentLine();
        }
        void Resolve(QuorvexObject& h) override {
            for (Filter& filter : m_filters) {
                if (!::Resolve(h, filter.object))
                    ThrowScriptError(u"Invalid Filter Object", filter.object.line, Describe(*filter.object.record));
            }
        }
        // Runs in the commit's second pass (see the package's handler), when every object an
        // expression may name is applied and named.
        void Apply(QuorvexObject& h, const Ref<APrivilegePackage>& o) override {
            std::vector<FilterMapEntry> entries(m_filters.size());
            for (size_t i = 0; i < m_filters.size(); ++i) {
                const Filter& filter = m_filters[i];
                entries[i].objectId = filter.object.record->GetObject()->GetID();
                entries[i].status = filter.status;
                if (!h.GetManager()->ParseExpression(filter.TextLine(), filter.text, entries[i].expression,
                                                     kExprLogical))
                    ThrowScriptError(u"Invalid Filter Expression", filter.TextLine(), Describe(*filter.object.record));
            }
            o->SetFilters(entries);
        }

    private:
        struct Filter {
            AAuthorizer::PrivilegeStatus status = AAuthorizer::kStatusOther;
            LineRef object;
            VxString text;
            long line = 0;      // where the filter starts
            long textLine = 0;  // where its expression was read
            long TextLine() const { return textLine ? textLine : line; }
        };
        // What can be known of a filter before the commit is checked as it is read, so that
        // such a script stops before it changes anything.
        static void CheckRead(const Filter& filter) {
            if (!filter.object.record) ThrowScriptError(u"Invalid Filter", filter.line, kElemRef + kElemObject);
            VxString message;
            if (!SMEPParse::CheckSyntax(filter.text, message))
                ThrowScriptError(u"Invalid Filter Expression", filter.TextLine(), u": " + message);
        }

        std::vector<Filter> m_filters;
        bool m_inExpression = false;
    };
    ReaderPtr<APrivilegePackage> NewReader(RunArena& arena) const override {
        if (m_role == Role::kRead) return ReaderPtr<APrivilegePackage>(arena.New<Reader>());
        return ReaderPtr<APrivilegePackage>(arena.New<ChildReader<APrivilegePackage>>());
    }

private:
    Role m_role;
};

// --- Object, type and query privileges ----------------------------------------------------

// The objects of an object privilege, of any class, as inline references; the list is
// always written and replaces the relation as a whole.
class CoveredObjectsChild : public ChildSpec<AObjectPrivilege> {
public:
    void Write(ElementWriter& out, const Ref<AObjectPrivilege>& o) const override {
        out.Text(OpenLine(kElemObjects));
        for (auto it = o->GetObjects(); !it.AtEnd(); ++it) WriteInlineRef(out, *it);
        out.Text(CloseLine(kElemObjects));
    }
    bool Matches(VxStringView name) const override { return name == kElemObjects; }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(&AObjectPrivilege::GetObjects); }

    class Reader : public ChildReader<AObjectPrivilege> {
    public:
        void Start(QuorvexObject& h, int depth, const XMLCh*, const xercesc::Attributes& attrs) override {
            if (depth == 2) m_objects.push_back(ReadRef(h, kAnyType, attrs));
        }
        void Resolve(QuorvexObject& h) override {
            for (LineRef& ref : m_objects) ::Resolve(h, ref);
        }
        void Apply(QuorvexObject& h, const Ref<AObjectPrivilege>& o) override {
            std::vector<QuorvexObjectStub*> found;
            found.reserve(m_objects.size());
            for (const LineRef& ref : m_objects) {
                if (ref.record->GetObject())
                    found.push_back(ref.record);
                else
                    ReportUnresolved(ref);
            }
            ReplaceRelationMembers<ARpObject>(h, o->GetObjects(), found);
        }

    private:
        std::vector<LineRef> m_objects;
    };
    ReaderPtr<AObjectPrivilege> NewReader(RunArena& arena) const override {
        return ReaderPtr<AObjectPrivilege>(arena.New<Reader>());
    }
};

// One list of object types, each a Type element naming the type by its element name. A
// name that is no element name of a type adds nothing.
class TypeListChild : public ChildSpec<ATypePrivilege> {
    using Getter = void (ATypePrivilege::*)(std::vector<int32_t>&) const;
    using Setter = void (ATypePrivilege::*)(const std::vector<int32_t>&);

public:
    TypeListChild(const VxString& element, Getter getter, Setter setter)
        : m_element(element), m_get(getter), m_set(setter) {}
    void Write(ElementWriter& out, const Ref<ATypePrivilege>& o) const override {
        std::vector<int32_t> types;
        (o.Get()->*m_get)(types);
        if (types.empty()) return;
        out.Text(OpenLine(m_element));
        for (int32_t type : types) {
            out.Text(kMarkupOpen + kElemType);
            out.Attribute(kAttrName, QuorvexGenerator::GetTagName(type));
            out.Text(kMarkupEmptyClose);
        }
        out.Text(CloseLine(m_element));
    }
    bool Matches(VxStringView name) const override { return name == m_element; }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(m_get); }

    class Reader : public ChildReader<ATypePrivilege> {
    public:
        explicit Reader(const TypeListChild& spec) : m_spec(spec) {}
        void Start(QuorvexObject&, int depth, const XMLCh*, const xercesc::Attributes& attrs) override {
            if (depth != 2) return;
            const AttributeMap map(attrs);
            const VxStringView* name = map.Find(kAttrName);
            if (const long type = name ? QuorvexGenerator::GetTypeID(VxString(*name)) : 0)
                m_types.push_back(static_cast<int32_t>(type));
        }
        void Apply(QuorvexObject&, const Ref<ATypePrivilege>& o) override { (o.Get()->*m_spec.m_set)(m_types); }

    private:
        const TypeListChild& m_spec;
        std::vector<int32_t> m_types;
    };
    ReaderPtr<ATypePrivilege> NewReader(RunArena& arena) const override {
        return ReaderPtr<ATypePrivilege>(arena.New<Reader>(*this));
    }

private:
    const VxString& m_element;
    Getter m_get;
    Setter m_set;
};

// A query limit and the status that says how it is enforced: the limit always, as an
// unsigned 32-bit number, the status as its word.
class LimitAttribute : public AttributeSpec<AQueryPrivilege> {
    using Q = AQueryPrivilege;
    using Getter = AAuthorizer::PrivilegeStatus (Q::*)(int32_t&) const;
    using Setter = void (Q::*)(AAuthorizer::PrivilegeStatus, int32_t);
    using Held = std::pair<int32_t, int32_t>;  // status, limit

public:
    LimitAttribute(const VxString& limit, const VxString& status, Getter getter, Setter setter)
        : m_limit(limit), m_status(status), m_get(getter), m_set(setter) {}
    void Write(ElementWriter& out, const Q& o) const override {
        int32_t limit = 0;
        const AAuthorizer::PrivilegeStatus status = (o.*m_get)(limit);
        out.Attribute(m_limit, BaseStringUtil::StringFrom(static_cast<uint32_t>(limit)));
        out.Attribute(m_status, PrivilegeStatusToText(status));
    }
    AttrValue Default() const override { return Held(AAuthorizer::kStatusOther, 0); }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(m_get); }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject& reader) const override {
        Held held = std::get<Held>(v);
        QuorvexObject::ReadLong(m_limit, map, held.second);
        held.first = ReadWord(map, m_status, reader, PrivilegeStatusFromText);
        v = held;
    }
    void Apply(Q& o, const AttrValue& v) const override {
        const Held& held = std::get<Held>(v);
        (o.*m_set)(static_cast<AAuthorizer::PrivilegeStatus>(held.first), held.second);
    }

private:
    const VxString& m_limit;
    const VxString& m_status;
    Getter m_get;
    Setter m_set;
};

// The windows of a query privilege, each an Item with all three values; the table read
// replaces the object's.
class ExecTimeTableChild : public ChildSpec<AQueryPrivilege> {
public:
    void Write(ElementWriter& out, const Ref<AQueryPrivilege>& o) const override {
        QueryExecutionTimeTable table;
        o->GetExecutionTimeTable(table);
        const ExecutionTimeTable& entries = table.GetExecutionTimeTable();
        if (entries.empty()) return;
        out.Text(OpenLine(kElemExecTimeTable));
        for (const TimeTable& entry : entries) {
            out.Text(kMarkupOpen + kElemItem);
            out.Attribute(kAttrAllow, BoolText(entry.allow));
            out.Attribute(kAttrStartTime, BaseStringUtil::StringFrom(entry.start));
            out.Attribute(kAttrEndTime, BaseStringUtil::StringFrom(entry.end));
            out.Text(kMarkupEmptyClose);
        }
        out.Text(CloseLine(kElemExecTimeTable));
    }
    bool Matches(VxStringView name) const override { return name == kElemExecTimeTable; }
    bool Carries(const AMetaValue& value) const override {
        return value.IsGetter(&AQueryPrivilege::GetExecutionTimeTable);
    }

    class Reader : public ChildReader<AQueryPrivilege> {
    public:
        // Every element inside is one window. A value it lacks is the narrowest: not
        // allowed, from 0 to 0. A window the table holds already adds nothing.
        void Start(QuorvexObject&, int depth, const XMLCh*, const xercesc::Attributes& attrs) override {
            if (depth != 2) return;
            const AttributeMap map(attrs);
            TimeTable entry;
            QuorvexObject::ReadBool(kAttrAllow, map, entry.allow);
            QuorvexObject::ReadULong(kAttrStartTime, map, entry.start);
            QuorvexObject::ReadULong(kAttrEndTime, map, entry.end);
            m_table.InsertIntoTimeTable(entry);
        }
        void Apply(QuorvexObject&, const Ref<AQueryPrivilege>& o) override { o->SetExecutionTimeTable(m_table); }

    private:
        QueryExecutionTimeTable m_table;
    };
    ReaderPtr<AQueryPrivilege> NewReader(RunArena& arena) const override {
        return ReaderPtr<AQueryPrivilege>(arena.New<Reader>());
    }
};
}  // namespace

// --- Tables -------------------------------------------------------------------------------

const ElementSpec<AUser>& UserElement() {
    using U = AUser;
    static const ElementSpec<U> spec{
        .attributes =
            {
                Text<U>(kAttrFullName, &U::GetFullName, &U::SetFullName),
                Bytes<U>(kAttrPassword, &U::GetPassword, &U::SetPassword),
                Number<U, uint32_t>(kAttrPeriodicity, &U::GetPeriodicity, &U::SetPeriodicity, std::nullopt, 0u),
                // Read as 16 bits, of which the level keeps the low 8.
                Number<U, uint16_t>(kAttrLoggingLevel, &U::GetLoggingLevel, &U::SetLoggingLevel, std::nullopt,
                                    uint16_t(1)),
                // Written only when false, so that an absent attribute means true.
                Bool<U>(kAttrNoExpiry, &U::IsNoExpiry, &U::SetNoExpiry, BoolStyle::kOnlyFalse, true),
                Word<U>(kAttrLogStatisticsStatus, &U::GetLogStatisticsStatus, &U::SetLogStatisticsStatus,
                        LogStatisticsStatusToText, LogStatisticsStatusFromText),
            },
        .children =
            {
                std::make_shared<KeptRefChild<U, APrivilegePackage>>(kPackage, &U::GetPrivilegePackage,
                                                                     &U::SetPrivilegePackage),
                RefList<U>(kElemGroups, &U::GetGroups, AnyAs(kGroup)),
                std::make_shared<SignOnListChild>(),
            },
    };
    return spec;
}

const ElementSpec<ASecurityRole>& GroupElement() {
    using G = ASecurityRole;
    static const ElementSpec<G> spec{
        .attributes =
            {
                Word<G>(kAttrLogStatisticsStatus, &G::GetLogStatisticsStatus, &G::SetLogStatisticsStatus,
                        LogStatisticsStatusToText, LogStatisticsStatusFromText),
            },
        .children =
            {
                std::make_shared<KeptRefChild<G, APrivilegePackage>>(kPackage, &G::GetPrivilegePackage,
                                                                     &G::SetPrivilegePackage),
                RefList<G>(kElemChildGroups, &G::GetChildGroups, AnyAs(kGroup)),
            },
    };
    return spec;
}

const ElementSpec<AUserDatabaseSignon>& DBSignOnElement() {
    using S = AUserDatabaseSignon;
    static const ElementSpec<S> spec{
        .attributes =
            {
                Text<S>(kAttrUser, &S::GetUser, &S::SetUser),
                Bytes<S>(kAttrPassword, &S::GetPassword, &S::SetPassword),
            },
    };
    return spec;
}

const ElementSpec<APrivilegePackage>& PrivilegePackageElement() {
    using P = APrivilegePackage;
    static const ElementSpec<P> spec{
        .children =
            {
                std::make_shared<FiltersChild>(FiltersChild::Role::kRead),
                std::make_shared<QueryPrivilegesChild>(),
                std::make_shared<KeptRefChild<P, ATypePrivilege>>(kTypePrivilege, &P::GetTypePrivilege,
                                                                  &P::SetTypePrivilege),
                std::make_shared<FiltersChild>(FiltersChild::Role::kWrite),
                std::make_shared<ObjectPrivilegesChild>(),
            },
    };
    return spec;
}

const ElementSpec<AObjectPrivilege>& ObjectPrivilegeElement() {
    using O = AObjectPrivilege;
    static const ElementSpec<O> spec{
        .attributes =
            {
                Word<O>(kAttrType, &O::GetPrivilegeType, &O::SetPrivilegeType, GetPrivilegeTypeString,
                        PrivilegeTypeFromText),
            },
        .children = {std::make_shared<CoveredObjectsChild>()},
    };
    return spec;
}

const ElementSpec<ATypePrivilege>& TypePrivilegeElement() {
    using T = ATypePrivilege;
    static const ElementSpec<T> spec{
        .children =
            {
                std::make_shared<TypeListChild>(kElemNoAccessTypes, &T::GetNoAccessTypes, &T::SetNoAccessTypes),
                std::make_shared<TypeListChild>(kElemReadTypes, &T::GetReadTypes, &T::SetReadTypes),
                std::make_shared<TypeListChild>(kElemWriteTypes, &T::GetWriteTypes, &T::SetWriteTypes),
                std::make_shared<TypeListChild>(kElemDeleteTypes, &T::GetDeleteTypes, &T::SetDeleteTypes),
                std::make_shared<TypeListChild>(kElemGrantTypes, &T::GetGrantTypes, &T::SetGrantTypes),
            },
    };
    return spec;
}

const ElementSpec<AQueryPrivilege>& QueryPrivilegeElement() {
    using Q = AQueryPrivilege;
    static const ElementSpec<Q> spec{
        .attributes =
            {
                std::make_shared<LimitAttribute>(kAttrMaxExecTime, kAttrMaxExecTimePrivilege, &Q::GetMaxExecTime,
                                                 &Q::SetMaxExecTime),
                std::make_shared<LimitAttribute>(kAttrMaxRows, kAttrMaxRowsPrivilege, &Q::GetMaxRows, &Q::SetMaxRows),
                Word<Q>(kAttrPopulatePrivilege, &Q::GetPopulatePrivilege, &Q::SetPopulatePrivilege,
                        PrivilegeStatusToText, PrivilegeStatusFromText),
                Word<Q>(kAttrExecPhysicalPrivilege, &Q::GetExecPhysicalPrivilege, &Q::SetExecPhysicalPrivilege,
                        PrivilegeStatusToText, PrivilegeStatusFromText),
            },
        .children = {std::make_shared<ExecTimeTableChild>()},
    };
    return spec;
}
