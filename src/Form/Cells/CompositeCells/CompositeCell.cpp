/*
 * Builds a form cell that stacks one view per visible sub-field and owns a location indicator
 * shared with its base class. The sub-fields and the location info are read from the cell's view
 * model as a CompositeFieldViewProtocol; without one the stack has nothing to show and the
 * indicator is hidden. Choosing a view for a sub-field and checking whether the present stack
 * still fits both rest on the same split into text and choice, so they have to change together.
 */
#include "Form/Cells/CompositeCells/CompositeCell.h"

#include "Form/Cells/CompositeCells/CompositeChoiceView.h"
#include "Form/Cells/CompositeCells/CompositeModernCell.h"
#include "Form/Cells/CompositeCells/CompositeTextView.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FieldDropTarget.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/UrlCell/UrlCell.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Utilities/Translator.h"

#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

namespace {

// Matches by dynamic type, so subclasses of View count too and a null entry doesn't.
template <typename View>
std::size_t arrangedCount(const std::vector<std::shared_ptr<UIKit::UIView>>& views) {
    std::size_t count = 0;
    for (const auto& view : views)
        if (dynamic_cast<View*>(view.get())) ++count;
    return count;
}

// Hidden from the start, until reloadLocationInfo finds something to show.
std::shared_ptr<LocationIndicator> hiddenLocationIndicator(FormViewMode viewMode) {
    auto indicator = UIKit::UIView::make<LocationIndicator>(viewMode);
    indicator->setHidden(true);
    return indicator;
}

}  // namespace

CompositeCell::CompositeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : CompositeCell(style, reuseIdentifier, FormViewMode::compact) {}

CompositeCell::CompositeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier,
                             FormViewMode viewMode)
    : CompositeCell(style, reuseIdentifier, hiddenLocationIndicator(viewMode)) {}

// The indicator is made before this constructor runs so that the base and the field can share one
// object. The base is initialised first and takes a copy of the pointer; only then is it moved
// into the field.
CompositeCell::CompositeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier,
                             std::shared_ptr<LocationIndicator> indicator)
    : SubFieldStackCell(style, reuseIdentifier, indicator), m_locationIndicator(std::move(indicator)) {
    FieldDropTarget::install(*this);
}

CompositeCell::~CompositeCell() = default;

const CompositeFieldViewProtocol* CompositeCell::compositeViewModel() const {
    return viewModel().as<CompositeFieldViewProtocol>();
}

// Keeps the view model's order and drops the hidden sub-fields.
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
    // Whatever isn't a text sub-field gets a choice view, and so would a new kind added to the
    // variant.
    return UIKit::UIView::make<CompositeChoiceView>();
}

// Compares the number of views of each kind: two texts and one choice need two CompositeTextViews
// and one CompositeChoiceView. A sub-field that is hidden or shown changes a count and ends the
// match.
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
    reloadLocationInfo(compositeViewModel());
}

void CompositeCell::reloadLocationInfo(const CompositeFieldViewProtocol* composite) {
    // Mixing the optional with nullopt yields a temporary, which this reference keeps alive to the
    // end of the method.
    const auto& info = composite ? composite->locationIndicatorInfo() : std::nullopt;
    if (!info) {
        m_locationIndicator->setHidden(true);
        return;
    }
    m_locationIndicator->setHidden(false);
    m_locationIndicator->reload(*info, disableMode(), sharedAs<CompositeCell>(),
                                composite->shouldDisableDisplay());
}

void CompositeCell::enable() {
    SubFieldStackCell::enable();
    m_locationIndicator->enable();
}

void CompositeCell::disable() {
    SubFieldStackCell::disable();
    m_locationIndicator->disable();
}

// The info argument isn't used; the delegate gets the whole composite view model, which may be
// null. Without a delegate the tap is dropped.
void CompositeCell::modifyLocationTapped(const LocationIndicatorInfo&, UIKit::UIView& view) {
    if (auto owner = delegate()) owner->modifyLocationTapped(compositeViewModel(), view.sharedView());
}

// The names are plain strings, so renaming a class doesn't change the name it is installed under.
void installCompositeCells() {
    FieldCellClasses::install(CellClass::of<CompositeCell>("CompositeCell"));
    FieldCellClasses::install(CellClass::of<CompositeModernCell>("CompositeModernCell"));
    FieldCellClasses::install(CellClass::of<UrlCell>("UrlCell"));
}

}  // namespace plexora
