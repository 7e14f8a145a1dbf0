#include "Src/handlers/physical/PhysicalHandlers.h"
#include "Src/parser/QuorvexObjectManager.h"
#include "platform/model/MetadataUtil.h"

namespace {
// The database named by the qualified name without its last part; for a name of one part,
// the database of the parent identifier, and without one no parent can be found.
class DisplayFolderParent : public ParentRule<APhysicalDisplayFolder> {
public:
    QuorvexObjectStub* Resolve(QuorvexObject& h) const override {
        const PackedName database = h.QualifiedName().WithoutLast();
        if (database.empty() && h.GetParentID().IsNull())
            ThrowScriptError(u"Parent Undefined", h.CurrentLine(), VxStringView());
        QuorvexObjectStub* record = database.empty() ? h.GetManager()->RefById(3023, h.GetParentID())
                                                     : h.GetManager()->RefByName(3023, database);
        return h.GetManager()->ResolveAtOnce(record);
    }
    void Apply(QuorvexObject&, const Ref<APhysicalDisplayFolder>& folder, QuorvexObjectStub* parent) const override {
        MetadataUtil::SetParent(VoidRef(folder), parent->GetObject());
    }
    const AMetaClass& ParentClass() const override { return ADatabase::GetClassMetaClass(); }
};

const ParentRule<APhysicalDisplayFolder>* Rule() {
    static const DisplayFolderParent rule;
    return &rule;
}
}  // namespace

QuorvexPhysicalDispFolderHandler::QuorvexPhysicalDispFolderHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, PhysicalDisplayFolderElement(), Rule()) {}
