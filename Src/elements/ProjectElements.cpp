// The elements of projects and query objects. A project's seven lists are written in a
// fixed order, each only when it has members; each member is read as the type of the list
// it stands in, whatever its element's name, and each list read replaces its relation as
// a whole, in the script's order (a list the element leaves out empties its relation).
#include "Src/elements/ProjectElements.h"

#include "Src/vocabulary/TypeIds.h"
#include "platform/classes/Classes.h"

using namespace TypeIds;
using namespace Vocab;

const ElementSpec<AProject>& ProjectElement() {
    using P = AProject;
    static const ElementSpec<P> spec{
        .children =
            {
                RefList<P>(kElemCatalogs, &P::GetCatalogs, AnyAs(kPresentationCatalog)),
                RefList<P>(kElemFactTables, &P::GetFactTables, AnyAs(kLogicalTable)),
                RefList<P>(kElemGroups, &P::GetGroups, AnyAs(kGroup)),
                RefList<P>(kElemUsers, &P::GetUsers, AnyAs(kUser)),
                RefList<P>(kElemVariables, &P::GetVariables, AnyAs(kVariable)),
                RefList<P>(kElemInitBlocks, &P::GetInitBlocks, AnyAs(kInitBlock)),
                RefList<P>(kElemListCatalogs, &P::GetListCatalogs, AnyAs(kListCatalog)),
            },
    };
    return spec;
}

// The query text is always written, also when it is empty; an element without it clears
// the object's text.
const ElementSpec<AQueryObject>& QueryObjectElement() {
    using Q = AQueryObject;
    static const ElementSpec<Q> spec{
        .children = {TextBlock<Q>(kElemQueryString, &Q::GetQueryString, &Q::SetQueryString)},
    };
    return spec;
}
