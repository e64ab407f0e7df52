/*
 * Supplies the title for an item's kind and stores what the item was built with; the item does
 * nothing by itself until a button reads it.
 */
#include "Form/Pickers/PickerAccessoryItem.h"

#include "Utilities/Translator.h"

namespace plexora {

std::string PickerAccessoryItem::Type::localizedString() const {
    switch (kind) {
        case Kind::custom:
            return title;
        case Kind::clear:
            return KQLocalizedString("ui.label.clear");
        case Kind::done:
            return KQLocalizedString("ui.label.done");
    }
    return title;
}

// A selector built by make() carries its own weak pointer to the target, separate from m_target.
PickerAccessoryItem::PickerAccessoryItem(Type type, bool isProminent, std::weak_ptr<void> target,
                                         Selector selector, bool isHidden)
    : m_type(std::move(type)),
      m_isProminent(isProminent),
      m_target(std::move(target)),
      m_selector(std::move(selector)),
      m_isHidden(isHidden) {}

PickerAccessoryItem::~PickerAccessoryItem() = default;

}  // namespace plexora
