#include "Src/handlers/physical/PhysicalParents.h"

PackedName PhysicalFolderName(const PackedName& qualifiedName, size_t folderLevels, size_t* parts) {
    // The folder's name is a prefix of the container's: its first parts, less the empty
    // ones at the end (the database part stays).
    const PackedName containers = qualifiedName.WithoutLast();
    size_t read = 0, folderParts = 0;
    containers.ForEachPart([&](VxStringView part) {
        if (++read <= folderLevels && (!part.empty() || read == 1)) folderParts = read;
    });
    if (parts) *parts = folderParts;
    return containers.Prefix(folderParts);
}

QuorvexObjectStub* FindPhysicalFolder(QuorvexObject& handler, size_t folderLevels, long keyType) {
    static constexpr long kFolderTypes[] = {TypeIds::kDatabase, TypeIds::kCatalog, TypeIds::kSchema};
    size_t folderParts = 0;
    const PackedName folder = PhysicalFolderName(handler.QualifiedName(), folderLevels, &folderParts);
    if (folderParts == 0 && handler.GetParentUid() == 0 && handler.GetParentID().IsNull())
        ThrowScriptError(u"Parent Undefined", handler.CurrentLine(), VxStringView());
    const long nameType = folderParts == 0 ? 0 : kFolderTypes[folderParts - 1];
    return handler.FindParent(keyType, nameType, folder);
}
