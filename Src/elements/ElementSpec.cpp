/*
 * Builds the reference filters that the element tables use, checks before writing that every
 * database type in a DBMap has a script word, and reports expression names that will not read
 * back. It also keeps the registry of element tables behind ElementTables::Carried: each
 * QX_WRITE_FROM_TABLE registers one entry before main, and Carried later asks the entries of
 * classes unrelated to the one being checked.
 */
#include "Src/elements/ElementSpec.h"

#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "platform/expr/ExprParser.h"
#include "platform/model/MetadataUtil.h"

RefFilter OnlyRefsTo(std::initializer_list<long> types) {
    RefFilter filter;
    for (long type : types) filter.names.emplace_back(Vocab::kElemRef + QuorvexGenerator::GetTagName(type), type);
    return filter;
}

RefFilter RefsToElseAs(std::initializer_list<long> types, long otherType) {
    RefFilter filter = OnlyRefsTo(types);
    filter.anyElementType = otherType;
    // With names present, TypeOf then also accepts any other element and reads it as otherType.
    filter.othersAccepted = true;
    return filter;
}

void CheckDatabaseTypeWords(const DbSpecificStrings& texts, const Ref<ARpObject>& owner) {
    for (const auto& [type, text] : texts) {
        try {
            // The word is discarded; the call only serves to raise for a type without a word,
            // which the catch then names and rethrows.
            DatabaseTypeToText(type);
        } catch (ErrorMessage& error) {
            error.AddMessage(u"The DBMap of " + QuorvexGenerator::GetTagName(owner) + u" " +
                             MetadataUtil::ToQualifiedName(owner->GetQualifiedNameParts()) + u" holds database type " +
                             BaseStringUtil::StringFrom(static_cast<long>(type)) + u", which has no word in a script");
            throw;
        }
    }
}

void ReportUnreadableNames(ElementWriter& out, const ExprNameReadBack& readBack, const VxString& owner) {
    for (const VxString& name : readBack.missing) out.Message(owner + u" names " + name + u", which does not exist");
    for (const VxString& name : readBack.misread)
        out.Message(owner + u" names " + name + u", but the written name does not read back as that object");
}

VxString ExpressionOwner(const VxString& what, const Ref<ARpObject>& object) {
    return u"The " + what + u" of " + QuorvexGenerator::GetTagName(object) + u" " +
           MetadataUtil::GenerateQualifiedName(VoidRef(object));
}

namespace {
std::vector<std::pair<const AMetaClass& (*)(), ElementTables::CarriesValue>>& TableList() {
    // A function-local static exists on first use, so registrations made from other files' static
    // initializers find the list already built.
    static std::vector<std::pair<const AMetaClass& (*)(), ElementTables::CarriesValue>> tables;
    return tables;
}
}  // namespace

ElementTables::ElementTables(const AMetaClass& (*metaClass)(), CarriesValue carries) {
    TableList().emplace_back(metaClass, carries);
}

bool ElementTables::Carried(const AMetaClass& metaClass, const AMetaValue& value) {
    for (const auto& [meta, carries] : TableList()) {
        const AMetaClass& owner = meta();
        // Skips the class itself and its bases and subclasses, so only another class's element (a
        // key's, for its entity's primary key) can carry the value.
        const bool related = &owner != &metaClass && (owner.IsA(metaClass) || metaClass.IsA(owner));
        if (!related && carries(value)) return true;
    }
    return false;
}
