#pragma once
// A title above a detail label with a check mark in front, filled from a
// checked cell model; an unchecked row keeps the mark's space empty so that
// titles line up. Always the subtitle style. A thin separator runs under
// the title. The last model is kept so a tint change can re-apply it.

#include "Foundation/IndexPath.h"
#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CheckedCellModel;

class CheckedTableViewCell : public UIKit::UITableViewCell {
public:
    explicit CheckedTableViewCell(UIKit::UITableViewCellStyle style = UIKit::UITableViewCellStyle::subtitle,
                                  std::string reuseIdentifier = {});
    ~CheckedTableViewCell() override;

    // Keeps a copy of the model (of its own type) for later tint changes.
    template <typename Model>
    void configure(const Model& model) {
        keep(std::make_shared<const Model>(model));
    }
    void tintColorDidChange() override;
    bool showsCheckMark() const { return m_checked; }
    std::string className() const override { return "CheckedTableViewCell"; }

private:
    void keep(std::shared_ptr<const CheckedCellModel> model);
    void apply(const CheckedCellModel& model);

    std::shared_ptr<const CheckedCellModel> m_model;
    bool m_checked = false;
};

// Draws the rows of a section as one inset white card with rounded outer
// corners (tablet lists); replaces the cell's background view each call.
void addLayerForIpad(UIKit::UITableViewCell& cell, UIKit::UITableView& tableView,
                     const Foundation::IndexPath& indexPath);

}  // namespace plexora
