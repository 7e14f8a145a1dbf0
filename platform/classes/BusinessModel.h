#pragma once
// Classes of the business model: business models with their logical tables, columns,
// keys, foreign keys and folders, table sources and logical joins, dimensions with their
// levels, measures and aggregation rules.
#include "platform/expr/Expr.h"
#include "platform/model/Property.h"
#include "platform/types/BusinessTypes.h"
#include "platform/types/PrimitiveValue.h"
#include "platform/types/TableSourceTypes.h"

namespace qx_detail {
// The container of an object when it is of class P; null otherwise.
template <class P>
Ref<P> ContainerAs(const ARpObject& object) {
    const VoidRef parent = object.GetParent();
    if (!parent || !parent->GetMetaClass()->IsA(P::GetClassMetaClass())) return Ref<P>();
    return Ref<P>::FromObject(parent.GetObjectPointer());
}
}  // namespace qx_detail

// Whatever has logical columns and keys: logical tables and levels.
class AEntity : public ARpObject {
    QX_CLASS(AEntity)
    // The entity's columns, in their order.
    QX_ORDERED_RELATION(AAttribute, GetColumns)
    QX_LINK(AKey, GetPrimaryKey, SetPrimaryKey)
};

class ASubjectArea : public ARpObject {
    QX_CLASS(ASubjectArea)
    QX_PROPERTY(bool, IsClassicStar, SetClassicStar, false)
    QX_PROPERTY(bool, IsAvailable, SetAvailable, true)
    QX_RELATION(ALogicalTable, GetTables)
    QX_RELATION(ALogicalDisplayFolder, GetDisplayFolders)
};

class ALogicalTable : public AEntity {
    QX_CLASS(ALogicalTable)
    // Where the table is drawn in a diagram of its business model.
    QX_POSITION()
    QX_MAY_LIE_IN(ASubjectArea)
    QX_PARENT_SETTER(ASubjectArea, SetSubjectArea)
    QX_PROPERTY(bool, IsBridgeTable, SetBridgeTable, false)
    QX_LINK(AAttribute, GetLevelColumn, SetLevelColumn)
    QX_RELATION(ALogicalTableSource, GetTableSources)
    // Kept in step with the keys' and foreign keys' containers (AKey::SetEntity,
    // ALogicalForeignKey::SetEntity); a list may name others too.
    QX_RELATION(AKey, GetKeys)
    QX_RELATION(ALogicalForeignKey, GetForeignKeys)
};

class AAttribute : public ARpObject {
    QX_CLASS(AAttribute)
public:
    // The containing logical table; null when the column lies in none.
    Ref<ALogicalTable> GetLogicalTable() const { return qx_detail::ContainerAs<ALogicalTable>(*this); }

private:
    QX_MAY_LIE_IN(ALogicalTable)
    QX_PARENT_SETTER(ALogicalTable, SetLogicalTable)
    QX_PROPERTY(bool, IsDerived, SetDerived, false)
    QX_EXPR_PROPERTY(GetExpression, SetExpression)
    QX_LINK(AAttribute, GetCustomSortOrder, SetCustomSortOrder)
};

// A logical column defined by an expression.
class AAttributeDefn : public ARpObject {
    QX_CLASS(AAttributeDefn)
    // A column mapping's definition lies in its table source (MetadataUtil::SetParent).
    QX_MAY_LIE_IN(ALogicalTableSource)
    QX_LINK(AAttribute, GetAttribute, SetAttribute)
    QX_EXPR_PROPERTY(GetExpression, SetExpression)
};

class AKey : public ARpObject {
    QX_CLASS(AKey)
public:
    // The logical table or level whose key this is (its container); null when none.
    Ref<AEntity> GetEntity() const { return qx_detail::ContainerAs<AEntity>(*this); }
    // Makes the entity the container; a logical table also lists the key among its keys,
    // and the table the key leaves no longer does.
    void SetEntity(const Ref<AEntity>& entity);

private:
    QX_MAY_LIE_IN(ALogicalTable, ALevel)
    QX_PLACED_BY(AEntity, SetEntity)
    QX_PROPERTY(bool, IsChronKey, SetChronKey, false)
    QX_PROPERTY(bool, IsForDrillDown, SetForDrillDown, false)
    QX_ORDERED_RELATION(AAttribute, GetColumns)
};

class ALogicalForeignKey : public ARpObject {
    QX_CLASS(ALogicalForeignKey)
public:
    // The logical table the foreign key belongs to (its container); null when none.
    Ref<AEntity> GetEntity() const { return qx_detail::ContainerAs<AEntity>(*this); }
    // As AKey::SetEntity, with the table's foreign keys.
    void SetEntity(const Ref<AEntity>& entity);

private:
    QX_MAY_LIE_IN(ALogicalTable)
    QX_PLACED_BY(AEntity, SetEntity)
    QX_WORD_PROPERTY(SqlTableRef::JoinType, GetJoinType, SetJoinType, SqlTableRef::kInner, kJoinTypeWords)
    QX_ORDERED_RELATION(AAttribute, GetColumns)
    QX_LINK(AKey, GetCounterPartKey, SetCounterPartKey)
    QX_LINK(ALogicalTable, GetDrivingTable, SetDrivingTable)
};

class ALogicalSourceFolder : public ARpObject {
    QX_CLASS(ALogicalSourceFolder)
    QX_MAY_LIE_IN(ALogicalTable)
    QX_PARENT_SETTER(ALogicalTable, SetLogicalTable)
};

class ALogicalDisplayFolder : public ARpObject {
    QX_CLASS(ALogicalDisplayFolder)
    QX_MAY_LIE_IN(ASubjectArea)
    QX_PARENT_SETTER(ASubjectArea, SetSubjectArea)
    QX_RELATION(ADimension, GetDimensions)
    QX_RELATION(ALogicalTable, GetTables)
};

// --- Table sources and logical joins ---

// Where a logical table's rows come from: the physical tables it joins, how, and the
// physical expression each logical column maps to.
class ALogicalTableSource : public ARpObject {
    QX_CLASS(ALogicalTableSource)
public:
    using SourceDefinition = LogicalSourceDefinition;

    // The logical table the source belongs to (its container); null when none.
    Ref<ALogicalTable> GetLogicalTable() const { return qx_detail::ContainerAs<ALogicalTable>(*this); }
    // The definition names the objects that held its identifiers when it was set (see
    // ObjectLink): a table or join of the graph deleted since reads as the null identifier,
    // also after another object takes it.
    void GetSourceDefinition(SourceDefinition& out) const;
    void SetSourceDefinition(const SourceDefinition& definition);
    // The source definition's distinct flag.
    bool IsDistinct() const { return m_definition.IsDistinct(); }
    void SetDistinct(bool distinct);
    // Adds a column mapping to the source definition without copying it.
    void AddColumnMapping(const Expr& logical, const Expr& physical);
    size_t GetColumnMappingCount() const { return m_definition.GetColumnMappings().size(); }
    // Makes the table the container. A source that its table lists among its table
    // sources leaves it only for another table.
    void SetLogicalTable(const Ref<ALogicalTable>& table);

private:
    QX_MAY_LIE_IN(ALogicalTable)
    QX_PLACED_BY(ALogicalTable, SetLogicalTable)
    QX_PROPERTY(bool, IsActive, SetActive, false)
    QX_PROPERTY(bool, IsSysGen, SetSysGen, false)
    QX_PROPERTY(bool, CanCombine, SetCanCombine, false)
    QX_EXPR_PROPERTY(GetGroupBy, SetGroupBy)
    QX_EXPR_PROPERTY(GetFragmentContent, SetFragmentContent)
    // The attribute definitions that hold the physical side of the column mappings, the
    // i-th for the i-th mapping. They lie in the source, so they go when it goes.
    QX_RELATION(AAttributeDefn, GetMappingDefinitions)
    QX_VALUE(kData, GetSourceDefinition, SetSourceDefinition)
    QX_VALUE(kData, IsDistinct, SetDistinct)

    SourceDefinition m_definition;
    // Each identifier of the graph, node by node: the node, then per link its link, in
    // node, out node and driving table.
    std::vector<ObjectLink> m_graphObjects;
};

// A join between logical tables or levels; each end is a role that lies in the join.
class ARelationship : public ARpObject {
    QX_CLASS(ARelationship)
    QX_WORD_PROPERTY(SqlTableRef::JoinType, GetJoinType, SetJoinType, SqlTableRef::kInner, kJoinTypeWords)
    QX_RELATION(ARole, GetRoles)
    QX_LINK(ALogicalTable, GetDrivingTable, SetDrivingTable)
};

// One end of a logical join: the entity there and how many of its rows take part.
// It lies in its join (MetadataUtil::SetParent), whose element carries it.
class ARole : public ARpObject {
    QX_CLASS(ARole)
    QX_MAY_LIE_IN(ARelationship)
    QX_OUT_PROPERTY(Multiplicity, GetMultiplicity, SetMultiplicity)
    QX_PROPERTY(bool, IsAggregate, SetAggregate, false)
    QX_LINK(AEntity, GetEntity, SetEntity)
};

// --- Dimensions, levels, measures and aggregation rules ------------------------------

// A link from a level (the child) to a level above it (the parent). The child level
// contains its links and lists them in order; the parent level lists the links below it.
class ALevelToLevel : public ARpObject {
    QX_CLASS(ALevelToLevel)
public:
    Ref<ALevel> GetChildLevel() const { return qx_detail::ContainerAs<ALevel>(*this); }
    // The levels keep their lists in step. The child takes its parent's dimension, as do
    // the levels below it.
    void SetChildLevel(const Ref<ALevel>& level);
    Ref<ALevel> GetParentLevel() const { return Ref<ALevel>::FromObject(ResolveLink(m_parentLevel)); }
    void SetParentLevel(const Ref<ALevel>& level);

private:
    QX_MAY_LIE_IN(ALevel)
    QX_PLACED_BY(ALevel, SetChildLevel)
    QX_VALUE(kLink, GetParentLevel, SetParentLevel)
    ObjectLink m_parentLevel;
    QX_LINK(ARole, GetParentRole, SetParentRole)
    QX_LINK(ARole, GetChildRole, SetChildRole)
};

class ADimension : public ARpObject {
    QX_CLASS(ADimension)
    QX_MAY_LIE_IN(ASubjectArea)
    QX_PARENT_SETTER(ASubjectArea, SetSubjectArea)
    QX_PROPERTY(bool, IsTimeDim, SetTimeDim, false)
    QX_RELATION(ALevel, GetRootLevels)
    QX_LINK(ALevel, GetDefaultRootLevel, SetDefaultRootLevel)
};

class ALevel : public AEntity {
    QX_CLASS(ALevel)
public:
    // The dimension the level lies in (its container); null when none.
    Ref<ADimension> GetDimension() const { return qx_detail::ContainerAs<ADimension>(*this); }
    // Makes the dimension the container; the levels below follow. Refused, before anything
    // moves, where a level above one of those levels, not one of them, lies in another
    // dimension: the level's script would place it there.
    void SetDimension(const Ref<ADimension>& dimension);
    // Levels that move together (two may share a level below them) are placed one by one,
    // unchecked, each adding the levels it moved to the list, and each of those is then
    // checked where it ends.
    void MoveToDimension(const Ref<ADimension>& dimension, std::vector<ALevel*>& moved);
    // Raises an error where a level above this one lies in another dimension than this one.
    void RefuseAboveElsewhere();
    // The links to the levels above, in order.
    void GetParentLevelLinks(std::vector<Ref<ALevelToLevel>>& links) const;

private:
    friend class ALevelToLevel;
    // A level of those checked and a level above it, not one of them, that lies elsewhere.
    struct AboveElsewhere {
        ALevel* below = nullptr;
        Ref<ALevel> above;
        explicit operator bool() const { return below != nullptr; }
    };
    // The first level above one of the levels, not one of them (passing over the link
    // given), that lies in another dimension than the one given.
    static AboveElsewhere FindAboveElsewhere(const std::vector<ALevel*>& levels, const Ref<ADimension>& dimension,
                                             const ALevelToLevel* passed = nullptr);
    // Raises the error that begins with `refused`, naming the levels found.
    [[noreturn]] static void Refuse(const VxString& refused, const ALevel& moved, const AboveElsewhere& found);
    // Puts the levels into the dimension, unchecked.
    static void Carry(const std::vector<ALevel*>& levels, const Ref<ADimension>& dimension);
    // Puts the level below, with the levels below it, into the dimension of the level above.
    static void InheritDimension(const Ref<ALevel>& below, const Ref<ALevel>& above);
    // Raises an error, before the link changes, where linking the level below to the level
    // above would put a level above it, or above a level below it, in another dimension.
    static void RefuseTwoDimensions(const Ref<ALevel>& below, const Ref<ALevel>& above, const ALevelToLevel& link);
    QX_MAY_LIE_IN(ADimension)
    QX_PLACED_BY(ADimension, SetDimension)
    QX_PROPERTY(bool, IsGTA, SetGTA, false)
    QX_PROPERTY(bool, IsFDUC, SetFDUC, false)
    QX_PROPERTY(uint32_t, GetMemberCount, SetMemberCount, 0)
    QX_OUT_PROPERTY(PrimitiveValue, GetLevelConstant, SetLevelConstant)
    QX_RELATION(ALevel, GetPreferredDrillDown)
    QX_LINK(ALevelToLevel, GetDefaultParentLevelLink, SetDefaultParentLevelLink)
    // Kept by the links: those whose child is the level, in an order the owner may
    // change, and those whose parent is the level.
    QX_ORDERED_RELATION(ALevelToLevel, GetParentLinks)
    QX_RELATION(ALevelToLevel, GetChildLinks)
};

// How a logical column's values aggregate.
class AMeasureDefn : public ARpObject {
    QX_CLASS(AMeasureDefn)
public:
    // The column measured (the container); null when none.
    Ref<AAttribute> GetAttribute() const { return qx_detail::ContainerAs<AAttribute>(*this); }

private:
    QX_MAY_LIE_IN(AAttribute)
    QX_PARENT_SETTER(AAttribute, SetAttribute)
    QX_PROPERTY(bool, IsCommutative, SetCommutative, false)
};

// How a measure aggregates, along one dimension or over all.
class AAggrRule : public ARpObject {
    QX_CLASS(AAggrRule)
public:
    // The measure the rule belongs to (the container); null when none.
    Ref<AMeasureDefn> GetMeasureDefn() const { return qx_detail::ContainerAs<AMeasureDefn>(*this); }

private:
    QX_MAY_LIE_IN(AMeasureDefn)
    QX_PARENT_SETTER(AMeasureDefn, SetMeasureDefn)
    QX_PROPERTY(bool, IsDefault, SetDefault, false)
    QX_EXPR_PROPERTY(GetExpression, SetExpression)
    QX_LINK(ADimension, GetBasedOnDimension, SetBasedOnDimension)
};

// How a measure aggregates when it is read from one table source.
class AOverrideAggrRule : public ARpObject {
    QX_CLASS(AOverrideAggrRule)
public:
    Ref<AMeasureDefn> GetMeasureDefn() const { return qx_detail::ContainerAs<AMeasureDefn>(*this); }

private:
    QX_MAY_LIE_IN(AMeasureDefn)
    QX_PARENT_SETTER(AMeasureDefn, SetMeasureDefn)
    QX_LINK(ALogicalTableSource, GetLogicalTableSource, SetLogicalTableSource)
    QX_EXPR_PROPERTY(GetExpression, SetExpression)
};
