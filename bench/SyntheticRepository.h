#pragma once
// A synthetic repository with a realistic mix of objects, the same for the same seed.
#include <cstddef>
#include <cstdint>

class ARpGateway;

// Fills the repository with about objectCount objects: databases with connection
// pools, catalogs and schemas; tables of 10 to 40 columns with keys, foreign keys and
// complex joins with conditions; display folders; cubes with columns, hierarchies and
// levels; authentication servers.
void BuildSyntheticRepository(ARpGateway& repository, size_t objectCount, uint32_t seed);
