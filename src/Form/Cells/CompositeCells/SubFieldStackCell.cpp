/*
 * Builds a form cell whose input is a vertical stack of sub-field boxes, with an optional line and
 * an error label under it, and relays what happens in the boxes to the form. reload() keeps the
 * present boxes when the derived cell accepts them and otherwise empties the stack and builds new
 * ones. The cell holds no list of its boxes: subFieldViews() reads them out of the stack each
 * time, so the stack is the one record of what is shown. Events come back from the boxes through
 * the delegate methods, which apply the disabled and error rules before passing them to the cell's
 * own delegate.
 */
#include "Form/Cells/CompositeCells/SubFieldStackCell.h"

#include "Extensions/UIStackView+Arranged.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CompositeCells/CompositeTextView.h"
#include "Form/Cells/CompositeCells/SubFieldView.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/DisabledInlineBanner.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/RegularDescriptionProtocol.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextInput.h"
#include "UIKit/UITextView.h"

namespace plexora {

namespace {

// Posted by didBeginEditing. The text differs from the constant's name, and an observer registered
// under this text would stop hearing the cell if it changed.
const Foundation::Notification::Name kSubFieldCellDidBeginEditing("FormTableViewCellDidBeginEditing");

}  // namespace

SubFieldStackCell::SubFieldStackCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier,
                                     std::shared_ptr<UIKit::UIView> lineUnderStack)
    : FieldCell(style, reuseIdentifier) {
    m_compositeContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_compositeContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_stack = UIKit::UIView::make<UIKit::UIStackView>();
    m_stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_stack->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    m_stack->setAlignment(UIKit::UIStackViewAlignment::fill);
    m_stack->setDistribution(UIKit::UIStackViewDistribution::fill);
    m_errorLabel = DefaultLayoutHelper::errorLabel();
    const auto& content = m_compositeContentView;
    content->addSubview(m_stack);
    content->addSubview(m_errorLabel);
    // Two alternatives, as both at once would give the label a height of -20. With the first, the
    // content ends 10 below the label and makes room for it. With the second, the label starts 10
    // below the content's bottom; since its top is also held 10 below what is above it, the
    // content then ends exactly at the bottom of the stack or line.
    setMessageLineConstraints(m_errorLabel->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -10),
                              m_errorLabel->topAnchor().constraintEqualTo(content->bottomAnchor(), 10));
    activateConstraints({
        {m_stack->topAnchor().constraintEqualTo(content->topAnchor())},
        horizontalEdgesEqual(*m_stack, *content),
        horizontalEdgesEqual(*m_errorLabel, *content, 15),
    });
    // The line joins the vertical chain: stack, line, 10 points, error label. Nothing here sets
    // its height, so it has to bring its own; at no height the layout equals the one without a
    // line.
    if (lineUnderStack) {
        lineUnderStack->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(lineUnderStack);
        activateConstraints({
            {lineUnderStack->topAnchor().constraintEqualTo(m_stack->bottomAnchor())},
            horizontalEdgesEqual(*lineUnderStack, *content, 10),
            {m_errorLabel->topAnchor().constraintEqualTo(lineUnderStack->bottomAnchor(), 10)},
        });
    } else {
        m_errorLabel->topAnchor().constraintEqualTo(m_stack->bottomAnchor(), 10)->setActive(true);
    }
    // Runs once the content view that inputContentView() returns is filled. The boxes wait for
    // reload(), because the hooks that supply them are pure virtual here and cannot be reached
    // from this constructor.
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

SubFieldStackCell::~SubFieldStackCell() = default;

// Looks one level deep: a box directly in the stack, or one in a row that is itself a stack view.
// Other views are skipped, and a box nested deeper would be missed. The result is a snapshot that
// shares ownership, so it stays valid if the stack is rebuilt meanwhile.
std::vector<std::shared_ptr<SubFieldView>> SubFieldStackCell::subFieldViews() const {
    std::vector<std::shared_ptr<SubFieldView>> views;
    for (const auto& view : m_stack->arrangedSubviews()) {
        if (auto sub = std::dynamic_pointer_cast<SubFieldView>(view)) {
            views.push_back(std::move(sub));
        } else if (auto* row = dynamic_cast<UIKit::UIStackView*>(view.get())) {
            for (const auto& inRow : row->arrangedSubviews())
                if (auto rowSub = std::dynamic_pointer_cast<SubFieldView>(inRow))
                    views.push_back(std::move(rowSub));
        }
    }
    return views;
}

// --- Stack --------------------------------------------------------------------------------

std::shared_ptr<SubFieldView> SubFieldStackCell::makeReportingSubFieldView(
    const SubFieldViewModel& subField) {
    auto view = makeSubFieldView(subField);
    if (!view) return nullptr;
    // Set before the reload, so that the box can already ask the cell for its view mode and
    // disable mode while it takes in the sub-field.
    view->setDelegate(sharedAs<SubFieldStackCell>());
    view->reload(subField, viewModel());
    return view;
}

// Only appends, so the stack has to be empty on entry; reload() sees to that. A sub-field for
// which no view is made is left out.
void SubFieldStackCell::configureCompositeStackView() {
    for (const auto& sub : shownSubFields()) {
        auto view = makeReportingSubFieldView(sub);
        if (!view) continue;
        view->showVerticalSeparator(false);
        m_stack->addArrangedSubview(view);
    }
}

bool SubFieldStackCell::refreshSubFieldViews() {
    const auto shown = shownSubFields();
    // A reused cell keeps its boxes while the field has as many of each kind.
    if (!stackMatches(shown)) return false;
    // Boxes and sub-fields are paired by position, so stackMatches must vouch for the order as
    // well as the number.
    const auto views = subFieldViews();
    for (std::size_t i = 0; i < shown.size() && i < views.size(); ++i)
        views[i]->reload(shown[i], viewModel());
    return true;
}

void SubFieldStackCell::reload() {
    reloadLineUnderStack();
    // An empty stack goes straight to building, without asking stackMatches about boxes that do
    // not exist yet.
    if (m_stack->arrangedSubviews().empty() || !refreshSubFieldViews()) {
        removeAllArrangedSubviews(*m_stack);
        configureCompositeStackView();
    }
    // Comes after either path, since new boxes have not yet been told which of them is last.
    reloadLastSeparator();
    updateSemanticContent();
}

// With three boxes and nothing under them, the first two draw their line and the third does not;
// when underlinesLastSubField() is true, as it is by default while there is an error, all three
// do.
void SubFieldStackCell::reloadLastSeparator() {
    const auto views = subFieldViews();
    const bool underlined = underlinesLastSubField();
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i]->showHorizontalSeparator(underlined || i + 1 != views.size());
}

// --- Cell base ----------------------------------------------------------------------------

void SubFieldStackCell::updateAccessory() {
    if (!m_errorLabel) return;
    m_errorLabel->setText(error().value_or(""));
    m_errorLabel->setFont(DefaultLayoutHelper::smallTextFont());
    showErrorRoom(error().has_value());
    auto owner = delegate();
    // Needs a delegate in regular mode as well as an error, whereas the room for the error text
    // above depends on the error alone.
    errorLine()->setHidden(!(owner && owner->viewMode() == FormViewMode::regular && error()));
    // The last box's line can depend on the error, so it is redone along with the error text.
    reloadLastSeparator();
    updateAccessoryColor();
}

void SubFieldStackCell::updateAccessoryColor() {
    m_errorLabel->setTextColor(FormColorConstants::errorFontColor());
}

// The first box carries the loader for the whole field; with no boxes nothing is shown.
void SubFieldStackCell::showLoader() {
    const auto views = subFieldViews();
    if (!views.empty()) views.front()->showLoader();
}

void SubFieldStackCell::hideLoader() {
    const auto views = subFieldViews();
    if (!views.empty()) views.front()->hideLoader();
}

void SubFieldStackCell::updateSemanticContent() {
    m_errorLabel->setTextAlignment(leftAlignment());
}

void SubFieldStackCell::enable() {
    for (const auto& view : subFieldViews()) view->enable();
    updateAccessoryColor();
}

void SubFieldStackCell::disable() {
    for (const auto& view : subFieldViews()) view->disable();
    updateAccessoryColor();
}

void SubFieldStackCell::highLight(bool isHighLighted) {
    for (const auto& view : subFieldViews()) view->highLight(isHighLighted);
}

void SubFieldStackCell::makeKeyboardLessFirstResponder() {
    const auto views = subFieldViews();
    // A choice box has no text to focus: its own operation does nothing.
    if (!views.empty()) views.front()->makeKeyboardLessFirstResponder();
}

void SubFieldStackCell::updateKeyboardAccessory() {
    // The box being typed into, a text view or a text field alike.
    std::shared_ptr<UIKit::UIView> active;
    UIKit::UITextInput* input = nullptr;
    for (const auto& view : subFieldViews()) {
        // The cast yields null for a box without an input as well as for one that takes no text,
        // so the input is not dereferenced in either case.
        auto* typed = dynamic_cast<UIKit::UITextInput*>(view->input().get());
        if (typed && view->input()->isFirstResponder() && takesKeyboardBar(view->subField())) {
            // Both variables refer to the same object: this one keeps it alive, the raw pointer
            // gives access to its text input side.
            active = view->input();
            input = typed;
            break;
        }
    }
    if (!active) return;
    fitAccessoryBar(*input, *active, false);
    // The box already has the focus, and UIKit picks up a changed accessory view during editing
    // only when told to reload.
    input->reloadInputViews();
}

void SubFieldStackCell::accessoryInputView(KeyboardAccessoryInputView&,
                                           const KeyboardAccessoryContent& content,
                                           const KeyboardAccessoryUserInfo&) {
    if (auto owner = delegate()) owner->accessoryInputView(content, viewModel(), m_compositeContentView);
}

void SubFieldStackCell::hideDisabledBanner(const SubFieldViewModelProtocol& except) {
    for (const auto& view : subFieldViews()) {
        // Compared by linkName rather than by address, so another view model object for the same
        // sub-field still spares its box.
        if (view->subField().linkName == except.linkName) continue;
        const auto& banner = view->disabledBanner();
        if (!banner->isHiding()) banner->hide(true);
    }
}

// --- Sub-field events ---------------------------------------------------------------------

bool SubFieldStackCell::shouldChangeText(UIKit::UIView& inputView,
                                         const std::optional<std::string>& inputViewText,
                                         Foundation::NSRange range, const std::string& replacementText) {
    // Return ends this box's edit; it does not move on to the next box.
    if (replacementText == "\n") {
        inputView.resignFirstResponder();
        return false;
    }
    if (!viewModel()) return true;
    return subFieldEditAllowed(inputViewText, range, replacementText);
}

// A disabled sub-field is refused before anything changes, so its error stays. The scanner is
// asked last: when it takes over, the error has already been cleared and the false result keeps
// the keyboard away.
bool SubFieldStackCell::shouldBeginEditing(const SubFieldViewModelProtocol* subField, UIKit::UIView&) {
    if (isSubFieldDisabled(subField)) return false;
    if (error()) {
        setError(std::nullopt);
        if (auto owner = delegate()) owner->willBeginEditing(subField, viewModel());
    }
    return !(subField && handsEditingToScanner(*subField));
}

void SubFieldStackCell::didBeginEditing(const SubFieldViewModelProtocol* subField, UIKit::UIView& view) {
    updateKeyboardAccessory();
    if (auto owner = delegate()) owner->didBeginEditing(subField, viewModel(), view.sharedView());
    Foundation::NotificationCenter::defaultCenter().post(
        kSubFieldCellDidBeginEditing, std::static_pointer_cast<SubFieldStackCell>(sharedView()));
    showCompactToolTip(view.sharedView());
}

void SubFieldStackCell::didChange(const std::optional<std::string>& text,
                                  const SubFieldViewModelProtocol* subField, UIKit::UIView& view,
                                  bool shouldUpdateLayout) {
    hideEditingToolTip();
    if (auto owner = delegate())
        owner->didChange(text, subField, viewModel(), shouldUpdateLayout, view.sharedView());
}

void SubFieldStackCell::didEndEditing(const std::optional<std::string>& text,
                                      const SubFieldViewModelProtocol* subField, UIKit::UIView&) {
    hideEditingToolTip();
    if (auto owner = delegate()) owner->didEndEditing(text, subField, viewModel());
}

// A missing view model or sub-field counts as enabled. A true result therefore proves that
// subField is not null, which didPress and focusSubField rely on when they dereference it.
bool SubFieldStackCell::isSubFieldDisabled(const SubFieldViewModelProtocol* subField) const {
    const auto& model = viewModel();
    if (!model || !subField) return false;
    return subField->isDisabled || model->shouldDisableDisplay();
}

void SubFieldStackCell::showSubFieldBanner(UIKit::UIView& view) {
    if (auto* sub = dynamic_cast<SubFieldView*>(&view)) sub->disabledBanner()->show(true, 3.0);
}

// An enabled press clears the error before it is reported. A disabled one leaves the error alone
// and gives feedback by mode: an alert from the form in compact, a banner on the box otherwise.
void SubFieldStackCell::didPress(const SubFieldViewModelProtocol* subField, UIKit::UIView& view) {
    auto owner = delegate();
    if (!isSubFieldDisabled(subField)) {
        setError(std::nullopt);
        if (owner) owner->didPress(subField, viewModel(), view.sharedView());
        return;
    }
    if (viewMode() == FormViewMode::compact) {
        if (owner) owner->showDisabledFieldAlert(viewModel(), *subField);
        return;
    }
    showSubFieldBanner(view);
}

void SubFieldStackCell::showSubFieldToolTip(const SubFieldViewModelProtocol*, UIKit::UIButton& button) {
    // The sub-field plays no part: the helper is given the whole field's view model, whichever box
    // the button belongs to.
    RegularDescriptionHelper::showToolTipFrom(std::static_pointer_cast<UIKit::UIButton>(button.sharedView()),
                                              viewModel(), delegate().get());
}

bool SubFieldStackCell::shouldFocus(const SubFieldViewModelProtocol* subField) {
    return !isSubFieldDisabled(subField);
}

void SubFieldStackCell::focusSubField(const SubFieldViewModelProtocol* subField, UIKit::UIView& inputView,
                                      UIKit::UIView& view) {
    // The error is not touched here; shouldBeginEditing clears it when the input asks whether it
    // may begin.
    if (!isSubFieldDisabled(subField)) {
        inputView.becomeFirstResponder();
        return;
    }
    auto owner = delegate();
    if (viewMode() == FormViewMode::compact) {
        if (owner) owner->showDisabledFieldAlert(viewModel(), *subField);
        return;
    }
    showSubFieldBanner(view);
    // The form is told with the field's view model, then this cell hides the banners of its other
    // boxes. The one just shown stays, being the exception passed below.
    if (owner) owner->hideDisabledBanner(viewModel());
    hideDisabledBanner(*subField);
}

std::vector<std::string> SubFieldStackCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    // An error reading Required adds "error=Required"; without an error the base attributes are
    // returned unchanged.
    if (error()) attributes.push_back("error=" + *error());
    return attributes;
}

}  // namespace plexora
