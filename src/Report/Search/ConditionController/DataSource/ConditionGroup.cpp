/*
 * Defines the element constructor and gives the element interface its virtual destructor out of
 * line.
 */
#include "Report/Search/ConditionController/DataSource/ConditionGroup.h"

namespace plexora {

ElementProtocol::~ElementProtocol() = default;

ConditionElement::ConditionElement(std::string id, std::string value, bool isSelected)
    : m_id(std::move(id)), m_value(std::move(value)), m_selected(isSelected) {}

}  // namespace plexora
