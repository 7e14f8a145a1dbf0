#pragma once
// Compiled schemas kept between runs: reading and compiling a schema costs far more than
// executing a small script, so each schema file is compiled once and shared for as long
// as neither it nor any file it includes changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/framework/XMLGrammarPool.hpp>

#include "platform/core/VxString.h"

class SchemaCache {
public:
    // Compiles the schema into the pool; adds the paths of the files it includes to parts.
    // False when the schema cannot be used (the loader has reported why).
    using Loader = std::function<bool(xercesc::XMLGrammarPool& pool, std::vector<std::string>& parts)>;

    // The compiled schema of the file: the kept one while its files are unchanged, else a
    // new one that load compiles (null when it fails). The pool is read-only and may be
    // used by several readers at once. Where files is given, it gets the paths of the files
    // the schema is read from: the schema's own first, then those it includes.
    static std::shared_ptr<xercesc::XMLGrammarPool> Get(const VxString& path, const Loader& load,
                                                        std::vector<std::string>* files = nullptr);
};
