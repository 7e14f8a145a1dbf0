#include "Src/handlers/physical/PhysicalParents.h"

PackedName PhysicalFolderName(const PackedName& qualifiedName, size_t folderLevels, size_t* parts) {
    // The folder's name is a prefix of the container's: its first parts, less the empty
    // ones at the end (the database part stays).
    const VxStringView containers = qualifiedName.WithoutLast().Packed();
    size_t read = 0, folderParts = 0, folderEnd = 0;
    for (size_t start = 0; start < containers.size() && read < folderLevels;) {
        const size_t end = containers.find(PackedName::kEnd, start);
        ++read;
        if (end > start || read == 1) {
            folderParts = read;
            folderEnd = end + 1;
        }
        start = end + 1;
    }
    if (parts) *parts = folderParts;
    return PackedName(containers.substr(0, folderEnd));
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
