#pragma once
// Execution of a script: parse it with a validating reader against the caller's schema,
// then commit it to the repository.
#include <vector>

#include "platform/core/VxString.h"
#include "platform/model/VoidID.h"

class ARpGateway;
class QuorvexSAXHandler;

class QuorvexParser {
public:
    QuorvexParser& operator=(const QuorvexParser&) { return *this; }

    // Executes the script file into the repository. The error text is emptied and stays
    // empty; failures are printed to standard error. Errors raised while the script is
    // parsed leave as ErrorMessage. Memory running out fails the run like any other
    // failure: false, the repository as it was.
    static bool ExecuteQuorvex(ARpGateway* gateway, const VxString& fileName, VxString& errorText,
                               const VxString& schemaLocation);
    // The same for a caller that wants the identifiers of the new and then the updated
    // objects, and a failed commit's messages in the error text. Like ExecuteQuorvex, it
    // initialises the XML platform itself. Objects are matched by identifier and name
    // only: no unique number is looked up.
    static bool ExecuteTransactionalQuorvex(ARpGateway* gateway, const VxString& fileName, VxString& errorText,
                                            std::vector<VoidID>& changedIds, const VxString& schemaLocation);

    // Compiles the schema, which the runs that follow then use as they would have compiled
    // it, and gives the names of the files it is read from: its own first, then every file
    // it includes or imports. False when it cannot be used; standard error says why.
    static bool SchemaFiles(const VxString& schemaLocation, std::vector<VxString>& files);

    // Sets up a reader over the caller's schema (compiled once and kept while its files
    // do not change), parses, and answers whether the document parsed without error.
    static bool ParseFile(QuorvexSAXHandler* handler, const VxString& fileName, const VxString& schemaLocation);
};
