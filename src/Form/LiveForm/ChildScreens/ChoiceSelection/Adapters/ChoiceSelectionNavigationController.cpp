#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionFooterButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationButton.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITraitCollection.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plexora {

using UIKit::CGFloat;
using UIKit::NSLayoutConstraint;

ChoiceFloatingButtonProtocol::~ChoiceFloatingButtonProtocol() = default;
ChoiceSelectionNavigationProtocol::~ChoiceSelectionNavigationProtocol() = default;

// --- The root's defaults: everything goes to the frame, or nowhere ----------------------------

void ChoiceSelectionNavigationProtocol::setSelectAllChoicesButtonTarget(ChoiceButtonTarget target) {
    if (auto frame = choiceSelectionNavigationController())
        frame->setSelectAllChoicesButtonTarget(std::move(target));
}
void ChoiceSelectionNavigationProtocol::setFloatingButtonTarget(ChoiceButtonTarget target) {
    if (auto frame = choiceSelectionNavigationController()) frame->setFloatingButtonTarget(std::move(target));
}
void ChoiceSelectionNavigationProtocol::hideSelectAllChoiceButton(bool shouldHide) {
    if (auto frame = choiceSelectionNavigationController()) frame->hideSelectAllChoiceButton(shouldHide);
}
void ChoiceSelectionNavigationProtocol::setShowsFloatingButton(bool shows) {
    if (auto frame = choiceSelectionNavigationController()) frame->setShowsFloatingButton(shows);
}
void ChoiceSelectionNavigationProtocol::setFloatingButtonText(std::optional<std::string> text) {
    if (auto frame = choiceSelectionNavigationController()) frame->setFloatingButtonText(std::move(text));
}
void ChoiceSelectionNavigationProtocol::setSelectAllButtonText(std::optional<std::string> text) {
    if (auto frame = choiceSelectionNavigationController()) frame->setSelectAllButtonText(std::move(text));
}
void ChoiceSelectionNavigationProtocol::setIsFloatingButtonSelected(bool selected) {
    if (auto frame = choiceSelectionNavigationController()) frame->setIsFloatingButtonSelected(selected);
}
void ChoiceSelectionNavigationProtocol::setFooterButtonTarget(ChoiceButtonTarget target) {
    if (auto frame = choiceSelectionNavigationController()) frame->setFooterButtonTarget(std::move(target));
}
void ChoiceSelectionNavigationProtocol::setShowsFooterButton(bool shows) {
    if (auto frame = choiceSelectionNavigationController()) frame->setShowsFooterButton(shows);
}
void ChoiceSelectionNavigationProtocol::setFooterButtonText(std::optional<std::string> text) {
    if (auto frame = choiceSelectionNavigationController()) frame->setFooterButtonText(std::move(text));
}

// --- The frame ------------------------------------------------------------------------------------------

std::shared_ptr<ChoiceSelectionNavigationController> ChoiceSelectionNavigationController::wrap(
    const std::shared_ptr<UIKit::UIViewController>& root, ChoiceSelectionNavigationProtocol* adopter) {
    auto frame = UIKit::UIViewController::make<ChoiceSelectionNavigationController>(root, adopter);
    // The frame keeps its root as a child (and so alive) from here on.
    if (root) frame->addChild(root);
    if (root && adopter) adopter->setChoiceSelectionNavigationController(frame);
    return frame;
}

ChoiceSelectionNavigationController::ChoiceSelectionNavigationController(
    const std::shared_ptr<UIKit::UIViewController>& root, ChoiceSelectionNavigationProtocol* adopter)
    : m_root(root), m_adopter(root ? adopter : nullptr) {}

ChoiceSelectionNavigationController::~ChoiceSelectionNavigationController() = default;

ChoiceSelectionNavigationProtocol* ChoiceSelectionNavigationController::root() const {
    return m_root.expired() ? nullptr : m_adopter;
}

ChoiceSelectionNavigationBar& ChoiceSelectionNavigationController::navigationBar() {
    if (!m_navigationBar) {
        m_navigationBar = UIKit::UIView::make<ChoiceSelectionNavigationBar>(UIKit::CGRect{});
        m_navigationBar->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_navigationBar;
}

ChoiceSelectionNavigationButton& ChoiceSelectionNavigationController::floatingButton() {
    if (!m_floatingButton) {
        m_floatingButton = UIKit::UIView::make<ChoiceSelectionNavigationButton>(UIKit::CGRect{});
        m_floatingButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_floatingButton->setHidden(!m_showsFloatingButton);
    }
    return *m_floatingButton;
}

UIKit::UIButton& ChoiceSelectionNavigationController::selectAllButton() {
    if (!m_selectAllButton) {
        m_selectAllButton = UIKit::UIButton::button(UIKit::UIButtonType::custom);
        auto& button = *m_selectAllButton;
        button.setHidden(true);
        button.setTranslatesAutoresizingMaskIntoConstraints(false);
        button.setTitle(KQLocalizedString("form.label.selectall"), UIKit::UIControlState::normal);
        if (auto* label = button.titleLabel())
            label->setFont(FontManager::shared().customFont(preferredTextSize() + 14,
                                                            UIKit::UIFontWeight::medium, std::nullopt));
        button.layer().setCornerRadius(7);
        button.layer().setBorderWidth(1);
        button.setTitleEdgeInsets({-16, -30, 0, 0});
        button.setContentEdgeInsets({16, 30, 0, 0});
    }
    return *m_selectAllButton;
}

ChoiceSelectionFooterButton& ChoiceSelectionNavigationController::footerButton() {
    if (!m_footerButton) {
        m_footerButton = UIKit::UIView::make<ChoiceSelectionFooterButton>(UIKit::CGRect{});
        m_footerButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_footerButton->setAccessibilityIdentifier("choice_footer_button");
        m_footerButton->setHidden(!m_showsFooterButton);
        m_footerButtonShowConstraint =
            m_footerButton->heightAnchor().constraintGreaterThanOrEqualToConstant(footerMinimumHeight);
        m_footerButtonHideConstraint = m_footerButton->heightAnchor().constraintEqualToConstant(0);
    }
    return *m_footerButton;
}

void ChoiceSelectionNavigationController::setSearchBar(const std::shared_ptr<UIKit::UISearchBar>& searchBar) {
    m_searchBar = searchBar;
    navigationBar().setSearchBar(searchBar);
}

void ChoiceSelectionNavigationController::setRightBarButtonItem(
    const std::shared_ptr<ChoiceSelectionBarButtonItem>& item) {
    m_rightBarButtonItem = item;
    navigationBar().setRightBarButtonItem(item);
}

// --- Buttons
// ------------------------------------------------------------------------------------------------

void ChoiceSelectionNavigationController::retarget(UIKit::UIControl& button, const void*& stored,
                                                   ChoiceButtonTarget target) {
    if (stored) button.removeTarget(stored, UIKit::UIControlEvents::touchUpInside);
    if (target.install) target.install(button);
    stored = target.target;
}

void ChoiceSelectionNavigationController::setSelectAllChoicesButtonTarget(ChoiceButtonTarget target) {
    retarget(selectAllButton(), m_selectAllButtonTarget, std::move(target));
}

void ChoiceSelectionNavigationController::setFloatingButtonTarget(ChoiceButtonTarget target) {
    retarget(floatingButton(), m_floatingButtonTarget, std::move(target));
}

void ChoiceSelectionNavigationController::setFooterButtonTarget(ChoiceButtonTarget target) {
    retarget(footerButton(), m_footerButtonTarget, std::move(target));
}

void ChoiceSelectionNavigationController::hideSelectAllChoiceButton(bool shouldHide) {
    selectAllButton().setHidden(shouldHide);
}

void ChoiceSelectionNavigationController::setShowsFloatingButton(bool shows) {
    m_showsFloatingButton = shows;
    auto& button = floatingButton();
    button.setHidden(!shows);
    if (button.superview()) view()->bringSubviewToFront(&button);
}

void ChoiceSelectionNavigationController::setFloatingButtonText(std::optional<std::string> text) {
    m_floatingButtonText = std::move(text);
    floatingButton().textLabel().setText(m_floatingButtonText.value_or(""));
}

void ChoiceSelectionNavigationController::setSelectAllButtonText(std::optional<std::string> text) {
    m_selectAllButtonText = std::move(text);
    selectAllButton().setTitle(m_selectAllButtonText, UIKit::UIControlState::normal);
}

void ChoiceSelectionNavigationController::setIsFloatingButtonSelected(bool selected) {
    floatingButton().setSelected(selected);
}

void ChoiceSelectionNavigationController::setShowsFooterButton(bool shows) {
    m_showsFooterButton = shows;
    auto& button = footerButton();
    // Off before on, so the two heights never stand together.
    (shows ? m_footerButtonHideConstraint : m_footerButtonShowConstraint)->setActive(false);
    (shows ? m_footerButtonShowConstraint : m_footerButtonHideConstraint)->setActive(true);
    button.setHidden(!shows);
    if (button.superview()) view()->bringSubviewToFront(&button);
}

void ChoiceSelectionNavigationController::setFooterButtonText(std::optional<std::string> text) {
    m_footerButtonText = std::move(text);
    footerButton().setFooterTitle(m_footerButtonText, UIKit::UIControlState::normal);
}

// --- View
// -----------------------------------------------------------------------------------------------------

void ChoiceSelectionNavigationController::loadView() {
    ParentViewController::loadView();
    configureView();
}

void ChoiceSelectionNavigationController::configureView() {
    reloadBackgroundColor();
    const auto rootController = m_root.lock();
    auto& bar = navigationBar();
    bar.setTitle(rootController ? std::optional(rootController->title()) : std::nullopt);
    bar.titleLabel().setText(bar.title().value_or(""));
    const auto& container = view();
    auto& floating = floatingButton();
    auto& footer = footerButton();
    auto& selectAll = selectAllButton();
    container->addSubview(m_navigationBar);
    container->addSubview(m_floatingButton);
    container->addSubview(m_footerButton);
    container->addSubview(m_selectAllButton);
    const auto safeArea = container->safeAreaLayoutGuide();
    activateConstraints({
        horizontalEdgesEqual(bar, *container),
        {bar.topAnchor().constraintEqualTo(container->topAnchor()),
         floating.leadingAnchor().constraintGreaterThanOrEqualTo(safeArea->leadingAnchor()),
         floating.trailingAnchor().constraintEqualTo(safeArea->trailingAnchor()),
         floating.topAnchor().constraintGreaterThanOrEqualTo(bar.bottomAnchor()),
         floating.bottomAnchor().constraintEqualTo(footer.topAnchor()),
         selectAll.leadingAnchor().constraintEqualTo(safeArea->leadingAnchor(), 15),
         selectAll.trailingAnchor().constraintLessThanOrEqualTo(safeArea->trailingAnchor()),
         selectAll.topAnchor().constraintGreaterThanOrEqualTo(bar.bottomAnchor()),
         selectAll.bottomAnchor().constraintEqualTo(footer.topAnchor(), -15)},
        horizontalEdgesEqual(footer, *container),
        {footer.bottomAnchor().constraintEqualTo(container->bottomAnchor())},
    });
    m_footerButtonShowConstraint->setActive(m_showsFooterButton);
    m_footerButtonHideConstraint->setActive(!m_showsFooterButton);
    if (rootController) {
        const auto& content = rootController->view();
        content->setTranslatesAutoresizingMaskIntoConstraints(false);
        container->addSubview(content);
        activateConstraints({horizontalEdgesEqual(*content, bar),
                             {content->topAnchor().constraintEqualTo(bar.bottomAnchor()),
                              content->bottomAnchor().constraintEqualTo(footer.topAnchor())}});
    }
    updateColors();
    container->bringSubviewToFront(&floating);
    container->bringSubviewToFront(&selectAll);
}

void ChoiceSelectionNavigationController::viewSafeAreaInsetsDidChange() {
    ParentViewController::viewSafeAreaInsetsDidChange();
    adjustSafeArea();
}

void ChoiceSelectionNavigationController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    ParentViewController::traitCollectionDidChange(previous);
    if (!previous || traitCollection().hasDifferentColorAppearance(*previous)) updateColors();
}

void ChoiceSelectionNavigationController::adjustSafeArea() {
    footerButton();
    const CGFloat bottom = isViewLoaded() ? std::abs(view()->safeAreaInsets().bottom) : 0;
    m_footerButtonHideConstraint->setConstant(bottom);
    m_footerButtonShowConstraint->setConstant(bottom + footerMinimumHeight);
}

void ChoiceSelectionNavigationController::updateColors() {
    auto& button = selectAllButton();
    const auto rootController = m_root.lock();
    button.setBackgroundColor(rootController && rootController->isViewLoaded()
                                  ? rootController->view()->backgroundColor()
                                  : std::nullopt);
    std::optional<UIKit::UIColor> colour;
    if (const auto shown = shouldShowOfflineTheme(*this) ? std::optional(offlineTheme(actualTheme(*this)))
                                                         : actualTheme(*this))
        colour = navigationThemeColor(*this, *shown, false);
    else if (isViewLoaded())
        colour = view()->tintColor();
    button.layer().setBorderColor(colour);
    button.setTitleColor(colour, UIKit::UIControlState::normal);
}

void ChoiceSelectionNavigationController::reloadBackgroundColor() {
    if (!isViewLoaded()) return;
    auto sheet = m_sheet.lock();
    view()->setBackgroundColor(sheet ? sheet->backgroundColor() : std::nullopt);
}

// --- The sheet's content
// --------------------------------------------------------------------------------------

void ChoiceSelectionNavigationController::setDraggableCallbackdelegate(
    const std::weak_ptr<DraggableViewController>& sheet) {
    m_sheet = sheet;
    if (auto* content = root()) content->setDraggableCallbackdelegate(sheet);
}

CGFloat ChoiceSelectionNavigationController::footerHeight() const {
    if (!m_showsFooterButton || !m_footerButton) return 0;
    const auto& label = m_footerButton->textLabel();
    CGFloat text = 30;
    if (!label.text().empty()) {
        const auto rect = UIKit::TextMeasurer::current().boundingRect(
            label.text(), {m_footerButton->frame().width(), std::numeric_limits<CGFloat>::max()},
            label.font());
        text = std::ceil(rect.height()) + 30;
    }
    return std::max(text, footerMinimumHeight) + std::abs(m_footerButton->safeAreaInsets().bottom);
}

CGFloat ChoiceSelectionNavigationController::nominalHeight() const {
    const auto* content = root();
    return (content ? content->nominalHeight() : 0) +
           (m_navigationBar ? m_navigationBar->absoluteHeight() : 0) + footerHeight();
}

CGFloat ChoiceSelectionNavigationController::minimumHeight() const {
    const auto* content = root();
    return (content ? content->minimumHeight() : 0) +
           (m_navigationBar ? m_navigationBar->absoluteHeight() : 0) + footerHeight();
}

bool ChoiceSelectionNavigationController::shouldExpandOnKeyboardPresentation() const {
    const auto* content = root();
    return content ? content->shouldExpandOnKeyboardPresentation() : true;
}

bool ChoiceSelectionNavigationController::nominalHeightComparesToMaximumPossibleHeight() const {
    const auto* content = root();
    return content ? content->nominalHeightComparesToMaximumPossibleHeight() : true;
}

UIKit::UIScrollView* ChoiceSelectionNavigationController::scrollView() const {
    const auto* content = root();
    return content ? content->scrollView() : nullptr;
}

void ChoiceSelectionNavigationController::dragDidChange(CGFloat height) {
    if (auto* content = root()) content->dragDidChange(height);
}
void ChoiceSelectionNavigationController::dragWillPresent() {
    if (auto* content = root()) content->dragWillPresent();
}
void ChoiceSelectionNavigationController::dragIsPresenting() {
    if (auto* content = root()) content->dragIsPresenting();
}
void ChoiceSelectionNavigationController::dragDidPresent() {
    if (auto* content = root()) content->dragDidPresent();
}
void ChoiceSelectionNavigationController::dragWillDismiss() {
    if (auto* content = root()) content->dragWillDismiss();
}
void ChoiceSelectionNavigationController::dragIsDismissing() {
    if (auto* content = root()) content->dragIsDismissing();
}
void ChoiceSelectionNavigationController::dragDidDismiss() {
    if (auto* content = root()) content->dragDidDismiss();
}

}  // namespace plexora
