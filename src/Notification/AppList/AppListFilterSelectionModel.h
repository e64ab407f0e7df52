#pragma once
// The dashboard's filter of an application list by kind (all, personal,
// shared, group, or one workspace), as a model of the generic selection
// list. Groups compare by their elements only; the model by its groups.

#include "Form/SelectionList/SelectionModel.h"
#include "Report/ReportFooter/TitledSelectionElement.h"

#include "RIRavaRodidirov/WorkSpace.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plexora {

struct AppListType {
    struct All {
        bool operator==(const All&) const = default;
    };
    struct Personal {
        bool operator==(const Personal&) const = default;
    };
    struct Shared {
        bool operator==(const Shared&) const = default;
    };
    struct Group {
        bool operator==(const Group&) const = default;
    };
    using Kind = std::variant<RIRavaRodidirov::WorkSpace, All, Personal, Shared, Group>;
    Kind kind = All{};

    static AppListType workSpace(RIRavaRodidirov::WorkSpace workSpace) { return {std::move(workSpace)}; }
    // The same case; two workspaces by the core's workspace equality.
    bool operator==(const AppListType& other) const;
};

class AppListFilterSelectionModel final : public SelectionModel {
public:
    class ListType final : public TitledSelectionElement {
    public:
        ListType(AppListType type, std::string title, std::optional<std::string> subTitle, bool selected)
            : TitledSelectionElement(std::move(title), std::move(subTitle), selected),
              type(std::move(type)) {}
        bool operator==(const ListType& other) const { return type == other.type && sameRow(other); }

        AppListType type;
    };

    class Group final : public BasicSelectionGroup<ListType> {
    public:
        using BasicSelectionGroup<ListType>::BasicSelectionGroup;
        // The titles are not compared.
        bool operator==(const Group& other) const { return elements == other.elements; }
    };

    explicit AppListFilterSelectionModel(std::vector<Group> groups) : m_groups(std::move(groups)) {}

    std::unique_ptr<SelectionModel> clone() const override {
        return std::make_unique<AppListFilterSelectionModel>(*this);
    }
    std::size_t groupCount() const override { return m_groups.size(); }
    SelectionGroup& group(std::size_t index) override { return m_groups.at(index); }
    const SelectionGroup& group(std::size_t index) const override { return m_groups.at(index); }
    std::vector<Foundation::IndexPath>& selectedIndexPaths() override { return m_selected; }
    const std::vector<Foundation::IndexPath>& selectedIndexPaths() const override { return m_selected; }
    // Equal groups, element by element; the selected paths are not compared.
    bool isEqual(const SelectionModel& other) const override;

private:
    std::vector<Group> m_groups;
    std::vector<Foundation::IndexPath> m_selected;
};

}  // namespace plexora
