/*
 * Styles cells and header views handed in by the caller and builds a swipe action; the functions
 * share no state of their own. Cell font sizes are worked out at the moment of the call, so a cell
 * has to be configured again to follow a later change of the preferred text size.
 */
#include "Report/ViewElements/UITableViewCell+FooterCell.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/CALayer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITableViewHeaderFooterView.h"

#include <utility>
#include <vector>

namespace plexora {

using namespace UIKit;

void applyFooterCellConfiguration(UITableViewCell& cell) {
    // The preferred size is an offset on fixed bases: a value of 2 gives a 16-point title and a
    // 14-point detail.
    const auto size = SystemPreferedTextSize::current().value();
    if (auto* title = cell.textLabel()) {
        title->setTextColor(namedColor("clr_report_footer_cell_label", fixedHexColor("#030303")));
        title->setFont(FontManager::shared().customFont(size + 14, UIFontWeight::regular));
    }
    if (auto* detail = cell.detailTextLabel()) {
        detail->setTextColor(namedColor("clr_report_footer_cell_secondary_label", fixedHexColor("#676767")));
        detail->setFont(FontManager::shared().customFont(size + 12, UIFontWeight::regular));
    }
}

void applySeperatorBorder(UITableViewCell& cell) {
    // This table is never shown; it exists only to be asked for its default separator colour.
    const auto table = UIView::make<UITableView>(CGRect{}, UITableViewStyle::plain);
    cell.layer().setBorderColor(table->separatorColor());
    cell.layer().setBorderWidth(0.3);
}

// Other view types and headers without a label are left alone. The size is read back from the
// label, so repeated calls do not make the text grow.
void applyHeaderFooterFont(UIView& view) {
    auto* header = dynamic_cast<UITableViewHeaderFooterView*>(&view);
    auto* label = header ? header->textLabel() : nullptr;
    if (label)
        label->setFont(FontManager::shared().customFont(label->font().pointSize(), UIFontWeight::regular));
}

std::shared_ptr<UISwipeActionsConfiguration> singleSwipeAction(std::string title, std::function<void()> act) {
    auto action = std::make_shared<UIContextualAction>(
        UIContextualActionStyle::normal, std::move(title),
        [act = std::move(act)](UIContextualAction&, UIView&, std::function<void(bool)> done) {
            // Success is reported as soon as act returns, even if act has only started some longer
            // work.
            act();
            if (done) done(true);
        });
    return std::make_shared<UISwipeActionsConfiguration>(
        std::vector<std::shared_ptr<UIContextualAction>>{action});
}

}  // namespace plexora
