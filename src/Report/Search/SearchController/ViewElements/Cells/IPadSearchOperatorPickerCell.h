/*
 * Declares a cell that serves as data source and delegate for the wheel it owns. Call configure
 * before relying on the wheel's contents, because the callbacks answer from the model stored there
 * and have nothing to offer without it. The delegate is weak and may be set or replaced at any
 * time, as it is looked up at the moment of a choice.
 */
#pragma once
// The inline operator wheel of a condition: one row per operator offered,
// the condition's own selected; settling on a row tells the screen.

#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchCellDelegates.h"
#include "Report/Search/SearchController/iPad/IPadConditionCellModel.h"

#include "UIKit/UIPickerView.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include "UIKit/Forward.h"

namespace plexora {

class IPadSearchOperatorPickerCell final : public UIKit::UITableViewCell,
                                           public UIKit::UIPickerViewDataSource,
                                           public UIKit::UIPickerViewDelegate {
public:
    using ViewModel = IPadSearchOperatorPickerCellViewModel;
    static constexpr const char* reuseIdentifierName = "IPadSearchOperatorPickerCell";

    IPadSearchOperatorPickerCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~IPadSearchOperatorPickerCell() override;

    std::weak_ptr<IPadSearchOperatorPickerCellDelegate> delegate;

    void configure(const ViewModel& model);
    // Not const, because the first call creates the wheel.
    const std::shared_ptr<UIKit::UIPickerView>& picker();

    int numberOfComponents(UIKit::UIPickerView& pickerView) override;
    int numberOfRowsInComponent(UIKit::UIPickerView& pickerView, int component) override;
    std::optional<std::string> titleForRow(UIKit::UIPickerView& pickerView, int row, int component) override;
    void didSelectRow(UIKit::UIPickerView& pickerView, int row, int component) override;

private:
    std::shared_ptr<UIKit::UIPickerView> m_picker;
    // The cell's own copy, not shared with the condition; a later change to the row shows after
    // another configure.
    std::optional<ViewModel> m_model;
    // True once the wheel has the cell as its data source and delegate.
    bool m_wired = false;
};

}  // namespace plexora
