#include "Form/SelectionList/SelectionCell.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Form/SelectionList/SelectionDataSource.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/UILabel.h"

namespace plexora {

SelectionCell::SelectionCell(UIKit::UITableViewCellStyle, const std::string& reuseIdentifier)
    : UIKit::UITableViewCell(UIKit::UITableViewCellStyle::subtitle, reuseIdentifier) {}

SelectionCell::~SelectionCell() = default;

void SelectionCell::configure(const SelectionDataSourceCellModel& model) {
    m_model = std::make_shared<SelectionDataSourceCellModel>(model);
    auto* label = textLabel();
    label->setNumberOfLines(0);
    UIKit::Attributes attributes;
    attributes[std::string(UIKit::NSAttributedStringKey::font)] =
        FontManager::shared().customFont(preferredTextSize() + 15, UIKit::UIFontWeight::regular);
    label->setAttributedText(UIKit::NSAttributedString(model.title(), attributes));
    if (auto subTitle = model.subTitle())
        detailTextLabel()->setAttributedText(UIKit::NSAttributedString(*subTitle));
    else
        detailTextLabel()->setAttributedText(std::nullopt);
}

}  // namespace plexora
