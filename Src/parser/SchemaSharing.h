#pragma once
// A compiled schema made ready to be shared. Xerces-C builds parts of a compiled schema on
// their first use, with nothing to keep two threads from building one at once: a pattern's
// character classes on its first match (a thread may then see a class half built and
// refuse a valid value), and a complex type's content model on the first element of that
// type (two threads build one each, and one is lost).
#include <xercesc/framework/XMLGrammarPool.hpp>

// Builds all of these for the pool's grammars, and the character classes of the built-in
// types' patterns. Call it before the pool is shared, with no other validation running
// that has not been prepared so.
void PrepareToShare(xercesc::XMLGrammarPool& pool);
