/*
 * Shows one cell model as title, subtitle and switch, and passes a flip of the switch on to the
 * delegate. The switch's handler climbs the superviews to the enclosing cell and calls
 * toggleValue, which reports the new state. The stored model stays as configured until configure
 * is called again.
 */
#include "Form/SelectionList/ToggleSelectionCell.h"

#include "Form/SelectionList/SelectionDataSource.h"

#include "UIKit/UILabel.h"
#include "UIKit/UISwitch.h"

namespace plexora {

ToggleSelectionCellDelegate::~ToggleSelectionCellDelegate() = default;

// The style argument is ignored: configure writes to the detail label, which the subtitle style
// provides.
ToggleSelectionCell::ToggleSelectionCell(UIKit::UITableViewCellStyle, const std::string& reuseIdentifier)
    : UIKit::UITableViewCell(UIKit::UITableViewCellStyle::subtitle, reuseIdentifier),
      m_toggleSwitch(UIView::make<UIKit::UISwitch>()) {
    setAccessoryView(m_toggleSwitch);
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    // The cell is not shared yet; the switch reaches it through its superview chain.
    m_toggleSwitch->addHandler(
        [](UIKit::UIControl& control) {
            for (auto* view = control.superview(); view; view = view->superview()) {
                if (auto* cell = dynamic_cast<ToggleSelectionCell*>(view)) {
                    cell->toggleValue();
                    return;
                }
            }
        },
        UIKit::UIControlEvents::valueChanged);
}

ToggleSelectionCell::~ToggleSelectionCell() = default;

void ToggleSelectionCell::configure(const SelectionDataSourceCellModel& model) {
    // A new copy each time, so a model pointer handed out earlier keeps its old contents when the
    // cell is reused.
    m_model = std::make_shared<SelectionDataSourceCellModel>(model);
    textLabel()->setNumberOfLines(0);
    textLabel()->setAttributedText(UIKit::NSAttributedString(model.title()));
    if (auto subTitle = model.subTitle())
        detailTextLabel()->setText(*subTitle);
    else
        detailTextLabel()->setText("");
    m_toggleSwitch->setOn(model.selected, false);
}

void ToggleSelectionCell::toggleValue() {
    // The switch has already flipped, so isOn() is the new state. With the delegate gone, nothing
    // is reported.
    if (auto delegate = m_delegate.lock()) delegate->toggleSelectionCell(*this, m_toggleSwitch->isOn());
}

}  // namespace plexora
