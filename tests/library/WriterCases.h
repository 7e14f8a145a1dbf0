#pragma once
// Cases of an element's written form, checked on the fragment road: the element's own
// attributes exactly, pieces it holds in order and pieces it lacks.
#include <functional>
#include <string>
#include <vector>

#include "ScriptFixture.h"

namespace qxtest {

// The element of one object as the fragment road writes it.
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

template <size_t N>
void ExpectWriterCases(const WriterCase (&cases)[N]) {
    for (const WriterCase& c : cases) {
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
        for (const std::string& part : c.lacks)
            EXPECT_EQ(element.find(part), std::string::npos) << part << "\n" << element;
    }
}

}  // namespace qxtest
