// The elements of logical table sources (with the column mappings they write after every
// other object element), logical joins and roles.
#include "Src/elements/TableSourceElements.h"

#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "Src/vocabulary/TypeIds.h"
#include "platform/model/MetadataUtil.h"

using namespace TypeIds;
using namespace Vocab;

namespace {
VxString OpenTag(const VxString& name) { return kMarkupOpen + name + kMarkupClose + u"\n"; }
VxString CloseTag(const VxString& name) { return kMarkupOpenEnd + name + kMarkupClose + u"\n"; }

// An expression text block in a wrapper of its own.
void WriteTaggedExpression(ElementWriter& out, const VxString& wrapper, const VxString& text) {
    out.Text(OpenTag(wrapper));
    out.Expression(text);
    out.Text(CloseTag(wrapper));
}

// The physical expressions of a source (where clause, mapped expressions): printed in full.
// readBack, when given, gains what the text does not give back.
VxString PhysicalText(ElementWriter& out, const Expr& expression, ExprNameReadBack* readBack) {
    return ToPrettyStringVisitor::StringFrom(expression, out.Gateway(), true, true, false, out.ExpressionFlag(), false,
                                             readBack, kExprPhysical);
}

// Its logical expressions: printed relative to its logical table.
VxString LogicalText(ElementWriter& out, const Expr& expression, const ALogicalTableSource& source,
                     ExprNameReadBack* readBack) {
    const Ref<ARpObject> table = VoidRef::FromObject(source.GetLogicalTable().GetObjectPointer());
    return ToPrettyStringVisitor::StringFrom(expression, out.Gateway(), table, {}, out.ExpressionFlag(), readBack,
                                             kExprLogical);
}

// The text inside any element of an expression wrapper, with the line its last piece
// arrived on.
struct ExpressionText {
    VxString text;
    long line = 0;
    void Add(const QuorvexObject& h, const XMLCh* chars, XMLSize_t length) {
        QuorvexObject::AppendCharacters(text, chars, length);
        line = h.CurrentLine();
    }
};

// --- Table source ---------------------------------------------------------------------

// Group-by and fragment content: logical expressions in a wrapper of their own, parsed
// once every object is applied; one that does not parse leaves the value as it was.
template <class G, class S>
class TaggedExpressionChild : public ChildSpec<ALogicalTableSource> {
public:
    TaggedExpressionChild(const VxString& wrapper, G getter, S setter)
        : m_wrapper(wrapper), m_get(getter), m_set(setter) {}

    void Write(ElementWriter& out, const Ref<ALogicalTableSource>& o) const override {
        Expr expression;
        (o.Get()->*m_get)(expression);
        ExprNameReadBack readBack;
        WriteTaggedExpression(out, m_wrapper, LogicalText(out, expression, *o, &readBack));
        ReportUnreadableNames(out, readBack, [&] { return ExpressionOwner(m_wrapper, Ref<ARpObject>(o)); });
    }
    bool Matches(VxStringView name) const override { return name == m_wrapper; }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(m_get); }

    class Reader : public ChildReader<ALogicalTableSource> {
    public:
        explicit Reader(const TaggedExpressionChild& spec) : m_spec(spec) {}
        void Start(QuorvexObject&, int depth, const XMLCh*, const xercesc::Attributes&) override { m_depth = depth; }
        bool End(QuorvexObject&, int depth) override {
            m_depth = depth - 1;
            return depth > 1;
        }
        void Characters(QuorvexObject& h, const XMLCh* chars, XMLSize_t length) override {
            if (m_depth >= 2) m_text.Add(h, chars, length);
        }
        void ApplyDeferred(QuorvexObject& h, const Ref<ALogicalTableSource>& o) override {
            Expr expression;
            if (h.GetManager()->ParseExpression(m_text.line, m_text.text, expression, kExprLogical))
                (o.Get()->*m_spec.m_set)(expression);
        }

    private:
        const TaggedExpressionChild& m_spec;
        ExpressionText m_text;
        int m_depth = 0;
    };
    ReaderPtr<ALogicalTableSource> NewReader(RunArena& arena) const override {
        return ReaderPtr<ALogicalTableSource>(arena.New<Reader>(*this));
    }

private:
    const VxString& m_wrapper;
    G m_get;
    S m_set;
};

template <class G, class S>
ChildPtr<ALogicalTableSource> TaggedExpression(const VxString& wrapper, G getter, S setter) {
    return std::make_shared<TaggedExpressionChild<G, S>>(wrapper, getter, setter);
}

// The column mappings: one ColumnMapping element each, held back in the deferred text so
// that they follow every object element their expressions and their source name. They
// are no child of the source's element: their own handler reads them.
class ColumnMappingsChild : public ChildSpec<ALogicalTableSource> {
public:
    void Write(ElementWriter& out, const Ref<ALogicalTableSource>& o) const override {
        ALogicalTableSource::SourceDefinition definition;
        o->GetSourceDefinition(definition);
        out.PrintToDeferred(true);
        const auto owner = [&] { return ExpressionOwner(kElemColumnMapping, Ref<ARpObject>(o)); };
        for (const auto& [logical, physical] : definition.GetColumnMappings()) {
            // A fragment holds no mappings, and so loses nothing of theirs.
            ExprNameReadBack readBack;
            ExprNameReadBack* const lost = out.WritesDeferredText() ? &readBack : nullptr;
            out.Text(OpenTag(kElemColumnMapping));
            out.RefObject(Ref<ARpObject>(o));
            WriteTaggedExpression(out, kElemLogicalColumn, LogicalText(out, logical, *o, lost));
            out.Expression(PhysicalText(out, physical, lost));
            out.Text(CloseTag(kElemColumnMapping));
            ReportUnreadableNames(out, readBack, owner);
        }
        out.PrintToDeferred(false);
    }
    bool Matches(VxStringView) const override { return false; }
    bool Carries(const AMetaValue&) const override { return false; }
    ReaderPtr<ALogicalTableSource> NewReader(RunArena& arena) const override {
        return ReaderPtr<ALogicalTableSource>(arena.New<ChildReader<ALogicalTableSource>>());
    }
};

// The join graph (one Link per node) and the where clause. Once every object is applied
// they make the source's new definition: its distinct flag (applied with the attributes),
// the where clause, the graph and no column mappings, which the ColumnMapping elements
// add afterwards. A where clause that does not parse keeps the one the source had: it
// must never be dropped, which would widen the rows the source returns.
class SourceDefinitionChild : public ChildSpec<ALogicalTableSource> {
public:
    void Write(ElementWriter& out, const Ref<ALogicalTableSource>& o) const override {
        ALogicalTableSource::SourceDefinition definition;
        o->GetSourceDefinition(definition);
        ARpGateway* gateway = out.Gateway();
        const auto objectOf = [gateway](const VoidID& id) { return Ref<ARpObject>(gateway->GetObject(id)); };
        // A node or a join that names no table or join (one deleted since) reads back as
        // nothing, so it is not written: the script read back writes the same again.
        const auto complete = [gateway](const DirectedLink& link) {
            return gateway->FindObject(link.GetInNode()) && gateway->FindObject(link.GetOutNode()) &&
                   gateway->FindObject(link.GetLinkID());
        };
        for (const GraphNode& node : definition.GetNodes()) {
            const Ref<ARpObject> start = objectOf(node.GetNodeID());
            if (!start) continue;
            out.Text(OpenTag(kElemLink));
            out.TaggedRef(start, kElemStartNode);
            NodeLinkSet links;
            node.GetAdjacentLinks(links);
            std::erase_if(links, [&](const DirectedLink& link) { return !complete(link); });
            if (!links.empty()) {
                out.Text(OpenTag(kElemJoins));
                for (const DirectedLink& link : links) {
                    out.Text(kMarkupOpen + kElemJoin);
                    out.Attribute(kAttrType, JoinTypeToText(link.GetJoinType()));
                    out.Attribute(kAttrCardinality, CardinalityToText(link.GetCardinality()));
                    out.EndOpenTag();
                    out.RefObject(objectOf(link.GetInNode()));
                    out.RefObject(objectOf(link.GetOutNode()));
                    out.RefObject(objectOf(link.GetLinkID()));
                    if (!link.GetDrivingTable().IsNull())
                        out.TaggedRef(objectOf(link.GetDrivingTable()), kElemDrivingTable);
                    out.Text(CloseTag(kElemJoin));
                }
                out.Text(CloseTag(kElemJoins));
            }
            out.Text(CloseTag(kElemLink));
        }
        ExprNameReadBack readBack;
        WriteTaggedExpression(out, kElemWhereClause, PhysicalText(out, definition.GetWhereClause(), &readBack));
        ReportUnreadableNames(out, readBack, [&] { return ExpressionOwner(kElemWhereClause, Ref<ARpObject>(o)); });
    }
    bool Matches(VxStringView name) const override { return name == kElemLink || name == kElemWhereClause; }
    bool Carries(const AMetaValue& value) const override {
        return value.IsGetter(&ALogicalTableSource::GetSourceDefinition);
    }

    class Reader : public ChildReader<ALogicalTableSource> {
    public:
        void Start(QuorvexObject& h, int depth, const XMLCh* qname, const xercesc::Attributes& attrs) override;
        bool End(QuorvexObject&, int depth) override {
            if (depth == 4) m_inDrivingTable = false;
            m_depth = depth - 1;
            return depth > 1;
        }
        void Characters(QuorvexObject& h, const XMLCh* chars, XMLSize_t length) override {
            if (m_inWhereClause && m_depth >= 2) m_where.Add(h, chars, length);
        }
        void Resolve(QuorvexObject& h) override;
        void ApplyDeferred(QuorvexObject& h, const Ref<ALogicalTableSource>& o) override;

    private:
        // A join as read: each reference is null until the element names it.
        struct JoinRecord {
            QuorvexObjectStub* inNode = nullptr;
            QuorvexObjectStub* outNode = nullptr;
            QuorvexObjectStub* link = nullptr;
            QuorvexObjectStub* drivingTable = nullptr;
            SqlTableRef::JoinType type = SqlTableRef::kInner;
            JoinCardinality cardinality = kCardinalityNone;
        };
        struct LinkRecord {
            QuorvexObjectStub* startNode = nullptr;
            std::vector<JoinRecord> joins;
        };
        enum class Part { kOther, kStartNode, kJoins };

        std::vector<LinkRecord> m_links;
        ExpressionText m_where;
        bool m_inWhereClause = false;
        Part m_part = Part::kOther;
        bool m_inDrivingTable = false;
        int m_depth = 0;
    };
    ReaderPtr<ALogicalTableSource> NewReader(RunArena& arena) const override {
        return ReaderPtr<ALogicalTableSource>(arena.New<Reader>());
    }
};

// Depth 1 is a Link or the WhereClause; inside a Link, depth 2 its StartNode or Joins,
// depth 3 the start node's reference or a join (any element in Joins), depth 4 a join's
// references and its DrivingTable, depth 5 the driving table's reference.
void SourceDefinitionChild::Reader::Start(QuorvexObject& h, int depth, const XMLCh* qname,
                                          const xercesc::Attributes& attrs) {
    static const RefFilter kTables = OnlyRefsTo({kTable, kCubeTable});
    static const RefFilter kLinks = OnlyRefsTo({kPhysicalForeignKey, kComplexJoin});
    m_depth = depth;
    const VxStringView name(qname);
    long type = 0;
    if (depth == 1) {
        m_inWhereClause = name == kElemWhereClause;
        if (!m_inWhereClause) m_links.emplace_back();
        return;
    }
    if (m_inWhereClause) return;
    LinkRecord& link = m_links.back();
    if (depth == 2) {
        m_part = name == kElemStartNode ? Part::kStartNode : name == kElemJoins ? Part::kJoins : Part::kOther;
    } else if (depth == 3 && m_part == Part::kStartNode) {
        if (kTables.TypeOf(name, type)) link.startNode = h.ResolveRefElement(type, attrs);
    } else if (depth == 3 && m_part == Part::kJoins) {
        JoinRecord& join = link.joins.emplace_back();
        const AttributeMap map(attrs);
        join.type = ReadWord(map, kAttrType, h, JoinTypeFromText);
        join.cardinality = ReadWord(map, kAttrCardinality, h, CardinalityFromText);
    } else if (depth == 4 && m_part == Part::kJoins) {
        JoinRecord& join = link.joins.back();
        if (kTables.TypeOf(name, type))
            (join.inNode ? join.outNode : join.inNode) = h.ResolveRefElement(type, attrs);
        else if (kLinks.TypeOf(name, type))
            join.link = h.ResolveRefElement(type, attrs);
        else
            m_inDrivingTable = name == kElemDrivingTable;
    } else if (depth == 5 && m_inDrivingTable) {
        // Read as the table type its element names (a cube table as one); any other
        // element as a physical table.
        if (!kTables.TypeOf(name, type)) type = kTable;
        link.joins.back().drivingTable = h.ResolveRefElement(type, attrs);
    }
}

void SourceDefinitionChild::Reader::Resolve(QuorvexObject& h) {
    QuorvexObjectManager& manager = *h.GetManager();
    for (LinkRecord& link : m_links) {
        manager.ResolveReference(&link.startNode);
        for (JoinRecord& join : link.joins)
            for (QuorvexObjectStub** record : {&join.inNode, &join.outNode, &join.link, &join.drivingTable})
                manager.ResolveReference(record);
    }
}

void SourceDefinitionChild::Reader::ApplyDeferred(QuorvexObject& h, const Ref<ALogicalTableSource>& o) {
    ALogicalTableSource::SourceDefinition previous, definition;
    o->GetSourceDefinition(previous);
    definition.SetDistinct(previous.IsDistinct());
    Expr where;
    const bool parsed = h.GetManager()->ParseExpression(m_where.line, m_where.text, where, kExprPhysical);
    definition.SetWhereClause(parsed ? where : previous.GetWhereClause());
    const auto idOf = [](const QuorvexObjectStub* record) {
        const VoidRef object = record->GetObject();
        return object ? object->GetID() : VoidID::NullID();
    };
    // A link without its start node, and a join without its two tables and its link, are
    // left out.
    for (const LinkRecord& link : m_links) {
        if (idOf(link.startNode).IsNull()) continue;
        GraphNode node(idOf(link.startNode));
        for (const JoinRecord& join : link.joins) {
            if (idOf(join.inNode).IsNull() || idOf(join.outNode).IsNull() || idOf(join.link).IsNull()) continue;
            node.AddLink(DirectedLink(idOf(join.link), idOf(join.inNode), idOf(join.outNode), join.type,
                                      join.cardinality, idOf(join.drivingTable)));
        }
        definition.AddNode(node);
    }
    o->SetSourceDefinition(definition);
}

// --- Roles ----------------------------------------------------------------------------

// The multiplicity word: kept as read, and turned into the multiplicity when applied.
class MultiplicityAttribute : public AttributeSpec<ARole> {
public:
    void Write(ElementWriter& out, const ARole& role) const override {
        Multiplicity multiplicity;
        role.GetMultiplicity(multiplicity);
        out.Attribute(kAttrMultiplicity, RoleCardinalityToText(multiplicity.ToMultiplicityDefn()));
    }
    AttrValue Default() const override { return RoleCardinalityFromText(VxStringView()); }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(&ARole::GetMultiplicity); }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject& reader) const override {
        v = ReadWord(map, kAttrMultiplicity, reader, RoleCardinalityFromText);
    }
    void Apply(ARole& role, const AttrValue& v) const override {
        role.SetMultiplicity(Multiplicity(std::get<MultiplicityDefn>(v)));
    }
};

// The role's entity, a logical table or a logical level, as a bare reference read as the
// type its element names. A role whose element names none has none.
class EntityChild : public ChildSpec<ARole> {
public:
    void Write(ElementWriter& out, const Ref<ARole>& role) const override {
        out.RefObject(VoidRef::FromObject(role->GetEntity().GetObjectPointer()));
    }
    bool Matches(VxStringView name) const override {
        long type = 0;
        return Entities().TypeOf(name, type);
    }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(&ARole::GetEntity); }

    class Reader : public ChildReader<ARole> {
    public:
        void Start(QuorvexObject& h, int depth, const XMLCh* qname, const xercesc::Attributes& attrs) override {
            long type = 0;
            if (depth == 1 && Entities().TypeOf(VxStringView(qname), type)) m_record = h.ResolveRefElement(type, attrs);
        }
        void Resolve(QuorvexObject& h) override { h.GetManager()->ResolveReference(&m_record); }
        void Apply(QuorvexObject& h, const Ref<ARole>& role) override {
            role->SetEntity(h.ObjectOf<AEntity>(m_record));
        }

    private:
        QuorvexObjectStub* m_record = nullptr;
    };
    ReaderPtr<ARole> NewReader(RunArena& arena) const override { return ReaderPtr<ARole>(arena.New<Reader>()); }

private:
    static const RefFilter& Entities() {
        static const RefFilter filter = OnlyRefsTo({kLogicalTable, kLevel});
        return filter;
    }
};

// One element read through the table of its class, while it stands nested in another
// element (depth 1 is the nested element itself); applied to an object the caller gives.
template <class T>
class NestedElement {
public:
    NestedElement(const ElementSpec<T>& spec, RunArena& arena) : m_spec(spec) {
        for (const auto& child : spec.children) m_readers.push_back(child->NewReader(arena));
    }

    void Start(QuorvexObject& h, int depth, const XMLCh* qname, const xercesc::Attributes& attrs) {
        if (depth == 1) {
            const AttributeMap map(attrs);
            for (const auto& attribute : m_spec.attributes)
                attribute->Read(map, m_values.emplace_back(attribute->Default()), h);
            return;
        }
        if (m_active) {
            m_active->Start(h, depth - m_activeDepth + 1, qname, attrs);
            return;
        }
        for (size_t i = 0; i < m_spec.children.size(); ++i) {
            if (!m_spec.children[i]->Matches(VxStringView(qname))) continue;
            m_active = m_readers[i].get();
            m_activeDepth = depth;
            m_active->Start(h, 1, qname, attrs);
            return;
        }
    }
    void End(QuorvexObject& h, int depth) {
        if (m_active && !m_active->End(h, depth - m_activeDepth + 1)) m_active = nullptr;
    }
    void Characters(QuorvexObject& h, const XMLCh* chars, XMLSize_t length) {
        if (m_active) m_active->Characters(h, chars, length);
    }
    void Resolve(QuorvexObject& h) {
        for (auto& reader : m_readers) reader->Resolve(h);
    }
    void Apply(QuorvexObject& h, const Ref<T>& object) {
        for (size_t i = 0; i < m_values.size(); ++i) m_spec.attributes[i]->Apply(*object.Get(), m_values[i]);
        for (auto& reader : m_readers) reader->Apply(h, object);
    }

private:
    const ElementSpec<T>& m_spec;
    std::vector<AttrValue> m_values;
    std::vector<ReaderPtr<T>> m_readers;
    ChildReader<T>* m_active = nullptr;
    int m_activeDepth = 0;
};

// The join's roles, nested: every element in Roles is a role, read through the role's
// table, each with its own entity. They replace the join's roles in the commit: the roles
// the join already has take the script's values in order, new ones are made for the rest
// and those left over are deleted, so reading a join again changes nothing. A join
// without Roles has none.
class RolesChild : public ChildSpec<ARelationship> {
public:
    void Write(ElementWriter& out, const Ref<ARelationship>& join) const override {
        RelArgIter<ARole> role = join->GetRoles();
        if (role.AtEnd()) return;
        out.Text(OpenTag(kElemRoles));
        for (; !role.AtEnd(); ++role) {
            if (!*role) continue;
            out.Text(kMarkupOpen + kElemRole);
            for (const auto& attribute : RoleElement().attributes) attribute->Write(out, **role);
            out.EndOpenTag();
            for (const auto& child : RoleElement().children) child->Write(out, *role);
            out.Text(CloseTag(kElemRole));
        }
        out.Text(CloseTag(kElemRoles));
    }
    bool Matches(VxStringView name) const override { return name == kElemRoles; }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(&ARelationship::GetRoles); }

    class Reader : public ChildReader<ARelationship> {
    public:
        void Start(QuorvexObject& h, int depth, const XMLCh* qname, const xercesc::Attributes& attrs) override {
            if (depth == 2) m_roles.emplace_back(RoleElement(), h.GetManager()->Arena());
            if (depth >= 2) m_roles.back().Start(h, depth - 1, qname, attrs);
        }
        bool End(QuorvexObject& h, int depth) override {
            if (depth >= 2) m_roles.back().End(h, depth - 1);
            return depth > 1;
        }
        void Characters(QuorvexObject& h, const XMLCh* chars, XMLSize_t length) override {
            if (!m_roles.empty()) m_roles.back().Characters(h, chars, length);
        }
        void Resolve(QuorvexObject& h) override {
            for (NestedElement<ARole>& role : m_roles) role.Resolve(h);
        }
        void Apply(QuorvexObject& h, const Ref<ARelationship>& join) override;

    private:
        std::vector<NestedElement<ARole>> m_roles;
    };
    ReaderPtr<ARelationship> NewReader(RunArena& arena) const override {
        return ReaderPtr<ARelationship>(arena.New<Reader>());
    }
};

void RolesChild::Reader::Apply(QuorvexObject& h, const Ref<ARelationship>& join) {
    // The roles that lie in the join, in the join's order, are taken again.
    std::vector<Ref<ARole>> held;
    for (RelArgIter<ARole> role = join->GetRoles(); !role.AtEnd(); ++role)
        if (*role && (*role)->GetParent().GetObjectPointer() == join.Get()) held.push_back(*role);
    std::vector<QuorvexObjectStub> records(m_roles.size());
    for (size_t i = 0; i < m_roles.size(); ++i) {
        const Ref<ARole> role = i < held.size() ? held[i] : Ref<ARole>(h.GetGateway()->CreateObject(kRole));
        MetadataUtil::SetParent(VoidRef(role), VoidRef(join));
        m_roles[i].Apply(h, role);
        records[i].SetObject(VoidRef(role));
    }
    std::vector<QuorvexObjectStub*> listed;
    for (QuorvexObjectStub& record : records) listed.push_back(&record);
    ReplaceRelationMembers<ARole>(h, join->GetRoles(), listed);
    for (size_t i = m_roles.size(); i < held.size(); ++i) h.GetGateway()->DeleteObject(held[i]->GetID());
}
}  // namespace

const ElementSpec<ALogicalTableSource>& LogicalTableSourceElement() {
    using S = ALogicalTableSource;
    static const ElementSpec<S> spec{
        .attributes =
            {
                Bool<S>(kAttrIsActive, &S::IsActive, &S::SetActive, BoolStyle::kOnlyTrue, false),
                Bool<S>(kAttrIsSysGen, &S::IsSysGen, &S::SetSysGen, BoolStyle::kOnlyTrue, false),
                Bool<S>(kAttrCanCombine, &S::CanCombine, &S::SetCanCombine, BoolStyle::kOnlyTrue, false),
                // Into the definition the source has; the definition made once every
                // object is applied keeps it.
                Bool<S>(kAttrIsDistinct, &S::IsDistinct, &S::SetDistinct, BoolStyle::kOnlyTrue, false),
            },
        .children =
            {
                std::make_shared<ColumnMappingsChild>(),
                std::make_shared<SourceDefinitionChild>(),
                TaggedExpression(kElemGroupBy, &S::GetGroupBy, &S::SetGroupBy),
                TaggedExpression(kElemFragmentContent, &S::GetFragmentContent, &S::SetFragmentContent),
            },
    };
    return spec;
}

const ElementSpec<ARelationship>& LogicalComplexJoinElement() {
    using J = ARelationship;
    static const ElementSpec<J> spec{
        .attributes = {Word<J>(kAttrType, &J::GetJoinType, &J::SetJoinType, JoinTypeToText, JoinTypeFromText)},
        .children =
            {
                std::make_shared<RolesChild>(),
                TaggedRef<J>(kElemDrivingTable, &J::GetDrivingTable, &J::SetDrivingTable, AnyAs(kLogicalTable)),
            },
    };
    return spec;
}

const ElementSpec<ARole>& RoleElement() {
    static const ElementSpec<ARole> spec{
        .attributes =
            {
                std::make_shared<MultiplicityAttribute>(),
                Bool<ARole>(kAttrIsAggregate, &ARole::IsAggregate, &ARole::SetAggregate, BoolStyle::kAlways, false),
            },
        .children = {std::make_shared<EntityChild>()},
    };
    return spec;
}
