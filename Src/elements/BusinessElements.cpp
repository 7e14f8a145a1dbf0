// The elements of the business model's core. Attributes that the reader takes with no
// effect (a logical table's isLookupTable, isSysGen and isDimOnly, a column's
// isWriteable) are left out: an attribute no table names is ignored.
#include "Src/elements/BusinessElements.h"

#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "Src/vocabulary/TypeIds.h"

using namespace TypeIds;
using namespace Vocab;

namespace {
// A key is primary when its entity's primary key is the key itself; a key without an
// entity is not. Read as true, it becomes its entity's primary key (the parent is applied
// first); read as false or absent, it stops being its entity's primary key, whichever of
// the entity's keys the commit applies first.
class PrimaryKeyAttribute : public AttributeSpec<AKey> {
public:
    void Write(ElementWriter& out, const AKey& key) const override {
        const Ref<AEntity> entity = key.GetEntity();
        if (entity && entity->GetPrimaryKey().GetObjectPointer() == &key) out.Attribute(kAttrIsPrimary, kWordTrue);
    }
    AttrValue Default() const override { return false; }
    bool Carries(const AMetaValue& value) const override { return value.IsGetter(&AEntity::GetPrimaryKey); }
    void Read(const AttributeMap& map, AttrValue& v, const QuorvexObject&) const override {
        bool primary = false;
        QuorvexObject::ReadBool(kAttrIsPrimary, map, primary);
        v = primary;
    }
    void Apply(AKey& key, const AttrValue& v) const override {
        const Ref<AEntity> entity = key.GetEntity();
        if (!entity) return;
        if (std::get<bool>(v))
            entity->SetPrimaryKey(Ref<AKey>(&key));
        else if (entity->GetPrimaryKey().GetObjectPointer() == &key)
            entity->SetPrimaryKey(Ref<AKey>());
    }
};
}  // namespace

const ElementSpec<ASubjectArea>& BusinessModelElement() {
    using B = ASubjectArea;
    static const ElementSpec<B> spec{
        .attributes =
            {
                Bool<B>(kAttrIsClassicStar, &B::IsClassicStar, &B::SetClassicStar, BoolStyle::kAlways, false),
                Bool<B>(kAttrIsAvailable, &B::IsAvailable, &B::SetAvailable, BoolStyle::kAlways, true),
            },
        .children =
            {
                RefList<B>(kElemTables, &B::GetTables, AnyAs(kLogicalTable)),
                // Once every object of the script is applied.
                RefList<B>(kElemDisplayFolders, &B::GetDisplayFolders, AnyAs(kLogicalDisplayFolder),
                           ListOptions{.pass = ApplyPass::kDeferred}),
            },
    };
    return spec;
}

const ElementSpec<ALogicalTable>& LogicalTableElement() {
    using T = ALogicalTable;
    // The keys' and foreign keys' own elements keep these lists; a table element without
    // them leaves them as they are.
    constexpr ListOptions kReadOnly{.written = false, .absentLeavesRelation = true};
    static const ElementSpec<T> spec{
        .attributes =
            {
                Bool<T>(kAttrIsBridgeTable, &T::IsBridgeTable, &T::SetBridgeTable, BoolStyle::kOnlyTrue, false),
                Position<T>(),
            },
        .children =
            {
                TaggedRef<T>(kElemLevelColumn, &T::GetLevelColumn, &T::SetLevelColumn, AnyAs(kLogicalColumn)),
                RefList<T>(kElemColumns, &T::GetColumns, AnyAs(kLogicalColumn)),
                RefList<T>(kElemTableSources, &T::GetTableSources, AnyAs(kTableSource)),
                RefList<T>(kElemKeys, &T::GetKeys, AnyAs(kLogicalKey), kReadOnly),
                RefList<T>(kElemForeignKeys, &T::GetForeignKeys, AnyAs(kLogicalForeignKey), kReadOnly),
            },
    };
    return spec;
}

const ElementSpec<AAttribute>& LogicalColumnElement() {
    using C = AAttribute;
    static const ElementSpec<C> spec{
        .attributes = {Bool<C>(kAttrIsDerived, &C::IsDerived, &C::SetDerived, BoolStyle::kOnlyTrue, false)},
        .children =
            {
                RelativeExpression<C>(&C::GetExpression, &C::SetExpression, kExprLogical, &C::GetLogicalTable,
                                      ExprWrite::kWhenNotEmpty),
                // Only a RefLogicalColumn counts; any other element ends the wrapper.
                TaggedRef<C>(kElemCustomSortOrder, &C::GetCustomSortOrder, &C::SetCustomSortOrder,
                             OnlyRefsTo({kLogicalColumn}), RefStore::kLastWins, ApplyPass::kFirst,
                             RefusedRef::kEndsWrapper),
                IgnoredRef<C>(kElemDescriptorID, OnlyRefsTo({kLogicalColumn}), RefusedRef::kEndsWrapper),
            },
    };
    return spec;
}

const ElementSpec<AAttributeDefn>& AttrDefnElement() {
    using D = AAttributeDefn;
    static const ElementSpec<D> spec{
        .children =
            {
                BareRef<D>(kLogicalColumn, &D::GetAttribute, &D::SetAttribute),
                Expression<D>(&D::GetExpression, &D::SetExpression, kExprLogical),
            },
    };
    return spec;
}

const ElementSpec<AKey>& LogicalKeyElement() {
    static const ElementSpec<AKey> spec{
        .attributes =
            {
                std::make_shared<PrimaryKeyAttribute>(),
                Bool<AKey>(kAttrIsChronKey, &AKey::IsChronKey, &AKey::SetChronKey, BoolStyle::kOnlyTrue, false),
                Bool<AKey>(kAttrIsForDrillDown, &AKey::IsForDrillDown, &AKey::SetForDrillDown, BoolStyle::kOnlyTrue,
                           false),
            },
        .children = {RefList<AKey>(kElemColumns, &AKey::GetColumns, AnyAs(kLogicalColumn))},
    };
    return spec;
}

const ElementSpec<ALogicalForeignKey>& LogicalForeignKeyElement() {
    using F = ALogicalForeignKey;
    static const ElementSpec<F> spec{
        .attributes = {Word<F>(kAttrType, &F::GetJoinType, &F::SetJoinType, JoinTypeToText, JoinTypeFromText)},
        .children =
            {
                RefList<F>(kElemColumns, &F::GetColumns, AnyAs(kLogicalColumn)),
                TaggedRef<F>(kElemCounterPartKey, &F::GetCounterPartKey, &F::SetCounterPartKey, AnyAs(kLogicalKey)),
                TaggedRef<F>(kElemDrivingTable, &F::GetDrivingTable, &F::SetDrivingTable, AnyAs(kLogicalTable)),
            },
    };
    return spec;
}

const ElementSpec<ALogicalSourceFolder>& LogicalSourceFolderElement() {
    static const ElementSpec<ALogicalSourceFolder> spec{};
    return spec;
}

const ElementSpec<ALogicalDisplayFolder>& LogicalDisplayFolderElement() {
    using F = ALogicalDisplayFolder;
    static const ElementSpec<F> spec{
        .children =
            {
                RefList<F>(kElemDimensions, &F::GetDimensions, AnyAs(kDimension)),
                RefList<F>(kElemTables, &F::GetTables, AnyAs(kLogicalTable)),
            },
    };
    return spec;
}
