#include "Src/handlers/physical/PhysicalParents.h"

QuorvexObjectStub* FindPhysicalFolder(QuorvexObject& handler, size_t folderLevels, long keyType) {
    static constexpr long kFolderTypes[] = {TypeIds::kDatabase, TypeIds::kCatalog,
                                            TypeIds::kSchema};  // database, catalog, schema
    // The folder's name is a prefix of the container's: its first parts, less the empty
    // ones at the end (the database part stays).
    const VxStringView containers = handler.QualifiedName().WithoutLast().Packed();
    size_t parts = 0, folderParts = 0, folderEnd = 0;
    for (size_t start = 0; start < containers.size() && parts < folderLevels;) {
        const size_t end = containers.find(PackedName::kEnd, start);
        ++parts;
        if (end > start || parts == 1) {
            folderParts = parts;
            folderEnd = end + 1;
        }
        start = end + 1;
    }
    if (folderParts == 0 && handler.GetParentUid() == 0 && handler.GetParentID().IsNull())
        ThrowScriptError(u"Parent Undefined", handler.CurrentLine(), VxStringView());
    const long nameType = folderParts == 0 ? 0 : kFolderTypes[folderParts - 1];
    return handler.FindParent(keyType, nameType, PackedName(containers.substr(0, folderEnd)));
}
