#include "Form/SelectionList/SelectionDataSource.h"

#include "Form/SelectionList/SelectionModel.h"

namespace plexora {

SelectionDataSourceCellModel::SelectionDataSourceCellModel(std::string identifierValue,
                                                           std::string titleValue,
                                                           std::optional<std::string> subTitleValue,
                                                           bool isSelectedValue)
    : identifier(std::move(identifierValue)),
      m_title(std::move(titleValue)),
      m_subTitle(std::move(subTitleValue)),
      selected(isSelectedValue) {}

SelectionDataSourceCellModel::~SelectionDataSourceCellModel() = default;

SelectionDataSource::SelectionDataSource() = default;
SelectionDataSource::~SelectionDataSource() = default;
SelectionDataSource::SelectionDataSource(const SelectionDataSource&) = default;
SelectionDataSource& SelectionDataSource::operator=(const SelectionDataSource&) = default;

const std::vector<SelectionDataSourceSection>& SelectionDataSource::sectionModels() const {
    return sections;
}

std::vector<SelectionDataSourceSection> SelectionDataSource::sectionModel(const SelectionModel& model) {
    std::vector<SelectionDataSourceSection> out;
    for (std::size_t g = 0; g < model.groupCount(); ++g) {
        const auto& group = model.group(g);
        SelectionDataSourceSection section;
        section.title = group.title();
        for (std::size_t e = 0; e < group.elementCount(); ++e) {
            const auto& element = group.element(e);
            section.cellModels.emplace_back("SelectionCell", element.title(), element.subTitle(),
                                            element.selected());
        }
        out.push_back(std::move(section));
    }
    return out;
}

}  // namespace plexora
