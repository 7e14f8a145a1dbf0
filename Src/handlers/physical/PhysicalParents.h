#pragma once
// How the physical handlers find their parents.
#include "Src/SMQuorvexObjectHandler/QuorvexElementHandler.h"

// The resolved record of the innermost folder that the qualified name names, looking at
// most at folderLevels container parts (1: database; 2: and catalog; 3: and schema). A
// part a shorter name lacks counts as empty; a name with no database part raises
// "Parent Undefined" and the line. With byParentId, a parent identifier on the element wins.
QuorvexObjectStub* FindPhysicalFolder(QuorvexObject& handler, size_t folderLevels, bool byParentId);

// The generic rule (parent uid, identifier, qualified name) read as parentType; an element
// that names no parent in any of these ways raises "Parent Undefined" and the line.
QuorvexObjectStub* FindGenericParent(QuorvexObject& handler, long parentType);

// As records for ParentBy: the generic rule read as ParentType, and the innermost folder.
template <long ParentType>
QuorvexObjectStub* PhysicalParentRecord(QuorvexObject& h) {
    return FindGenericParent(h, ParentType);
}
template <size_t FolderLevels, bool ByParentId>
QuorvexObjectStub* PhysicalFolderRecord(QuorvexObject& h) {
    return FindPhysicalFolder(h, FolderLevels, ByParentId);
}
