/*
 * Keeps a list of choices compactly, as core choices plus one byte of flags for each, and builds a
 * full ChoiceModel only when one is read. m_choices and m_flags run in parallel, so every change
 * of length must touch both. Flags are changed in place through the setters, which leave the
 * choices alone.
 */
#include "Form/LiveForm/ViewModel/ChoiceModelList.h"

#include <stdexcept>

namespace plexora {

namespace {

// The bits of a choice's flags byte.
constexpr std::uint8_t kChoiceLoading = 1;
// Each flag has a bit of its own, so they combine freely in one byte.
constexpr std::uint8_t kChoicePlaceholder = 2;
constexpr std::uint8_t kChoiceAllowsDeselection = 4;
constexpr std::uint8_t kChoiceSelected = 8;
constexpr std::uint8_t kChoiceOther = 16;

// A choice that allows deselection and is selected gets 4 | 8 = 12.
std::uint8_t choiceFlagBits(const ChoiceModel::Flags& flags) {
    return std::uint8_t((flags.isLoading ? kChoiceLoading : 0) | (flags.empty ? kChoicePlaceholder : 0) |
                        (flags.allowsDeselection ? kChoiceAllowsDeselection : 0) |
                        (flags.selected ? kChoiceSelected : 0) | (flags.isOtherChoice ? kChoiceOther : 0));
}

std::uint8_t choiceModelFlagBits(const ChoiceModel& model) {
    return choiceFlagBits({.isLoading = model.isLoading,
                           .empty = model.empty,
                           .allowsDeselection = model.allowsDeselection,
                           .selected = model.selected,
                           .isOtherChoice = model.isOtherChoice});
}

// Leaves the other bits as they are: clearing bit 8 in 12 gives 4. The arithmetic is done in int,
// hence the cast back to a byte.
void setChoiceFlagBit(std::uint8_t& bits, std::uint8_t bit, bool on) {
    bits = std::uint8_t(on ? bits | bit : bits & ~bit);
}

}  // namespace

// The flags are sized from m_choices because the parameter has been moved from by then. This
// relies on m_choices being declared before m_flags.
ChoiceModelList::ChoiceModelList(RIRavaRodidirov::ChoiceList choices, ChoiceModel::Flags flags)
    : m_choices(std::move(choices)), m_flags(m_choices.size(), choiceFlagBits(flags)) {}

ChoiceModelList::ChoiceModelList(const ChoiceModels& models) {
    std::vector<RIRavaRodidirov::Choice> choices;
    choices.reserve(models.size());
    m_flags.reserve(models.size());
    for (const auto& model : models) {
        // Choice and flags are added in the same step, which keeps the two lists aligned.
        choices.push_back({model.key, model.value});
        m_flags.push_back(choiceModelFlagBits(model));
    }
    m_choices = RIRavaRodidirov::ChoiceList(std::move(choices));
}

// Returns a model of its own, with copied texts, so changing it does not change the list; use the
// setters for that. The index is not checked and must be below size().
ChoiceModel ChoiceModelList::operator[](std::size_t index) const {
    const auto& choice = m_choices[index];
    const std::uint8_t bits = m_flags[index];
    return ChoiceModel{.isLoading = (bits & kChoiceLoading) != 0,
                       .empty = (bits & kChoicePlaceholder) != 0,
                       .allowsDeselection = (bits & kChoiceAllowsDeselection) != 0,
                       .selected = (bits & kChoiceSelected) != 0,
                       .isOtherChoice = (bits & kChoiceOther) != 0,
                       .key = choice.key,
                       .value = choice.value};
}

ChoiceModel ChoiceModelList::at(std::size_t index) const {
    // The checked form of operator[], which throws instead of reading past the end.
    if (index >= size()) throw std::out_of_range("ChoiceModelList::at");
    return (*this)[index];
}

// Copies both texts of every choice, which is costly for a long list. To test one flag, isSelected
// and its neighbours read the byte without building a model.
ChoiceModelList::operator ChoiceModels() const {
    ChoiceModels models;
    models.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) models.push_back((*this)[i]);
    return models;
}

bool ChoiceModelList::isPlaceholder(std::size_t index) const {
    return (m_flags[index] & kChoicePlaceholder) != 0;
}

bool ChoiceModelList::isSelected(std::size_t index) const {
    return (m_flags[index] & kChoiceSelected) != 0;
}

bool ChoiceModelList::isOtherChoice(std::size_t index) const {
    return (m_flags[index] & kChoiceOther) != 0;
}

void ChoiceModelList::setSelected(std::size_t index, bool selected) {
    setChoiceFlagBit(m_flags[index], kChoiceSelected, selected);
}

void ChoiceModelList::setLoading(std::size_t index, bool loading) {
    setChoiceFlagBit(m_flags[index], kChoiceLoading, loading);
}

void ChoiceModelList::setSelected(const ChoiceModelSet& selection) {
    // Replaces the whole selection: choices missing from the set are deselected, so an empty set
    // clears every mark. Placeholders match only placeholders.
    for (std::size_t i = 0; i < size(); ++i) setSelected(i, selection.contains(key(i), isPlaceholder(i)));
}

// Both lists have to grow together, or later indexes would pair a choice with another's flags.
void ChoiceModelList::push_back(const ChoiceModel& model) {
    m_choices.push_back({model.key, model.value});
    m_flags.push_back(choiceModelFlagBits(model));
}

void ChoiceModelList::clear() {
    m_choices.clear();
    m_flags.clear();
}

bool operator==(const ChoiceModelList& a, const ChoiceModelList& b) {
    if (a.size() != b.size()) return false;
    // Follows ChoiceModel's equality position by position, so order counts but values and the
    // other flags do not. Two lists that differ only in what is selected compare equal, and this
    // cannot be used to notice a changed selection.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a.key(i) != b.key(i) || a.isPlaceholder(i) != b.isPlaceholder(i)) return false;
    return true;
}

}  // namespace plexora
