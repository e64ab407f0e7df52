#pragma once
// A row of a selection list: its title in the application's font, any number
// of lines, and its subtitle below. Always made in the subtitle style.

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>

namespace plexora {

class SelectionCellModel;
class SelectionDataSourceCellModel;

class SelectionCell : public UIKit::UITableViewCell {
public:
    explicit SelectionCell(UIKit::UITableViewCellStyle style = UIKit::UITableViewCellStyle::subtitle,
                           const std::string& reuseIdentifier = {});
    ~SelectionCell() override;

    const std::shared_ptr<const SelectionCellModel>& model() const { return m_model; }
    void configure(const SelectionDataSourceCellModel& model);

private:
    std::shared_ptr<const SelectionCellModel> m_model;
};

}  // namespace plexora
