#pragma once
// The classic cell of a name or address field: one box per shown sub-field
// (text boxes, and choice boxes for the prefix and the country) and, for an
// address, the location indicator under them, whose taps it passes on.

#include "Form/Cells/CellRefreshProtocols.h"
#include "Form/Cells/CompositeCells/LocationIndicator.h"
#include "Form/Cells/CompositeCells/SubFieldStackCell.h"

namespace plexora {

class CompositeFieldViewProtocol;

class CompositeCell : public SubFieldStackCell, public LocationIndicatorDelegate, public LocationInfoProtocol {
public:
    CompositeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~CompositeCell() override;

    const CompositeFieldViewProtocol* compositeViewModel() const;
    const std::shared_ptr<LocationIndicator>& locationIndicator() const { return m_locationIndicator; }
    std::string className() const override { return "CompositeCell"; }

    void enable() override;
    void disable() override;
    UIKit::NSTextAlignment leftAlignment() const override { return SubFieldStackCell::leftAlignment(); }
    // The form opens the location adjuster anchored on the view.
    void modifyLocationTapped(const LocationIndicatorInfo& info, UIKit::UIView& view) override;
    // Found or removed coordinates reach the location line without a reload
    // of the row.
    void reloadLocationInfo(const CompositeFieldViewProtocol* viewModel) override;

protected:
    // A wide form's cell builds its indicator in the regular layout.
    CompositeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier,
                  FormViewMode viewMode);

    SubFieldViewModels shownSubFields() const override;
    std::shared_ptr<SubFieldView> makeSubFieldView(const SubFieldViewModel& subField) const override;
    bool stackMatches(const SubFieldViewModels& shown) const override;
    bool underlinesLastSubField() const override;
    void reloadLineUnderStack() override;

private:
    CompositeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier,
                  std::shared_ptr<LocationIndicator> indicator);

    std::shared_ptr<LocationIndicator> m_locationIndicator;
};

// Installs the composite (classic and modern) and URL cells for the form's tables.
void installCompositeCells();

}  // namespace plexora
