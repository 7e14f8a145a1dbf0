// Writers of projects and query objects: each writes its object's element from its table.
#include "Src/elements/ProjectElements.h"

QX_WRITE_FROM_TABLE(AProject, ProjectElement)
QX_WRITE_FROM_TABLE(AQueryObject, QueryObjectElement)
