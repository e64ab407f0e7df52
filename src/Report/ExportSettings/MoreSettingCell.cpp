#include "Report/ExportSettings/MoreSettingCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/SingleLableView.h"

#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

MoreSettingCell::MoreSettingCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)), moreSetting(UIView::make<SingleLableView>()) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    setBackgroundColor(UIColor::clear());
    moreSetting->titleLabel->setText(std::string("More Setting"));
    contentView().addSubview(moreSetting);
    fillSuperView(*moreSetting);
    moreSetting->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { pushToMoreVc(); }));
}

MoreSettingCell::~MoreSettingCell() = default;

}  // namespace plexora
