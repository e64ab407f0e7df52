/*
 * Implements copy-on-write storage: reads share one vector, and edit() separates it before a
 * change.
 */
#include "RIRavaRodidirov/Form/ChoiceList.h"

namespace RIRavaRodidirov {

ChoiceList::ChoiceList(std::vector<Choice> choices) {
    if (!choices.empty()) m_store = std::make_shared<std::vector<Choice>>(std::move(choices));
}

const std::vector<Choice>& ChoiceList::list() const {
    // One shared empty vector lets a list without a store still return a valid reference.
    static const std::vector<Choice> none;
    return m_store ? *m_store : none;
}

std::vector<Choice>& ChoiceList::edit() {
    // A store held by another list is copied first, so that list keeps its choices.
    if (!m_store)
        m_store = std::make_shared<std::vector<Choice>>();
    else if (m_store.use_count() > 1)
        m_store = std::make_shared<std::vector<Choice>>(*m_store);
    return *m_store;
}

}  // namespace RIRavaRodidirov
