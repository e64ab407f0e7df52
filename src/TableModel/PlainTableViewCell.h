#pragma once
// A title above a detail label, filled from any plain cell model in the
// application's font at the labels' own sizes. Always the subtitle style,
// whatever style is asked for.

#include "UIKit/UITableViewCell.h"

#include <string>

namespace plexora {

class PlainCellModel;

class PlainTableViewCell : public UIKit::UITableViewCell {
public:
    explicit PlainTableViewCell(UIKit::UITableViewCellStyle style = UIKit::UITableViewCellStyle::subtitle,
                                std::string reuseIdentifier = {});
    ~PlainTableViewCell() override;

    // Safe on a reused cell: a styled subtitle gets unlimited lines, a plain
    // one goes back to one line.
    void configure(const PlainCellModel& model);
};

}  // namespace plexora
