#pragma once
// A page size and orientation row with two wheel pickers; Done above either
// picker reports both values. Available to the settings screens, placed by none.

#include "UIKit/UIPickerView.h"
#include "UIKit/UITableViewCell.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class PickerOptionView;

enum class Size { A4, A9, A3 };
enum class OrientationItems { portait, landscape };
// "A4", "A9", "A3"; "Portait", "Landscape"; none for any other text.
std::string rawValue(Size size);
std::string rawValue(OrientationItems orientation);
std::optional<Size> sizeFromRawValue(const std::string& text);
std::optional<OrientationItems> orientationItemsFromRawValue(const std::string& text);

struct PageCustomizationCellModel {
    std::string size;
    std::string orientation;
};

class PageCustomizationCell final : public UIKit::UITableViewCell,
                                    public UIKit::UIPickerViewDataSource,
                                    public UIKit::UIPickerViewDelegate {
public:
    PageCustomizationCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~PageCustomizationCell() override;
    std::string className() const override { return "PageCustomizationCell"; }

    std::vector<Size> items{Size::A4, Size::A9, Size::A3};
    std::vector<OrientationItems> orientationItems{OrientationItems::portait, OrientationItems::landscape};
    std::function<void(const std::string&, const std::string&)> onUpdateValue = [](const std::string&,
                                                                                   const std::string&) {};
    const std::shared_ptr<UIKit::UILabel> titleLabel;
    const std::shared_ptr<PickerOptionView> subValuePickerOneView;
    const std::shared_ptr<PickerOptionView> subValuePickerTwoView;
    const std::shared_ptr<UIKit::UIPickerView> subValueOnePicker;
    const std::shared_ptr<UIKit::UIPickerView> subValueTwoPicker;

    void configure(const PageCustomizationCellModel& model);
    void dismissPickerViewaction();

    int numberOfComponents(UIKit::UIPickerView& pickerView) override;
    int numberOfRowsInComponent(UIKit::UIPickerView& pickerView, int component) override;
    std::optional<std::string> titleForRow(UIKit::UIPickerView& pickerView, int row, int component) override;
    void didSelectRow(UIKit::UIPickerView& pickerView, int row, int component) override;

private:
    bool m_wired = false;
};

}  // namespace plexora
