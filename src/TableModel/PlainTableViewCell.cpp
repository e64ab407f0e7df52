/*
 * Fills a subtitle cell from a model, preferring the styled subtitle and falling back to the plain
 * one.
 */
#include "TableModel/PlainTableViewCell.h"

#include "SectionList/Utils/FontManager.h"
#include "TableModel/PlainCellModel.h"

#include "UIKit/UILabel.h"

namespace plexora {

PlainTableViewCell::PlainTableViewCell(UIKit::UITableViewCellStyle, std::string reuseIdentifier)
    : UITableViewCell(UIKit::UITableViewCellStyle::subtitle, std::move(reuseIdentifier)) {}

PlainTableViewCell::~PlainTableViewCell() = default;

void PlainTableViewCell::configure(const PlainCellModel& model) {
    // Takes the size from the label itself, so only typeface and weight change and repeated calls
    // do not make the text grow.
    const auto regular = [](const UIKit::UILabel& label) {
        return FontManager::shared().customFont(label.font().pointSize(), UIKit::UIFontWeight::regular);
    };
    if (auto* title = textLabel()) {
        title->setText(model.title());
        title->setFont(regular(*title));
    }
    auto* detail = detailTextLabel();
    if (!detail) return;
    // The styled text receives its font as an argument, so this branch returns before the label's
    // own font is set below.
    if (auto styled = model.subTitleUsing(tintColor(), regular(*detail), detail->textColor())) {
        detail->setNumberOfLines(0);
        detail->setAttributedText(std::move(styled));
        return;
    }
    detail->setFont(regular(*detail));
    detail->setNumberOfLines(1);
    detail->setText(model.subTitle());
}

}  // namespace plexora
