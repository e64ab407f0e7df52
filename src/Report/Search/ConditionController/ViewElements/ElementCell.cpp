/*
 * Gives a table cell's text label the application's custom font at the label's existing point size
 * when the cell is constructed, and prints a debug line on destruction.
 */
#include "Report/Search/ConditionController/ViewElements/ElementCell.h"

#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UILabel.h"

namespace plexora {

ElementCell::ElementCell(UIKit::UITableViewCellStyle, std::string reuseIdentifier)
    : UITableViewCell(UIKit::UITableViewCellStyle::default_, std::move(reuseIdentifier)) {
    // A cell without a text label is left as is.
    if (auto* label = textLabel())
        label->setFont(
            FontManager::shared().customFont(label->font().pointSize(), UIKit::UIFontWeight::regular));
}

ElementCell::~ElementCell() {
    RIRavaRodidirov::printOnDebug("\n------\nCondition Title Cell Deinit\n------\n");
}

}  // namespace plexora
