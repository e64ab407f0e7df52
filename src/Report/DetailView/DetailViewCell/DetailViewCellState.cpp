/*
 * Gives the cell interface its destructor and the row delegate its default answers: no presenting
 * controller, and empty bodies for custom actions, AR previews, tooltips and table refreshes, so a
 * call that reaches these defaults has no effect.
 */
#include "Report/DetailView/DetailViewCell/DetailViewCellState.h"

#include "Report/DetailView/DetailViewCell/DetailViewCellDelegate.h"

namespace plexora {

ConfigurableDetailViewCell::~ConfigurableDetailViewCell() = default;

DetailViewCellDelegate::~DetailViewCellDelegate() = default;

std::shared_ptr<UIKit::UIViewController> DetailViewCellDelegate::presentingController() {
    return nullptr;
}

void DetailViewCellDelegate::performAction(const RIRavaRodidirov::Reports::CustomAction&,
                                           const RIRavaRodidirov::Reports::Record&) {}

void DetailViewCellDelegate::previewARData(const RIRavaRodidirov::Reports::ARData&) {}

void DetailViewCellDelegate::showToolTip(const std::string&, UIKit::UIView&) {}

void DetailViewCellDelegate::refreshTable() {}

}  // namespace plexora
