#pragma once
// Closed lists of values that scripts carry as words (join types, database types,
// privilege types and the like). A repository keeps only a value that its list holds, so
// that every value it keeps reads back as itself: a setter raises ErrorMessage, naming the
// kind and the value, for any other and keeps what it held.
#include <cstdint>

class WordList {
public:
    constexpr WordList(const char16_t* kind, bool (*holds)(int32_t)) : m_kind(kind), m_holds(holds) {}

    bool Holds(int32_t value) const { return m_holds(value); }
    void Check(int32_t value) const {
        if (!m_holds(value)) Refuse(value);
    }
    const char16_t* GetKind() const { return m_kind; }

private:
    [[noreturn]] void Refuse(int32_t value) const;

    const char16_t* m_kind;
    bool (*m_holds)(int32_t);
};
