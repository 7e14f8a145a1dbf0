#include "Src/handlers/physical/PhysicalHandlers.h"
#include "Src/parser/QuorvexObjectManager.h"
#include "platform/model/MetadataUtil.h"

namespace {
// The database its parent keys name, else the one named by the qualified name without its
// last part; without either no parent can be found.
class DisplayFolderParent : public ParentRule<APhysicalDisplayFolder> {
public:
    QuorvexObjectStub* Resolve(QuorvexObject& h) const override {
        if (h.QualifiedName().PartCount() < 2 && h.GetParentUid() == 0 && h.GetParentID().IsNull())
            ThrowScriptError(u"Parent Undefined", h.CurrentLine(), VxStringView());
        return h.GetParentRef(TypeIds::kDatabase);
    }
    void Apply(QuorvexObject&, const Ref<APhysicalDisplayFolder>& folder, QuorvexObjectStub* parent) const override {
        MetadataUtil::SetParent(VoidRef(folder), parent ? parent->GetObject() : VoidRef());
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
