#pragma once
// The classic cell of a name or address field: one box per shown sub-field
// (text boxes, and choice boxes for the prefix and the country) and, for an
// address, the location line under them.

#include "Form/Cells/CompositeCells/SubFieldStackCell.h"

namespace plexora {

class CompositeFieldViewProtocol;

class CompositeCell : public SubFieldStackCell {
public:
    CompositeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~CompositeCell() override;

    const CompositeFieldViewProtocol* compositeViewModel() const;
    const std::shared_ptr<UIKit::UILabel>& locationIndicatorLabel() const { return m_locationLabel; }
    std::string className() const override { return "CompositeCell"; }

protected:
    SubFieldViewModels shownSubFields() const override;
    std::shared_ptr<SubFieldView> makeSubFieldView(const SubFieldViewModel& subField) const override;
    bool stackMatches(const SubFieldViewModels& shown) const override;
    bool underlinesLastSubField() const override;
    void reloadLineUnderStack() override;

private:
    CompositeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier,
                  std::shared_ptr<UIKit::UILabel> locationLabel);

    std::shared_ptr<UIKit::UILabel> m_locationLabel;
};

// Installs the composite (classic and modern) and URL cells for the form's tables.
void installCompositeCells();

}  // namespace plexora
