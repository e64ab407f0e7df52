#pragma once
// The header (or footer) row of the page settings: a title to tick, and
// once ticked the left, centre and right positions with what each shows.
// It keeps no settings: the screen configures it again after each change.

#include "Report/ExportSettings/ExportBaseCell.h"
#include "Report/ExportSettings/ExportViewModel.h"

#include "UIKit/NSAttributedString.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class PickerOptionView;

struct ExportPositionOpitonCellModel {
    Position position = Position::header;
    std::string title;
    std::optional<UIKit::NSAttributedString> leftValue;
    std::optional<UIKit::NSAttributedString> rightValue;
    std::optional<UIKit::NSAttributedString> centerValue;
    bool isSelected = false;
};

class ExportPositionOpitonCell final : public ExportBaseCell {
public:
    ExportPositionOpitonCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ExportPositionOpitonCell() override;
    std::string className() const override { return "ExportPositionOpitonCell"; }

    std::function<void(UIKit::UITableViewCell*, PDFConfiguration::Position, UIKit::UIView&)> toPushSelectVC =
        [](UIKit::UITableViewCell*, PDFConfiguration::Position, UIKit::UIView&) {};
    std::function<void(bool)> choosedOption = [](bool) {};
    Position position = Position::header;
    bool isSelectedToShowValues = false;

    const std::shared_ptr<UIKit::UILabel> titleLabel;
    const std::shared_ptr<PickerOptionView> leftOptionView;
    const std::shared_ptr<PickerOptionView> centerOptionView;
    const std::shared_ptr<PickerOptionView> rightOptionView;
    const std::shared_ptr<UIKit::UIStackView> verticalStackView;
    const std::shared_ptr<UIKit::UIStackView> secondaryVerticalStackView;
    const std::shared_ptr<UIKit::UIImageView> selectButton;
    const std::shared_ptr<UIKit::UIView> separatorLine;

    void configue(const ExportPositionOpitonCellModel& model);
    void tintColorDidChange() override;
    void doWhenTappedTitle();

private:
    void setupCellView();
    void positionTapped(PickerOptionView& row, PDFConfiguration::Position spot);
    bool m_laidOut = false;
};

}  // namespace plexora
