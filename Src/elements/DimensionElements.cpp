// The elements of dimensions, levels, measure definitions and aggregation rules.
// Attributes that the reader takes with no effect (a dimension's isRagged, isSkipped and
// isValueBased, a level's isUniqueSrcKey) are left out: an attribute no table names is
// ignored.
#include "Src/elements/DimensionElements.h"

#include "Src/vocabulary/TypeIds.h"

#include <algorithm>
#include <unordered_map>

using namespace TypeIds;
using namespace Vocab;

namespace {
// A level constant of this data type is never written.
constexpr VxDataType kUnwrittenConstantType = static_cast<VxDataType>(25);

// The level constant as a literal: a value of a text type between single quotes, of any
// other type as its own text; nothing for a null constant or one of the unwritten type.
// It reads back as the value the literal stands for; a level element without it has no
// constant.
class LevelConstantAttribute : public AttributeSpec<ALevel> {
public:
    void Write(ElementWriter& out, const ALevel& level) const override {
        PrimitiveValue constant;
        level.GetLevelConstant(constant);
        if (constant.IsNull() || constant.GetVxDataType() == kUnwrittenConstantType) return;
        out.Attribute(kAttrLevelConst, constant.ToLiteral());
    }
    AttrValue Default() const override { return VxString(); }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(&ALevel::GetLevelConstant); }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject&) const override {
        VxString text;
        QuorvexObject::ReadString(kAttrLevelConst, map, text);
        v = std::move(text);
    }
    void Apply(ALevel& level, const AttrValue& v) const override {
        const VxString& text = std::get<VxString>(v);
        level.SetLevelConstant(text.empty() ? PrimitiveValue() : PrimitiveValue::VxStringToPrimitiveValue(text));
    }
};

// Makes the listed levels, in order, the levels above the level: a link to a listed level
// stays as it is (with its identity), one is made for each listed level that has none,
// and the other links of the level are deleted. Records that resolved to no level are
// passed over. The other links go in the commit's first pass, and the new ones come once
// every level lies in the dimension the run placed it in: on the way, no level lies below
// levels of two dimensions.
//
// The listed levels, in the list's order, each with the level's link to it (null where it
// has none); the other links go where `dropOthers` says so.
std::vector<std::pair<Ref<ALevel>, Ref<ALevelToLevel>>> ListedParentLinks(
    const QuorvexObject& h, const Ref<ALevel>& level, const std::vector<QuorvexObjectStub*>& records, bool dropOthers) {
    std::vector<Ref<ALevelToLevel>> current;
    level->GetParentLevelLinks(current);
    std::unordered_multimap<const ARpObject*, size_t> byParent;
    for (size_t i = 0; i < current.size(); ++i) byParent.emplace(current[i]->GetParentLevel().GetObjectPointer(), i);
    std::vector<std::pair<Ref<ALevel>, Ref<ALevelToLevel>>> listed;
    listed.reserve(records.size());
    for (const QuorvexObjectStub* record : records) {
        const Ref<ALevel> parent = h.ObjectOf<ALevel>(record);
        if (!parent) continue;
        Ref<ALevelToLevel> link;
        if (auto same = byParent.find(parent.GetObjectPointer()); same != byParent.end()) {
            link = std::move(current[same->second]);
            byParent.erase(same);
        }
        listed.emplace_back(parent, std::move(link));
    }
    if (dropOthers)
        for (const Ref<ALevelToLevel>& unlisted : current)
            if (unlisted) h.GetGateway()->DeleteObject(unlisted->GetID());
    return listed;
}

void DropUnlistedParentLinks(const QuorvexObject& h, const Ref<ALevel>& level,
                             const std::vector<QuorvexObjectStub*>& records) {
    ListedParentLinks(h, level, records, true);
}

void LinkListedParents(const QuorvexObject& h, const Ref<ALevel>& level,
                       const std::vector<QuorvexObjectStub*>& records) {
    std::vector<Ref<ALevelToLevel>> wanted;
    for (auto& [parent, link] : ListedParentLinks(h, level, records, false)) {
        if (!link) {
            link = Ref<ALevelToLevel>(h.GetGateway()->CreateObject(kLevelToLevel));
            link->SetChildLevel(level);
            link->SetParentLevel(parent);
        }
        wanted.push_back(std::move(link));
    }

    // New links stand after the kept ones; the list order is restored only when it differs.
    std::vector<Ref<ALevelToLevel>> current;
    level->GetParentLevelLinks(current);
    if (current == wanted) return;
    BinaryRelIter<ALevelToLevel> list = level->GetParentLinks();
    for (const Ref<ALevelToLevel>& link : wanted) {
        list.Erase(link->GetID());
        list.Insert(link);
    }
}

// The levels above a level, one bare reference per link (none for a link whose parent
// level is gone); read, they replace the level's links.
class ParentLevelsChild : public ChildSpec<ALevel> {
public:
    void Write(ElementWriter& out, const Ref<ALevel>& level) const override {
        std::vector<Ref<ALevelToLevel>> links;
        level->GetParentLevelLinks(links);
        // A list of nothing but links to deleted levels is no list: it would read back as none.
        if (std::none_of(links.begin(), links.end(),
                         [](const Ref<ALevelToLevel>& link) { return link->GetParentLevel(); }))
            return;
        out.Text(kMarkupOpen + kElemParentLevels + u">\n");
        for (const Ref<ALevelToLevel>& link : links) out.RefObject(link->GetParentLevel());
        out.Text(kMarkupOpenEnd + kElemParentLevels + u">\n");
    }
    bool Matches(VxStringView name) const override { return name == kElemParentLevels; }
    bool Carries(const AMetaValue& value) const override {
        return value.IsGetter(&ALevel::GetParentLinks) || value.IsGetter(&ALevelToLevel::GetParentLevel);
    }

    class Reader : public ChildReader<ALevel> {
    public:
        void Start(QuorvexObject& h, int depth, const XMLCh*, const xercesc::Attributes& attrs) override {
            if (depth == 2) m_records.push_back(h.ResolveRefElement(kLevel, attrs));
        }
        void Resolve(QuorvexObject& h) override { h.GetManager()->ResolveAll(m_records); }
        std::vector<QuorvexObjectStub*>* References() override { return &m_records; }
        void Apply(QuorvexObject& h, const Ref<ALevel>& level) override {
            DropUnlistedParentLinks(h, level, m_records);
        }
        void ApplyFinished(QuorvexObject& h, const Ref<ALevel>& level) override {
            LinkListedParents(h, level, m_records);
        }

    private:
        std::vector<QuorvexObjectStub*> m_records;
    };
    ReaderPtr<ALevel> NewReader(RunArena& arena) const override { return ReaderPtr<ALevel>(arena.New<Reader>()); }
};

// Whether the child level's default link leads to the same parent level as this link; an
// absent level counts as the same as another absent one.
class DefaultParentLevelAttribute : public AttributeSpec<ALevelToLevel> {
public:
    void Write(ElementWriter& out, const ALevelToLevel& link) const override {
        const Ref<ALevel> child = link.GetChildLevel();
        const Ref<ALevelToLevel> byDefault = child ? child->GetDefaultParentLevelLink() : Ref<ALevelToLevel>();
        const Ref<ALevel> defaultParent = byDefault ? byDefault->GetParentLevel() : Ref<ALevel>();
        const Ref<ALevel> parent = link.GetParentLevel();
        const bool same = (defaultParent ? defaultParent->GetID() : VoidID()) == (parent ? parent->GetID() : VoidID());
        out.Attribute(kAttrIsDefaultParentLevel, same ? kWordTrue : kWordFalse);
    }
    AttrValue Default() const override { return false; }
    bool Carries(const AMetaValue&) const override { return false; }
    void Read(const AttributeMap&, AttrValue&, const QuorvexObject&) const override {}
    void Apply(ALevelToLevel&, const AttrValue&) const override {}
};

// The table the rule's expression is printed against: that of the measure's column; null
// when the rule has no measure or the measure no column.
Ref<ALogicalTable> MeasureTable(const AAggrRule& rule) {
    const Ref<AMeasureDefn> measure = rule.GetMeasureDefn();
    const Ref<AAttribute> column = measure ? measure->GetAttribute() : Ref<AAttribute>();
    return column ? column->GetLogicalTable() : Ref<ALogicalTable>();
}
}  // namespace

const ElementSpec<ADimension>& DimensionElement() {
    using D = ADimension;
    static const ElementSpec<D> spec{
        .attributes = {Bool<D>(kAttrIsTimeDim, &D::IsTimeDim, &D::SetTimeDim, BoolStyle::kOnlyTrue, false)},
        .children =
            {
                RefList<D>(kElemRootLevels, &D::GetRootLevels, AnyAs(kLevel)),
                TaggedRef<D>(kElemDefaultRootLevel, &D::GetDefaultRootLevel, &D::SetDefaultRootLevel, AnyAs(kLevel)),
            },
    };
    return spec;
}

const ElementSpec<ALevel>& LogicalLevelElement() {
    using L = ALevel;
    static const ElementSpec<L> spec{
        .attributes =
            {
                Bool<L>(kAttrIsGTA, &L::IsGTA, &L::SetGTA, BoolStyle::kAlways, false),
                Bool<L>(kAttrIsFDUC, &L::IsFDUC, &L::SetFDUC, BoolStyle::kAlways, false),
                Number<L, uint32_t>(kAttrMemberCount, &L::GetMemberCount, &L::SetMemberCount, std::nullopt, 0u),
                std::make_shared<LevelConstantAttribute>(),
            },
        .children =
            {
                RefList<L>(kElemColumns, &L::GetColumns, AnyAs(kLogicalColumn)),
                std::make_shared<ParentLevelsChild>(),
                RefList<L>(kElemPreferredDrillDown, &L::GetPreferredDrillDown, AnyAs(kLevel)),
                IgnoredRef<L>(kElemParentKey, AnyAs(kLogicalKey)),
            },
    };
    return spec;
}

const ElementSpec<ALevelToLevel>& LevelToLevelElement() {
    using K = ALevelToLevel;
    static const ElementSpec<K> spec{
        .attributes = {std::make_shared<DefaultParentLevelAttribute>()},
        .children =
            {
                TaggedRef<K>(kElemParentLevel, &K::GetParentLevel, nullptr, AnyAs(kLevel)),
                TaggedRef<K>(kElemChildLevel, &K::GetChildLevel, nullptr, AnyAs(kLevel)),
                TaggedRef<K>(kElemParentRole, &K::GetParentRole, nullptr, AnyAs(kRole)),
                TaggedRef<K>(kElemChildRole, &K::GetChildRole, nullptr, AnyAs(kRole)),
            },
    };
    return spec;
}

const ElementSpec<AMeasureDefn>& MeasureDefnElement() {
    using M = AMeasureDefn;
    static const ElementSpec<M> spec{
        .attributes = {Bool<M>(kAttrIsCommutative, &M::IsCommutative, &M::SetCommutative, BoolStyle::kAlways, false)},
        .children = {Skipped<M>(kElemRules), Skipped<M>(kElemOverrideRules)},
    };
    return spec;
}

const ElementSpec<AAggrRule>& AggrRuleElement() {
    using R = AAggrRule;
    static const ElementSpec<R> spec{
        .attributes = {Bool<R>(kAttrIsDefault, &R::IsDefault, &R::SetDefault, BoolStyle::kOnlyTrue, false)},
        .children =
            {
                RelativeExpression<R>(&R::GetExpression, &R::SetExpression, kExprLogical, &MeasureTable),
                TaggedRef<R>(kElemBasedOnDimension, &R::GetBasedOnDimension, &R::SetBasedOnDimension,
                             AnyAs(kDimension)),
            },
    };
    return spec;
}

const ElementSpec<AOverrideAggrRule>& OverrideAggrRuleElement() {
    using O = AOverrideAggrRule;
    static const ElementSpec<O> spec{
        .children =
            {
                BareRef<O>(kTableSource, &O::GetLogicalTableSource, &O::SetLogicalTableSource),
                Expression<O>(&O::GetExpression, &O::SetExpression, kExprLogical),
            },
    };
    return spec;
}
