// The writer fixture's bodies, compiled once for every test that uses them.
#include "../WriterFixture.h"

namespace qxtest {

std::string ElementText(ARpGateway& gateway, const VoidRef& object) { return VxToUtf8(Fragment(gateway, {object})); }

// The own attributes: what follows the last generic attribute (uid) in the opening tag.
std::string OwnAttributes(const std::string& element) {
    const size_t value = element.find('"', element.find(" uid=\"") + 6) + 1;
    return element.substr(value, element.find('>') - value);
}

// Builds the case's object in a repository of its own and checks its element.
void ExpectElementForms(const WriterCase& c) {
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
