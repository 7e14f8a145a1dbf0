#pragma once
// The presentation layer. Its properties come with the presentation layer.
#include "platform/model/Property.h"

// Presentation folders: catalogs, tables and schema folders.
class AFolder : public ARpObject {
    QX_CLASS(AFolder)
};
class ACatalogFolder : public AFolder {
    QX_CLASS(ACatalogFolder)
};
class AEntityFolder : public AFolder {
    QX_CLASS(AEntityFolder)
};
class ASchemaFolder : public AFolder {
    QX_CLASS(ASchemaFolder)
};
class AFolderAttr : public ARpObject {
    QX_CLASS(AFolderAttr)
};
// Attributes of entity folders in general; no object is of this class alone.
class AEntityAttr : public ARpObject {
    QX_CLASS(AEntityAttr)
};
