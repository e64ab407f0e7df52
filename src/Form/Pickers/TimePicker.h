#pragma once
// Wheels of hour, minute, optional second and optional day period that edit
// a time field's text. Each set-up builds a fresh TimeSourceModel; wheel
// moves update it and are reported to the delegate with the caller's
// userInfo. Make it with make(); its bar is made on first use.

#include "Form/LiveForm/ViewModel/AllowedTime.h"
#include "Form/Pickers/PickerDelegate.h"
#include "Form/Pickers/TimeSourceModel.h"

#include "Foundation/DateFormatter.h"
#include "UIKit/UIPickerView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class PickerAccessoryItem;
class PickerAccessoryView;

class TimePicker : public UIKit::UIPickerView,
                   public UIKit::UIPickerViewDataSource,
                   public UIKit::UIPickerViewDelegate,
                   public TimeSourceDelegate {
public:
    static std::shared_ptr<TimePicker> make(UIKit::CGRect frame, bool requiresAccessory);
    TimePicker(UIKit::CGRect frame, bool requiresAccessory);
    ~TimePicker() override;

    // A field's text: stores the userInfo and the delegate, takes the
    // field's time formatter, then sets the wheels up from the text.
    void reload(const std::optional<std::string>& text, const FormatDetails& formatDetails,
                const std::optional<AllowedTime>& allowedTime, int minuteInterval,
                std::weak_ptr<PickerDelegate> delegate, PickerUserInfo userInfo);
    // An instant (the report search): no userInfo, no window, step 1.
    void reload(Foundation::Date date, const FormatDetails& formatDetails,
                std::weak_ptr<PickerDelegate> delegate);

    bool showsClearButton() const { return m_binding.showsClearButton(); }
    void setShowsClearButton(bool shows) { m_binding.setShowsClearButton(shows); }
    const std::shared_ptr<PickerAccessoryView>& accessoryView();
    void setAccessoryView(std::shared_ptr<PickerAccessoryView> view) { m_accessoryView = std::move(view); }
    std::vector<std::shared_ptr<PickerAccessoryItem>> rightItems();
    std::vector<std::shared_ptr<PickerAccessoryItem>> leftItems() { return {}; }
    void doneClicked();
    void clearClicked();
    // The field's text as given until a wheel is turned, then the selected
    // time in its fixed form; empty without a model.
    std::string timeString() const;
    bool turned() const { return !m_givenText; }

    const std::shared_ptr<TimeSourceModel>& timeSourceModel() const { return m_timeSourceModel; }
    const PickerUserInfo& userInfo() const { return m_binding.userInfo(); }
    std::shared_ptr<PickerDelegate> pickerDelegate() const { return m_binding.delegate(); }
    bool requiresAccessory() const { return m_requiresAccessory; }
    Foundation::DateFormatter& timeFormatter();

    // The wheel's own reads and the data-source answers side by side.
    using UIKit::UIPickerView::numberOfComponents;
    using UIKit::UIPickerView::titleForRow;
    using UIKit::UIPickerViewDelegate::titleForRow;
    using UIKit::UIPickerView::attributedTitleForRow;
    int numberOfComponents(UIKit::UIPickerView& pickerView) override;
    int numberOfRowsInComponent(UIKit::UIPickerView& pickerView, int component) override;
    std::optional<UIKit::NSAttributedString> attributedTitleForRow(UIKit::UIPickerView& pickerView, int row,
                                                                   int component) override;
    UIKit::CGFloat widthForComponent(UIKit::UIPickerView& pickerView, int component) override;
    void didSelectRow(UIKit::UIPickerView& pickerView, int row, int component) override;

    void reloadTimeComponents() override;
    void selectTimeRow(int row, int component, bool animated) override;

private:
    void setUp(const std::optional<std::string>& text, std::optional<Foundation::Date> date,
               const std::optional<AllowedTime>& allowedTime, const FormatDetails& formatDetails,
               int minuteInterval);

    std::shared_ptr<TimeSourceModel> m_timeSourceModel;
    PickerBinding m_binding;
    std::optional<Foundation::DateFormatter> m_timeFormatter;
    bool m_requiresAccessory;
    std::shared_ptr<PickerAccessoryView> m_accessoryView;
    // What the field held, kept whole until a wheel turns.
    std::optional<std::string> m_givenText;
};

}  // namespace plexora
