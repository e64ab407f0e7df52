#pragma once
// A lighter description of a condition screen section: its kind, title,
// elements and footer. Groups compare by kind and elements only.

#include "Report/Search/SearchKeyboardType.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

// The read-only face of one element a cell shows.
class ElementProtocol {
public:
    virtual ~ElementProtocol();
    virtual const std::string& id() const = 0;
    virtual const std::string& value() const = 0;
    virtual bool isSelected() const = 0;
};

class ConditionElement final : public ElementProtocol {
public:
    ConditionElement(std::string id, std::string value, bool isSelected);
    const std::string& id() const override { return m_id; }
    const std::string& value() const override { return m_value; }
    bool isSelected() const override { return m_selected; }
    bool operator==(const ConditionElement& other) const {
        return m_id == other.m_id && m_value == other.m_value && m_selected == other.m_selected;
    }

private:
    std::string m_id;
    std::string m_value;
    bool m_selected;
};

struct ConditionGroup {
    ConditionSectionType type;
    std::optional<std::string> groupTitle;
    std::vector<ConditionElement> elements;
    std::optional<std::string> groupFooter;

    bool operator==(const ConditionGroup& other) const {
        return type == other.type && elements == other.elements;
    }
};

}  // namespace plexora
