#pragma once
// The element of one object as the fragment road writes it, and a check of its forms:
// its own attributes, the parts it holds in order and the parts it lacks. The bodies are
// in support/WriterFixture.cpp.
#include <functional>
#include <string>
#include <vector>

#include "ScriptFixture.h"

namespace qxtest {

std::string ElementText(ARpGateway& gateway, const VoidRef& object);

// The own attributes: what follows the last generic attribute (uid) in the opening tag.
std::string OwnAttributes(const std::string& element);

struct WriterCase {
    const char* what;
    std::function<VoidRef(ARpGateway&)> build;
    std::string ownAttributes;               // exactly these
    std::vector<std::string> contains = {};  // substrings of the element, in this order
    std::vector<std::string> lacks = {};     // substrings the element must not hold
};

// Builds the case's object in a repository of its own and checks its element.
void ExpectElementForms(const WriterCase& c);

}  // namespace qxtest
