#pragma once
// A row of the header and footer content list: a radio mark and the
// choice's title, and for the chosen row the text that will be printed
// (the title editable, the date and page number as greyed previews).

#include "Report/ExportSettings/SingleSelectValue.h"

#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextField.h"

#include <functional>
#include <memory>
#include <optional>

namespace plexora {

class OptionView;

// "d MMM yyyy, HH:mm a" of now, in the device's locale and time zone.
std::string exportDateText();

class SingleSelectCell final : public UIKit::UITableViewCell, public UIKit::UITextFieldDelegate {
public:
    SingleSelectCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~SingleSelectCell() override;
    std::string className() const override { return "SingleSelectCell"; }

    std::optional<SingleSelectModel> model;
    std::function<void(const std::optional<SingleSelectValue>&)> valueUpdate =
        [](const std::optional<SingleSelectValue>&) {};
    const std::shared_ptr<OptionView> choiceView;
    const std::shared_ptr<UIKit::UITextField> valueTextField;
    const std::shared_ptr<UIKit::UIStackView> verticalStackView;
    const std::shared_ptr<UIKit::UIImage> intialimg;
    const std::shared_ptr<UIKit::UIImage> radio;

    void setupView(const SingleSelectModel& cellModel);
    void buttonTapped();
    void textFieldDidChangeSelection(UIKit::UITextField& textField) override;
    void tintColorDidChange() override;

private:
    bool m_laidOut = false;
};

}  // namespace plexora
