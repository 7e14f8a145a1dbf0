#pragma once
// Parents inside the physical folders (database, catalog, schema), found from the
// positions of the qualified name.
#include "Src/SMQuorvexObjectHandler/QuorvexObject.h"

// The resolved record of the innermost folder that the qualified name names, looking at
// most at folderLevels container parts (1: database; 2: and catalog; 3: and schema). A
// part a shorter name lacks counts as empty; a name with no database part raises
// "Parent Undefined". With byParentId, a parent identifier on the element wins.
QuorvexObjectStub* FindPhysicalFolder(QuorvexObject& handler, size_t folderLevels, bool byParentId);
