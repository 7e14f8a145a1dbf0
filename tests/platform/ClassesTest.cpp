/*
 * Tests the class registry and object behaviour shared by all classes. Every concrete class must
 * have a unique nonzero type identifier, a factory that builds that class, and an Accept that
 * calls the visit for its own class. Recorder and FullRecorder are generated by macros over class
 * lists, and each Visit appends the class name, so one Accept should record exactly one name.
 * Further tests cover default privilege levels, links and identifier-bearing values after their
 * target is deleted or lives in another repository, and which date-times setters refuse.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "PlatformTestUtil.h"

namespace {

// Expands to a Visit overload for class C that appends C's name, stringized, to seen.
#define QX_RECORD(C) \
    void Visit(const Ref<C>& object) override { seen.push_back(#C); }
// Overrides the visit of every class in QX_VISITED_CLASSES and nothing else.
class Recorder : public AMetadataVisitor {
public:
    std::vector<std::string> seen;
    QX_VISITED_CLASSES(QX_RECORD)
};
// Adds the visitor bases of the two separately visited classes. The using-declaration keeps
// Recorder's overloads visible next to the new ones; without it, declaring Visit here would hide
// them.
class FullRecorder : public Recorder, public TypedVisitor<AAttributeDefn>, public TypedVisitor<AQueryObject> {
public:
    using Recorder::Visit;
    QX_SEPARATELY_VISITED_CLASSES(QX_RECORD)
};
#undef QX_RECORD

}  // namespace

TEST(ClassesTest, EveryConcreteClassHasItsOwnTypeIdentifierAndFactory) {
    std::set<long> types;
    ARpGateway gateway;
    for (const AMetaClass* meta : AMetaClass::ConcreteClasses()) {
        SCOPED_TRACE(meta->GetName());
        EXPECT_NE(meta->GetTypeID(), 0);
        // insert returns false in .second when the identifier is already in the set, which marks
        // it as a duplicate.
        EXPECT_TRUE(types.insert(meta->GetTypeID()).second) << "type identifier used twice";
        EXPECT_EQ(AMetaClass::FromTypeID(meta->GetTypeID()), meta);
        VoidRef object = gateway.CreateObject(meta->GetTypeID());
        EXPECT_EQ(object->GetMetaClass(), meta);
        EXPECT_TRUE(meta->IsA(ARpObject::GetClassMetaClass()));
    }
    // Type identifier 0 resolves to no class, which matches every real class having a nonzero
    // identifier.
    EXPECT_EQ(AMetaClass::FromTypeID(0), nullptr);
    for (const AMetaClass* abstract : {&ARpObject::GetClassMetaClass(), &APhysicalDataFolder::GetClassMetaClass(),
                                       &AEntity::GetClassMetaClass(), &AFolder::GetClassMetaClass()})
        EXPECT_TRUE(abstract->IsAbstract()) << abstract->GetName();
}

TEST(ClassesTest, AcceptCallsTheVisitOfTheObjectsOwnClass) {
    ARpGateway gateway;
    for (const AMetaClass* meta : AMetaClass::ConcreteClasses()) {
        SCOPED_TRACE(meta->GetName());
        VoidRef object = gateway.CreateObject(meta->GetTypeID());
        // AAttributeDefn and AQueryObject are visited only through their TypedVisitor bases. A
        // plain Recorder therefore records nothing for them, while FullRecorder records each class
        // once.
        const bool separate =
            meta == &AAttributeDefn::GetClassMetaClass() || meta == &AQueryObject::GetClassMetaClass();
        Recorder plain;
        object->Accept(&plain);
        EXPECT_EQ(plain.seen, separate ? std::vector<std::string>{} : std::vector<std::string>{meta->GetName()});
        FullRecorder full;
        object->Accept(&full);
        EXPECT_EQ(full.seen, std::vector<std::string>{meta->GetName()});
        // Accept with a null visitor must simply return.
        object->Accept(nullptr);
    }
}

TEST(ClassesTest, DefaultPrivilegesAreReadableAndEachLevelImpliesTheOnesBelow) {
    ARpGateway gateway;
    Ref<ATable> table = qxtest::Make<ATable>(gateway, u"T");
    using Levels = std::vector<bool>;
    auto levels = [&] {
        return Levels{table->IsDefaultReadable(), table->IsDefaultReadWriteable(), table->IsDefaultDeleteable(),
                      table->IsDefaultGrantable(), table->IsDefaultAll()};
    };
    // A new table is readable by default and has no higher level.
    EXPECT_EQ(levels(), (Levels{true, false, false, false, false}));
    // Each mask implies every level below it. kDeleteable, for example, reads as readable,
    // read-writeable and deleteable, but neither grantable nor all; a mask of 0 grants nothing.
    const std::pair<uint16_t, Levels> cases[] = {
        {0, {false, false, false, false, false}},
        {ARpObject::kReadWriteable, {true, true, false, false, false}},
        {ARpObject::kDeleteable, {true, true, true, false, false}},
        {ARpObject::kGrantable, {true, true, true, true, false}},
        {ARpObject::kAll, {true, true, true, true, true}},
    };
    for (const auto& [mask, expected] : cases) {
        table->SetDefaultPrivileges(mask);
        EXPECT_EQ(levels(), expected) << mask;
    }
}

TEST(ClassesTest, LinksReadNullOnceTheTargetIsDeletedAndStayInTheirRepository) {
    ARpGateway gateway;
    Ref<ATable> alias = qxtest::Make<ATable>(gateway, u"Alias");
    Ref<ATable> source = qxtest::Make<ATable>(gateway, u"Source");
    alias->SetSourceTable(source);
    EXPECT_EQ(alias->GetSourceTable(), source);
    gateway.DeleteObject(source->GetID());
    EXPECT_TRUE(alias->GetSourceTable().IsNull());

    // A target in another repository would otherwise read back as whichever local object
    // happens to share its identifier.
    ARpGateway other;
    // Two fillers make Foreign the third object in its repository, just as Local is the third in
    // gateway after Alias and Source. Both therefore receive the same identifier.
    for (const char16_t* filler : {u"F1", u"F2"}) qxtest::Make<ATable>(other, filler);
    Ref<ATable> foreign = qxtest::Make<ATable>(other, u"Foreign");
    Ref<ATable> local = qxtest::Make<ATable>(gateway, u"Local");
    ASSERT_EQ(foreign->GetID(), local->GetID()) << "both repositories number alike";
    // A target from another repository is refused with an ErrorMessage, and the link keeps its
    // null value.
    EXPECT_THROW(alias->SetSourceTable(foreign), ErrorMessage);
    EXPECT_TRUE(alias->GetSourceTable().IsNull());
    // Setting a null reference is accepted and clears the link.
    alias->SetSourceTable(Ref<ATable>());
    EXPECT_TRUE(alias->GetSourceTable().IsNull());
}

// Values that hold identifiers (a package's filters, a table source's join graph and its
// expressions, every expression property) name, like links, the objects that held the
// identifiers when the value was set: once such an object is deleted the value names
// nothing, also after another object takes its identifier; setting the value again names
// the new object, also in a run that may be undone, and undoing brings the old state back.
TEST(ClassesTest, ValuesNeverNameALaterObjectOfAnIdentifier) {
    ARpGateway gateway;
    const auto table = qxtest::Make<ATable>(gateway, u"T"), other = qxtest::Make<ATable>(gateway, u"U");
    const auto column = qxtest::Make<AColumn>(gateway, u"C");
    const auto key = qxtest::Make<AForeignKey>(gateway, u"K");
    const auto package = qxtest::Make<APrivilegePackage>(gateway, u"P");
    const auto source = qxtest::Make<ALogicalTableSource>(gateway, u"S");
    const auto derived = qxtest::Make<AAttribute>(gateway, u"D");
    const VoidID tableId = table->GetID(), columnId = column->GetID();
    // Built from identifiers alone: the values are tied as they are set.
    const Expr onColumn(ExprNode::Binary(ExprOp::kGreater, ExprNode::Object(columnId, {u"C"}), ExprNode::Integer(0)));
    package->SetFilters({{tableId, AAuthorizer::kStatusEnable, onColumn}});
    // The join graph has a node for table, carrying one link that involves key and other, and a
    // second node for other. The where clause, the column mapping and the derived expression all
    // reuse onColumn, so each one names column.
    ALogicalTableSource::SourceDefinition definition;
    GraphNode node(tableId);
    node.AddLink(DirectedLink(key->GetID(), other->GetID(), tableId, SqlTableRef::kInner, kCardinalityNone, tableId));
    definition.AddNode(node);
    definition.AddNode(GraphNode(other->GetID()));
    definition.SetWhereClause(onColumn);
    source->SetSourceDefinition(definition);
    source->AddColumnMapping(onColumn, onColumn);
    derived->SetExpression(onColumn);

    // Reads the identifier in the left operand of the binary expression and checks whether it
    // resolves to the same object that columnId resolves to now. Once column has been replaced, a
    // value still tied to the old column does not match.
    const auto namesColumn = [&](const Expr& expression) {
        return gateway.FindObject(expression.GetRoot()->GetChild(0).GetObjectLink()) == gateway.FindObject(columnId);
    };
    // Checks every identifier slot: the filter's object, the first node, the link's out node and
    // driving table, the where clause, both sides of the mapping and the derived expression.
    // other's identifier must always remain, since other is never deleted.
    const auto expectNamed = [&](bool named) {
        const std::vector<FilterMapEntry> filters = package->GetFilters();
        ASSERT_EQ(filters.size(), 1u);
        EXPECT_EQ(filters[0].objectId, named ? tableId : VoidID());
        EXPECT_EQ(namesColumn(filters[0].expression), named);
        ALogicalTableSource::SourceDefinition held;
        source->GetSourceDefinition(held);
        ASSERT_EQ(held.GetNodes().size(), 2u);
        EXPECT_EQ(held.GetNodes()[0].GetNodeID(), named ? tableId : VoidID());
        NodeLinkSet links;
        held.GetNodes()[0].GetAdjacentLinks(links);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].GetInNode(), other->GetID());
        EXPECT_EQ(links[0].GetOutNode(), named ? tableId : VoidID());
        EXPECT_EQ(links[0].GetDrivingTable(), named ? tableId : VoidID());
        EXPECT_EQ(links[0].GetJoinType(), SqlTableRef::kInner);
        EXPECT_EQ(held.GetNodes()[1].GetNodeID(), other->GetID());
        EXPECT_EQ(namesColumn(held.GetWhereClause()), named);
        ASSERT_EQ(held.GetColumnMappings().size(), 1u);
        EXPECT_EQ(namesColumn(held.GetColumnMappings()[0].first), named);
        EXPECT_EQ(namesColumn(held.GetColumnMappings()[0].second), named);
        Expr expression;
        derived->GetExpression(expression);
        EXPECT_EQ(namesColumn(expression), named);
    };
    expectNamed(true);
    // An ASSERT inside expectNamed leaves only the lambda, so the test stops here if the first
    // check already failed.
    if (HasFailure()) return;

    gateway.DeleteObject(tableId);
    gateway.DeleteObject(columnId);
    // New objects take the deleted identifiers, so tableId and columnId now resolve to objects
    // that none of the stored values should name.
    gateway.CreateObjectWithID(3001, tableId);
    gateway.CreateObjectWithID(3003, columnId);
    expectNamed(false);

    // Set again (here from what they read, with the identifiers put back): they name the
    // new objects; undone, they name nothing again.
    gateway.BeginChanges();
    package->SetFilters({{tableId, AAuthorizer::kStatusEnable, Expr(ExprNode::Binary(ExprOp::kGreater,
                                                                      ExprNode::Object(columnId, {u"C"}),
                                                                      ExprNode::Integer(0)))}});
    // definition still holds the original identifiers, so setting it again ties them to the new
    // objects.
    source->SetSourceDefinition(definition);
    source->AddColumnMapping(onColumn, onColumn);
    derived->SetExpression(onColumn);
    expectNamed(true);
    // Undoing the run restores the values as they were before it, naming nothing.
    gateway.UndoChanges();
    expectNamed(false);
}

// Only dates that a date text of four-digit years reads back are held: the null date-time
// (no date) and real dates and times of the years 1 to 9999. Any other is refused where
// it is set, by its value, and the property keeps what it had.
TEST(ClassesTest, DateSettersRefuseWhatNoDateTextCarries) {
    // Each setter is paired with its getter. Accepted date-times must read back unchanged. Each
    // refused one must throw an ErrorMessage whose text contains "The date-time " followed by the
    // entry's description, and must leave the property at kept.
    ARpGateway gateway;
    Ref<ATable> table = qxtest::Make<ATable>(gateway, u"T");
    Ref<AColumn> column = qxtest::Make<AColumn>(gateway, u"C");
    Ref<ASessionVariableBlock> block = qxtest::Make<ASessionVariableBlock>(gateway, u"B");
    const std::vector<std::pair<std::function<void(const VxDateTime&)>, std::function<VxDateTime()>>> setters = {
        {[&](const VxDateTime& d) { table->SetLastUpdated(d); }, [&] { return table->GetLastUpdated(); }},
        {[&](const VxDateTime& d) { column->SetLastUpdated(d); }, [&] { return column->GetLastUpdated(); }},
        {[&](const VxDateTime& d) { block->SetBaseTime(d); }, [&] { return block->GetBaseTime(); }},
    };
    const std::pair<VxDateTime, const char*> refused[] = {
        {VxDateTime(10000, 1, 1, 0, 0, 0), "10000-01-01 00:00:00 is no"},
        {VxDateTime(0, 0, 0, 0, 0, 0, 5), "0000-00-00 00:00:00 and the fraction 5 is no"},
        {VxDateTime(0, 1, 1, 0, 0, 0), "0000-01-01 00:00:00 is no"},
        {VxDateTime(-1, 1, 1, 0, 0, 0), "-0001-01-01 00:00:00 is no"},
        {VxDateTime(2001, 2, 29, 0, 0, 0), "2001-02-29 00:00:00 is no"},
        {VxDateTime(2001, 13, 1, 0, 0, 0), "2001-13-01 00:00:00 is no"},
        {VxDateTime(2001, 1, 1, 24, 0, 0), "2001-01-01 24:00:00 is no"},
        {VxDateTime(2001, 1, 1, 0, -1, 0), "2001-01-01 00:-01:00 is no"},
        {VxDateTime(2001, 1, 1, 0, 0, 60), "2001-01-01 00:00:60 is no"},
        // A date text ends with the seconds.
        {VxDateTime(2000, 2, 29, 12, 0, 0, 7), "2000-02-29 12:00:00 and the fraction 7 holds a fraction"},
        {VxDateTime(9999, 12, 31, 23, 59, 59, 999), "9999-12-31 23:59:59 and the fraction 999 holds a fraction"},
    };
    const VxDateTime accepted[] = {VxDateTime(), VxDateTime(1, 1, 1, 0, 0, 0), VxDateTime(9999, 12, 31, 23, 59, 59),
                                   VxDateTime(2000, 2, 29, 12, 0, 0)};
    for (const auto& [set, get] : setters) {
        for (const VxDateTime& date : accepted) {
            // A block's base time is never null (see CarriedValues).
            if (date.IsNull() && &set == &setters.back().first) continue;
            set(date);
            EXPECT_EQ(get(), date);
        }
        // kept differs from every accepted and refused value, so a refused set that changed the
        // property would show in the check below.
        const VxDateTime kept(2024, 6, 30, 12, 0, 1);
        set(kept);
        for (const auto& [date, text] : refused) {
            SCOPED_TRACE(text);
            try {
                set(date);
                // Reaching this line means the setter did not throw.
                ADD_FAILURE() << "accepted";
            } catch (const ErrorMessage& e) {
                EXPECT_NE(std::string(e.what()).find(std::string("The date-time ") + text), std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(get(), kept);
        }
    }
}
