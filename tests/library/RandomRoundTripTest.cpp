// Repositories built at random through the platform's setters, every written class with
// values at and beyond their edges: whatever the setters accept, the script written of it
// executes into a fresh repository and is written again unchanged. A setter that refuses
// a value is no fault (the builder takes another); a script that does not read back is.
// The update checks run more seeds where QX_SEEDS says so, from QX_FIRST_SEED where that
// is set (to replay one seed).
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <regex>
#include <set>

#include "ClassValues.h"
#include "PhysicalFixture.h"
#include "TableSourceFixture.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/expr/ExprPrinter.h"

namespace qxtest {
namespace {

class RandomRepository {
public:
    RandomRepository(ARpGateway& gateway, uint32_t seed) : m_gw(gateway), m_rng(seed) {}

    void Build() {
        // Containers first, so that nearly every object finds one of a fitting class.
        for (int round = 0; round < 2; ++round)
            for (const Kind& kind : Kinds()) MakeSome(kind.type, kind.make);
        // Then links and lists, which may name objects made after their owners, and a few
        // objects moved, renamed or renumbered once everything stands.
        for (const VoidRef& object : std::vector<VoidRef>(m_all)) Link(object);
        for (int i = 0; i < 6 && !m_all.empty(); ++i) {
            const VoidRef object = m_all[Below(m_all.size())];
            Try([&] { object->SetName(Name()); });
            Try([&] { object->SetUniqueNum(UniqueNumber()); });
        }
    }

    // Changes the repository as its user would through the API, keeping identifiers and
    // unique numbers: a few objects removed (with what they contain; their identifiers go
    // into dropped), then renames with hostile names, moves with new values, new links and
    // list members, new objects, and expressions over the objects that remain.
    void Change(std::set<VoidID>& dropped) {
        m_changing = true;
        m_names += 100000;  // new names never meet the old ones
        m_all = LiveObjects();
        for (size_t n = Below(4); n > 0 && !m_all.empty(); --n) {
            const VoidRef victim = m_all[Below(m_all.size())];
            // Some of what it holds is moved elsewhere first, and survives it.
            if (Chance(60)) {
                std::vector<VoidID> children;
                victim->ForEachChild([&](const ARpObject& child) { children.push_back(child.GetID()); });
                for (const VoidID& child : children)
                    if (Chance(70)) Move(m_gw.GetObject(child));
            }
            Drop(victim, dropped);
        }
        for (size_t n = 4 + Below(16); n > 0 && !m_all.empty(); --n) {
            const VoidRef object = m_all[Below(m_all.size())];
            switch (Below(6)) {
                case 0: Try([&] { object->SetName(Name()); }); break;
                case 1:
                    Values(object);
                    Move(object);
                    break;
                case 2: Link(object); break;
                case 3: {
                    const size_t from = m_all.size();
                    const Kind& kind = Kinds()[Below(Kinds().size())];
                    MakeSome(kind.type, kind.make);
                    for (size_t i = from; i < m_all.size(); ++i) Link(m_all[i]);
                    break;
                }
                case 4: LinkLevels(); break;
                default: Expression(); break;
            }
        }
        if (Chance(40)) DropNamed(dropped);
        if (Chance(40)) ReorderPairs();
    }

    // What a repository kept in step with another meets besides: an object deleted and made
    // again under its name, and column mappings, whose definitions no element names.
    void ChangeFurther(std::set<VoidID>& dropped) {
        Change(dropped);
        if (Chance(50)) Recreate(dropped);
        if (Chance(50)) MapColumns();
    }

    // A few column mappings, each with the definition that holds its physical side.
    void MapColumns() {
        for (size_t n = Below(4); n > 0; --n) {
            const Ref<ALogicalTableSource> source = Pick<ALogicalTableSource>(false);
            const Ref<AAttribute> logical = Pick<AAttribute>(false);
            const Ref<AColumn> physical = Pick<AColumn>(false);
            if (!source || !logical || !physical) return;
            Try([&] {
                AddMapping(m_gw, source, Expr(ExprNode::Object(logical->GetID(), logical->GetQualifiedNameParts())),
                           Expr(ExprNode::Object(physical->GetID(), physical->GetQualifiedNameParts())));
            });
        }
    }

private:
    // Deletes the object with what it holds, noting their identifiers and unique numbers.
    void Drop(const VoidRef& object, std::set<VoidID>& dropped) {
        std::map<VoidID, uint32_t> before;
        for (const VoidRef& live : m_all) before.emplace(live->GetID(), live->GetUniqueNum());
        m_gw.DeleteObject(object->GetID());
        m_all = LiveObjects();
        for (const VoidRef& live : m_all) before.erase(live->GetID());
        for (const auto& [id, uid] : before) {
            dropped.insert(id);
            m_droppedUids.insert(uid);
        }
    }

    // Places the object anew, with new values, where the platform lets it go: into another
    // container, since an element cannot say that its object lies in none.
    void Move(const VoidRef& object) {
        const long type = object->GetMetaClass()->GetTypeID();
        if (type == 2025) {
            Try([&] { Ref<ALevel>(object)->SetDimension(Pick<ADimension>(false)); });
            return;
        }
        if (type == 3031) {
            Try([&] { Ref<ARpVariable>(object)->SetInitBlock(Pick<ASessionVariableBlock>(false)); });
            return;
        }
        const VoidRef container = object->GetParent();
        for (const Kind& kind : Kinds())
            if (kind.type == type) (this->*kind.make)(object);
        // An element cannot say that its object lies in nothing either.
        if (container && !object->GetParent()) Try([&] { MetadataUtil::SetParent(object, container); });
    }

    // Links a level below any other, in whatever dimension each lies; a link the platform
    // refuses goes again.
    void LinkLevels() {
        const Ref<ALevel> below = Pick<ALevel>(false), above = Pick<ALevel>(false);
        if (!below || !above || below == above) return;
        const Ref<ALevelToLevel> link(m_gw.CreateObject(2027));
        if (!Try([&] {
                link->SetChildLevel(below);
                link->SetParentLevel(above);
            }))
            m_gw.DeleteObject(link->GetID());
    }

    // Deletes an object that a logical column's expression names, and gives the column
    // another expression.
    void DropNamed(std::set<VoidID>& dropped) {
        std::vector<std::pair<Ref<AAttribute>, VoidID>> named;
        for (const VoidRef& object : m_all)
            if (object->GetMetaClass()->IsA(AAttribute::GetClassMetaClass())) {
                const Ref<AAttribute> column(object);
                Expr expression;
                column->GetExpression(expression);
                for (const VoidID& id : NamedObjects(expression))
                    if (m_gw.GetObject(id)) named.emplace_back(column, id);
            }
        if (named.empty()) return;
        const auto [column, id] = named[Below(named.size())];
        const VoidID columnId = column->GetID();
        Drop(m_gw.GetObject(id), dropped);
        if (const VoidRef kept = m_gw.GetObject(columnId)) Try([&] { Ref<AAttribute>(kept)->SetExpression(Expr()); });
    }

    // Deletes an object and makes another of its class under its name, in its container
    // where that stays.
    void Recreate(std::set<VoidID>& dropped) {
        if (m_all.empty()) return;
        const VoidRef victim = m_all[Below(m_all.size())];
        const long type = victim->GetMetaClass()->GetTypeID();
        const auto kind = std::find_if(Kinds().begin(), Kinds().end(), [&](const Kind& k) { return k.type == type; });
        if (kind == Kinds().end()) return;
        const VxString name = victim->GetName();
        const VoidID container = victim->GetParent() ? victim->GetParent()->GetID() : VoidID();
        Drop(victim, dropped);
        const VoidRef made = MakeOne(*kind);
        if (!made) return;
        Try([&] { made->SetName(name); });
        if (const VoidRef parent = m_gw.GetObject(container)) Try([&] { MetadataUtil::SetParent(made, parent); });
        Link(made);
    }

    // Moves the first pair of a user's sign-ons and of a package's query privileges to the end.
    void ReorderPairs() {
        if (const Ref<AUser> user = Pick<AUser>(false))
            FirstPairToEnd<AUserDatabaseSignon>(
                user->GetDatabaseSignons(),
                [&](const auto& database, const auto& signOn) { user->SetDatabaseSignon(database, signOn); });
        if (const Ref<APrivilegePackage> package = Pick<APrivilegePackage>(false))
            FirstPairToEnd<AQueryPrivilege>(
                package->GetQueryPrivileges(),
                [&](const auto& database, const auto& privilege) { package->SetQueryPrivilege(database, privilege); });
    }

    // Clears the first pair of a list of pairs by database and sets it again.
    template <class Value, class Set>
    static void FirstPairToEnd(VoidRelIter first, Set set) {
        if (first.AtEnd()) return;
        const Ref<ADatabase> database(first.GetArgObjRef(1));
        const Ref<Value> value(first.GetArgObjRef(2));
        set(database, Ref<Value>());
        set(database, value);
    }

    // The identifiers an expression names, whatever the shape of its tree.
    static std::vector<VoidID> NamedObjects(const Expr& expression) {
        std::vector<VoidID> ids;
        std::vector<const ExprNode*> pending;
        if (expression.GetRoot()) pending.push_back(expression.GetRoot().get());
        while (!pending.empty()) {
            const ExprNode* node = pending.back();
            pending.pop_back();
            if (node->GetKind() == ExprKind::kObject) ids.push_back(node->GetObjectID());
            for (const auto& child : node->GetChildren()) pending.push_back(child.get());
        }
        return ids;
    }

    using Maker = void (RandomRepository::*)(const VoidRef&);
    struct Kind {
        long type;
        Maker make;
    };
    // Every written class with its maker, containers before what they contain.
    static const std::vector<Kind>& Kinds() {
        static const std::vector<Kind> kinds{
            {3023, &RandomRepository::Database},
            {3029, &RandomRepository::Pool},
            {3035, &RandomRepository::Ldap},
            {3047, &RandomRepository::Authenticator},
            {3025, &RandomRepository::Catalog},
            {3027, &RandomRepository::Schema},
            {3001, &RandomRepository::Table},
            {3039, &RandomRepository::Table},
            {3003, &RandomRepository::Column},
            {3043, &RandomRepository::Column},
            {3008, &RandomRepository::TableKey},
            {3006, &RandomRepository::ForeignKey},
            {3012, &RandomRepository::ComplexJoin},
            {3037, &RandomRepository::DisplayFolder},
            {3041, &RandomRepository::Hierarchy},
            {3045, &RandomRepository::PhysicalLevel},
            {3033, &RandomRepository::InitBlock},
            {3031, &RandomRepository::Variable},
            {2000, &RandomRepository::SubjectArea},
            {2035, &RandomRepository::LogicalTable},
            {2006, &RandomRepository::LogicalColumn},
            {2019, &RandomRepository::Dimension},
            {2025, &RandomRepository::Level},
            {2008, &RandomRepository::LogicalKey},
            {2033, &RandomRepository::LogicalForeignKey},
            {2046, &RandomRepository::SourceFolder},
            {2052, &RandomRepository::LogicalDisplayFolder},
            {2037, &RandomRepository::TableSource},
            {2048, &RandomRepository::Measure},
            {2050, &RandomRepository::AggrRule},
            {2054, &RandomRepository::OverrideAggrRule},
            {2004, &RandomRepository::Join},
            {4004, &RandomRepository::Catalog4004},
            {4006, &RandomRepository::SchemaFolder},
            {4008, &RandomRepository::PresentationTable},
            {4010, &RandomRepository::PresentationColumn},
            {4018, &RandomRepository::QualifiedItem},
            {4014, &RandomRepository::TargetLevel},
            {4026, &RandomRepository::SegCatalog},
            {4016, &RandomRepository::ListCatalog},
            {4020, &RandomRepository::QualifyingKey},
            {4024, &RandomRepository::SamplingTable},
            {4012, &RandomRepository::CatalogLink},
            {4211, &RandomRepository::SignOn},
            {4204, &RandomRepository::QueryPrivilege},
            {4202, &RandomRepository::TypePrivilege},
            {1500, &RandomRepository::ObjectPrivilege},
            {4209, &RandomRepository::Package},
            {4206, &RandomRepository::Group},
            {1501, &RandomRepository::User},
            {4213, &RandomRepository::Project},
            {4217, &RandomRepository::QueryObject},
        };
        return kinds;
    }

    // --- Random values ------------------------------------------------------------------

    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }
    bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
    template <class T>
    T OneOf(std::initializer_list<T> values) {
        return values.begin()[Below(values.size())];
    }
    bool Bool() { return Chance(50); }
    int32_t Int32() { return Chance(50) ? OneOf<int32_t>({0, 1, -1, INT32_MIN, INT32_MAX, 300}) : int32_t(m_rng()); }
    uint32_t UInt32() { return Chance(50) ? OneOf<uint32_t>({0, 1, 60, UINT32_MAX, 0x80000000u}) : uint32_t(m_rng()); }
    double Double() {
        // Zeroes of either sign compare equal and are written apart.
        if (Chance(30)) return OneOf<double>({0.0, -0.0});
        return OneOf<double>({0.0, -1.0, 1.5, 1e300, -2.5e-300, 12345678.125, 1.0 / 3, -0.0,
                              std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()});
    }
    // A value of a word: mostly one of those that have a word, sometimes any other.
    int32_t Word(std::initializer_list<int32_t> words) {
        if (!Chance(15)) return OneOf(words);
        return OneOf<int32_t>({-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 34, 37, 55, 4096, 9999, INT32_MAX});
    }
    // Now and then a character that no script can carry.
    VxString Spoiled(VxString text) {
        if (Chance(4)) text.insert(Below(text.size() + 1), 1, OneOf<char16_t>({0x01, 0x0B, 0xFFFE, 0xD800}));
        return text;
    }
    VxString Text() {
        return Spoiled(OneOf<VxString>({u"", u"plain", u"\u00DCn\u00EF \u20AC", u"<&>\"'", u"a\r\nb", u"tab\there",
                                        u" spaced ", u"x ]]> y", u"\u65E5\u672C", u"\U0001F600"}));
    }
    VxString Name() {
        if (Chance(4)) return VxString();
        VxString name = OneOf<VxString>(
            {u"N", u"N\u00E4me", u"a&b<c>", u"two words", u"x.y", u"it's", u"q\"uote", u"\u65E5\u672C", u"\U0001F600"});
        return Spoiled(name + BaseStringUtil::StringFrom(static_cast<int64_t>(++m_names)));
    }
    uint32_t UniqueNumber() { return OneOf<uint32_t>({0, 1, UINT32_MAX, UINT32_MAX - 1, 77777}); }
    VxDateTime Date() {
        if (Chance(30)) return VxDateTime();
        return OneOf<VxDateTime>({VxDateTime(1, 1, 1, 0, 0, 0), VxDateTime(9999, 12, 31, 23, 59, 59),
                                  VxDateTime(2024, 2, 29, 12, 30, 1), VxDateTime(2001, 1, 1, 0, 0, 0)});
    }
    ByteVector Bytes() {
        ByteVector bytes(Below(5));
        for (auto& b : bytes) b = static_cast<unsigned char>(m_rng());
        return bytes;
    }
    std::vector<VxStringBoolean> Statements() {
        std::vector<VxStringBoolean> list(Below(3));
        for (auto& s : list) s = {Text(), Bool()};
        return list;
    }
    DbSpecificStrings DbStrings() {
        DbSpecificStrings map;
        for (size_t i = Below(3); i > 0; --i)
            map[static_cast<ServerInfo::TargetType>(Word({0, 1, 2, 4, 31, 42, 54, 4096}))] = Text();
        return map;
    }

    // A setter that refuses its value leaves the object as it was: the builder goes on.
    template <class F>
    bool Try(F set) {
        try {
            set();
            return true;
        } catch (const ErrorMessage&) {
            return false;
        }
    }

    // --- Objects ------------------------------------------------------------------------

    // An object of the class (or a subclass); now and then none, unless one is wanted.
    VoidRef PickOf(const AMetaClass& meta, bool orNone = true) {
        if (orNone && Chance(10)) return VoidRef();
        std::vector<const VoidRef*> fitting;
        for (const VoidRef& object : m_all)
            if (object->GetMetaClass()->IsA(meta)) fitting.push_back(&object);
        if (fitting.empty()) return VoidRef();
        return *fitting[Below(fitting.size())];
    }
    template <class T>
    Ref<T> Pick(bool orNone = true) {
        return Ref<T>::FromObject(PickOf(T::GetClassMetaClass(), orNone).GetObjectPointer());
    }

    // Sets the container with set(candidate); when the candidate is refused, or is none
    // where the object needs one, with set(fallback()) (a container of a class its element
    // names, if there is one).
    template <class C, class F, class G>
    void Place(const VoidRef& object, F set, G fallback) {
        if (Try([&] { set(Pick<C>()); }) && (object->GetParent() || !object->NeedsContainer())) return;
        Try([&] { set(fallback()); });
    }

    void MakeSome(long type, Maker make) {
        for (size_t n = Below(3); n > 0; --n) MakeOne({type, make});
    }

    // A new object of the kind, placed and with values; none where no container of a
    // fitting class stands.
    VoidRef MakeOne(const Kind& kind) {
        const VoidRef object = m_gw.CreateObject(kind.type);
        if (!Try([&] { object->SetName(Name()); }))
            object->SetName(u"named" + BaseStringUtil::StringFrom(static_cast<int64_t>(++m_names)));
        Values(object);
        // A unique number given where another repository may hold it would make the
        // update find another object, so changes leave them to the gateway.
        if (!m_changing && Chance(20)) Try([&] { object->SetUniqueNum(UniqueNumber()); });
        // Nor may a new object take the number of one removed, which the repository
        // being updated still holds.
        for (uint32_t uid = 3000000000u; m_droppedUids.count(object->GetUniqueNum()); ++uid)
            Try([&] { object->SetUniqueNum(uid); });
        (this->*kind.make)(object);
        // Where no container of a fitting class was made, the object goes again.
        if (object->NeedsContainer() && !object->GetParent()) {
            m_gw.DeleteObject(object->GetID());
            return VoidRef();
        }
        m_all.push_back(object);
        return object;
    }

    // The values every object has, and those its meta class lists that hold data or words,
    // each drawn by its type: a value added to a class is set here without a line of its own.
    void Values(const VoidRef& object) {
        Try([&] { object->SetDescription(Text()); });
        // An element without an icon index leaves the icon as it is, so a change never
        // takes it back to 0.
        Try([&] { object->SetIconIndex(static_cast<uint16_t>(OneOf<int>({m_changing ? 1 : 0, 1, 65535}))); });
        Try([&] { object->SetDefaultPrivileges(OneOf<uint16_t>({1, 0, 3, 7, 0x17, 0xFF})); });
        for (const AMetaValue* value : object->GetMetaClass()->GetValues()) {
            if (!value->HasSetter()) continue;
            using K = AMetaValue::Kind;
            const bool drawn = value->GetKind() == K::kWord   ? DrawWord(object, *value)
                               : value->GetKind() == K::kData ? DrawData(object, *value)
                                                              : true;  // links, lists, expressions: Link, Expression
            EXPECT_TRUE(drawn) << object->GetMetaClass()->GetName() << "::" << value->GetName()
                               << " is of a type the builder cannot draw";
        }
    }

    // Sets the value to draw() when it holds a V; false when it holds another type.
    template <class V, class Draw>
    bool DrawAs(const VoidRef& object, const AMetaValue& value, Draw draw) {
        if (!value.Holds<V>()) return false;
        const V drawn = draw();
        Try([&] { value.Set(*object, drawn); });
        return true;
    }
    bool DrawData(const VoidRef& o, const AMetaValue& v) {
        // A table source's column mappings are made by MapColumns, with the definitions
        // that hold their physical sides.
        if (v.Holds<LogicalSourceDefinition>()) return true;
        return DrawAs<bool>(o, v, [&] { return Bool(); }) || DrawAs<VxString>(o, v, [&] { return Text(); }) ||
               DrawAs<int32_t>(o, v, [&] { return Int32(); }) || DrawAs<uint32_t>(o, v, [&] { return UInt32(); }) ||
               DrawAs<uint16_t>(o, v, [&] { return static_cast<uint16_t>(UInt32()); }) ||
               DrawAs<uint8_t>(o, v, [&] { return static_cast<uint8_t>(Below(256)); }) ||
               DrawAs<double>(o, v, [&] { return Double(); }) || DrawAs<VxDateTime>(o, v, [&] { return Date(); }) ||
               DrawAs<ByteVector>(o, v, [&] { return Bytes(); }) ||
               DrawAs<std::vector<VxStringBoolean>>(o, v, [&] { return Statements(); }) ||
               DrawAs<DbSpecificStrings>(o, v, [&] { return DbStrings(); }) ||
               DrawAs<std::pair<int32_t, int32_t>>(o, v, [&] { return std::pair(Int32(), Int32()); }) ||
               DrawAs<std::pair<AAuthorizer::PrivilegeStatus, int32_t>>(o, v,
                                                                        [&] { return std::pair(Status(), Int32()); }) ||
               DrawAs<DatabaseFeaturesTable>(o, v, [&] { return Features(); }) ||
               DrawAs<VxTypeInfo>(o, v, [&] { return TypeInfo(); }) ||
               DrawAs<PrimitiveValue>(o, v, [&] { return Constant(); }) ||
               DrawAs<Multiplicity>(o, v, [&] { return RoleMultiplicity(); }) ||
               DrawAs<QueryExecutionTimeTable>(o, v, [&] { return TimeTable(); }) ||
               DrawAs<std::vector<int32_t>>(o, v, [&] { return Types(); }) ||
               DrawAs<std::vector<FilterMapEntry>>(o, v, [&] { return Filters(); });
    }
    // A word: mostly one of those its list holds, sometimes any other number.
    template <class W>
    bool DrawWordAs(const VoidRef& o, const AMetaValue& v) {
        return DrawAs<W>(o, v, [&] {
            static const std::vector<int32_t> kNumbers = [] {
                std::vector<int32_t> numbers{4096, 9999, INT32_MAX};
                for (int32_t n = -1; n < 64; ++n) numbers.push_back(n);
                return numbers;
            }();
            std::vector<int32_t> held;
            std::copy_if(kNumbers.begin(), kNumbers.end(), std::back_inserter(held),
                         [&](int32_t n) { return v.GetWords()->Holds(n); });
            const std::vector<int32_t>& from = held.empty() || Chance(15) ? kNumbers : held;
            return static_cast<W>(from[Below(from.size())]);
        });
    }
    bool DrawWord(const VoidRef& o, const AMetaValue& v) {
        return DrawWordAs<int32_t>(o, v) || DrawWordAs<ServerInfo::TargetType>(o, v) || DrawWordAs<TableType>(o, v) ||
               DrawWordAs<SqlTableRef::JoinType>(o, v) || DrawWordAs<AAuthorizer::PrivilegeStatus>(o, v) ||
               DrawWordAs<AAuthorizer::LogStatisticsStatus>(o, v) || DrawWordAs<PrivilegeType>(o, v) ||
               DrawWordAs<KpXMLAUnit::AggrType>(o, v) || DrawWordAs<KpXMLAHierarchy::HierarchyType>(o, v);
    }

    std::vector<VoidRef> LiveObjects() const {
        std::vector<VoidID> ids;
        m_gw.FindObjects(LookupAllCondition(), ids);
        std::vector<VoidRef> objects;
        m_gw.GetObjects(ids, objects);
        return objects;
    }

    // An expression over a logical column, or of literals, set where expressions are kept.
    void Expression() {
        VxString text = OneOf<VxString>({u"1 + 2", u"'it''s ]]> <&>'", u"NULL", u"SUM(3)"});
        if (const Ref<AAttribute> column = Pick<AAttribute>(); column && Chance(70))
            text = ExprName(VoidRef(column)) + OneOf<VxString>({u" + 1", u" IS NULL", u""});
        Expr expression;
        VxString message;
        if (!SMEPParse::PellamCreateExprTree(text, expression, message, &m_gw, kExprLogical, nullptr)) return;
        if (Chance(25)) {
            if (const Ref<APrivilegePackage> p = Pick<APrivilegePackage>(false)) {
                std::vector<FilterMapEntry> filters = p->GetFilters();
                if (Chance(30)) filters.clear();
                if (const VoidRef object = Pick<ALogicalTable>())
                    filters.push_back({object->GetID(), Status(), expression});
                Try([&] { p->SetFilters(filters); });
            }
            return;
        }
        // Any expression the meta classes list, of any object that holds one.
        std::vector<std::pair<VoidRef, const AMetaValue*>> held;
        for (const VoidRef& object : m_all)
            for (const AMetaValue* value : object->GetMetaClass()->GetValues())
                if (value->GetKind() == AMetaValue::Kind::kExpr && value->HasSetter()) held.emplace_back(object, value);
        if (held.empty()) return;
        const auto& chosen = held[Below(held.size())];
        Try([&] { chosen.second->Set(*chosen.first, expression); });
    }

    // --- Values of the types that need more than a number or a text -------------------

    AAuthorizer::PrivilegeStatus Status() { return static_cast<AAuthorizer::PrivilegeStatus>(Word({0, 1, 2, 3})); }
    DatabaseFeaturesTable Features() {
        DatabaseFeaturesTable features;
        features.SetBooleanFeatureValue(static_cast<int32_t>(Below(196)), Bool());
        features.SetIntegerFeatureValue(1000 + static_cast<int32_t>(Below(33)), UInt32());
        features.SetStringFeatureValue(2000 + static_cast<int32_t>(Below(15)), Text());
        return features;
    }
    VxTypeInfo TypeInfo() {
        VxTypeInfo type;
        type.dataType = static_cast<VxDataType>(Word({0, 1, 2, 7, 11, 16, 20}));
        type.precision = Int32();
        type.scale = static_cast<int16_t>(Int32());
        type.nullable = Bool();
        return type;
    }
    PrimitiveValue Constant() {
        return OneOf<PrimitiveValue>({PrimitiveValue(), PrimitiveValue(kVxVarChar, Text()),
                                      PrimitiveValue::FromInteger(Int32()), PrimitiveValue::FromInteger(5000000000),
                                      PrimitiveValue::FromBool(Bool()), PrimitiveValue::FromDouble(-0.25)});
    }
    Multiplicity RoleMultiplicity() {
        MultiplicityDefn m{static_cast<int32_t>(Below(4)), static_cast<int32_t>(Below(4)), 0, 0};
        if (m.lowerKind == MultiplicityDefn::kMany && m.upperKind == MultiplicityDefn::kMany) {
            m.lowerCount = Int32();
            m.upperCount = Int32();
        }
        return Multiplicity(m);
    }
    QueryExecutionTimeTable TimeTable() {
        QueryExecutionTimeTable table;
        for (size_t n = Below(3); n > 0; --n) table.InsertIntoTimeTable({Bool(), UInt32(), UInt32()});
        return table;
    }
    // Type identifiers, mostly of written classes.
    std::vector<int32_t> Types() {
        std::vector<int32_t> list(Below(3));
        for (auto& type : list) type = Chance(85) ? OneOf<int32_t>({3001, 3023, 2006, 4209, 4217}) : Word({1});
        return list;
    }
    std::vector<FilterMapEntry> Filters() {
        std::vector<FilterMapEntry> filters;
        for (size_t n = Below(3); n > 0; --n) {
            Expr expression;
            VxString message;
            const VoidRef object = Pick<ALogicalTable>(false);
            if (object && SMEPParse::PellamCreateExprTree(OneOf<VxString>({u"1 = 0", u"'a' || 'b' = 'ab'"}), expression,
                                                          message, &m_gw, kExprLogical, nullptr))
                filters.push_back({object->GetID(), Status(), expression});
        }
        return filters;
    }

    // --- Where each kind's objects lie, and what the registry does not list -------------

    void Database(const VoidRef&) {}
    void Pool(const VoidRef& o) {
        Ref<AConnectionPool> p(o);
        Place<ADatabase>(
            o, [&](auto db) { p->SetDatabase(db); }, [&] { return Pick<ADatabase>(false); });
    }
    void Ldap(const VoidRef&) {}
    void Authenticator(const VoidRef&) {}
    void Catalog(const VoidRef& o) {
        Ref<ACatalog> c(o);
        Place<ADatabase>(
            o, [&](auto db) { c->SetDatabase(db); }, [&] { return Pick<ADatabase>(false); });
    }
    void Schema(const VoidRef& o) {
        Ref<ASchema> s(o);
        Place<APhysicalDataFolder>(
            o, [&](auto f) { s->SetParentFolder(f); },
            [&] { return Ref<APhysicalDataFolder>(Pick<ADatabase>(false)); });
    }
    void Table(const VoidRef& o) {
        Ref<ATable> t(o);
        Place<APhysicalDataFolder>(
            o, [&](auto f) { t->SetParentFolder(f); },
            [&] { return Ref<APhysicalDataFolder>(Pick<ADatabase>(false)); });
    }
    void Column(const VoidRef& o) {
        Ref<AColumn> c(o);
        Place<ATable>(
            o, [&](auto t) { c->SetTable(t); },
            [&] {
                return o->GetMetaClass()->GetTypeID() == 3043 ? Ref<ATable>(Pick<ACubeTable>(false))
                                                              : Pick<ATable>(false);
            });
    }
    void TableKey(const VoidRef& o) {
        Ref<ATableKey> k(o);
        Place<ATable>(
            o, [&](auto t) { k->SetTable(t); }, [&] { return Pick<ATable>(false); });
    }
    void ForeignKey(const VoidRef& o) {
        Ref<AForeignKey> k(o);
        Place<ADataComposite>(
            o, [&](auto t) { k->SetTable(t); }, [&] { return Ref<ADataComposite>(Pick<ATable>(false)); });
    }
    void ComplexJoin(const VoidRef&) {}
    void DisplayFolder(const VoidRef& o) {
        Place<ARpObject>(
            o, [&](auto p) { MetadataUtil::SetParent(o, p); }, [&] { return VoidRef(Pick<ADatabase>(false)); });
    }
    void Hierarchy(const VoidRef& o) {
        Ref<AHierarchy> h(o);
        Place<ACubeTable>(
            o, [&](auto t) { h->SetCubeTable(t); }, [&] { return Pick<ACubeTable>(false); });
    }
    void PhysicalLevel(const VoidRef& o) {
        Ref<APhysicalLevel> l(o);
        Place<AHierarchy>(
            o, [&](auto h) { l->SetHierarchy(h); }, [&] { return Pick<AHierarchy>(false); });
    }
    void InitBlock(const VoidRef&) {}
    void Variable(const VoidRef& o) {
        if (Bool()) Try([&] { Ref<ARpVariable>(o)->SetInitBlock(Pick<ASessionVariableBlock>()); });
    }
    void SubjectArea(const VoidRef&) {}
    void LogicalTable(const VoidRef& o) {
        Ref<ALogicalTable> t(o);
        Place<ASubjectArea>(
            o, [&](auto s) { t->SetSubjectArea(s); }, [&] { return Pick<ASubjectArea>(false); });
    }
    void LogicalColumn(const VoidRef& o) {
        Ref<AAttribute> c(o);
        Place<ALogicalTable>(
            o, [&](auto t) { c->SetLogicalTable(t); }, [&] { return Pick<ALogicalTable>(false); });
    }
    void Dimension(const VoidRef& o) {
        Ref<ADimension> d(o);
        Place<ASubjectArea>(
            o, [&](auto s) { d->SetSubjectArea(s); }, [&] { return Pick<ASubjectArea>(false); });
    }
    void Level(const VoidRef& o) {
        Ref<ALevel> l(o);
        Place<ADimension>(
            o, [&](auto d) { l->SetDimension(d); }, [&] { return Pick<ADimension>(false); });
        // Links to levels above, each in a dimension the level lies in already.
        if (Ref<ALevel> above = Pick<ALevel>(); above && above != l && above->GetDimension() == l->GetDimension()) {
            Ref<ALevelToLevel> link(m_gw.CreateObject(2027));
            Try([&] {
                link->SetChildLevel(l);
                link->SetParentLevel(above);
            });
        }
    }
    void LogicalKey(const VoidRef& o) {
        Ref<AKey> k(o);
        Place<AEntity>(
            o, [&](auto e) { k->SetEntity(e); }, [&] { return Ref<AEntity>(Pick<ALogicalTable>(false)); });
    }
    void LogicalForeignKey(const VoidRef& o) {
        Ref<ALogicalForeignKey> k(o);
        Place<AEntity>(
            o, [&](auto e) { k->SetEntity(e); }, [&] { return Ref<AEntity>(Pick<ALogicalTable>(false)); });
    }
    void SourceFolder(const VoidRef& o) {
        Ref<ALogicalSourceFolder> f(o);
        Place<ALogicalTable>(
            o, [&](auto t) { f->SetLogicalTable(t); }, [&] { return Pick<ALogicalTable>(false); });
    }
    void LogicalDisplayFolder(const VoidRef& o) {
        Ref<ALogicalDisplayFolder> f(o);
        Place<ASubjectArea>(
            o, [&](auto s) { f->SetSubjectArea(s); }, [&] { return Pick<ASubjectArea>(false); });
    }
    void TableSource(const VoidRef& o) {
        Ref<ALogicalTableSource> s(o);
        Place<ALogicalTable>(
            o, [&](auto t) { s->SetLogicalTable(t); }, [&] { return Pick<ALogicalTable>(false); });
    }
    void Measure(const VoidRef& o) {
        Ref<AMeasureDefn> m(o);
        Place<AAttribute>(
            o, [&](auto c) { m->SetAttribute(c); }, [&] { return Pick<AAttribute>(false); });
    }
    void AggrRule(const VoidRef& o) {
        Ref<AAggrRule> r(o);
        Place<AMeasureDefn>(
            o, [&](auto m) { r->SetMeasureDefn(m); }, [&] { return Pick<AMeasureDefn>(false); });
    }
    void OverrideAggrRule(const VoidRef& o) {
        Ref<AOverrideAggrRule> r(o);
        Place<AMeasureDefn>(
            o, [&](auto m) { r->SetMeasureDefn(m); }, [&] { return Pick<AMeasureDefn>(false); });
    }
    // Roles lie in their join, which lists them; no element of their own carries them.
    void Join(const VoidRef& o) {
        Ref<ARelationship> j(o);
        for (size_t n = Below(3); n > 0; --n) {
            Ref<ARole> role(m_gw.CreateObject(2010));
            MetadataUtil::SetParent(role, j);
            Values(role);
            Link(role);
            Append(j->GetRoles(), role);
        }
    }
    void Catalog4004(const VoidRef& o) {
        Ref<ACatalogFolder> c(o);
        if (Chance(20)) Try([&] { c->SetParentFolder(Pick<AFolder>()); });
        Try([&] { c->SetAliases({Text()}); });
    }
    void SchemaFolder(const VoidRef& o) {
        Ref<ASchemaFolder> f(o);
        Place<AFolder>(
            o, [&](auto p) { f->SetParentFolder(p); }, [&] { return Ref<AFolder>(Pick<ACatalogFolder>(false)); });
    }
    void PresentationTable(const VoidRef& o) {
        Ref<AEntityFolder> t(o);
        Place<AFolder>(
            o, [&](auto p) { t->SetParentFolder(p); }, [&] { return Ref<AFolder>(Pick<ACatalogFolder>(false)); });
        Try([&] { t->SetAliases({Text(), Text()}); });
    }
    void PresentationColumn(const VoidRef& o) {
        Ref<AFolderAttr> c(o);
        Place<AFolder>(
            o, [&](auto p) { c->SetFolder(p); }, [&] { return Ref<AFolder>(Pick<AEntityFolder>(false)); });
        // A column that does not override its logical column's name takes it when read.
        Try([&] { c->SetOverrideLogicalName(true); });
    }
    void QualifiedItem(const VoidRef&) {}
    void TargetLevel(const VoidRef&) {}
    void SegCatalog(const VoidRef& o) {
        Ref<AMktg_SegmentationCatalog> s(o);
        Place<AMktg_CustomerType>(
            o, [&](auto t) { s->SetCustomerType(t); }, [&] { return Pick<AMktg_CustomerType>(false); });
    }
    void ListCatalog(const VoidRef&) {}
    void QualifyingKey(const VoidRef& o) {
        Ref<AMktg_QualifyingKey> k(o);
        Place<AMktg_QualifiedItem>(
            o, [&](auto q) { k->SetQualifiedItem(q); }, [&] { return Pick<AMktg_QualifiedItem>(false); });
    }
    void SamplingTable(const VoidRef&) {}
    void CatalogLink(const VoidRef&) {}
    void SignOn(const VoidRef&) {}
    void QueryPrivilege(const VoidRef&) {}
    void TypePrivilege(const VoidRef&) {}
    void ObjectPrivilege(const VoidRef&) {}
    // The pairs of a database and a query privilege, or a sign-on, are relations of three.
    void Package(const VoidRef& o) {
        Try([&] { Ref<APrivilegePackage>(o)->SetQueryPrivilege(Pick<ADatabase>(), Pick<AQueryPrivilege>()); });
    }
    void Group(const VoidRef&) {}
    void User(const VoidRef& o) {
        Ref<AUser> u(o);
        if (Ref<ADatabase> db = Pick<ADatabase>()) Try([&] { u->SetDatabaseSignon(db, Pick<AUserDatabaseSignon>()); });
    }
    void Project(const VoidRef&) {}
    void QueryObject(const VoidRef&) {}

    // --- Links and lists, once every object is there ------------------------------------

    // Every link and list of two the meta class lists, to objects that have elements of
    // their own; objects of other kinds are made with their owners (a join's roles, the
    // links between levels, the definitions of column mappings).
    void Link(const VoidRef& o) {
        for (const AMetaValue* value : o->GetMetaClass()->GetValues()) {
            const AMetaClass* target = value->GetTarget();
            if (!target || target->GetScriptForm() != AMetaClass::ScriptForm::kOwnElement) continue;
            if (value->GetKind() == AMetaValue::Kind::kLink && value->HasSetter()) {
                const VoidRef linked = PickOf(*target);
                Try([&] { value->Set(*o, linked); });
            } else if (value->GetKind() == AMetaValue::Kind::kRelation) {
                for (size_t n = Below(4); n > 0; --n)
                    if (const VoidRef member = PickOf(*target))
                        Try([&] { ARelation::InsertRelationship(value->GetRelation(), {o, member}); });
            }
        }
    }

    ARpGateway& m_gw;
    std::mt19937 m_rng;
    std::vector<VoidRef> m_all;
    int64_t m_names = 0;
    bool m_changing = false;
    std::set<uint32_t> m_droppedUids;
};

TEST(RandomRoundTrip, WhatTheSettersAcceptReadsBack) {
    constexpr uint32_t kRepositories = 60;
    TempDir dir;
    size_t written = 0;
    for (uint32_t seed = 1; seed <= kRepositories; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ARpGateway original;
        RandomRepository(original, seed).Build();
        VxString errors;
        const bool generated =
            QuorvexGenerator::GenerateQuorvex(&original, nullptr, errors, VxFromUtf8(dir.File("first.xml")), false,
                                              false, false, false, QuorvexGenerator::kGenerateAll);
        EXPECT_TRUE(generated) << VxToUtf8(errors);
        if (!generated) continue;
        ++written;
        const std::string first = ReadFile(dir.File("first.xml"));
        ARpGateway copy;
        const Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema());
        ASSERT_TRUE(run.result) << run.raised << run.printed;
        const std::string second = Generate(copy, dir.File("second.xml"));
        ASSERT_SAME_SCRIPT(first, second);
        // The script executed into the repository it came from changes nothing.
        const Execution again = ExecuteScript(original, dir.File("first.xml"), ProjectSchema());
        ASSERT_TRUE(again.result) << again.raised << again.printed;
        const std::string third = Generate(original, dir.File("third.xml"));
        ASSERT_SAME_SCRIPT(first, third);
    }
    EXPECT_EQ(written, kRepositories);
}

// Every value the meta classes list is set away from its default in some random
// repository, but for those that other steps make: a value a class gains is drawn without
// a line of its own, or the builder cannot draw its type and says so.
TEST(RandomRoundTrip, TheRepositoriesSetEveryValueTheRegistryLists) {
    std::set<std::string> unset;
    ARpGateway fresh;
    for (const AMetaClass* meta : AMetaClass::ConcreteClasses())
        if (meta->GetScriptForm() == AMetaClass::ScriptForm::kOwnElement || meta->GetTypeID() == 2010)
            for (const ClassValue& value : CarriedValuesOf(*meta))
                if (value.value->HasSetter() || value.value->GetKind() == AMetaValue::Kind::kRelation)
                    unset.insert(std::string(meta->GetName()) + "::" + value.value->GetName());
    for (uint32_t seed = 1; seed <= 60 && !unset.empty(); ++seed) {
        ARpGateway gateway;
        RandomRepository random(gateway, seed);
        random.Build();
        std::set<VoidID> dropped;
        random.Change(dropped);  // expressions, which name what Build made
        std::vector<VoidID> ids;
        gateway.FindObjects(LookupAllCondition(), ids);
        for (const VoidID& id : ids) {
            const VoidRef object = gateway.GetObject(id);
            const AMetaClass& meta = *object->GetMetaClass();
            const VoidRef blank = fresh.CreateObject(meta.GetTypeID());
            for (const AMetaValue* value : meta.GetValues())
                if (!value->Same(*object, *blank)) unset.erase(std::string(meta.GetName()) + "::" + value->GetName());
            fresh.DeleteObject(blank->GetID());
        }
    }
    // Made by MapColumns, with the definitions that hold their physical sides.
    unset.erase("ALogicalTableSource::GetSourceDefinition");
    for (const std::string& value : unset) ADD_FAILURE() << value << " is never set";
}

// --- Values at the edges of their written forms -----------------------------------------
// Repositories of a few objects whose values are drawn from what a script writes in a form
// of its own: default-privilege masks, typed level constants, text features by identifier,
// row counts, base and last-updated times, names holding quotes and dots, expressions that
// name a level's key, a top-level cube column or one of two columns sharing a name, and
// privileges on objects that have no element. Each value is refused where it is set, or
// written and read back the same on both roads; a name two columns share is reported.
class EdgeRepository {
public:
    EdgeRepository(ARpGateway& gateway, uint32_t seed) : m_gw(gateway), m_rng(seed) {}

    // The message that generation must give (empty: none).
    const std::string& ExpectedMessage() const { return m_message; }
    // Takes away what the message is about, so that the rest reads back.
    void DropReported() {
        if (m_reported) m_reported->SetExpression(Expr());
        m_message.clear();
    }
    // The copy holds every value the setters took.
    void ExpectSameIn(const ARpGateway& copy) const {
        for (const auto& check : m_checks) check(copy);
    }

    void Build() {
        const Ref<ADatabase> database = Make<ADatabase>(m_gw, u"D" + Number());
        {
            DatabaseFeaturesTable features;
            features.SetStringFeatureValue(OneOf<int32_t>({2000, 2014, 1999, 2015, -1, 1000, 5000}), u"text");
            Set(
                database, [&] { database->SetFeaturesTable(features); },
                [](const ADatabase& d) {
                    DatabaseFeaturesTable f;
                    d.GetFeaturesTable(f);
                    return f;
                });
        }
        const Ref<ACatalog> catalog = Make<ACatalog>(m_gw, u"C");
        catalog->SetDatabase(database);
        const uint16_t mask = Chance(50) ? OneOf<uint16_t>({0, 1, 3, 7, 0x17, 0xFF, 2, 0x1F, 0x0F, 0x100})
                                         : static_cast<uint16_t>(m_rng());
        Set(
            catalog, [&] { catalog->SetDefaultPrivileges(mask); },
            [](const ACatalog& c) { return c.GetDefaultPrivileges(); });
        const VxString name = OneOf<VxString>({u"a\".b", u"\".", u"x\"", u"\"y", u". \" .", u"q\"\"."});
        Set(
            catalog, [&] { catalog->SetName(name); }, [](const ACatalog& c) { return c.GetName(); });

        const Ref<ATable> table = Make<ATable>(m_gw, u"T");
        table->SetParentFolder(database);
        const Ref<AColumn> column = Make<AColumn>(m_gw, u"C");
        column->SetTable(table);
        const Ref<ACubeTable> cube = Make<ACubeTable>(m_gw, u"Cube");
        cube->SetParentFolder(database);
        const Ref<AHierarchy> hierarchy = Make<AHierarchy>(m_gw, u"H");
        hierarchy->SetCubeTable(cube);
        const Ref<APhysicalLevel> physicalLevel = Make<APhysicalLevel>(m_gw, u"P");
        physicalLevel->SetHierarchy(hierarchy);
        const auto rowCount = [&](auto object) {
            const double count = OneOf<double>({0, -1, -0.49, -0.5, -2, 1e300, kInf, -kInf, kNaN, 12.5});
            Set(
                object, [&] { object->SetRowCount(count); },
                [](const auto& o) { return BaseStringUtil::StringFrom(o.GetRowCount()); });
        };
        rowCount(table);
        rowCount(column);
        rowCount(hierarchy);
        rowCount(physicalLevel);
        const auto lastUpdated = [&](auto object) {
            const VxDateTime date = Date();
            Set(
                object, [&] { object->SetLastUpdated(date); }, [](const auto& o) { return o.GetLastUpdated(); });
        };
        lastUpdated(table);
        lastUpdated(column);
        const Ref<ASessionVariableBlock> block = Make<ASessionVariableBlock>(m_gw, u"B");
        const VxDateTime base = Date();
        Set(
            block, [&] { block->SetBaseTime(base); }, [](const ASessionVariableBlock& b) { return b.GetBaseTime(); });

        const Ref<ASubjectArea> model = Make<ASubjectArea>(m_gw, u"M");
        const Ref<ADimension> dimension = Make<ADimension>(m_gw, u"D");
        dimension->SetSubjectArea(model);
        const Ref<ALevel> level = Make<ALevel>(m_gw, u"L");
        level->SetDimension(dimension);
        const PrimitiveValue constant = Constant();
        Set(
            level, [&] { level->SetLevelConstant(constant); },
            [](const ALevel& l) {
                PrimitiveValue v;
                l.GetLevelConstant(v);
                return v;
            });
        const Ref<AKey> key = Make<AKey>(m_gw, u"K");
        key->SetEntity(level);
        const Ref<ALogicalTable> logicalTable = Make<ALogicalTable>(m_gw, u"T");
        logicalTable->SetSubjectArea(model);
        const auto logicalColumn = [&](const VxString& columnName) {
            const Ref<AAttribute> c = Make<AAttribute>(m_gw, columnName);
            c->SetLogicalTable(logicalTable);
            return c;
        };
        const Ref<AAttribute> dup = logicalColumn(u"dup");
        const bool shared = Chance(30);
        if (shared) logicalColumn(u"dup");
        const Ref<ACubeColumn> cubeColumn = Make<ACubeColumn>(m_gw, u"dup");
        if (Chance(50)) cubeColumn->SetTable(cube);
        const Ref<ALevel> dupLevel = Make<ALevel>(m_gw, u"dup");
        dupLevel->SetDimension(dimension);

        // Expressions: a logical column naming the key, the level or a column called dup; a
        // variable naming the cube column.
        const Ref<AAttribute> derived = logicalColumn(u"Derived");
        const VoidRef named = OneOf<VoidRef>({VoidRef(key), VoidRef(level), VoidRef(dup), VoidRef(dupLevel)});
        derived->SetExpression(Expr(ExprNode::Object(named->GetID(), named->GetQualifiedNameParts())));
        if (!shared || named != VoidRef(dup)) {
            KeepExpression(derived);
        } else {
            m_reported = derived;
            m_message = "The expression of LogicalColumn " + Q({"M", "T", "Derived"}) + " names " +
                        Q({"M", "T", "dup"}) + ", but the written name does not read back as that object\r\n";
        }
        const Ref<ARpVariable> variable = Make<ARpVariable>(m_gw, u"V");
        variable->SetExpression(Expr(ExprNode::Object(cubeColumn->GetID(), cubeColumn->GetQualifiedNameParts())));
        KeepExpression(variable);

        // Privileges on objects with and without elements of their own.
        const Ref<ARelationship> join = Make<ARelationship>(m_gw, u"J");
        const Ref<ARole> role(m_gw.CreateObject(2010));
        MetadataUtil::SetParent(role, join);
        Append(join->GetRoles(), role);
        const Ref<ALevelToLevel> link(m_gw.CreateObject(2027));
        link->SetChildLevel(dupLevel);
        link->SetParentLevel(level);
        const VoidRef definition = m_gw.CreateObject(3900);
        const std::vector<VoidRef> covered = {VoidRef(table), VoidRef(role), VoidRef(link), definition, VoidRef(level)};
        const Ref<AObjectPrivilege> privilege = Make<AObjectPrivilege>(m_gw, u"O");
        privilege->SetPrivilegeType(kPrivilegeRead);
        const Ref<APrivilegePackage> package = Make<APrivilegePackage>(m_gw, u"P");
        Try([&] { package->SetReadPrivilege(privilege); });
        for (int n = 0; n < 2; ++n) {
            const VoidRef object = covered[Below(covered.size())];
            Try([&] { Append(privilege->GetObjects(), object); });
            Try([&] {
                package->SetFilters(
                    {FilterMapEntry{object->GetID(), AAuthorizer::kStatusEnable,
                                    Expr(ExprNode::Object(level->GetID(), level->GetQualifiedNameParts()))}});
            });
        }
        Keep(privilege, [](const AObjectPrivilege& p) { return MemberIds(p.GetObjects()); });
        Keep(package, [](const APrivilegePackage& p) {
            std::vector<VoidID> ids;
            for (const FilterMapEntry& filter : p.GetFilters()) ids.push_back(filter.objectId);
            return ids;
        });
    }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }
    bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
    template <class T>
    T OneOf(std::initializer_list<T> values) {
        return values.begin()[Below(values.size())];
    }
    VxString Number() { return BaseStringUtil::StringFrom(static_cast<int64_t>(Below(1000))); }
    VxDateTime Date() {
        return OneOf<VxDateTime>({VxDateTime(), VxDateTime(2001, 1, 1, 0, 0, 0), VxDateTime(2024, 2, 29, 12, 30, 1),
                                  VxDateTime(2024, 2, 29, 12, 30, 1, 500), VxDateTime(1, 1, 1, 0, 0, 0, 1),
                                  VxDateTime(9999, 12, 31, 23, 59, 59)});
    }
    PrimitiveValue Constant() {
        const double nan = kNaN;
        return OneOf<PrimitiveValue>(
            {PrimitiveValue(), PrimitiveValue(kVxVarChar, u"it's"), PrimitiveValue(kVxVarChar, u""),
             PrimitiveValue(kVxChar, u"c"), PrimitiveValue(kVxLongVarChar, u"l"), PrimitiveValue(kVxSmallInt, u"7"),
             PrimitiveValue(kVxInteger, u"5000000000"), PrimitiveValue(kVxDecimal, u"1.5"),
             PrimitiveValue(kVxTimestamp, u"2024-01-01 00:00:00"), PrimitiveValue::Null(kVxVarChar),
             PrimitiveValue::FromInteger(-7), PrimitiveValue::FromInteger(5000000000), PrimitiveValue::FromBool(true),
             PrimitiveValue::FromDouble(-0.25), PrimitiveValue::FromDouble(nan), PrimitiveValue::FromDouble(-kInf),
             PrimitiveValue(static_cast<VxDataType>(25), u"x"), PrimitiveValue(static_cast<VxDataType>(-1), u"1"),
             PrimitiveValue(kVxUnknown, u"a b")});
    }

    template <class F>
    bool Try(F set) {
        try {
            set();
            return true;
        } catch (const ErrorMessage&) {
            return false;
        }
    }
    // Sets a value; when taken, the copy must hold what the object holds afterwards.
    template <class T, class F, class G>
    void Set(const Ref<T>& object, F set, G get) {
        if (Try(set)) Keep(object, get);
    }
    template <class T, class G>
    void Keep(const Ref<T>& object, G get) {
        const VoidID id = object->GetID();
        m_checks.push_back([id, get, value = get(*object)](const ARpGateway& copy) {
            const VoidRef found = copy.GetObject(id);
            ASSERT_TRUE(found) << VxToUtf8(id.ToString());
            EXPECT_TRUE(get(*Ref<T>(found)) == value) << VxToUtf8(id.ToString());
        });
    }
    template <class T>
    void KeepExpression(const Ref<T>& object) {
        Keep(object, [](const T& o) {
            Expr e;
            o.GetExpression(e);
            return e;
        });
    }

    ARpGateway& m_gw;
    std::mt19937 m_rng;
    std::vector<std::function<void(const ARpGateway&)>> m_checks;
    Ref<AAttribute> m_reported;
    std::string m_message;
};

TEST(RandomRoundTrip, ValuesAtTheEdgesOfTheirWrittenFormsReadBackOrAreRefused) {
    constexpr uint32_t kRepositories = 100;
    TempDir dir;
    for (uint32_t seed = 1; seed <= kRepositories; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ARpGateway original;
        EdgeRepository edges(original, seed);
        edges.Build();
        VxString errors;
        const bool generated =
            QuorvexGenerator::GenerateQuorvex(&original, nullptr, errors, VxFromUtf8(dir.File("first.xml")), false,
                                              false, false, false, QuorvexGenerator::kGenerateAll);
        EXPECT_EQ(VxToUtf8(errors), edges.ExpectedMessage());
        EXPECT_EQ(generated, edges.ExpectedMessage().empty());
        edges.DropReported();
        const std::string first = Generate(original, dir.File("first.xml"));
        for (EntryPoint entry : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            ARpGateway copy;
            const Execution run = ExecuteScript(copy, dir.File("first.xml"), ProjectSchema(), entry);
            ASSERT_TRUE(run.result) << run.raised << run.printed;
            EXPECT_EQ(run.printed.find("could not be parsed"), std::string::npos) << run.printed;
            const std::string second = Generate(copy, dir.File("second.xml"));
            ASSERT_SAME_SCRIPT(first, second);
            edges.ExpectSameIn(copy);
        }
    }
}

// Each object's element as the fragment road writes it, by identifier; objects that no
// element of their own carries are left out (a join's roles, the links between levels, the
// definitions of column mappings): they have no identity of their own in a script and are
// written within their join's, their level's and their source's elements.
std::map<VoidID, std::string> Elements(ARpGateway& gateway) {
    std::vector<VoidID> ids;
    gateway.FindObjects(LookupAllCondition(), ids);
    std::map<VoidID, std::string> elements;
    for (const VoidID& id : ids) {
        if (AMetaClass::FromTypeID(id.GetTypeID())->GetScriptForm() != AMetaClass::ScriptForm::kOwnElement) continue;
        const std::string text = VxToUtf8(Fragment(gateway, {gateway.GetObject(id)}));
        if (!text.empty()) elements.emplace(id, text);
    }
    return elements;
}

// An element without the names it gives its parent and the objects it refers to, which
// other objects' changes may change, without a level's dimension, which follows the levels
// above it when they move, and without a package's object privileges: a privilege's own
// element places it at its type's level alone.
std::string WithoutNames(const std::string& element) {
    static const std::regex names(R"((qualifiedName|parentName)="[^"]*")");
    static const std::regex dimension(R"(^(<LogicalLevel [^\n]*?)parentId="[^"]*" parentUid="[^"]*")");
    static const std::regex privileges(R"(<ObjectPrivileges>\n(<RefObjectPrivilege [^\n]*\n)*</ObjectPrivileges>\n)");
    const std::string unnamed = std::regex_replace(element, names, "");
    return std::regex_replace(std::regex_replace(unnamed, dimension, "$1", std::regex_constants::format_first_only),
                              privileges, "");
}

// Each object's element as Elements gives it, with a table source's column mappings, which
// its fragment leaves to the ColumnMapping elements written after every object.
std::map<VoidID, std::string> ElementsWithMappings(ARpGateway& gateway) {
    std::map<VoidID, std::string> elements = Elements(gateway);
    for (auto& [id, element] : elements) {
        if (id.GetTypeID() != ALogicalTableSource::GetClassMetaClass().GetTypeID()) continue;
        ALogicalTableSource::SourceDefinition definition;
        Ref<ALogicalTableSource>(gateway.GetObject(id))->GetSourceDefinition(definition);
        for (const auto& [logical, physical] : definition.GetColumnMappings())
            for (const Expr* side : {&logical, &physical})
                element +=
                    VxToUtf8(ToPrettyStringVisitor::StringFrom(*side, &gateway, false, false, false, false, false)) +
                    "\n";
    }
    return elements;
}

// How many seeds a random test runs: its own count, or QX_SEEDS's where that is set.
uint32_t SeedCount(uint32_t usual) {
    const char* seeds = std::getenv("QX_SEEDS");
    return seeds && std::atoi(seeds) > 0 ? static_cast<uint32_t>(std::atoi(seeds)) : usual;
}

uint32_t FirstSeed() {
    const char* first = std::getenv("QX_FIRST_SEED");
    return first && std::atoi(first) > 0 ? static_cast<uint32_t>(std::atoi(first)) : 1;
}

// R1 built from a seed, and R2: the same repository changed through the API, with the
// identifiers of what R2 dropped, and R2's whole script written to the path given. A change
// the script cannot carry is reported by the generator (written is false): such a change is
// for the round trip to judge.
struct Update {
    Update(uint32_t seed, const std::string& script) {
        RandomRepository(before, seed).Build();
        RandomRepository change(changed, seed);
        change.Build();
        change.Change(dropped);
        VxString errors;
        written = QuorvexGenerator::GenerateQuorvex(&changed, nullptr, errors, VxFromUtf8(script), false, false, false,
                                                    false, QuorvexGenerator::kGenerateAll);
    }
    ARpGateway before, changed;
    std::set<VoidID> dropped;
    bool written = false;
};

// A repository R1 changed through the API into R2, whose script is executed into R1 on
// both roads: every object of R2 then has R2's element, the objects R2 dropped (which no
// DELETE names) are still there as they were, nothing else is there, both roads leave the
// same repository, and running the script again changes nothing.
TEST(RandomRoundTrip, AnUpdateLeavesWhatTheNewScriptStates) {
    const uint32_t seeds = SeedCount(200);
    TempDir dir;
    size_t updated = 0;
    for (uint32_t seed = FirstSeed(); seed < FirstSeed() + seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string script = dir.File("changed.xml");
        Update update(seed, script);
        if (!update.written) continue;
        ARpGateway &before = update.before, &changed = update.changed;
        const std::set<VoidID>& dropped = update.dropped;
        ++updated;
        const std::map<VoidID, std::string> old = Elements(before);
        const std::map<VoidID, std::string> wanted = Elements(changed);
        std::string agreed;
        for (EntryPoint road : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            SCOPED_TRACE(road == EntryPoint::kPlain ? "plain" : "transactional");
            ARpGateway updating;
            RandomRepository(updating, seed).Build();
            const Execution run = ExecuteScript(updating, script, ProjectSchema(), road);
            ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
            const std::map<VoidID, std::string> got = Elements(updating);
            for (const auto& [id, element] : wanted) {
                const auto it = got.find(id);
                if (it == got.end()) {
                    ADD_FAILURE() << "missing: " << element;
                    continue;
                }
                EXPECT_EQ(it->second, element);
            }
            for (const auto& [id, element] : got) {
                if (wanted.count(id)) continue;
                if (!dropped.count(id) || !old.count(id)) {
                    ADD_FAILURE() << "not in the script: " << element;
                    continue;
                }
                EXPECT_EQ(WithoutNames(element), WithoutNames(old.at(id)));
            }
            for (const VoidID& id : dropped)
                if (old.count(id)) {
                    EXPECT_TRUE(got.count(id)) << "gone: " << old.at(id);
                }
            const std::string result = Generate(updating, dir.File("updated.xml"));
            const Execution again = ExecuteScript(updating, script, ProjectSchema(), road);
            ASSERT_TRUE(again.result) << again.raised << again.printed;
            const std::string second = Generate(updating, dir.File("again.xml"));
            EXPECT_SAME_SCRIPT(result, second);
            if (agreed.empty()) {
                agreed = result;
            } else {
                EXPECT_SAME_SCRIPT(agreed, result);
            }
        }
    }
    // Nearly every change is one a script carries.
    EXPECT_GT(updated, seeds * 3 / 4);
}

// The same changes as a tool that syncs repositories ships them: the script of the objects
// whose elements R2 changed or added, and of R1's objects that R2 dropped, executed into R1
// on both roads, twice, leaves R2 (its whole script), or is refused for an expression that
// names what the script deletes, leaving R1 as it was.
TEST(RandomRoundTrip, TheChangeScriptOfAnUpdateLeavesTheNewRepositoryHoweverOftenItRuns) {
    const uint32_t seeds = SeedCount(150);
    TempDir dir;
    size_t applied = 0;
    for (uint32_t seed = FirstSeed(); seed < FirstSeed() + seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Update update(seed, dir.File("wanted.xml"));
        if (!update.written) continue;
        ARpGateway &before = update.before, &changed = update.changed;
        const std::set<VoidID>& dropped = update.dropped;
        const std::string wanted = ReadFile(dir.File("wanted.xml"));
        const std::map<VoidID, std::string> old = Elements(before);
        std::vector<Ref<ARpObject>> declare, remove;
        for (const auto& [id, element] : Elements(changed))
            if (const auto it = old.find(id); it == old.end() || it->second != element)
                declare.push_back(changed.GetObject(id));
        for (const VoidID& id : dropped)
            if (old.count(id)) remove.push_back(before.GetObject(id));
        VxString path = VxFromUtf8(dir.File("change.xml"));
        if (!QuorvexGenerator::GenerateQuorvexForObjectVector(&changed, declare, remove, path)) continue;
        const std::string original = Generate(before, dir.File("original.xml"));
        for (EntryPoint road : {EntryPoint::kPlain, EntryPoint::kTransactional}) {
            SCOPED_TRACE(road == EntryPoint::kPlain ? "plain" : "transactional");
            ARpGateway updating;
            RandomRepository(updating, seed).Build();
            for (int run = 0; run < 2; ++run) {
                const Execution execution = ExecuteScript(updating, VxToUtf8(path), ProjectSchema(), road);
                const std::string result = Generate(updating, dir.File("updated.xml"));
                if (!execution.result) {
                    EXPECT_NE((execution.raised + execution.printed).find("Expression Names Deleted Object"),
                              std::string::npos)
                        << "run " << run << ": " << execution.raised << execution.printed
                        << VxToUtf8(execution.errorText) << "\n--- script:\n"
                        << ReadFile(VxToUtf8(path));
                    EXPECT_SAME_SCRIPT(original, result);
                    break;
                }
                applied += run;
                EXPECT_SAME_SCRIPT(wanted, result) << "run " << run << "\n--- script:\n" << ReadFile(VxToUtf8(path));
            }
        }
    }
    // Nearly every change script applies.
    EXPECT_GT(applied, seeds);
}

// A repository kept in step with copies as a sync tool keeps them: copied into empty ones by
// its whole script on each road, then changed through the API step after step, each step
// shipped to the copies by the script of the objects whose elements it changed or added
// and of those it dropped (as the copies hold them). Every step applies and leaves each
// copy with the repository's whole script, and a second run changes nothing. A step that
// leaves what no script can carry is taken back.
TEST(RandomRoundTrip, CopiesKeptInStepByChangeScriptsStayTheRepository) {
    const uint32_t seeds = SeedCount(8);
    TempDir dir;
    const std::string whole = dir.File("whole.xml"), change = dir.File("change.xml");
    auto written = [&](ARpGateway& gateway) {
        VxString errors;
        return QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromUtf8(whole), false, false, false,
                                                 false, QuorvexGenerator::kGenerateAll);
    };
    size_t histories = 0;
    // One history; a failure ends it alone, so that a long run names every failing seed.
    auto history = [&](uint32_t seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ARpGateway original;
        RandomRepository random(original, seed);
        random.Build();
        random.MapColumns();
        if (!written(original)) return;
        ++histories;
        std::string wanted = ReadFile(whole);
        ARpGateway copies[2];
        const EntryPoint roads[2] = {EntryPoint::kPlain, EntryPoint::kTransactional};
        for (int road = 0; road < 2; ++road) {
            const Execution run = ExecuteScript(copies[road], whole, ProjectSchema(), roads[road]);
            ASSERT_TRUE(run.result) << run.raised << run.printed << VxToUtf8(run.errorText);
            const std::string copied = Generate(copies[road], dir.File("copy.xml"));
            ASSERT_SAME_SCRIPT(wanted, copied);
        }
        const int steps = 10 + static_cast<int>(seed % 21);
        int step = 0;
        for (int tries = 0; step < steps && tries < 3 * steps; ++tries) {
            const std::map<VoidID, std::string> old = ElementsWithMappings(original);
            std::set<VoidID> ignored;
            original.BeginChanges();
            random.ChangeFurther(ignored);
            if (!written(original)) {
                original.UndoChanges();
                continue;
            }
            original.KeepChanges();
            SCOPED_TRACE("step " + std::to_string(++step));
            wanted = ReadFile(whole);
            const std::map<VoidID, std::string> now = ElementsWithMappings(original);
            std::vector<Ref<ARpObject>> declare, remove;
            for (const auto& [id, element] : now)
                if (const auto it = old.find(id); it == old.end() || it->second != element)
                    declare.push_back(original.GetObject(id));
            for (const auto& [id, element] : old)
                if (!now.count(id)) remove.push_back(copies[0].GetObject(id));  // the copies are the original
            ASSERT_TRUE(std::all_of(remove.begin(), remove.end(), [](const auto& o) { return bool(o); }));
            VxString path = VxFromUtf8(change);
            ASSERT_TRUE(QuorvexGenerator::GenerateQuorvexForObjectVector(&original, declare, remove, path));
            for (int road = 0; road < 2; ++road) {
                SCOPED_TRACE(road == 0 ? "plain" : "transactional");
                for (int run = 0; run < 2; ++run) {
                    const Execution execution = ExecuteScript(copies[road], change, ProjectSchema(), roads[road]);
                    ASSERT_TRUE(execution.result) << "run " << run << ": " << execution.raised << execution.printed
                                                  << VxToUtf8(execution.errorText) << "\n--- script:\n"
                                                  << ReadFile(change);
                    const std::string result = Generate(copies[road], dir.File("copy.xml"));
                    ASSERT_SAME_SCRIPT(wanted, result) << "run " << run << "\n--- script:\n" << ReadFile(change);
                }
            }
        }
        // Nearly every step is one a script carries.
        EXPECT_EQ(step, steps);
    };
    for (uint32_t seed = FirstSeed(); seed < FirstSeed() + seeds; ++seed) history(seed);
    EXPECT_GT(histories, seeds / 2);
}

}  // namespace
}  // namespace qxtest
