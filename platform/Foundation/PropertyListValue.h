#pragma once
// The value family of property lists: null, bool, integer, real, string, data,
// date, array and dictionary. It is also the payload of user defaults, of user
// activity and notification user information and of keyed archives.

#include "Foundation/Data.h"
#include "Foundation/Date.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Foundation {

// A dictionary with text keys that keeps insertion order. Setting an existing
// key replaces its value in place. Equality ignores order, as dictionaries do.
// Parallel vectors let V be incomplete where the dictionary is declared; past
// a few keys a hash index finds them, so building one of n keys is O(n).
template <typename V>
class OrderedDictionary {
public:
    struct Entry {
        const std::string& key;
        V& value;
    };
    struct ConstEntry {
        const std::string& key;
        const V& value;
    };

    template <bool Const>
    class Iterator {
    public:
        using Owner = std::conditional_t<Const, const OrderedDictionary, OrderedDictionary>;
        using Item = std::conditional_t<Const, ConstEntry, Entry>;
        Iterator(Owner* owner, std::size_t i) : m_owner(owner), m_i(i) {}
        Item operator*() const { return Item{m_owner->m_keys[m_i], m_owner->m_values[m_i]}; }
        Iterator& operator++() { ++m_i; return *this; }
        bool operator==(const Iterator& o) const { return m_i == o.m_i; }
        bool operator!=(const Iterator& o) const { return m_i != o.m_i; }

    private:
        Owner* m_owner;
        std::size_t m_i;
    };

    OrderedDictionary() = default;
    OrderedDictionary(std::initializer_list<std::pair<std::string, V>> items) {
        for (auto& item : items) set(item.first, item.second);
    }

    std::size_t size() const { return m_keys.size(); }
    bool empty() const { return m_keys.empty(); }
    bool contains(std::string_view key) const { return indexOf(key) != npos; }

    V* find(std::string_view key) {
        auto i = indexOf(key);
        return i == npos ? nullptr : &m_values[i];
    }
    const V* find(std::string_view key) const {
        auto i = indexOf(key);
        return i == npos ? nullptr : &m_values[i];
    }
    // Inserts a default value at the end when the key is new.
    V& operator[](std::string_view key) {
        auto i = indexOf(key);
        if (i != npos) return m_values[i];
        m_keys.emplace_back(key);
        m_values.emplace_back();
        if (!m_index.empty()) {
            m_index.emplace(m_keys.back(), m_keys.size() - 1);
        } else if (m_keys.size() > kIndexedFrom) {
            for (std::size_t k = 0; k < m_keys.size(); ++k) m_index.emplace(m_keys[k], k);
        }
        return m_values.back();
    }
    void set(std::string_view key, V value) { (*this)[key] = std::move(value); }
    // True when something was removed.
    bool remove(std::string_view key) {
        auto i = indexOf(key);
        if (i == npos) return false;
        m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(i));
        m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(i));
        if (!m_index.empty()) {
            m_index.clear();
            if (m_keys.size() > kIndexedFrom)
                for (std::size_t k = 0; k < m_keys.size(); ++k) m_index.emplace(m_keys[k], k);
        }
        return true;
    }
    void clear() {
        m_keys.clear();
        m_values.clear();
        m_index.clear();
    }
    // Entries of other are set over ours, new keys appended in their order.
    void merge(const OrderedDictionary& other) {
        for (std::size_t i = 0; i < other.size(); ++i) set(other.m_keys[i], other.m_values[i]);
    }

    const std::vector<std::string>& keys() const { return m_keys; }
    const std::vector<V>& values() const { return m_values; }
    const std::string& keyAt(std::size_t i) const { return m_keys[i]; }
    const V& valueAt(std::size_t i) const { return m_values[i]; }
    V& valueAt(std::size_t i) { return m_values[i]; }

    Iterator<false> begin() { return {this, 0}; }
    Iterator<false> end() { return {this, size()}; }
    Iterator<true> begin() const { return {this, 0}; }
    Iterator<true> end() const { return {this, size()}; }

    bool operator==(const OrderedDictionary& other) const {
        if (size() != other.size()) return false;
        for (std::size_t i = 0; i < size(); ++i) {
            const V* theirs = other.find(m_keys[i]);
            if (!theirs || !(*theirs == m_values[i])) return false;
        }
        return true;
    }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static constexpr std::size_t kIndexedFrom = 16;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::size_t indexOf(std::string_view key) const {
        if (!m_index.empty()) {
            auto found = m_index.find(key);
            return found == m_index.end() ? npos : found->second;
        }
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            if (m_keys[i] == key) return i;
        return npos;
    }

    std::vector<std::string> m_keys;
    std::vector<V> m_values;
    // Key to position, kept once there are more than kIndexedFrom keys.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> m_index;
};

class PropertyListValue {
public:
    using Array = std::vector<PropertyListValue>;
    using Dictionary = OrderedDictionary<PropertyListValue>;
    // Null is not a property-list type: it stands for JSON's null and for
    // "nothing stored". Writers of property lists refuse it.
    enum class Type { null, boolean, integer, real, string, data, date, array, dictionary };

    PropertyListValue() = default;
    PropertyListValue(std::nullptr_t) {}
    PropertyListValue(bool value) : m_value(value) {}
    template <typename I, typename = std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>>
    PropertyListValue(I value) : m_value(static_cast<std::int64_t>(value)) {}
    PropertyListValue(double value) : m_value(value) {}
    PropertyListValue(const char* value) : m_value(std::string(value)) {}
    PropertyListValue(std::string value) : m_value(std::move(value)) {}
    PropertyListValue(std::string_view value) : m_value(std::string(value)) {}
    PropertyListValue(Data value) : m_value(std::move(value)) {}
    PropertyListValue(Date value) : m_value(value) {}
    PropertyListValue(Array value) : m_value(std::move(value)) {}
    PropertyListValue(Dictionary value) : m_value(std::move(value)) {}

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isNull() const { return type() == Type::null; }
    bool isBool() const { return type() == Type::boolean; }
    bool isInteger() const { return type() == Type::integer; }
    bool isReal() const { return type() == Type::real; }
    // Integer or real.
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return type() == Type::string; }
    bool isData() const { return type() == Type::data; }
    bool isDate() const { return type() == Type::date; }
    bool isArray() const { return type() == Type::array; }
    bool isDictionary() const { return type() == Type::dictionary; }

    // Null when the value is of another type; no conversion.
    const bool* asBool() const { return std::get_if<bool>(&m_value); }
    const std::int64_t* asInteger() const { return std::get_if<std::int64_t>(&m_value); }
    const double* asReal() const { return std::get_if<double>(&m_value); }
    const std::string* asString() const { return std::get_if<std::string>(&m_value); }
    const Data* asData() const { return std::get_if<Data>(&m_value); }
    const Date* asDate() const { return std::get_if<Date>(&m_value); }
    const Array* asArray() const { return std::get_if<Array>(&m_value); }
    Array* asArray() { return std::get_if<Array>(&m_value); }
    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&m_value); }
    Dictionary* asDictionary() { return std::get_if<Dictionary>(&m_value); }

    // Numbers as the platform's number bridging reads them: bools are 0/1,
    // integers and reals convert (reals truncate toward zero, saturating).
    std::optional<double> numberValue() const;
    std::optional<std::int64_t> integerValue() const;

    // Dictionary lookup; null when this is not a dictionary or has no such key.
    const PropertyListValue* operator[](std::string_view key) const;

    static const char* typeName(Type type);

    bool operator==(const PropertyListValue& other) const { return m_value == other.m_value; }

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Data, Date, Array, Dictionary> m_value;
};

}  // namespace Foundation
