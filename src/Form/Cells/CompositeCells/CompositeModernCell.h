#pragma once
// The wide-form cell of a name or address field: the sub-fields in the rows
// the field groups them into, side by side within a row (a name's prefix
// takes 35 % of its row, the others share the rest), and for an address the
// location line under the rows. Rows are rebuilt only when the field's row
// shape changes; otherwise their boxes are refreshed in place.

#include "Form/Cells/CompositeCells/CompositeCell.h"

namespace plexora {

class CompositeModernCell : public CompositeCell {
public:
    CompositeModernCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~CompositeModernCell() override;

    std::string className() const override { return "CompositeModernCell"; }
    // The boxes shown, row by row.
    std::vector<std::vector<std::shared_ptr<SubFieldView>>> subFieldViewRows() const;
    void reloadLastSeparator() override;

protected:
    bool refreshSubFieldViews() override;
    void configureCompositeStackView() override;
};

}  // namespace plexora
