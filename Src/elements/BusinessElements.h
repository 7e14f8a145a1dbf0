#pragma once
// The element tables of the business model's core: business models, logical tables,
// columns, attribute definitions, keys, foreign keys, source and display folders.
#include "Src/elements/ElementSpec.h"
#include "platform/classes/BusinessModel.h"

const ElementSpec<ASubjectArea>& BusinessModelElement();
const ElementSpec<ALogicalTable>& LogicalTableElement();
const ElementSpec<AAttribute>& LogicalColumnElement();
const ElementSpec<AAttributeDefn>& AttrDefnElement();
const ElementSpec<AKey>& LogicalKeyElement();
const ElementSpec<ALogicalForeignKey>& LogicalForeignKeyElement();
const ElementSpec<ALogicalSourceFolder>& LogicalSourceFolderElement();
const ElementSpec<ALogicalDisplayFolder>& LogicalDisplayFolderElement();
