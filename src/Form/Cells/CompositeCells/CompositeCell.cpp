#include "Form/Cells/CompositeCells/CompositeCell.h"

#include "Form/Cells/CompositeCells/CompositeChoiceView.h"
#include "Form/Cells/CompositeCells/CompositeModernCell.h"
#include "Form/Cells/CompositeCells/CompositeTextView.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/UrlCell/UrlCell.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Utilities/Translator.h"

#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

namespace {

template <typename View>
std::size_t arrangedCount(const std::vector<std::shared_ptr<UIKit::UIView>>& views) {
    std::size_t count = 0;
    for (const auto& view : views)
        if (dynamic_cast<View*>(view.get())) ++count;
    return count;
}

// The location line's text for each state of the indicator.
std::string locationText(const LocationIndicatorInfo& info) {
    switch (info.type) {
        case LocationIndicatorInfo::ContentType::found:
            return info.location;
        case LocationIndicatorInfo::ContentType::notFound:
            return KQLocalizedString("form.address.message.unabletofind");
        case LocationIndicatorInfo::ContentType::empty:
            break;
    }
    return KQLocalizedString("form.address.message.entertoplot");
}

std::shared_ptr<UIKit::UILabel> makeLocationLabel() {
    auto label = DefaultLayoutHelper::errorLabel();
    label->setAccessibilityIdentifier("location_indicator");
    label->setHidden(true);
    return label;
}

}  // namespace

CompositeCell::CompositeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : CompositeCell(style, reuseIdentifier, makeLocationLabel()) {}

CompositeCell::CompositeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier,
                             std::shared_ptr<UIKit::UILabel> locationLabel)
    : SubFieldStackCell(style, reuseIdentifier, locationLabel), m_locationLabel(std::move(locationLabel)) {}

CompositeCell::~CompositeCell() = default;

const CompositeFieldViewProtocol* CompositeCell::compositeViewModel() const {
    return viewModel().as<CompositeFieldViewProtocol>();
}

SubFieldViewModels CompositeCell::shownSubFields() const {
    SubFieldViewModels shown;
    if (const auto* composite = compositeViewModel())
        for (const auto& sub : composite->subFieldViewModels())
            if (!common(sub).isHidden) shown.push_back(sub);
    return shown;
}

std::shared_ptr<SubFieldView> CompositeCell::makeSubFieldView(const SubFieldViewModel& subField) const {
    if (std::holds_alternative<TextSubFieldViewModel>(subField))
        return UIKit::UIView::make<CompositeTextView>();
    return UIKit::UIView::make<CompositeChoiceView>();
}

bool CompositeCell::stackMatches(const SubFieldViewModels& shown) const {
    const auto& arranged = compositeStackView()->arrangedSubviews();
    return textModelsCount(shown) == arrangedCount<CompositeTextView>(arranged) &&
           choiceModelsCount(shown) == arrangedCount<CompositeChoiceView>(arranged);
}

bool CompositeCell::underlinesLastSubField() const {
    const auto* composite = compositeViewModel();
    return error() || (composite && composite->locationIndicatorInfo());
}

void CompositeCell::reloadLineUnderStack() {
    const auto* composite = compositeViewModel();
    const auto& info = composite ? composite->locationIndicatorInfo() : std::nullopt;
    if (!info) {
        m_locationLabel->setHidden(true);
        m_locationLabel->setText(std::string());
        return;
    }
    m_locationLabel->setHidden(false);
    m_locationLabel->setText(info->loading ? std::string(" ") : locationText(*info));
    m_locationLabel->setTextColor(info->type == LocationIndicatorInfo::ContentType::found
                                      ? FormColorConstants::textColor()
                                      : FormColorConstants::infoDescriptionFontColor());
}

void installCompositeCells() {
    FieldCellClasses::install(CellClass::of<CompositeCell>("CompositeCell"));
    FieldCellClasses::install(CellClass::of<CompositeModernCell>("CompositeModernCell"));
    FieldCellClasses::install(CellClass::of<UrlCell>("UrlCell"));
}

}  // namespace plexora
