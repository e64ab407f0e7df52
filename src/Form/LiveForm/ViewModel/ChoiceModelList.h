#pragma once
// The choices of a choice field as models. The texts stay in a core choice
// list, shared with the field it came from and with every copy of the view
// model until one of them changes the list; a byte of flags is kept per
// choice. Reads give whole models by value.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "RIRavaRodidirov/Form/ChoiceList.h"

namespace plexora {

class ChoiceModelList {
public:
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ChoiceModel;
        using difference_type = std::ptrdiff_t;
        using reference = const ChoiceModel;
        using pointer = void;

        const_iterator() = default;
        const_iterator(const ChoiceModelList* list, std::size_t index) : m_list(list), m_index(index) {}
        // A const value, so `auto&` binds to it as it did to the stored model.
        const ChoiceModel operator*() const { return (*m_list)[m_index]; }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        difference_type operator-(const const_iterator& other) const {
            return difference_type(m_index) - difference_type(other.m_index);
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const ChoiceModelList* m_list = nullptr;
        std::size_t m_index = 0;
    };
    using iterator = const_iterator;
    using value_type = ChoiceModel;
    using size_type = std::size_t;

    ChoiceModelList() = default;
    // Every choice of the list with the same flags; the list's texts are shared.
    ChoiceModelList(RIRavaRodidirov::ChoiceList choices, ChoiceModel::Flags flags);
    // Implicit, so a vector of models is taken wherever a list is.
    ChoiceModelList(const ChoiceModels& models);

    std::size_t size() const { return m_flags.size(); }
    bool empty() const { return m_flags.empty(); }
    ChoiceModel operator[](std::size_t index) const;
    // Throws std::out_of_range past the end, as a vector's at() does.
    ChoiceModel at(std::size_t index) const;
    ChoiceModel front() const { return (*this)[0]; }
    ChoiceModel back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    operator ChoiceModels() const;

    const std::string& key(std::size_t index) const { return m_choices[index].key; }
    const std::string& value(std::size_t index) const { return m_choices[index].value; }
    bool isPlaceholder(std::size_t index) const;
    bool isSelected(std::size_t index) const;
    bool isOtherChoice(std::size_t index) const;
    void setSelected(std::size_t index, bool selected);
    void setLoading(std::size_t index, bool loading);
    // Selected exactly when the selection holds a model equal to the choice's.
    void setSelected(const ChoiceModelSet& selection);

    void push_back(const ChoiceModel& model);
    void clear();

    const RIRavaRodidirov::ChoiceList& choices() const { return m_choices; }

    // Equal as the vectors of their models are: keys and placeholder flags.
    friend bool operator==(const ChoiceModelList& a, const ChoiceModelList& b);

private:
    RIRavaRodidirov::ChoiceList m_choices;
    std::vector<std::uint8_t> m_flags;  // one per choice, ChoiceModelList.cpp's bits
};

}  // namespace plexora
