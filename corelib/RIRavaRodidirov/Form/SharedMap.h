#pragma once
// A hash map whose copies share one store until one of them changes, so a
// sub-form row held by the form, its view model and the screens that copy it
// keeps its values and flags once.
//
// Reads never copy. Iterators are read-only; a change goes through a member
// that names it (operator[], insert_or_assign, emplace, erase, clear, edit),
// which first takes a store of this map's own when the store is shared.
// A reference to the store (`map()`) reads what the map held at that moment:
// take it again after a change.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <utility>

namespace RIRavaRodidirov {

template <typename Key, typename Value>
class SharedMap {
public:
    using map_type = std::unordered_map<Key, Value>;
    using key_type = Key;
    using mapped_type = Value;
    using value_type = typename map_type::value_type;
    using size_type = std::size_t;
    using const_iterator = typename map_type::const_iterator;
    using iterator = const_iterator;

    SharedMap() = default;
    // Implicit, so a plain map is taken wherever a shared one is.
    SharedMap(map_type map) {
        if (!map.empty()) m_store = std::make_shared<map_type>(std::move(map));
    }
    SharedMap(std::initializer_list<value_type> items) : SharedMap(map_type(items)) {}
    template <typename Iterator>
    SharedMap(Iterator first, Iterator last) : SharedMap(map_type(first, last)) {}

    const map_type& map() const { return m_store ? *m_store : empty_map(); }
    operator const map_type&() const { return map(); }

    const_iterator begin() const { return map().begin(); }
    const_iterator end() const { return map().end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    size_type size() const { return m_store ? m_store->size() : 0; }
    bool empty() const { return size() == 0; }
    const_iterator find(const Key& key) const { return map().find(key); }
    size_type count(const Key& key) const { return m_store ? m_store->count(key) : 0; }
    bool contains(const Key& key) const { return count(key) > 0; }
    const Value& at(const Key& key) const { return map().at(key); }

    // The store for this map alone, for changes the members below do not name.
    map_type& edit() {
        if (!m_store)
            m_store = std::make_shared<map_type>();
        else if (m_store.use_count() > 1)
            m_store = std::make_shared<map_type>(*m_store);
        return *m_store;
    }
    Value& operator[](const Key& key) { return edit()[key]; }
    template <typename V>
    std::pair<const_iterator, bool> insert_or_assign(const Key& key, V&& value) {
        return edit().insert_or_assign(key, std::forward<V>(value));
    }
    template <typename V>
    std::pair<const_iterator, bool> insert_or_assign(Key&& key, V&& value) {
        return edit().insert_or_assign(std::move(key), std::forward<V>(value));
    }
    template <typename... Args>
    std::pair<const_iterator, bool> emplace(Args&&... args) {
        return edit().emplace(std::forward<Args>(args)...);
    }
    template <typename... Args>
    std::pair<const_iterator, bool> try_emplace(const Key& key, Args&&... args) {
        return edit().try_emplace(key, std::forward<Args>(args)...);
    }
    std::pair<const_iterator, bool> insert(const value_type& item) { return edit().insert(item); }
    template <typename Iterator>
    void insert(Iterator first, Iterator last) {
        if (first != last) edit().insert(first, last);
    }
    size_type erase(const Key& key) {
        if (!contains(key)) return 0;
        return edit().erase(key);
    }
    // By the element's key, as the position may lie in a store this map is
    // about to leave; answers the position after it in this map's store.
    const_iterator erase(const_iterator position) {
        const Key key = position->first;
        map_type& own = edit();
        auto found = own.find(key);
        return found == own.end() ? own.end() : own.erase(found);
    }
    void clear() { m_store.reset(); }
    void reserve(size_type count) { edit().reserve(count); }

    bool sharesStorageWith(const SharedMap& other) const { return m_store && m_store == other.m_store; }

    friend bool operator==(const SharedMap& a, const SharedMap& b) {
        return a.m_store == b.m_store || a.map() == b.map();
    }
    friend bool operator==(const SharedMap& a, const map_type& b) { return a.map() == b; }

private:
    static const map_type& empty_map() {
        static const map_type none;
        return none;
    }

    std::shared_ptr<map_type> m_store;  // null while never written or cleared
};

}  // namespace RIRavaRodidirov
