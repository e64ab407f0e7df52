#pragma once
// A choice, and the list of choices a choice field offers. Copies of a list
// share one store until one of them changes, so a field, its view models and
// its rows hold the list once, and so does every field of a document that
// offers the same list.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

struct Choice {
    std::string key;
    std::string value;
    bool operator==(const Choice&) const = default;
};

class ChoiceList {
public:
    using value_type = Choice;
    using const_iterator = std::vector<Choice>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    ChoiceList() = default;
    // Implicit, so a vector of choices is taken wherever a list is.
    ChoiceList(std::vector<Choice> choices);
    ChoiceList(std::initializer_list<Choice> choices) : ChoiceList(std::vector<Choice>(choices)) {}

    const std::vector<Choice>& list() const;
    operator const std::vector<Choice>&() const { return list(); }
    const_iterator begin() const { return list().begin(); }
    const_iterator end() const { return list().end(); }
    std::size_t size() const { return m_store ? m_store->size() : 0; }
    bool empty() const { return size() == 0; }
    const Choice& operator[](std::size_t index) const { return list()[index]; }
    const Choice& front() const { return list().front(); }
    const Choice& back() const { return list().back(); }

    // Changes take the store for this list alone first.
    std::vector<Choice>& edit();
    void push_back(Choice choice) { edit().push_back(std::move(choice)); }
    void resize(std::size_t count, const Choice& filler = {}) { edit().resize(count, filler); }
    void clear() { m_store.reset(); }

    bool sharesStorageWith(const ChoiceList& other) const { return m_store && m_store == other.m_store; }

    friend bool operator==(const ChoiceList& a, const ChoiceList& b) {
        return a.m_store == b.m_store || a.list() == b.list();
    }
    friend bool operator==(const ChoiceList& a, const std::vector<Choice>& b) { return a.list() == b; }

private:
    std::shared_ptr<std::vector<Choice>> m_store;  // null while empty
};

}  // namespace RIRavaRodidirov
