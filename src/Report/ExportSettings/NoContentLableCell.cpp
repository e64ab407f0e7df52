#include "Report/ExportSettings/NoContentLableCell.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"

#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

NoContentLableCell::NoContentLableCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      title(exportLabel(14 + preferredTextSize(), UIFontWeight::regular)) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    setBackgroundColor(UIColor::clear());
    const auto& label = ColorConstants::label();
    if (label) title->setTextColor(label->withAlphaComponent(0.3));
    title->setTextAlignment(NSTextAlignment::center);
    contentView().addSubview(title);
    fillSuperView(*title, 286);
}

NoContentLableCell::~NoContentLableCell() = default;

void NoContentLableCell::setContentText(const std::string& text) {
    title->setText(text);
}

}  // namespace plexora
