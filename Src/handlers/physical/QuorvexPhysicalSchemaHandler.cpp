#include "Src/handlers/physical/PhysicalHandlers.h"

// A schema lies in the folder its parent keys name, else in the catalog of its second
// part, or directly in the database of its first when that part is empty.
QuorvexPhysicalSchemaHandler::QuorvexPhysicalSchemaHandler(ARpGateway* gateway, QuorvexObjectManager* manager)
    : QuorvexElementHandler(gateway, manager, SchemaElement(),
                            ParentBy<ASchema, PhysicalFolderRecord<2, 0>, &ASchema::SetParentFolder,
                                     PhysicalFolderNameIn<2>>()) {}
