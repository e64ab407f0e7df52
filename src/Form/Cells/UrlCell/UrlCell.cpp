/*
 * Supplies SubFieldStackCell with what is special to a URL field: which lines to show, the view
 * for each, and when the address box gives way to a scanner. The lines come from the view model on
 * each call, so this class keeps no state of its own.
 */
#include "Form/Cells/UrlCell/UrlCell.h"

#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/UrlCell/CompositeTextFieldView.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"

#include "UIKit/UIStackView.h"

namespace plexora {

UrlCell::UrlCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : SubFieldStackCell(style, reuseIdentifier, nullptr) {}

UrlCell::~UrlCell() = default;

SubFieldViewModels UrlCell::shownSubFields() const {
    SubFieldViewModels shown;
    // A view model that is not a link field gives an empty list, hence no lines.
    if (const auto* link = dynamic_cast<const LinkFieldViewProtocol*>(viewModel().get()))
        for (auto& sub : link->subFields()) shown.emplace_back(std::move(sub));
    return shown;
}

std::shared_ptr<SubFieldView> UrlCell::makeSubFieldView(const SubFieldViewModel& subField) const {
    if (!std::holds_alternative<TextSubFieldViewModel>(subField)) return nullptr;
    return UIKit::UIView::make<CompositeTextFieldView>();
}

bool UrlCell::stackMatches(const SubFieldViewModels& shown) const {
    // Only the number of lines is compared, as each text line uses the same view class: three
    // views match any three sub-fields, but not two.
    return compositeStackView()->arrangedSubviews().size() == shown.size();
}

bool UrlCell::takesKeyboardBar(const SubFieldViewModelProtocol& subField) const {
    return subField.type == SubFieldViewType::url;
}

bool UrlCell::handsEditingToScanner(const SubFieldViewModelProtocol& subField) {
    if (subField.type != SubFieldViewType::url) return false;
    const auto* link = viewModel().as<URLViewModel>();
    // False here, and at the other early exits, means the scanner was not opened.
    if (!link || !link->userInputProperties.isManualInputDisabled) return false;
    const auto content = AccessoryContentProtocol::accessoryContent(link->userInputProperties);
    if (!content) return false;
    // Holds the cell through the delegate call, even if the delegate drops its last other
    // reference.
    auto keep = sharedView();
    if (auto owner = delegate()) owner->accessoryInputView(*content, viewModel(), compositeContentView());
    return true;
}

}  // namespace plexora
