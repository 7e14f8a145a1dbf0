// Every kind of object the repository has stands in each list the library keeps of kinds
// exactly as often as it must: a kind left out of one is neither written, read nor applied,
// and nothing else tells.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/parser/HandlerFactory.h"
#include "Src/parser/QuorvexObjectManager.h"
#include "Src/vocabulary/TypeIds.h"
#include "platform/expr/ExprNames.h"
#include "platform/model/ARpGateway.h"
#include "platform/model/MetaClass.h"

namespace {

struct Kind {
    long type;
    std::string name;  // the class's, for the messages
    AMetaClass::ScriptForm form;
};

// The repository's classes, and the column mapping, which has an element but no class.
std::vector<Kind> Kinds() {
    std::vector<Kind> kinds = {{TypeIds::kColumnMapping, "column mapping", AMetaClass::ScriptForm::kNested}};
    for (const AMetaClass* meta : AMetaClass::ConcreteClasses())
        kinds.push_back({meta->GetTypeID(), meta->GetName(), meta->GetScriptForm()});
    return kinds;
}

size_t Count(const std::vector<long>& list, long type) { return std::count(list.begin(), list.end(), type); }

TEST(ObjectKinds, EveryListHoldsEveryKindOnce) {
    std::vector<long> generation;
    for (const long* t = QuorvexGenerator::m_generationSequence; *t != 0; ++t) generation.push_back(*t);
    const std::span<const long> commitSpan = QuorvexObjectManager::CommitOrder();
    const std::vector<long> commit(commitSpan.begin(), commitSpan.end());
    const std::vector<long> factory = HandlerKinds();

    ARpGateway gateway;
    std::vector<long> known;
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name + " (" + std::to_string(kind.type) + ")");
        known.push_back(kind.type);
        const VxString& tag = QuorvexGenerator::GetTagName(kind.type);
        if (kind.form == AMetaClass::ScriptForm::kNone) {
            EXPECT_EQ(tag, u"") << "no script carries it, yet QX_OBJECT_KINDS has a row for it";
            EXPECT_EQ(Count(generation, kind.type) + Count(commit, kind.type) + Count(factory, kind.type), 0u)
                << "no script carries it, yet a list of kinds holds it";
            continue;
        }
        ASSERT_NE(tag, u"") << "it has no row in QX_OBJECT_KINDS (Src/vocabulary/TypeIds.h)";
        EXPECT_EQ(QuorvexGenerator::GetTypeID(tag), kind.type) << "its tag names another kind";

        const bool ownElement = kind.form == AMetaClass::ScriptForm::kOwnElement;
        EXPECT_EQ(Count(generation, kind.type), ownElement ? 1u : 0u)
            << "the generation order (m_generationSequence) holds it this often";
        const size_t handlers = Count(factory, kind.type);
        if (ownElement)
            EXPECT_EQ(handlers, 1u) << "the handler factory (HandlerFactory.cpp) holds it this often";
        else
            EXPECT_LE(handlers, 1u) << "the handler factory (HandlerFactory.cpp) holds it more than once";
        if (handlers > 0)
            EXPECT_EQ(Count(commit, kind.type), 1u) << "the commit order (kCommitOrder) holds it this often";
        else
            EXPECT_LE(Count(commit, kind.type), 1u) << "the commit order (kCommitOrder) holds it more than once";

        // Its writer writes its element: a fragment of one object of it is that element.
        if (kind.type == TypeIds::kColumnMapping) continue;
        const VoidRef object = gateway.CreateObject(kind.type);
        ASSERT_TRUE(object);
        object->SetName(u"Trial");
        std::vector<Ref<ARpObject>> objects = {Ref<ARpObject>(object)};
        RenameMap renames;
        VxString errors;
        const VxString text =
            QuorvexGenerator::GenerateExtraQuorvexForDBDragAndDrop(&gateway, objects, renames, false, errors);
        EXPECT_EQ(text.substr(0, tag.size() + 2), u"<" + tag + u" ") << "its writer writes " << VxToUtf8(text);
    }

    // Nothing else stands in the lists: no number that no kind has.
    struct List {
        const char* name;
        std::vector<long> types;
    };
    const std::span<const long> names = QuorvexObjectManager::ExpressionNameTypes();
    const List lists[] = {{"generation order", generation},
                          {"commit order", commit},
                          {"handler factory", factory},
                          {"expression names", std::vector<long>(names.begin(), names.end())}};
    for (const List& list : lists)
        for (long type : list.types)
            EXPECT_EQ(Count(known, type), 1u) << "the " << list.name << " holds " << type << ", which no kind has";
}

// The script answers for every kind whose objects an expression may name, wherever it
// stands: a kind it leaves out is looked up in the repository alone.
TEST(ObjectKinds, TheScriptAnswersForEveryKindAnExpressionNames) {
    const std::span<const long> answered = QuorvexObjectManager::ExpressionNameTypes();
    std::set<long> asked;
    for (expr_names::NamePlace place :
         {expr_names::NamePlace::kPhysical, expr_names::NamePlace::kLogical, expr_names::NamePlace::kLevel})
        for (long type : expr_names::ClassesOf(place)) asked.insert(type);
    for (long type : asked)
        EXPECT_EQ(std::count(answered.begin(), answered.end(), type), 1)
            << VxToUtf8(QuorvexGenerator::GetTagName(type)) << " (" << type << ") is not answered from the script";
}

}  // namespace
