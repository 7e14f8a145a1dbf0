#pragma once
// The element tables of the presentation layer: catalogs, tables, columns and schema
// folders; and the display-name pair, which marketing elements carry too.
#include "Src/elements/ElementSpec.h"
#include "platform/classes/Presentation.h"

const ElementSpec<ACatalogFolder>& PresentationCatalogElement();
const ElementSpec<AEntityFolder>& PresentationTableElement();
const ElementSpec<AFolderAttr>& PresentationColumnElement();
const ElementSpec<ASchemaFolder>& PresentationSchemaElement();

// The display-name pair, the first own attributes of an element that has a display name:
// dispName when it is not empty, hasDispName always (absent, it reads as false).
template <class T>
AttributePtr<T> DisplayNameAttribute() {
    return Text<T>(Vocab::kAttrDispName, &T::GetDisplayName, &T::SetDisplayName);
}
template <class T>
AttributePtr<T> HasDisplayNameAttribute() {
    return Bool<T>(Vocab::kAttrHasDispName, &T::HasDisplayName, &T::SetHasDisplayName, BoolStyle::kAlways, false);
}
