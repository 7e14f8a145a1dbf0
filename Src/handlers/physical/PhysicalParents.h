#pragma once
// How the physical handlers find their parents.
#include "Src/SMQuorvexObjectHandler/QuorvexElementHandler.h"

// The resolved record of the folder that holds the object: the one its parent uid or
// identifier names, read as keyType (0: any class); else the innermost of the first
// folderLevels container parts of its qualified name (1: database; 2: and catalog; 3: and
// schema) that is not empty. A part a shorter name lacks counts as empty; an element with
// neither a key nor a database part raises "Parent Undefined" and the line.
QuorvexObjectStub* FindPhysicalFolder(QuorvexObject& handler, size_t folderLevels, long keyType);
// The name of that folder in the qualified name (empty when it has no database part), and
// how many parts it has.
PackedName PhysicalFolderName(const PackedName& qualifiedName, size_t folderLevels, size_t* parts = nullptr);

// As records for ParentBy: the generic rule read as ParentType, and the innermost folder.
template <long ParentType>
QuorvexObjectStub* PhysicalParentRecord(QuorvexObject& h) {
    return h.GetParentRef(ParentType);
}
template <size_t FolderLevels, long KeyType>
QuorvexObjectStub* PhysicalFolderRecord(QuorvexObject& h) {
    return FindPhysicalFolder(h, FolderLevels, KeyType);
}
template <size_t FolderLevels>
PackedName PhysicalFolderNameIn(const QuorvexObject& h) {
    return PhysicalFolderName(h.QualifiedName(), FolderLevels);
}
