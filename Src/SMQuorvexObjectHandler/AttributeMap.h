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
    AttributeMap(const AttributeMap&) = delete;
    AttributeMap& operator=(const AttributeMap&) = delete;

    void Insert(const xercesc::Attributes& attributes);
    void Insert(VxStringView name, VxStringView value) {
        if (m_size < kInline)
            m_inline.entries[m_size] = {name, value};
        else
            m_more.push_back({name, value});
        ++m_size;
    }
    // The value of the attribute; null when the element does not carry it.
    const VxStringView* Find(VxStringView name) const {
        const size_t inlineCount = m_size < kInline ? m_size : kInline;
        for (size_t i = 0; i < inlineCount; ++i)
            if (m_inline.entries[i].name == name) return &m_inline.entries[i].value;
        for (const Entry& e : m_more)
            if (e.name == name) return &e.value;
        return nullptr;
    }
    bool Has(VxStringView name) const { return Find(name) != nullptr; }

private:
    struct Entry {
        VxStringView name;
        VxStringView value;
    };
    // Elements carry a few dozen attributes at most: keep them off the heap, and leave
    // the slots unset until used.
    static constexpr size_t kInline = 48;
    union Slots {
        Slots() {}
        Entry entries[kInline];
    } m_inline;
    std::vector<Entry> m_more;
    size_t m_size = 0;
};
