#pragma once
// The element of one object as the fragment road writes it, and a check of its forms:
// its own attributes, the parts it holds in order and the parts it lacks.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace qxtest {

inline std::string ElementText(ARpGateway& gateway, const VoidRef& object) {
    return VxToUtf8(Fragment(gateway, {object}));
}

// The own attributes: what follows the last generic attribute (uid) in the opening tag.
inline std::string OwnAttributes(const std::string& element) {
    const size_t value = element.find('"', element.find(" uid=\"") + 6) + 1;
    return element.substr(value, element.find('>') - value);
}

struct WriterCase {
    const char* what;
    std::function<VoidRef(ARpGateway&)> build;
    std::string ownAttributes;               // exactly these
    std::vector<std::string> contains = {};  // substrings of the element, in this order
    std::vector<std::string> lacks = {};     // substrings the element must not hold
};

// Builds the case's object in a repository of its own and checks its element.
inline void ExpectElementForms(const WriterCase& c) {
    SCOPED_TRACE(c.what);
    ARpGateway gateway;
    const VoidRef object = c.build(gateway);
    const std::string element = ElementText(gateway, object);
    ASSERT_FALSE(element.empty());
    EXPECT_EQ(OwnAttributes(element), c.ownAttributes) << element;
    size_t at = 0;
    for (const std::string& part : c.contains) {
        const size_t next = element.find(part, at);
        EXPECT_NE(next, std::string::npos) << part << "\n" << element;
        if (next != std::string::npos) at = next;
    }
    for (const std::string& part : c.lacks) EXPECT_EQ(element.find(part), std::string::npos) << part << "\n" << element;
}

}  // namespace qxtest
