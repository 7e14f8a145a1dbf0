// Every value a repository class holds is written and read by an element table, or is
// one of the few that no script carries, each with the reason: a value added to a class
// and to nothing else would otherwise be lost on every round trip without a word.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ClassValues.h"
#include "Src/elements/ElementSpec.h"
#include "platform/classes/Classes.h"

namespace {
using namespace qxtest;

TEST(ClassValues, EveryValueIsCarriedByAnElementTableOrSaysWhyNot) {
    std::set<std::string> listed, used;
    for (const UncarriedValue& entry : UncarriedValues()) {
        EXPECT_TRUE(listed.insert(entry.value).second) << entry.value << " is listed twice";
        EXPECT_NE(std::string(entry.reason), "") << entry.value;
    }
    for (const AMetaClass* meta : AMetaClass::ConcreteClasses()) {
        // No script carries the objects of such a class at all, as its meta class says.
        if (meta->GetScriptForm() == AMetaClass::ScriptForm::kNone) continue;
        for (const ClassValue& value : ValuesOf(*meta)) {
            const std::string name = std::string(meta->GetName()) + "::" + value.value->GetName() +
                                     (value.name.starts_with(meta->GetName() + std::string("::"))
                                          ? ""
                                          : " (of " + value.name.substr(0, value.name.find(':')) + ")");
            const bool carried = ElementTables::Carried(*meta, *value.value);
            if (const UncarriedValue* entry = Uncarried(*meta, value)) {
                used.insert(entry->value);
                EXPECT_FALSE(carried) << name << " is written and read by an element table, and listed as a value "
                                      << "no script carries";
            } else {
                EXPECT_TRUE(carried) << name
                                     << " is neither written and read by an element table nor listed as a value no "
                                        "script carries";
            }
        }
    }
    for (const std::string& name : listed) EXPECT_TRUE(used.count(name)) << name << " is listed but no class holds it";
}

// The meta class knows each value as its declaration states it: the getter it is known
// by, what it holds and whether it has a setter.
TEST(ClassValues, TheMetaClassKnowsEachValueAsDeclared) {
    const auto find = [](const AMetaClass& meta, const std::string& name) -> const AMetaValue* {
        for (const AMetaValue* value : meta.GetValues())
            if (name == value->GetName()) return value;
        return nullptr;
    };
    using K = AMetaValue::Kind;
    struct Case {
        const AMetaClass& meta;
        const char* name;
        K kind;
        bool hasSetter;
    };
    for (const Case& c : {
             Case{ATable::GetClassMetaClass(), "GetHints", K::kData, true},
             Case{ACubeTable::GetClassMetaClass(), "GetHints", K::kData, true},  // from its base
             Case{ATable::GetClassMetaClass(), "GetTableType", K::kWord, true},
             Case{ATable::GetClassMetaClass(), "GetPosition", K::kData, true},
             Case{ATable::GetClassMetaClass(), "GetSourceTable", K::kLink, true},
             Case{ATable::GetClassMetaClass(), "GetDbSpecificStrings", K::kData, true},
             Case{AComplexJoin::GetClassMetaClass(), "GetExpression", K::kExpr, true},
             Case{AComplexJoin::GetClassMetaClass(), "GetTables", K::kRelation, false},
             Case{AUser::GetClassMetaClass(), "GetDatabaseSignons", K::kRelation, false},
             Case{AQueryPrivilege::GetClassMetaClass(), "GetMaxRows", K::kData, true},
             Case{APrivilegePackage::GetClassMetaClass(), "GetReadPrivilege", K::kLink, true},
         }) {
        SCOPED_TRACE(std::string(c.meta.GetName()) + "::" + c.name);
        const AMetaValue* value = find(c.meta, c.name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetKind(), c.kind);
        EXPECT_EQ(value->HasSetter(), c.hasSetter);
    }
    ASSERT_NE(find(ATable::GetClassMetaClass(), "GetHints"), nullptr);
    EXPECT_TRUE(find(ATable::GetClassMetaClass(), "GetHints")->IsGetter(&ATable::GetHints));
    EXPECT_FALSE(find(ATable::GetClassMetaClass(), "GetHints")->IsGetter(&ATable::GetURI));
    EXPECT_EQ(find(ATable::GetClassMetaClass(), "GetHints"), find(ACubeTable::GetClassMetaClass(), "GetHints"));
}

// Reading and setting through the meta class reaches the object's own value; objects of
// two repositories hold the same value when their objects have the same identifiers.
TEST(ClassValues, ValuesAreReadSetAndComparedThroughTheMetaClass) {
    ARpGateway one, two;
    const Ref<ATable> a(one.CreateObject(3001)), b(two.CreateObject(3001));
    const Ref<ATable> source(one.CreateObject(3001));
    for (const AMetaValue* value : ATable::GetClassMetaClass().GetValues()) {
        SCOPED_TRACE(value->GetName());
        EXPECT_TRUE(value->Same(*a, *b)) << "new objects differ";
    }
    const auto value = [](const char* name) {
        for (const AMetaValue* v : ATable::GetClassMetaClass().GetValues())
            if (std::string(name) == v->GetName()) return v;
        return static_cast<const AMetaValue*>(nullptr);
    };
    ASSERT_TRUE(value("GetHints") && value("GetRowCount") && value("GetPosition") && value("GetSourceTable"));
    value("GetHints")->Set(*a, VxString(u"FIRST_ROWS"));
    EXPECT_EQ(a->GetHints(), u"FIRST_ROWS");
    EXPECT_EQ(value("GetHints")->Get<VxString>(*a), u"FIRST_ROWS");
    EXPECT_FALSE(value("GetHints")->Same(*a, *b));

    value("GetPosition")->Set(*a, std::pair<int32_t, int32_t>(3, -4));
    EXPECT_EQ((value("GetPosition")->Get<std::pair<int32_t, int32_t>>(*a)), (std::pair<int32_t, int32_t>(3, -4)));

    // Zeroes of either sign are told apart.
    a->SetRowCount(0.0);
    b->SetRowCount(-0.0);
    EXPECT_FALSE(value("GetRowCount")->Same(*a, *b));

    value("GetSourceTable")->Set(*a, VoidRef(source));
    EXPECT_EQ(a->GetSourceTable(), source);
    EXPECT_TRUE(value("GetSourceTable")->Holds<VoidRef>());
    EXPECT_EQ(value("GetSourceTable")->GetTarget(), &ATable::GetClassMetaClass());
    EXPECT_FALSE(value("GetSourceTable")->Same(*a, *b));
}

}  // namespace
