#pragma once
// What a selection list shows and changes: groups of elements, each with a
// selected flag, and the index paths (section = group, row = element) of
// the selected ones in the order they were chosen. Models are values: the
// list works on a copy and compares it with the one it was opened with.

#include "Foundation/IndexPath.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class SelectionElement {
public:
    virtual ~SelectionElement();
    virtual std::string title() const = 0;
    virtual std::optional<std::string> subTitle() const = 0;
    virtual bool selected() const = 0;
    virtual void setSelected(bool selected) = 0;
};

class SelectionGroup {
public:
    virtual ~SelectionGroup();
    virtual std::optional<std::string> title() const = 0;
    virtual std::size_t elementCount() const = 0;
    virtual SelectionElement& element(std::size_t index) = 0;
    virtual const SelectionElement& element(std::size_t index) const = 0;
};

class SelectionModel {
public:
    virtual ~SelectionModel();
    virtual std::unique_ptr<SelectionModel> clone() const = 0;

    virtual std::size_t groupCount() const = 0;
    virtual SelectionGroup& group(std::size_t index) = 0;
    virtual const SelectionGroup& group(std::size_t index) const = 0;
    virtual std::vector<Foundation::IndexPath>& selectedIndexPaths() = 0;
    virtual const std::vector<Foundation::IndexPath>& selectedIndexPaths() const = 0;

    // Adds the path and marks the element; nothing for a path already chosen
    // or outside the model.
    virtual void selectElement(const Foundation::IndexPath& indexPath);
    // Removes the path's first entry and unmarks the element; nothing for a
    // path not chosen or outside the model.
    virtual void deselectElement(const Foundation::IndexPath& indexPath);
    // Whether the other model is an equivalent one.
    virtual bool isEqual(const SelectionModel& other) const = 0;

protected:
    bool contains(const Foundation::IndexPath& indexPath) const;
};

// A model with no groups; equal to every model.
class EmptySelectionModel : public SelectionModel {
public:
    std::unique_ptr<SelectionModel> clone() const override;
    std::size_t groupCount() const override { return 0; }
    SelectionGroup& group(std::size_t index) override;
    const SelectionGroup& group(std::size_t index) const override;
    std::vector<Foundation::IndexPath>& selectedIndexPaths() override { return m_selected; }
    const std::vector<Foundation::IndexPath>& selectedIndexPaths() const override { return m_selected; }
    bool isEqual(const SelectionModel&) const override { return true; }

private:
    std::vector<Foundation::IndexPath> m_selected;
};

// Groups of one element type (which adopts SelectionElement), for the
// models of the screens that open a list.
template <typename Element>
class BasicSelectionGroup : public SelectionGroup {
public:
    BasicSelectionGroup(std::optional<std::string> title, std::vector<Element> elements)
        : m_title(std::move(title)), elements(std::move(elements)) {}
    std::optional<std::string> title() const override { return m_title; }
    std::size_t elementCount() const override { return elements.size(); }
    SelectionElement& element(std::size_t index) override { return elements.at(index); }
    const SelectionElement& element(std::size_t index) const override { return elements.at(index); }

    std::optional<std::string> m_title;
    std::vector<Element> elements;
};

template <typename Derived, typename Element>
class BasicSelectionModel : public SelectionModel {
public:
    using Group = BasicSelectionGroup<Element>;

    std::unique_ptr<SelectionModel> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::size_t groupCount() const override { return groups.size(); }
    SelectionGroup& group(std::size_t index) override { return groups.at(index); }
    const SelectionGroup& group(std::size_t index) const override { return groups.at(index); }
    std::vector<Foundation::IndexPath>& selectedIndexPaths() override { return selected; }
    const std::vector<Foundation::IndexPath>& selectedIndexPaths() const override { return selected; }

    std::vector<Group> groups;
    std::vector<Foundation::IndexPath> selected;
};

}  // namespace plexora
