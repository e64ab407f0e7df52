/*
 * Offers the operators of a condition in a wheel and is itself the wheel's data source and
 * delegate. The constructor lays the wheel out, and configure connects it once, stores a copy of
 * the row model, reloads the rows and selects the current operator. The wheel's callbacks read
 * that stored copy, and a choice goes on to the weakly held delegate as an operator, not as a row
 * number.
 */
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchOperatorPickerCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/Search/SearchOperatorExtension.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;

IPadSearchOperatorPickerCell::IPadSearchOperatorPickerCell(UITableViewCellStyle style,
                                                           std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto wheel = picker();
    wheel->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    content.addSubview(wheel);
    auto height = wheel->heightAnchor().constraintEqualToConstant(114);
    // One below required (1000), so the layout can break this height without a conflict while the
    // table gives the row another height.
    height->setPriority(999);
    activateConstraints({edgesEqual(*wheel, content, {0, 50, 0, 50}), {height}});
    // The wheel's row shows no text of its own; a screen reader names it by what it picks.
    setAccessibilityLabel(KQLocalizedString("form.rule.label.operator"));
}

IPadSearchOperatorPickerCell::~IPadSearchOperatorPickerCell() = default;

// Creates the wheel on the first call, which the constructor makes; later calls return the same
// one.
const std::shared_ptr<UIPickerView>& IPadSearchOperatorPickerCell::picker() {
    if (!m_picker) {
        m_picker = UIView::make<UIPickerView>();
        m_picker->setAccessibilityIdentifier("operator_picker");
    }
    return m_picker;
}

void IPadSearchOperatorPickerCell::configure(const ViewModel& model) {
    // Done here and not in the constructor because a shared pointer to the cell is needed, and
    // none can exist while the cell is still being built. The flag keeps a reused cell from
    // connecting again.
    if (!m_wired) {
        auto me = std::static_pointer_cast<IPadSearchOperatorPickerCell>(sharedView());
        picker()->setDataSource(std::static_pointer_cast<UIPickerViewDataSource>(me));
        picker()->setDelegate(std::static_pointer_cast<UIPickerViewDelegate>(me));
        m_wired = true;
    }
    m_model.reset();
    // The row model has const fields and cannot be assigned, so the new copy is constructed in
    // place.
    m_model.emplace(model);
    // The rows must be reloaded from the new model before one of them is selected.
    picker()->reloadAllComponents();
    const auto list = model.operatorList();
    auto at = std::find(list.begin(), list.end(), model.currentOperator);
    // An operator found third in the list selects row 2; one that is not in the list selects row
    // 0. An empty list has no row to select. Selecting from code does not call didSelectRow, so
    // the delegate hears nothing.
    if (!list.empty()) picker()->selectRow(at == list.end() ? 0 : int(at - list.begin()), 0, false);
}

int IPadSearchOperatorPickerCell::numberOfComponents(UIPickerView&) {
    return 1;
}

int IPadSearchOperatorPickerCell::numberOfRowsInComponent(UIPickerView&, int) {
    // Before the first configure there is no model, and the wheel is empty.
    return m_model ? int(m_model->operatorList().size()) : 0;
}

std::optional<std::string> IPadSearchOperatorPickerCell::titleForRow(UIPickerView&, int row, int) {
    if (!m_model) return std::nullopt;
    const auto list = m_model->operatorList();
    if (row < 0 || row >= int(list.size())) return std::nullopt;
    return valueForDisplay(list[std::size_t(row)], m_model->columnType);
}

void IPadSearchOperatorPickerCell::didSelectRow(UIPickerView&, int row, int) {
    if (!m_model) return;
    const auto list = m_model->operatorList();
    // The list is computed afresh on each call, so the row is checked against its present length
    // before it is used as an index.
    if (row < 0 || row >= int(list.size())) return;
    if (auto target = delegate.lock()) target->searchOperatorPickerCell(*this, list[std::size_t(row)]);
}

}  // namespace plexora
