/*
 * Fills a gateway with a seeded random repository of about objectCount objects, one database at a
 * time. Each database gets a physical catalog of up to four schemas of up to 25 tables, then a
 * business model and presentation catalog over those tables, then variables and security, then
 * marketing objects and a project, and a cube if there is room. A Built record carries what the
 * business, variable and security builders make to the marketing builder, so the three builders
 * must run in that order. Objects still missing after the last whole database are made as extra
 * columns spread over that database's tables.
 */
#include "SyntheticRepository.h"

#include <algorithm>
#include <functional>
#include <random>

#include "platform/classes/Classes.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/expr/ExprParser.h"
#include "platform/model/ARpGateway.h"
#include "platform/model/MetadataUtil.h"

namespace {
// Each call adds one object to the gateway; the cost constants below count one object per Make or
// CreateObject call.
template <class T>
Ref<T> Make(ARpGateway& gw, long type, const VxString& name) {
    Ref<T> object(gw.CreateObject(type));
    object->SetName(name);
    return object;
}

// Appends the string form of n to prefix, so Name(u"Table", 3) reads Table3.
VxString Name(const char16_t* prefix, size_t n) { return prefix + BaseStringUtil::StringFrom(n); }

// Takes a relation id directly, for callers that use a class's static relation getter rather than
// an object's relation argument.
void Relate(RelID relation, const VoidRef& owner, const VoidRef& member) {
    ARelation::InsertRelationship(relation, {owner, member});
}
// The relation id and its owner both come from the relation argument an object's getter returns,
// such as model->GetTables().
template <class M>
void Append(RelArgIter<M> relation, const VoidRef& member) {
    ARelation::InsertRelationship(relation.GetRelID(), {relation.GetOwner(), member});
}

// Only the expression tree is returned; the parser's error text stays local to this function.
Expr Parse(ARpGateway& gw, const VxString& text, ExprType kind) {
    Expr expression;
    VxString error;
    SMEPParse::PellamCreateExprTree(text, expression, error, &gw, kind, nullptr);
    return expression;
}

// The qualified name is what expression texts passed to Parse use to refer to an object.
VxString NameOf(const VoidRef& object) { return MetadataUtil::GenerateQualifiedName(object); }

// The physical tables of one database, with the columns each logical column maps to.
struct PhysicalTable {
    Ref<ATable> table;
    // Kept in creation order. columns[0] is the table's key column and its only non-nullable one,
    // and the first five are the columns the business model maps.
    std::vector<Ref<AColumn>> columns;
};

// What the later layers of a database refer to.
struct Built {
    // Set by BuildBusinessAndPresentation and read by BuildMarketingAndProject for its cache,
    // target and list catalogs.
    Ref<ACatalogFolder> catalog;
    std::vector<Ref<ALogicalTable>> logicalTables;
    // The presentation columns of all logical tables in order, so [0] and [1] are the first
    // table's key column and its second column.
    std::vector<Ref<AFolderAttr>> shownColumns;
    // The block, variables, group and users are filled by BuildVariablesAndSecurity before
    // BuildMarketingAndProject reads them.
    Ref<ASessionVariableBlock> block;
    std::vector<Ref<ARpVariable>> variables;
    Ref<ASecurityRole> group;
    std::vector<Ref<AUser>> users;
};

// The business model over one database's tables: a logical table for each with some of
// its columns (one derived), a key and a table source mapping them; foreign keys and logical
// joins between neighbours; a dimension with levels; measures with aggregation rules; and
// the presentation catalog over it.
void BuildBusinessAndPresentation(ARpGateway& gw, size_t d, const std::vector<PhysicalTable>& tables,
                                  const std::function<int(int, int)>& between, Built& built) {
    auto model = Make<ASubjectArea>(gw, 2000, Name(u"Sales Model ", d));
    model->SetDescription(u"Orders, customers and products of warehouse " + BaseStringUtil::StringFrom(d));
    auto catalog = Make<ACatalogFolder>(gw, 4004, Name(u"Sales Catalog ", d));
    catalog->SetSubjectArea(model);
    built.catalog = catalog;
    auto folder = Make<ALogicalDisplayFolder>(gw, 2052, u"Main");
    folder->SetSubjectArea(model);
    Append(model->GetDisplayFolders(), folder);

    // The levels come out as Year, then Month, then Day. Year becomes the root and default root,
    // and each later level gets a link to the one above it, which makes two links.
    auto dimension = Make<ADimension>(gw, 2019, u"Time");
    dimension->SetSubjectArea(model);
    Ref<ALevel> above;
    for (const char16_t* name : {u"Year", u"Month", u"Day"}) {
        auto level = Make<ALevel>(gw, 2025, name);
        level->SetDimension(dimension);
        if (above) {
            // Created without Make, so the link object has no name.
            Ref<ALevelToLevel> link(gw.CreateObject(2027));
            link->SetChildLevel(level);
            link->SetParentLevel(above);
        } else {
            Append(dimension->GetRootLevels(), level);
            dimension->SetDefaultRootLevel(level);
        }
        above = level;
    }

    // The previous table and its key, used for the foreign key and join made on every fourth
    // table.
    Ref<ALogicalTable> previous;
    Ref<AKey> previousKey;
    for (size_t t = 0; t < tables.size(); ++t) {
        const PhysicalTable& physical = tables[t];
        auto table = Make<ALogicalTable>(gw, 2035, Name(u"Area ", t));
        table->SetSubjectArea(model);
        // The draws come from the same generator as the physical layer's, so any change in the
        // number of draws here shifts every random value of later databases.
        table->SetPosition(between(0, 900), between(0, 700));
        Append(model->GetTables(), table);
        built.logicalTables.push_back(table);
        if (t < 5) Append(folder->GetTables(), table);

        // Each logical table has one active source whose definition is a single graph node for its
        // physical table.
        auto source = Make<ALogicalTableSource>(gw, 2037, u"Source");
        source->SetLogicalTable(table);
        source->SetActive(true);
        Append(table->GetTableSources(), source);
        ALogicalTableSource::SourceDefinition definition;
        definition.AddNode(GraphNode(physical.table->GetID()));
        source->SetSourceDefinition(definition);

        auto presentation = Make<AEntityFolder>(gw, 4008, table->GetName());
        presentation->SetParentFolder(catalog);
        Append(catalog->GetTables(), presentation);

        std::vector<Ref<AAttribute>> columns;
        // Physical tables have at least kFewestColumns columns, so mapped is 5 here, and
        // columns[1] and columns.back() below both exist.
        const size_t mapped = std::min<size_t>(5, physical.columns.size());
        for (size_t c = 0; c < mapped; ++c) {
            auto column = Make<AAttribute>(gw, 2006, physical.columns[c]->GetName());
            column->SetLogicalTable(table);
            Append(table->GetColumns(), column);
            columns.push_back(column);
            const VxString physicalName = NameOf(physical.columns[c]);
            // Each mapped column adds a column mapping on the source and also an attribute
            // definition object parented to the source, which together give two objects per column
            // in the table's cost.
            source->AddColumnMapping(Parse(gw, NameOf(column), kExprLogical), Parse(gw, physicalName, kExprPhysical));
            Ref<AAttributeDefn> mapping(gw.CreateObject(3900));
            MetadataUtil::SetParent(mapping, source);
            mapping->SetExpression(Parse(gw, physicalName, kExprPhysical));
            Append(source->GetMappingDefinitions(), mapping);
        }
        // The expression is built before the derived column is pushed, so columns.back() is still
        // the last mapped column. It reads CASE WHEN <Column4> > 100 THEN <Column0> * 2 ELSE 0
        // END.
        auto derived = Make<AAttribute>(gw, 2006, u"Share");
        derived->SetLogicalTable(table);
        derived->SetDerived(true);
        derived->SetExpression(Parse(gw, u"CASE WHEN " + NameOf(columns.back()) + u" > 100 THEN " + NameOf(columns[0]) +
                                             u" * 2 ELSE 0 END",
                                     kExprLogical));
        Append(table->GetColumns(), derived);
        columns.push_back(derived);

        auto key = Make<AKey>(gw, 2008, u"Key");
        key->SetEntity(table);
        Append(key->GetColumns(), columns[0]);
        table->SetPrimaryKey(key);

        // The derived column is included, so each table gets six presentation columns.
        for (const Ref<AAttribute>& column : columns) {
            auto shown = Make<AFolderAttr>(gw, 4010, column->GetName());
            shown->SetFolder(presentation);
            shown->SetAttribute(column);
            Append(presentation->GetColumns(), shown);
            built.shownColumns.push_back(shown);
        }

        // Tables 0, 10, 20 and so on get a measure on their second column with a default SUM rule.
        if (t % 10 == 0) {
            auto measure = Make<AMeasureDefn>(gw, 2048, u"Measure");
            measure->SetAttribute(columns[1]);
            auto rule = Make<AAggrRule>(gw, 2050, u"Total");
            rule->SetMeasureDefn(measure);
            rule->SetDefault(true);
            rule->SetExpression(Parse(gw, u"SUM(" + NameOf(columns[1]) + u")", kExprLogical));
        }
        // Tables 4, 8, 12 and so on get a foreign key to the previous table's key, plus a left
        // outer join whose roles take this table as many and the previous table as one, both with
        // a lower bound of zero. Table 0 gets neither, because previous is still empty.
        if (previous && t % 4 == 0) {
            auto foreignKey = Make<ALogicalForeignKey>(gw, 2033, u"To previous");
            foreignKey->SetEntity(table);
            Append(foreignKey->GetColumns(), columns[0]);
            foreignKey->SetCounterPartKey(previousKey);
            auto join = Make<ARelationship>(gw, 2004, Name(u"Join ", t));
            join->SetJoinType(SqlTableRef::kLeftOuter);
            for (const auto& [entity, upper] : {std::pair{table, MultiplicityDefn::kMany},
                                                std::pair{previous, MultiplicityDefn::kOne}}) {
                Ref<ARole> role(gw.CreateObject(2010));
                MetadataUtil::SetParent(role, join);
                role->SetMultiplicity(Multiplicity({MultiplicityDefn::kZero, upper, 0, 0}));
                role->SetEntity(entity);
                Append(join->GetRoles(), role);
            }
        }
        previous = table;
        previousKey = key;
    }
}

// The variables of one database, and its users, groups and privileges.
void BuildVariablesAndSecurity(ARpGateway& gw, size_t d, const Ref<ADatabase>& database,
                               const Ref<AConnectionPool>& pool, const std::vector<PhysicalTable>& tables,
                               Built& built) {
    auto block = Make<ASessionVariableBlock>(gw, 3033, Name(u"Region Init ", d));
    block->SetSessionVar(true);
    block->SetConnectionPool(pool);
    block->SetInitString(u"SELECT region, quota\r\nFROM users WHERE name = ':USER'");
    for (const char16_t* name : {u"Region", u"Quota"}) {
        auto variable = Make<ARpVariable>(gw, 3031, name);
        variable->SetInitBlock(block);
        variable->SetSessionVar(true);
        variable->SetExpression(Parse(gw, u"'none'", kExprPhysical));
        Append(block->GetVariables(), variable);
        built.variables.push_back(variable);
    }
    built.block = block;

    // Read privilege covers at most the first ten physical tables.
    auto read = Make<AObjectPrivilege>(gw, 1500, Name(u"Read ", d));
    read->SetPrivilegeType(kPrivilegeRead);
    for (size_t t = 0; t < tables.size() && t < 10; ++t) Append(read->GetObjects(), tables[t].table);
    auto limits = Make<AQueryPrivilege>(gw, 4204, Name(u"Limits ", d));
    limits->SetMaxRows(AAuthorizer::kStatusEnable, 100000);
    auto package = Make<APrivilegePackage>(gw, 4209, Name(u"Readers ", d));
    package->SetReadPrivilege(read);
    package->SetQueryPrivilege(database, limits);
    // The filter on the first physical table keeps rows whose first column is above zero.
    if (!tables.empty() && !tables[0].columns.empty())
        package->SetFilters({{tables[0].table->GetID(), AAuthorizer::kStatusEnable,
                              Parse(gw, NameOf(tables[0].columns[0]) + u" > 0", kExprLogical)}});
    auto group = Make<ASecurityRole>(gw, 4206, Name(u"Analysts ", d));
    group->SetPrivilegePackage(package);
    built.group = group;
    // The users are named analyst_ followed by d * 10 + u, so database 2 gives analyst_20 to
    // analyst_22. Because u stays below 10, no two databases share a name.
    for (int u = 0; u < 3; ++u) {
        auto user = Make<AUser>(gw, 1501, Name(u"analyst_", d * 10 + static_cast<size_t>(u)));
        user->SetFullName(u"Analyst of warehouse " + BaseStringUtil::StringFrom(d));
        user->SetPassword({0x3A, 0x71, 0x0C, 0xE4});
        Append(user->GetGroups(), group);
        built.users.push_back(user);
    }
}

// The marketing objects over one database's catalog, and the project of the whole.
void BuildMarketingAndProject(ARpGateway& gw, size_t d, const Ref<AConnectionPool>& pool,
                              const std::vector<PhysicalTable>& tables, const Built& built) {
    // In that case neither the marketing objects nor the project are made.
    if (tables.empty() || built.shownColumns.size() < 2) return;
    auto item = Make<AMktg_QualifiedItem>(gw, 4018, Name(u"Customer ", d));
    item->SetCacheTable(u"M_CUSTOMER_CACHE");
    item->SetCacheCatalog(built.catalog);
    item->SetCacheConnectionPool(pool);
    item->SetTargetColumn(built.shownColumns[0]);
    item->SetPhysicalTable(tables[0].table);
    item->SetDeleteSQL(u"DELETE FROM M_CUSTOMER_CACHE\r\nWHERE SEGMENT_ID = @SEGMENT_ID");
    auto sample = Make<AMktg_SamplingTable>(gw, 4024, Name(u"Customer Sample ", d));
    sample->SetFactor(0.1);
    sample->SetTable(tables[0].table);
    auto target = Make<AMktg_CustomerType>(gw, 4014, Name(u"Customers ", d));
    target->SetPrimaryQualifiedItem(item);
    target->SetPrimaryPresentationCatalog(built.catalog);
    target->SetPresentationCatalog(built.catalog);
    target->SetTargetColumn(built.shownColumns[0]);
    target->SetNodeColumn(built.shownColumns[1]);
    target->SetPhysicalTable(tables[0].table);
    target->SetConnectionPool(pool);
    target->SetHeaderSQL(u"INSERT INTO M_SEGMENT_HEADER (SEGMENT_ID)\r\nVALUES (@SEGMENT_ID)");
    Append(target->GetSamplingTables(), sample);
    auto segments = Make<AMktg_SegmentationCatalog>(gw, 4026, u"Segments");
    segments->SetCustomerType(target);
    segments->SetPresentationCatalog(built.catalog);
    auto lists = Make<AMktg_ListCatalog>(gw, 4016, Name(u"Customer Lists ", d));
    lists->SetPresentationCatalog(built.catalog);
    // One qualifying key is shared by the segmentation catalog and the list catalog.
    auto key = Make<AMktg_QualifyingKey>(gw, 4020, u"Key");
    key->SetQualifiedItem(item);
    key->SetSegmentationCatalog(segments);
    key->SetListCatalog(lists);
    key->SetColumn(built.shownColumns[0]);
    Append(segments->GetQualifyingKeys(), key);
    Append(lists->GetQualifyingKeys(), key);

    // The project gathers the presentation catalog, at most ten logical tables as fact tables, the
    // group, the users, the variables, the initialisation block and the list catalog.
    auto project = Make<AProject>(gw, 4213, Name(u"Reporting ", d));
    Append(project->GetCatalogs(), built.catalog);
    for (size_t t = 0; t < built.logicalTables.size() && t < 10; ++t)
        Append(project->GetFactTables(), built.logicalTables[t]);
    Append(project->GetGroups(), built.group);
    for (const Ref<AUser>& user : built.users) Append(project->GetUsers(), user);
    for (const Ref<ARpVariable>& variable : built.variables) Append(project->GetVariables(), variable);
    Append(project->GetInitBlocks(), built.block);
    Append(project->GetListCatalogs(), lists);
    auto query = Make<AQueryObject>(gw, 4217, Name(u"Top customers ", d));
    query->SetQueryString(u"SELECT \"Area 0\".\"Column0\"\r\nFROM \"Sales Catalog\"\r\nORDER BY 1");
}

// What one database costs beyond its tables, in objects: its database, connection pool and
// catalog; its display folder; its business model, presentation catalog, display folder,
// dimension with three levels and their two links; its initialisation block, two variables,
// object and query privileges, privilege package, group and three users; its marketing
// objects, project and saved query. Its cube is made only where there is room for it.
constexpr size_t kDatabaseObjects = 3, kAfterTablesObjects = 1 + 9 + 10 + 8, kCubeObjects = 10;
// A table of C columns costs C + 4 physical objects at most (the table, its key, a foreign
// key and a join) and 27 objects of the business model and presentation at most (see
// BuildBusinessAndPresentation: 21, a measure and its rule on every tenth table, a logical
// foreign key and join with two roles on every fourth).
constexpr size_t kTableObjects = 4, kBusinessObjectsOfTable = 27;
// The inclusive range of each table's column count. kMostColumns is the worst case used in
// kSmallestDatabase.
constexpr int kFewestColumns = 10, kMostColumns = 40;
// The least room in which a database with its first table, whatever its columns, and all
// its layers fits.
constexpr size_t kSmallestDatabase =
    kDatabaseObjects + 1 + kMostColumns + kTableObjects + kBusinessObjectsOfTable + kAfterTablesObjects;
}  // namespace

// The same seed and the same starting gateway give the same repository. The function returns the
// gateway's object count at the end.
size_t BuildSyntheticRepository(ARpGateway& gw, size_t objectCount, uint32_t seed) {
    std::mt19937 random(seed);
    // Both bounds are inclusive. Every builder shares this generator, so the order of the draws
    // fixes all later values.
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // The room is clamped at zero, so a gateway already at or over objectCount gives 0 instead of
    // wrapping around.
    auto room = [&] { return objectCount - std::min(objectCount, gw.GetObjectCount()); };

    // Databases are made while a whole one fits; the few objects left over are columns
    // added to the last database's tables, so that the count is the one asked for.
    std::vector<PhysicalTable> lastTables;
    // Databases are numbered from 0, so their names run Warehouse0, Warehouse1 and so on.
    for (size_t d = 0; room() >= kSmallestDatabase; ++d) {
        auto db = Make<ADatabase>(gw, 3023, Name(u"Warehouse", d));
        db->SetDescription(u"Sales and finance warehouse " + BaseStringUtil::StringFrom(d));
        db->SetDbFlag(between(0, 7));
        auto pool = Make<AConnectionPool>(gw, 3029, u"Pool");
        pool->SetDatabase(db);
        pool->SetDataSource(Name(u"dsn_", d));
        pool->SetUser(u"reporting");
        pool->SetPassword({0x9C, 0x41, 0x07, 0xE2, 0x5D, 0x13});
        pool->SetAfterQueryStrings({{u"commit", true}});
        db->SetPersistConnPool(pool);
        auto catalog = Make<ACatalog>(gw, 3025, u"Main");
        catalog->SetDatabase(db);
        std::vector<PhysicalTable> tables;
        // The business model and presentation of the tables made so far, and what the
        // database makes after its tables: kept free while tables are added.
        size_t reserved = kAfterTablesObjects;
        // Once one table does not fit, no later schema in this database gets tables.
        bool roomLeft = true;
        for (int s = 0; s < 4 && roomLeft; ++s) {
            // A schema is made only when its first table fits, so no schema is left empty; its one
            // object is the +1 in cost.
            Ref<ASchema> schema;
            for (int t = 0; t < 25; ++t) {
                // The column count is drawn before the room check, so a rejected table still uses
                // a draw.
                const int columns = between(kFewestColumns, kMostColumns);
                const size_t cost = static_cast<size_t>(columns) + kTableObjects + kBusinessObjectsOfTable +
                                    (schema ? 0 : 1);
                // Example: with 100 objects of room, reserved at 28 and 40 columns, the cost is 40
                // + 4 + 27 + 1 = 72, and 72 + 28 = 100 fits. Each table made adds 27 to reserved,
                // so the business model of every earlier table stays covered.
                if (cost + reserved > room()) {
                    roomLeft = false;
                    break;
                }
                reserved += kBusinessObjectsOfTable;
                if (!schema) {
                    schema = Make<ASchema>(gw, 3027, Name(u"Schema", s));
                    schema->SetParentFolder(Ref<APhysicalDataFolder>(catalog));
                }
                auto table = Make<ATable>(gw, 3001, Name(u"Table", t));
                table->SetParentFolder(Ref<APhysicalDataFolder>(schema));
                table->SetRowCount(between(0, 5000000));
                table->SetPosition(between(0, 900), between(0, 700));
                table->SetDescription(u"Facts and dimensions of area " + BaseStringUtil::StringFrom(t));
                PhysicalTable physical{table, {}};
                Ref<AColumn> first;
                auto key = Make<ATableKey>(gw, 3008, u"PK");
                key->SetTable(table);
                for (int c = 0; c < columns; ++c) {
                    auto column = Make<AColumn>(gw, 3003, Name(u"Column", c));
                    column->SetTable(table);
                    VxTypeInfo info;
                    // The type is drawn from 1 to kVxDataTypeCount - 1, so 0 is never chosen.
                    info.dataType = static_cast<VxDataType>(between(1, kVxDataTypeCount - 1));
                    info.precision = between(1, 38);
                    info.scale = static_cast<int16_t>(between(0, 6));
                    // Only column 0 is non-nullable, since it is the key column.
                    info.nullable = c != 0;
                    column->SetTypeInfo(info);
                    if (c == 0) {
                        first = column;
                        Relate(&ATableKey::GetColumnsRel, key, column);
                    }
                    physical.columns.push_back(column);
                }
                // Every table after the first gets a foreign key on its first column and a join to
                // an earlier table picked at random, which may sit in an earlier schema.
                if (!tables.empty()) {
                    const Ref<ATable>& other =
                        tables[static_cast<size_t>(between(0, static_cast<int>(tables.size()) - 1))].table;
                    auto foreignKey = Make<AForeignKey>(gw, 3006, Name(u"FK_", t));
                    foreignKey->SetTable(Ref<ADataComposite>(table));
                    Relate(&AForeignKey::GetColumnsRel, foreignKey, first);
                    // The object count grows between joins, so each join gets a different name.
                    auto join = Make<AComplexJoin>(gw, 3012, Name(u"Join_", gw.GetObjectCount()));
                    Relate(&AComplexJoin::GetTablesRel, join, table);
                    Relate(&AComplexJoin::GetTablesRel, join, other);
                    const VxString condition = MetadataUtil::GenerateQualifiedName(VoidRef(first)) + u" = 1 AND " +
                                               MetadataUtil::GenerateQualifiedName(VoidRef(first)) + u" IS NOT NULL";
                    Expr expression;
                    VxString error;
                    SMEPParse::PellamCreateExprTree(condition, expression, error, &gw, kExprPhysical, nullptr);
                    join->SetExpression(expression);
                }
                tables.push_back(physical);
            }
        }
        // Up to five tables are added, and the folder is parented to the database as well as
        // related to it.
        auto folder = Make<APhysicalDisplayFolder>(gw, 3037, u"Favourites");
        MetadataUtil::SetParent(VoidRef(folder), VoidRef(db));
        for (size_t i = 0; i < tables.size() && i < 5; ++i)
            Relate(&APhysicalDisplayFolder::GetTablesRel, folder, tables[i].table);
        Relate(&ADatabase::GetDisplayFoldersRel, db, folder);
        // The three builders run in this order because each later one reads fields of built that
        // earlier ones fill.
        Built built;
        BuildBusinessAndPresentation(gw, d, tables, between, built);
        BuildVariablesAndSecurity(gw, d, db, pool, tables, built);
        BuildMarketingAndProject(gw, d, pool, tables, built);
        // Keeps the tables of the last database that made any, for the fill loop below.
        if (!tables.empty()) lastTables = tables;
        // Stopping here also ends the making of databases, since less than 10 objects of room is
        // far below kSmallestDatabase.
        if (room() < kCubeObjects) break;
        auto cube = Make<ACubeTable>(gw, 3039, u"SalesCube");
        cube->SetParentFolder(Ref<APhysicalDataFolder>(db));
        auto hierarchy = Make<AHierarchy>(gw, 3041, u"Time");
        hierarchy->SetCubeTable(cube);
        // The cube gets four sum columns, each of which is the key of its own level, numbered 0 to
        // 3, in one hierarchy.
        for (int l = 0; l < 4; ++l) {
            auto column = Make<ACubeColumn>(gw, 3043, Name(u"Measure", l));
            column->SetTable(Ref<ATable>(cube));
            column->SetAggrType(KpXMLAUnit::kSum);
            auto level = Make<APhysicalLevel>(gw, 3045, Name(u"Level", l));
            level->SetHierarchy(hierarchy);
            level->SetLevelNum(static_cast<uint16_t>(l));
            level->SetLevelKey(column);
            Relate(&APhysicalLevel::GetColumnsRel, level, column);
            Relate(&AHierarchy::GetColumnsRel, hierarchy, column);
        }
    }
    // New columns go round the last database's tables one at a time. With 3 objects left, tables
    // 0, 1 and 2 each gain one. If no database was made, nothing is added.
    for (size_t i = 0; room() > 0 && !lastTables.empty(); ++i) {
        PhysicalTable& physical = lastTables[i % lastTables.size()];
        // The name continues the table's numbering, so a table with 25 columns gains Column25. The
        // push below keeps that numbering going on later rounds.
        auto column = Make<AColumn>(gw, 3003, Name(u"Column", physical.columns.size()));
        column->SetTable(physical.table);
        VxTypeInfo info;
        // The new column copies the type information of the table's current last column.
        physical.columns.back()->GetTypeInfo(info);
        column->SetTypeInfo(info);
        physical.columns.push_back(column);
    }
    return gw.GetObjectCount();
}
