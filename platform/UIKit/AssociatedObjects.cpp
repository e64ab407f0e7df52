#include "UIKit/AssociatedObjects.h"

#include <utility>

namespace UIKit {

AssociatedObjectHost::~AssociatedObjectHost() {
    // Taken out first: a value going may still look at its host.
    auto first = std::move(m_first.value);
    auto more = std::move(m_more);
    m_first.key = nullptr;
}

const AssociatedObjectHost::Entry* AssociatedObjectHost::find(const void* key) const {
    if (m_first.value && m_first.key == key) return &m_first;
    if (!m_more) return nullptr;
    for (const auto& entry : *m_more) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

std::shared_ptr<void> AssociatedObjectHost::associatedObject(const void* key) const {
    const Entry* entry = find(key);
    return entry ? entry->value : nullptr;
}

void* AssociatedObjectHost::associatedPointer(const void* key) const {
    const Entry* entry = find(key);
    return entry ? entry->value.get() : nullptr;
}

void AssociatedObjectHost::setAssociatedObject(const void* key, std::shared_ptr<void> value) {
    // The value replaced or removed goes last, once the entries are whole
    // again: its destructor may attach or look up state on this host.
    std::shared_ptr<void> replaced;
    if (auto* entry = const_cast<Entry*>(find(key))) {
        replaced = std::move(entry->value);
        if (value) {
            entry->value = std::move(value);
        } else if (entry == &m_first) {
            m_first.key = nullptr;
        } else {
            m_more->erase(m_more->begin() + (entry - m_more->data()));
        }
        return;
    }
    if (!value) return;
    if (!m_first.value) {
        m_first = Entry{key, std::move(value)};
    } else {
        if (!m_more) m_more = std::make_unique<std::vector<Entry>>();
        m_more->push_back(Entry{key, std::move(value)});
    }
}

}  // namespace UIKit
