#pragma once
// A qualified name held as one text, each part followed by U+0000 (which no script can
// hold): one piece of memory instead of a list of strings. A name below another may lead
// with that name instead of a copy of its text, so that names nested deep need memory in
// proportion to their own parts only. The hash and the count of parts are kept, so that
// names are told apart at once; both views and leading names are their owner's to keep
// (the run's arena, or a caller's buffer).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/VxString.h"

class PackedName {
public:
    static constexpr char16_t kEnd = u'\0';
    static constexpr uint64_t kHashSeed = 0xCBF29CE484222325ull;

    // A hash of packed name text that extends from a prefix's hash to the whole text's.
    static uint64_t ExtendHash(uint64_t hash, VxStringView text) {
        for (const char16_t c : text) hash = (hash ^ static_cast<uint64_t>(c)) * 0x100000001B3ull;
        return hash;
    }

    PackedName() = default;
    explicit PackedName(VxStringView packed) : PackedName(nullptr, packed) {}
    // The parts of the packed text below the leading name, which must outlive this one.
    PackedName(const PackedName* leading, VxStringView packed)
        : m_leading(leading && !leading->empty() ? leading : nullptr), m_text(packed) {
        if (m_leading && m_text.empty()) {
            *this = *m_leading;
            return;
        }
        m_hash = ExtendHash(m_leading ? m_leading->m_hash : kHashSeed, m_text);
        m_parts = (m_leading ? m_leading->m_parts : 0) +
                  static_cast<uint32_t>(std::count(m_text.begin(), m_text.end(), kEnd));
    }

    bool empty() const { return m_parts == 0; }
    size_t PartCount() const { return m_parts; }
    VxStringView Last() const {
        if (m_text.empty()) return {};
        const size_t start = StartOfLast();
        return m_text.substr(start, m_text.size() - 1 - start);
    }
    // The name of the container: every part but the last, in the same memory.
    PackedName WithoutLast() const {
        if (m_text.empty()) return {};
        const size_t start = StartOfLast();
        return start == 0 && m_leading ? *m_leading : PackedName(m_leading, m_text.substr(0, start));
    }
    // The name of the container where this name holds it as its leading name (and its own
    // text is its last part alone); else null.
    const PackedName* LeadingContainer() const { return m_leading && StartOfLast() == 0 ? m_leading : nullptr; }
    // The first count parts.
    PackedName Prefix(size_t count) const {
        const PackedName* name = this;
        while (name->m_leading && name->m_leading->m_parts >= count) name = name->m_leading;
        if (count >= name->m_parts) return *name;
        size_t end = 0;
        for (size_t parts = name->m_leading ? name->m_leading->m_parts : 0; parts < count; ++parts)
            end = name->m_text.find(kEnd, end) + 1;
        return PackedName(name->m_leading, name->m_text.substr(0, end));
    }
    std::vector<VxString> Parts() const {
        std::vector<VxString> parts;
        ForEachPart([&](VxStringView part) { parts.emplace_back(part); });
        return parts;
    }
    template <class F>
    void ForEachPart(F f) const {
        if (!m_leading) return ForEachTextPart(m_text, f);
        std::vector<VxStringView> texts;  // local, so that a nested call stays safe
        for (const PackedName* name = this; name; name = name->m_leading) texts.push_back(name->m_text);
        for (auto text = texts.rbegin(); text != texts.rend(); ++text) ForEachTextPart(*text, f);
    }
    size_t Hash() const { return static_cast<size_t>(m_hash); }
    bool operator==(const PackedName& other) const {
        const PackedName* a = this;
        const PackedName* b = &other;
        for (;;) {
            if (a->m_parts != b->m_parts || a->m_hash != b->m_hash) return false;
            if (a == b) return true;
            if (a->m_leading == b->m_leading) return a->m_text == b->m_text;
            if (a->m_text != b->m_text || !a->m_leading || !b->m_leading) break;
            a = a->m_leading;
            b = b->m_leading;
        }
        std::vector<VxStringView> parts;
        a->ForEachPart([&](VxStringView part) { parts.push_back(part); });
        size_t i = 0;
        bool same = true;
        b->ForEachPart([&](VxStringView part) { same = same && i < parts.size() && parts[i++] == part; });
        return same && i == parts.size();
    }

    static void AppendPart(VxString& packed, VxStringView part) {
        packed.append(part);
        packed.push_back(kEnd);
    }
    static void Pack(const std::vector<VxString>& parts, VxString& packed) {
        packed.clear();
        for (const VxString& part : parts) AppendPart(packed, part);
    }

private:
    template <class F>
    static void ForEachTextPart(VxStringView text, F& f) {
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find(kEnd, start), text.size());
            f(text.substr(start, end - start));
            start = end + 1;
        }
    }
    // Of a text that is not empty, and so ends with the mark.
    size_t StartOfLast() const {
        if (m_text.size() < 2) return 0;
        const size_t before = m_text.rfind(kEnd, m_text.size() - 2);
        return before == VxStringView::npos ? 0 : before + 1;
    }

    const PackedName* m_leading = nullptr;
    VxStringView m_text;
    uint64_t m_hash = kHashSeed;
    uint32_t m_parts = 0;
};
