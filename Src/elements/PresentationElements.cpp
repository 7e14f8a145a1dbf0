// The elements of the presentation layer. The display description pair
// (dispDescription, hasDispDescription) is never written and has no effect when read, so
// no table names it.
#include "Src/elements/PresentationElements.h"

#include "Src/vocabulary/TypeIds.h"

using namespace TypeIds;
using namespace Vocab;

namespace {
// An object's alternative names, in its order: nothing when it has none, else one Alias
// per name (without a name attribute for an empty one). Read back, every element directly
// inside Aliases adds its name attribute, the empty text when absent; the list replaces
// the object's aliases as a whole, so an element without Aliases leaves it none.
template <class T>
class AliasesChild : public ChildSpec<T> {
public:
    void Write(ElementWriter& out, const Ref<T>& o) const override {
        std::vector<VxString> aliases;
        o->GetAliases(aliases);
        if (aliases.empty()) return;
        static const VxString open = kMarkupOpen + kElemAliases + u">\n",
                              close = kMarkupOpenEnd + kElemAliases + u">\n", alias = kMarkupOpen + kElemAlias;
        out.Text(open);
        for (const VxString& name : aliases) {
            out.Text(alias);
            // As every attribute value: a tab or line end travels as a character reference.
            out.Attribute(kAttrName, name);
            out.Text(kMarkupEmptyClose);
        }
        out.Text(close);
    }
    bool Matches(VxStringView name) const override { return name == kElemAliases; }
    bool Carries(const AMetaValue&) const override { return false; }

    class Reader : public ChildReader<T> {
    public:
        void Start(QuorvexObject&, int depth, const XMLCh*, const xercesc::Attributes& attrs) override {
            if (depth != 2) return;
            VxString name;
            QuorvexObject::ReadString(kAttrName, AttributeMap(attrs), name);
            m_aliases.push_back(std::move(name));
        }
        void Apply(QuorvexObject&, const Ref<T>& o) override { o->SetAliases(m_aliases); }

    private:
        std::vector<VxString> m_aliases;
    };
    ReaderPtr<T> NewReader(RunArena& arena) const override { return ReaderPtr<T>(arena.New<Reader>()); }
};

template <class T>
ChildPtr<T> Aliases() {
    return std::make_shared<AliasesChild<T>>();
}

// isHidden: the word "true" on every column, whatever the column; its value is not read.
class HiddenAttribute : public AttributeSpec<AFolderAttr> {
public:
    void Write(ElementWriter& out, const AFolderAttr&) const override { out.Attribute(kAttrIsHidden, kWordTrue); }
    AttrValue Default() const override { return {}; }
    bool Carries(const AMetaValue&) const override { return false; }
    void Read(const AttributeMap&, AttrValue&, const QuorvexObject&) const override {}
    void Apply(AFolderAttr&, const AttrValue&) const override {}
};
}  // namespace

const ElementSpec<ACatalogFolder>& PresentationCatalogElement() {
    using C = ACatalogFolder;
    static const ElementSpec<C> spec{
        .attributes =
            {
                DisplayNameAttribute<C>(),
                HasDisplayNameAttribute<C>(),
                Bool<C>(kAttrIsExportKeys, &C::IsExportKeys, &C::SetExportKeys, BoolStyle::kOnlyTrue, false),
                Bool<C>(kAttrIsAutoAggr, &C::IsAutoAggr, &C::SetAutoAggr, BoolStyle::kAlways, false),
            },
        .children =
            {
                BareRef<C>(kBusinessModel, &C::GetSubjectArea, &C::SetSubjectArea),
                TaggedRef<C>(kElemDefaultFactCol, &C::GetDefaultFactColumn, &C::SetDefaultFactColumn,
                             AnyAs(kLogicalColumn)),
                Aliases<C>(),
                // Each member folder is written under the tag of its own type and read as
                // the type its tag names; an element of another name is read as a table.
                RefList<C>(kElemTables, &C::GetTables,
                           RefsToElseAs({kPresentationTable, kSchemaFolder, kPresentationCatalog}, kPresentationTable)),
            },
    };
    return spec;
}

const ElementSpec<AEntityFolder>& PresentationTableElement() {
    using T = AEntityFolder;
    static const ElementSpec<T> spec{
        .attributes = {DisplayNameAttribute<T>(), HasDisplayNameAttribute<T>()},
        .children = {Aliases<T>(), RefList<T>(kElemColumns, &T::GetColumns, AnyAs(kPresentationColumn))},
    };
    return spec;
}

const ElementSpec<AFolderAttr>& PresentationColumnElement() {
    using C = AFolderAttr;
    static const ElementSpec<C> spec{
        .attributes =
            {
                DisplayNameAttribute<C>(),
                HasDisplayNameAttribute<C>(),
                Bool<C>(kAttrOverrideLogicalName, &C::IsOverrideLogicalName, &C::SetOverrideLogicalName,
                        BoolStyle::kAlways, false),
                std::make_shared<HiddenAttribute>(),
            },
        .children = {BareRef<C>(kLogicalColumn, &C::GetAttribute, &C::SetAttribute), Aliases<C>()},
    };
    return spec;
}

// A schema folder: only its description and its folder.
const ElementSpec<ASchemaFolder>& PresentationSchemaElement() {
    static const ElementSpec<ASchemaFolder> spec{};
    return spec;
}
