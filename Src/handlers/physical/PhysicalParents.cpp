#include "Src/handlers/physical/PhysicalParents.h"

#include "Src/parser/QuorvexObjectManager.h"

QuorvexObjectStub* FindPhysicalFolder(QuorvexObject& handler, size_t folderLevels, bool byParentId) {
    static constexpr long kFolderTypes[] = {3023, 3025, 3027};  // database, catalog, schema
    QuorvexObjectManager& manager = *handler.GetManager();
    QuorvexObjectStub* record;
    if (byParentId && !handler.GetParentID().IsNull()) {
        record = manager.RefById(handler.GetParentID().GetTypeID(), handler.GetParentID());
    } else {
        std::vector<VxString> folders = handler.GetQualifiedName();
        if (folders.size() < 2) ThrowScriptError(u"Parent Undefined", handler.CurrentLine(), VxStringView());
        folders.pop_back();
        folders.resize(folderLevels);
        size_t level = folderLevels - 1;
        while (level > 0 && folders[level].empty()) --level;
        folders.resize(level + 1);
        record = manager.RefByName(kFolderTypes[level], manager.KeepName(folders));
    }
    return manager.ResolveAtOnce(record);
}

QuorvexObjectStub* FindGenericParent(QuorvexObject& handler, long parentType) {
    if (handler.GetParentUid() == 0 && handler.GetParentID().IsNull() && handler.QualifiedName().empty())
        ThrowScriptError(u"Parent Undefined", handler.CurrentLine(), VxStringView());
    return handler.GetParentRef(parentType);
}
