#pragma once
// Pattern facets of a compiled schema, made ready to be shared. Xerces-C builds a pattern's
// character classes on their first match, with nothing to keep two threads from building
// one at once (a thread may then see a class half built and refuse a valid value).
#include <xercesc/framework/XMLGrammarPool.hpp>

// Builds every character class that validation against the pool's grammars can match, as
// well as those of the built-in types. Call it before the pool is shared, with no other
// validation running that has not been prepared so.
void PreparePatterns(xercesc::XMLGrammarPool& pool);
