#pragma once
// A synthetic repository with a realistic mix of objects, the same for the same seed.
#include <cstddef>
#include <cstdint>

class ARpGateway;

// Fills the repository with exactly objectCount objects (given room for one small database:
// 103 objects; fewer give none) of every layer, per database: its connection pool, catalog
// and schemas; tables of 10 to 40 columns with keys, foreign keys
// and complex joins with conditions; a display folder; a cube with columns, a hierarchy and
// levels; a business model with a logical table, table source and column mappings for each
// table (a derived column, a key, foreign keys and logical joins between neighbours), a
// dimension with levels, measures with aggregation rules; a presentation catalog over it; an
// initialisation block with variables; users, a group, and a privilege package with object
// and query privileges and a filter; a target level with its catalogs, qualified list item,
// qualifying key and sampling table; a project and a saved query. The last database's tables
// take the few objects left over as further columns. Returns the repository's object count.
size_t BuildSyntheticRepository(ARpGateway& repository, size_t objectCount, uint32_t seed);
