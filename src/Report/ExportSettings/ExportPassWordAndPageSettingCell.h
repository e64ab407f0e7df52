#pragma once
// The sheet's last row: the page settings link (for a PDF only), the
// password link and the password status icon, each with its own handler.

#include "Report/ExportSettings/ExportBaseCell.h"

#include <functional>
#include <memory>

namespace plexora {

class SingleLableView;

class ExportPassWordAndPageSettingCell final : public ExportBaseCell {
public:
    ExportPassWordAndPageSettingCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ExportPassWordAndPageSettingCell() override;
    std::string className() const override { return "ExportPassWordAndPageSettingCell"; }

    std::function<void(UIKit::UIView&)> pushToPageVc = [](UIKit::UIView&) {};
    std::function<void(UIKit::UIView&)> pushToPasswordVc = [](UIKit::UIView&) {};
    // The icon and the cell's content view.
    std::function<void(UIKit::UIView&, UIKit::UIView&)> doIconAction = [](UIKit::UIView&, UIKit::UIView&) {};

    const std::shared_ptr<UIKit::UIStackView> verticalStackView;
    const std::shared_ptr<UIKit::UIImageView> iconView;
    const std::shared_ptr<UIKit::UIView> separatorLine;
    const std::shared_ptr<SingleLableView> pageSetting;
    const std::shared_ptr<SingleLableView> passwordSetting;

    void configue(bool shouldShowPageSettings, std::shared_ptr<UIKit::UIImage> selectImage);
    void tintColorDidChange() override;

private:
    void setupView(bool shouldShowPageSettings);
    bool m_laidOut = false;
};

}  // namespace plexora
