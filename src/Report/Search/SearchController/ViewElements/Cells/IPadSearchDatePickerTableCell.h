/*
 * Declares a cell that listens to two kinds of picker: the date wheels call it as a control
 * target, the time picker through PickerDelegate. The model holds the open state, the mode and the
 * date, while the cell holds the views and the two constraints that configure adjusts. The pickers
 * are created when first needed, so a cell that shows dates alone does not build a time picker.
 */
#pragma once
// A picked value of a condition (a date, a date and time, or a time): the
// value as a button that opens or closes its inline picker, and above it
// "From" or "To" for the ends of a range. The value is reported whenever
// the picker moves and every time the cell is configured.

#include "Form/Pickers/PickerDelegate.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchCellDelegates.h"
#include "Report/Search/SearchController/iPad/IPadConditionCellModel.h"

#include "UIKit/UITableViewCell.h"

#include <memory>
#include "UIKit/Forward.h"

namespace plexora {

class TimePicker;

class IPadSearchDatePickerTableCell final : public UIKit::UITableViewCell, public PickerDelegate {
public:
    using ViewModel = IPadSearchDatePickerTableCellViewModel;
    static constexpr const char* reuseIdentifierName = "IPadSearchDatePickerTableCell";

    IPadSearchDatePickerTableCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~IPadSearchDatePickerTableCell() override;

    std::weak_ptr<IPadSearchDatePickerTableCellDelegate> delegate;

    void configure(const std::shared_ptr<ViewModel>& model);
    // Called by configure after the model is stored; mode should match that model's pickerMode, or
    // the value handlers return without effect.
    void setPicker(const IPadSearchDatePickerType& mode, Foundation::Date date);
    void timeLabelTapped(UIKit::UIControl& sender);
    void dateDidChange(UIKit::UIControl& sender);
    void dateTimeDidChange(UIKit::UIControl& sender);
    void tintColorDidChange() override;

    // Done and clear do nothing here, as each movement is already reported through
    // pickerValueChanged.
    void pickerDonePressed(const std::string&, const PickerUserInfo&) override {}
    void pickerClearPressed(const PickerUserInfo&) override {}
    void pickerValueChanged(Foundation::Date date, const std::string& value,
                            const PickerUserInfo& userInfo) override;
    bool pickerRequiresClearOption(const PickerUserInfo&) override { return false; }

    const std::shared_ptr<ViewModel>& model() const { return m_model; }
    // This accessor and the five after it create their view on first call, which is why they are
    // not const.
    const std::shared_ptr<UIKit::UIButton>& identifierLabel();
    const std::shared_ptr<UIKit::UIButton>& timeLabel();
    const std::shared_ptr<UIKit::UIView>& pickerHolder();
    const std::shared_ptr<UIKit::UIDatePicker>& datePickerView();
    const std::shared_ptr<TimePicker>& timePickerView();
    const std::shared_ptr<UIKit::UIDatePicker>& dateTimePickerView();
    const std::shared_ptr<UIKit::UIView>& separator() const { return m_separator; }
    // 168 while the picker is open and 0 while it is closed.
    UIKit::CGFloat pickerHeight() const;
    UIKit::CGFloat spaceBelowValue() const;

private:
    void show(const std::string& text);
    std::shared_ptr<IPadSearchDatePickerTableCell> self();

    std::shared_ptr<ViewModel> m_model;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<UIKit::UIButton> m_identifierLabel;
    // Constrains the height of the value button, not its bottom edge.
    std::shared_ptr<UIKit::NSLayoutConstraint> m_timeLabelBottomConstraint;
    std::shared_ptr<UIKit::UIButton> m_timeLabel;
    std::shared_ptr<UIKit::UIView> m_pickerHolder;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_pickerHeightConstraint;
    std::shared_ptr<UIKit::UIDatePicker> m_datePickerView;
    std::shared_ptr<TimePicker> m_timePickerView;
    std::shared_ptr<UIKit::UIDatePicker> m_dateTimePickerView;
    // Set once the value button has its tap target; the date wheels register theirs when they are
    // created.
    bool m_wired = false;
};

}  // namespace plexora
