#pragma once
// A row of a selection list that keeps its own title, subtitle and mark: a
// filter's value, a column or a sort order of the report footer's lists, a
// kind of the dashboard's application filter. Rows of one kind compare by
// what they stand for and by these three.

#include "Form/SelectionList/SelectionModel.h"

#include <optional>
#include <string>

namespace plexora {

struct TitledSelectionElement : SelectionElement {
    explicit TitledSelectionElement(std::string title, std::optional<std::string> subTitle = std::nullopt,
                                    bool selected = false)
        : m_title(std::move(title)), m_subTitle(std::move(subTitle)), m_selected(selected) {}
    std::string title() const override { return m_title; }
    std::optional<std::string> subTitle() const override { return m_subTitle; }
    bool selected() const override { return m_selected; }
    void setSelected(bool selected) override { m_selected = selected; }
    bool sameRow(const TitledSelectionElement& other) const {
        return m_title == other.m_title && m_subTitle == other.m_subTitle && m_selected == other.m_selected;
    }

    std::string m_title;
    std::optional<std::string> m_subTitle;
    bool m_selected = false;
};

}  // namespace plexora
