#pragma once
// The attributes of one element, by qualified name. It refers to the parser's own text,
// so it lives only as long as the element's start event.
#include <vector>

#include <xercesc/sax2/Attributes.hpp>

#include "platform/core/VxString.h"

class AttributeMap {
public:
    AttributeMap() = default;
    explicit AttributeMap(const xercesc::Attributes& attributes) { Insert(attributes); }

    void Insert(const xercesc::Attributes& attributes);
    void Insert(VxStringView name, VxStringView value) { m_entries.push_back({name, value}); }
    // The value of the attribute; null when the element does not carry it.
    const VxStringView* Find(VxStringView name) const {
        for (const Entry& e : m_entries)
            if (e.name == name) return &e.value;
        return nullptr;
    }
    bool Has(VxStringView name) const { return Find(name) != nullptr; }
    size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        VxStringView name;
        VxStringView value;
    };
    std::vector<Entry> m_entries;
};
