#include "SyntheticRepository.h"

#include <random>

#include "platform/classes/Classes.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/expr/ExprParser.h"
#include "platform/model/ARpGateway.h"
#include "platform/model/MetadataUtil.h"

namespace {
template <class T>
Ref<T> Make(ARpGateway& gw, long type, const VxString& name) {
    Ref<T> object(gw.CreateObject(type));
    object->SetName(name);
    return object;
}

VxString Name(const char16_t* prefix, size_t n) { return prefix + BaseStringUtil::StringFrom(n); }

void Relate(RelID relation, const VoidRef& owner, const VoidRef& member) {
    ARelation::InsertRelationship(relation, {owner, member});
}
}  // namespace

void BuildSyntheticRepository(ARpGateway& gw, size_t objectCount, uint32_t seed) {
    std::mt19937 random(seed);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };

    size_t made = 0;
    for (size_t d = 0; made < objectCount; ++d) {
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
        made += 3;
        std::vector<Ref<ATable>> tables;
        for (int s = 0; s < 4 && made < objectCount; ++s) {
            auto schema = Make<ASchema>(gw, 3027, Name(u"Schema", s));
            schema->SetParentFolder(Ref<APhysicalDataFolder>(catalog));
            ++made;
            for (int t = 0; t < 25 && made < objectCount; ++t) {
                auto table = Make<ATable>(gw, 3001, Name(u"Table", t));
                table->SetParentFolder(Ref<APhysicalDataFolder>(schema));
                table->SetRowCount(between(0, 5000000));
                table->SetPosition(between(0, 900), between(0, 700));
                table->SetDescription(u"Facts and dimensions of area " + BaseStringUtil::StringFrom(t));
                ++made;
                const int columns = between(10, 40);
                Ref<AColumn> first;
                auto key = Make<ATableKey>(gw, 3008, u"PK");
                key->SetTable(table);
                ++made;
                for (int c = 0; c < columns; ++c) {
                    auto column = Make<AColumn>(gw, 3003, Name(u"Column", c));
                    column->SetTable(table);
                    VxTypeInfo info;
                    info.dataType = static_cast<VxDataType>(between(1, kVxDataTypeCount - 1));
                    info.precision = between(1, 38);
                    info.scale = static_cast<int16_t>(between(0, 6));
                    info.nullable = c != 0;
                    column->SetTypeInfo(info);
                    if (c == 0) {
                        first = column;
                        Relate(&ATableKey::GetColumnsRel, key, column);
                    }
                    ++made;
                }
                if (!tables.empty()) {
                    const Ref<ATable>& other =
                        tables[static_cast<size_t>(between(0, static_cast<int>(tables.size()) - 1))];
                    auto foreignKey = Make<AForeignKey>(gw, 3006, Name(u"FK_", t));
                    foreignKey->SetTable(Ref<ADataComposite>(table));
                    Relate(&AForeignKey::GetColumnsRel, foreignKey, first);
                    auto join = Make<AComplexJoin>(gw, 3012, Name(u"Join_", made));
                    Relate(&AComplexJoin::GetTablesRel, join, table);
                    Relate(&AComplexJoin::GetTablesRel, join, other);
                    const VxString condition = MetadataUtil::GenerateQualifiedName(VoidRef(first)) + u" = 1 AND " +
                                               MetadataUtil::GenerateQualifiedName(VoidRef(first)) + u" IS NOT NULL";
                    Expr expression;
                    VxString error;
                    SMEPParse::PellamCreateExprTree(condition, expression, error, &gw, kExprPhysical, nullptr);
                    join->SetExpression(expression);
                    made += 2;
                }
                tables.push_back(table);
            }
        }
        auto folder = Make<APhysicalDisplayFolder>(gw, 3037, u"Favourites");
        MetadataUtil::SetParent(VoidRef(folder), VoidRef(db));
        for (size_t i = 0; i < tables.size() && i < 5; ++i)
            Relate(&APhysicalDisplayFolder::GetTablesRel, folder, tables[i]);
        Relate(&ADatabase::GetDisplayFoldersRel, db, folder);
        ++made;
        if (made >= objectCount) break;
        auto cube = Make<ACubeTable>(gw, 3039, u"SalesCube");
        cube->SetParentFolder(Ref<APhysicalDataFolder>(db));
        auto hierarchy = Make<AHierarchy>(gw, 3041, u"Time");
        hierarchy->SetCubeTable(cube);
        made += 2;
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
            made += 2;
        }
    }
}
