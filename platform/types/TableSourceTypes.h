#pragma once
// Value types of logical table sources: the join graph over the physical tables a source
// reads (start nodes with the directed links that leave them) and the source definition
// that holds the graph with the source's distinct flag, column mappings and where clause.
#include <utility>
#include <vector>

#include "platform/expr/Expr.h"
#include "platform/model/VoidID.h"
#include "platform/types/BusinessTypes.h"

// A join from the in node to the out node through a physical foreign key or complex join
// (the link), with its join type, its cardinality and the table that drives it (null when
// none does).
class DirectedLink {
public:
    DirectedLink() = default;
    DirectedLink(const VoidID& link, const VoidID& inNode, const VoidID& outNode, SqlTableRef::JoinType joinType,
                 JoinCardinality cardinality, const VoidID& drivingTable)
        : m_link(link),
          m_inNode(inNode),
          m_outNode(outNode),
          m_joinType(joinType),
          m_cardinality(cardinality),
          m_drivingTable(drivingTable) {}

    const VoidID& GetLinkID() const { return m_link; }
    const VoidID& GetInNode() const { return m_inNode; }
    const VoidID& GetOutNode() const { return m_outNode; }
    SqlTableRef::JoinType GetJoinType() const { return m_joinType; }
    JoinCardinality GetCardinality() const { return m_cardinality; }
    const VoidID& GetDrivingTable() const { return m_drivingTable; }

    bool operator==(const DirectedLink&) const = default;

private:
    VoidID m_link, m_inNode, m_outNode;
    SqlTableRef::JoinType m_joinType = SqlTableRef::kInner;
    JoinCardinality m_cardinality = kCardinalityNone;
    VoidID m_drivingTable;
};

// The links that leave one node, in the order they were added.
using NodeLinkSet = std::vector<DirectedLink>;

// A table of the join graph (a physical table or cube table) with its leaving links.
class GraphNode {
public:
    GraphNode() = default;
    explicit GraphNode(const VoidID& node) : m_node(node) {}

    const VoidID& GetNodeID() const { return m_node; }
    void GetAdjacentLinks(NodeLinkSet& links) const { links = m_links; }
    void AddLink(const DirectedLink& link) { m_links.push_back(link); }

    bool operator==(const GraphNode&) const = default;

private:
    VoidID m_node;
    NodeLinkSet m_links;
};

// Where a logical table source's rows come from.
class LogicalSourceDefinition {
public:
    // A logical expression (the logical column) and the physical expression it maps to.
    using ColumnMapping = std::pair<Expr, Expr>;

    bool IsDistinct() const { return m_distinct; }
    void SetDistinct(bool distinct) { m_distinct = distinct; }

    const std::vector<ColumnMapping>& GetColumnMappings() const { return m_columnMappings; }
    void AddColumnMapping(const Expr& logical, const Expr& physical) {
        m_columnMappings.emplace_back(logical, physical);
    }
    void RemoveLastColumnMapping() { m_columnMappings.pop_back(); }

    // The join graph's nodes, in order.
    const std::vector<GraphNode>& GetNodes() const { return m_nodes; }
    void AddNode(const GraphNode& node) { m_nodes.push_back(node); }
    void SetNodes(std::vector<GraphNode> nodes) { m_nodes = std::move(nodes); }

    const Expr& GetWhereClause() const { return m_whereClause; }
    void SetWhereClause(const Expr& whereClause) { m_whereClause = whereClause; }

    // Ties the objects its expressions name (see Expr::TieObjects).
    void TieExpressions(const ARpGateway* gateway) {
        for (ColumnMapping& mapping : m_columnMappings) {
            mapping.first = mapping.first.TieObjects(gateway);
            mapping.second = mapping.second.TieObjects(gateway);
        }
        m_whereClause = m_whereClause.TieObjects(gateway);
    }

    bool operator==(const LogicalSourceDefinition&) const = default;

private:
    bool m_distinct = false;
    std::vector<ColumnMapping> m_columnMappings;
    std::vector<GraphNode> m_nodes;
    Expr m_whereClause;
};
