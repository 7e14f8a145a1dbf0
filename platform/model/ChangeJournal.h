#pragma once
// What a run of changes did to the objects a repository held before it began, kept so that
// a run that fails can be undone. Objects made during the run are not journaled: undoing
// the run removes them. Each entry puts back one change; they are undone newest first, so
// each finds the state it left.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class ChangeJournal {
public:
    // Objects of this creation sequence or later are new to the run.
    explicit ChangeJournal(uint64_t firstNewSequence) : m_firstNew(firstNewSequence) {}
    ChangeJournal(const ChangeJournal&) = delete;
    ChangeJournal& operator=(const ChangeJournal&) = delete;

    bool IsNew(uint64_t sequence) const { return sequence >= m_firstNew; }
    void Record(std::function<void()> undo) { m_undo.push_back(std::move(undo)); }
    size_t Size() const { return m_undo.size(); }
    // Newest first; the entries are gone afterwards.
    void UndoAll() {
        while (!m_undo.empty()) {
            std::function<void()> undo = std::move(m_undo.back());
            m_undo.pop_back();
            undo();
        }
    }

private:
    uint64_t m_firstNew;
    std::vector<std::function<void()>> m_undo;
};
