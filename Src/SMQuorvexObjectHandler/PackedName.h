#pragma once
// A qualified name held as one text, each part followed by U+0000 (which no script can
// hold): one piece of memory instead of a list of strings, compared and hashed at once.
// It views text that its owner keeps (the run's arena, or a caller's buffer).
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/VxString.h"

class PackedName {
public:
    static constexpr char16_t kEnd = u'\0';

    PackedName() = default;
    explicit PackedName(VxStringView packed) : m_text(packed) {}

    VxStringView Packed() const { return m_text; }
    bool empty() const { return m_text.empty(); }
    size_t PartCount() const { return static_cast<size_t>(std::count(m_text.begin(), m_text.end(), kEnd)); }
    VxStringView Last() const {
        if (m_text.empty()) return {};
        const size_t start = StartOfLast();
        return m_text.substr(start, m_text.size() - 1 - start);
    }
    // The name of the container: every part but the last, in the same memory.
    PackedName WithoutLast() const { return PackedName(m_text.substr(0, m_text.empty() ? 0 : StartOfLast())); }
    std::vector<VxString> Parts() const {
        std::vector<VxString> parts;
        ForEachPart([&](VxStringView part) { parts.emplace_back(part); });
        return parts;
    }
    template <class F>
    void ForEachPart(F f) const {
        for (size_t start = 0; start < m_text.size();) {
            const size_t end = std::min(m_text.find(kEnd, start), m_text.size());
            f(m_text.substr(start, end - start));
            start = end + 1;
        }
    }
    size_t Hash() const { return std::hash<VxStringView>()(m_text); }
    bool operator==(const PackedName& other) const { return m_text == other.m_text; }

    static void AppendPart(VxString& packed, VxStringView part) {
        packed.append(part);
        packed.push_back(kEnd);
    }
    static void Pack(const std::vector<VxString>& parts, VxString& packed) {
        packed.clear();
        for (const VxString& part : parts) AppendPart(packed, part);
    }

private:
    // Of a text that is not empty, and so ends with the mark.
    size_t StartOfLast() const {
        if (m_text.size() < 2) return 0;
        const size_t before = m_text.rfind(kEnd, m_text.size() - 2);
        return before == VxStringView::npos ? 0 : before + 1;
    }

    VxStringView m_text;
};
