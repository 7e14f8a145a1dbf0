#pragma once
// The machinery of the whole-layer comparisons, for the fixtures' own .cpp files only: a
// test file reaches the comparisons through the Expect functions its fixture declares,
// so that the comparison of every class is compiled once.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ClassValues.h"
#include "../PhysicalFixture.h"

namespace qxtest {

// Compares one value of an object in the original repository and in the copy, and checks
// that the original holds something other than a new object's value, so that a value
// lost on both roads cannot hide.
template <class T>
class SameValues {
public:
    // fresh: a new object to compare the original with; null to skip that check.
    SameValues(const T& original, const T& copy, const T* fresh) : m_original(original), m_copy(copy), m_fresh(fresh) {}
    template <class F>
    void operator()(const char* what, F get) const {
        const auto original = get(m_original);
        EXPECT_TRUE(original == get(m_copy)) << what << " differs after reading";
        if (m_fresh) {
            EXPECT_FALSE(original == get(*m_fresh)) << what << " is not set away from its default";
        }
    }

    // The same through the class's meta class.
    void operator()(const ClassValue& value) const {
        EXPECT_TRUE(value.value->Same(m_original, m_copy)) << value.name << " differs after reading";
        if (m_fresh) {
            EXPECT_FALSE(value.value->Same(m_original, *m_fresh)) << value.name << " is not set away from its default";
        }
    }

private:
    const T& m_original;
    const T& m_copy;
    const T* m_fresh;
};

// The comparisons of one class's own values, for CompareValues (also of other layers).
#define QX_SAME(getter) same(#getter, [](const auto& o) { return o.getter(); })
#define QX_SAME_OUT(Type, getter)     \
    same(#getter, [](const auto& o) { \
        Type value{};                 \
        o.getter(value);              \
        return value;                 \
    })
#define QX_SAME_LINK(getter) same(#getter, [](const auto& o) { return IdOf(o.getter()); })
#define QX_SAME_LIST(getter) same(#getter, [](const auto& o) { return MemberIds(o.getter()); })

// Compares every object of the class (cube classes apart from the table classes they
// derive from) in the original with the object of the same identifier in the copy: the
// generic values, the parent and every value of the class that scripts carry, as its meta
// class knows them. For the objects in fullySet, also checks that the original's values
// differ from a new object's. compare(original, copy, same) compares what else the class
// keeps (its aliases, the levels above a level).
template <class T, class Compare>
void ExpectSameObjectsBy(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                         bool sameUids, Compare compare) {
    const long type = T::GetClassMetaClass().GetTypeID();
    std::vector<VoidID> ids, copyIds;
    original.FindObjects(InterfaceTypeCondition(type), ids);
    copy.FindObjects(InterfaceTypeCondition(type), copyIds);
    EXPECT_EQ(ids.size(), copyIds.size()) << T::GetClassMetaClass().GetName();
    ARpGateway scratch;
    const Ref<T> fresh(scratch.CreateObject(type));
    std::vector<ClassValue> values = CarriedValuesOf(T::GetClassMetaClass());
    // Objects carried inside their owner's element (a join's roles, a level's links to the
    // levels above) are made anew when read: compare calls those lists by what they hold.
    std::erase_if(values, [](const ClassValue& v) {
        const AMetaClass* target = v.value->GetTarget();
        return v.value->GetKind() == AMetaValue::Kind::kRelation && target &&
               target->GetScriptForm() == AMetaClass::ScriptForm::kNested;
    });
    for (const VoidID& id : ids) {
        const VoidRef a = original.GetObject(id);
        const VoidRef b = copy.GetObject(id);
        SCOPED_TRACE(T::GetClassMetaClass().GetName() + std::string(" ") + VxToUtf8(a->GetName()));
        ASSERT_TRUE(b) << "missing after reading";
        EXPECT_EQ(a->GetQualifiedNameParts(), b->GetQualifiedNameParts());
        EXPECT_EQ(a->GetDescription(), b->GetDescription());
        EXPECT_EQ(a->GetIconIndex(), b->GetIconIndex());
        EXPECT_EQ(a->GetDefaultPrivileges(), b->GetDefaultPrivileges());
        if (sameUids) {
            EXPECT_EQ(a->GetUniqueNum(), b->GetUniqueNum());
        }
        EXPECT_EQ(IdOf(a->GetParent()), IdOf(b->GetParent()));
        const Ref<T> ta(a), tb(b);
        const SameValues<T> same(*ta, *tb, fullySet.count(id) ? fresh.Get() : nullptr);
        for (const ClassValue& value : values) same(value);
        compare(*ta, *tb, same);
    }
}

// The same with the CompareValues overload of the class, where one is declared before the
// instantiation.
template <class T>
void ExpectSameObjects(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                       bool sameUids) {
    ExpectSameObjectsBy<T>(original, copy, fullySet, sameUids, [](const T& a, const T& b, const SameValues<T>& same) {
        if constexpr (requires { CompareValues(a, b, same); }) CompareValues(a, b, same);
    });
}

}  // namespace qxtest
