// The screen's construction, view life, bar buttons, the floating
// save-as-draft button, scroll reactions, the keyboard-driven scroll to the
// edited cell, the screen's loaders and banners, and teardown.

#include "Form/LiveForm/Screen/FormViewController.h"

#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/Views/ARBanner.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormProtocols.h"
#include "Parent/PresentationInfoProtocol.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LifeCycleProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Form.h"

#include "Base/WeakCallback.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScene.h"
#include "UIKit/UIWindow.h"

#include <algorithm>

namespace plexora {

using UIKit::NSLayoutConstraint;

// The notification a text cell posts as editing begins, with itself as object.
static const Foundation::Notification::Name kCellDidBeginEditing("FormTableViewCellDidBeginEditing");

FormViewController::FormViewController(UIKit::UITableViewStyle style) : m_style(style) {
    m_saveAsDraftButton = UIKit::UIView::make<UIKit::UIButton>(UIKit::CGRect{});
    m_saveAsDraftButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_saveAsDraftButton->setTitle(KQLocalizedString("ui.label.saveasdraft"), UIKit::UIControlState::normal);
    if (auto* label = m_saveAsDraftButton->titleLabel())
        label->setFont(FontManager::shared().customFont(16, UIKit::UIFontWeight::regular));
    m_saveAsDraftButton->setTitleEdgeInsets({-15, 0, 0, 0});
}

FormViewController::~FormViewController() {
    disabledBanner().remove();
    if (isViewLoaded() && m_hasContentSizeObserver) {
        m_hasContentSizeObserver = false;
        m_contentSizeObservation.reset();
    }
    Foundation::NotificationCenter::defaultCenter().removeObserver(Foundation::ObjectIdentity(this));
}

DisabledBanner& FormViewController::disabledBanner() {
    if (!m_disabledBanner) m_disabledBanner = DisabledBanner::make();
    return *m_disabledBanner;
}

const std::shared_ptr<UIKit::UITableView>& FormViewController::tableView() {
    if (!m_tableView) {
        m_tableView = UIKit::UIView::make<UIKit::UITableView>(UIKit::CGRect{}, m_style);
        m_tableView->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto self = sharedAs<FormViewController>();
        m_tableView->setDelegate(std::static_pointer_cast<UIKit::UITableViewDelegate>(self));
        m_tableView->setDataSource(std::static_pointer_cast<UIKit::UITableViewDataSource>(self));
        const UIKit::CGFloat width = isViewLoaded() ? viewIfLoaded()->frame().width() : 0;
        m_tableView->setTableHeaderView(UIKit::UIView::make(UIKit::CGRect{0, 0, width, 0.01}));
    }
    return m_tableView;
}

// --- View life --------------------------------------------------------------------------

void FormViewController::loadView() {
    ParentViewController::loadView();
    configureTableView();
}

void FormViewController::configureTableView() {
    const auto& root = view();
    const auto& table = tableView();
    // The table starts as wide as the screen it fills: its rows, asked when
    // the form loads, keep their heights at its first layout instead of being
    // asked again at a width they were not asked at.
    table->setFrame(root->bounds());
    root->addSubview(table);
    activateConstraints({edgesEqual(*table, *root)});
}

void FormViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    if (m_presenter) m_presenter->viewDidLoad();
    configureDefalutTableProperties();
    configureBarButtonItems();
    if (m_componentUIDelegate.lock()) {
        m_hasContentSizeObserver = true;
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        m_contentSizeObservation.emplace(
            tableView()->observeContentSize(Base::weakCallback<FormViewController>(
                weak, [](FormViewController& self, const UIKit::CGSize& old, const UIKit::CGSize& now) {
                    self.contentSizeChanged(old, now);
                })));
        // The rows asked at load may already hold the height the first
        // layout keeps: the page hears it now, not only at a change.
        contentSizeChanged({}, tableView()->contentSize());
    }
    Foundation::NotificationCenter::defaultCenter().addObserver(
        sharedAs<FormViewController>(), kCellDidBeginEditing, Foundation::ObjectIdentity(),
        &FormViewController::notificationScroll);
    addSaveAsDraftAtBottom();
}

void FormViewController::willMove(UIKit::UIViewController* parent) {
    if (!parent) removeOwnActionLoader();
    ParentViewController::willMove(parent);
}

void FormViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    configureBarButtonItems();
}

void FormViewController::configureDefalutTableProperties() {
    const auto& root = view();
    const auto& table = tableView();
    table->setSemanticContentAttribute(root->semanticContentAttribute());
    table->setKeyboardDismissMode(UIKit::UIScrollViewKeyboardDismissMode::interactive);
    table->setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
    table->setShowsVerticalScrollIndicator(false);
    std::weak_ptr<UIKit::UIView> weakRoot = root;
    root->addGestureRecognizer(std::make_shared<UIKit::UITapGestureRecognizer>(Base::weakCallback(
        weakRoot, [](UIKit::UIView& target, UIKit::UIGestureRecognizer&) { target.endEditing(true); })));
    reloadViewMode();
    reloadContentInset(false);
}

void FormViewController::configureBarButtonItems() {
    auto self = sharedAs<FormViewController>();
    auto item = isPresented(*this) ? cancelItem(self, &FormViewController::leftBarButtonAction)
                                   : backItem(self, &FormViewController::leftBarButtonAction);
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem()) item = reserved;
    navigationItem().setLeftBarButtonItem(item);
}

void FormViewController::leftBarButtonAction() {
    if (m_presenter) m_presenter->leftBarButtonClicked(true, nullptr);
}

// --- The floating save-as-draft button ---------------------------------------------------

void FormViewController::addSaveAsDraftAtBottom() {
    const auto& button = m_saveAsDraftButton;
    if (!button->superview()) {
        const auto& root = view();
        recolourSaveAsDraftButton();
        if (!m_topSeparator) {
            m_topSeparator = UIKit::UIView::make(UIKit::CGRect{});
            m_topSeparator->setTranslatesAutoresizingMaskIntoConstraints(false);
            m_topSeparator->setBackgroundColor(FormFooterColorConstants::separatorColor());
        }
        root->addSubview(button);
        button->addSubview(m_topSeparator);
        auto safe = root->safeAreaLayoutGuide();
        activateConstraints({horizontalEdgesEqual(*m_topSeparator, *button),
                             {m_topSeparator->topAnchor().constraintEqualTo(button->topAnchor()),
                              m_topSeparator->heightAnchor().constraintEqualToConstant(0.5),
                              button->bottomAnchor().constraintEqualTo(root->bottomAnchor())},
                             horizontalEdgesEqual(*button, *safe),
                             {button->heightAnchor().constraintEqualToConstant(saveAsDraftButtonHeight)}});
        std::weak_ptr<UIKit::UIViewController> weak = weakController();
        button->addHandler(
            Base::weakCallback<FormViewController>(
                weak, [](FormViewController& self, UIKit::UIControl&) { self.saveAsDraftPressed(); }),
            UIKit::UIControlEvents::touchUpInside);
    }
    refreshSaveAsDraftTitle();
    setSaveAsDraftButtonShown(false);
}

void FormViewController::setSaveAsDraftButtonShown(bool shown) {
    m_saveAsDraftButton->setAlpha(shown ? 1 : 0);
    reloadSaveAsDraftRoom();
}

UIKit::CGFloat FormViewController::saveAsDraftRoom() {
    const auto& button = m_saveAsDraftButton;
    if (!button->superview() || button->alpha() <= 0 || !isViewLoaded()) return 0;
    // The part of the button over the room the table keeps for the screen's
    // own foot (the home indicator) already.
    const auto& table = tableView();
    const UIKit::CGFloat system = table->adjustedContentInset().bottom - table->contentInset().bottom;
    return std::max<UIKit::CGFloat>(0, saveAsDraftButtonHeight - system);
}

void FormViewController::reloadSaveAsDraftRoom() {
    if (m_keyboardShown || !isViewLoaded()) return;
    const auto& table = tableView();
    auto insets = table->contentInset();
    auto indicator = table->verticalScrollIndicatorInsets();
    const UIKit::CGFloat room = saveAsDraftRoom();
    if (insets.bottom == room && indicator.bottom == room) return;
    insets.bottom = room;
    indicator.bottom = room;
    table->setContentInset(insets);
    table->setVerticalScrollIndicatorInsets(indicator);
}

// Says what the footer's own draft button says: a form from a saved draft
// updates it.
void FormViewController::refreshSaveAsDraftTitle() {
    auto interactor = m_presenter ? m_presenter->interactor() : nullptr;
    auto form = interactor ? interactor->form() : std::nullopt;
    m_saveAsDraftButton->setTitle(
        KQLocalizedString(form && form->appliedDraftId ? "ui.label.updatedraft" : "ui.label.saveasdraft"),
        UIKit::UIControlState::normal);
}

// Footer background and the theme's control colour, from the offline theme
// while the screen shows it, else the view's tint.
void FormViewController::recolourSaveAsDraftButton() {
    m_saveAsDraftButton->setBackgroundColor(FormFooterColorConstants::backgroundColor());
    const auto current = plexora::theme(*this);
    std::optional<UIKit::UIColor> colour;
    if (current) colour = getThemeColour(*current, false);
    if (current && !colour) colour = navigationThemeColor(*this, *current, false);
    m_saveAsDraftButton->setTitleColor(colour.value_or(view()->tintColor()), UIKit::UIControlState::normal);
}

void FormViewController::saveAsDraftPressed() {
    if (m_presenter) m_presenter->saveDraft();
}

// --- Scrolling -----------------------------------------------------------------------------

void FormViewController::scrollViewDidScroll(UIKit::UIScrollView& scrollView) {
    followScroll(scrollView);
    auto interactor = m_presenter ? m_presenter->interactor() : nullptr;
    auto form = interactor ? interactor->form() : std::nullopt;
    if (form && form->isDraftsEnabled && !isTableViewFooterVisible()) {
        if (!isTableViewFooterVisible() && shouldShowSaveAsDraftButton()) setSaveAsDraftButtonShown(true);
        return;
    }
    setSaveAsDraftButtonShown(false);
}

bool FormViewController::isTableViewFooterVisible() {
    const auto& table = tableView();
    const auto& footer = table->tableFooterView();
    if (!footer) return true;
    const auto rect = table->convert(footer->frame(), view().get());
    return rect.maxY() <= table->frame().height();
}

void FormViewController::notificationScroll(const Foundation::Notification& notification) {
    const auto& table = tableView();
    if (!table->isScrollEnabled()) return;
    auto cell = notification.object.as<UIKit::UITableViewCell>();
    if (!cell) return;
    auto path = table->indexPathForCell(*cell);
    if (path) table->scrollToRow(*path, UIKit::UITableViewScrollPosition::middle, true);
}

void FormViewController::contentSizeChanged(const UIKit::CGSize& old, const UIKit::CGSize& now) {
    if (old.height == now.height) return;
    if (auto page = m_componentUIDelegate.lock())
        page->updateForm(now.height + (viewMode() == FormViewMode::regular ? 25 : 0));
}

// --- Screen states ----------------------------------------------------------------------------

// Asked for every row while the table measures: a phone is compact
// without reading the traits up the controller chain.
FormViewMode FormViewController::viewMode() const {
    if (!isPadIdiom()) return FormViewMode::compact;
    return traitCollection().horizontalSizeClass == UIKit::UIUserInterfaceSizeClass::regular
               ? FormViewMode::regular
               : FormViewMode::compact;
}

std::optional<RIRavaRodidirov::ThemeInfo> FormViewController::theme() {
    return plexora::theme(*this);
}

std::shared_ptr<UIKit::UIView> FormViewController::rootView() const {
    return viewIfLoaded();
}

void FormViewController::endEditing() {
    if (const auto& root = viewIfLoaded()) root->endEditing(true);
}

void FormViewController::handle(const Base::Error& error) {
    ErrorHandlingProtocol::handle(error);
}
void FormViewController::hideErrorMessage() {
    ErrorHandlingProtocol::hideErrorMessage();
}
void FormViewController::showContentLoader() {
    ContentLoadingProtocol::showContentLoader();
}
void FormViewController::hideContentLoader() {
    ContentLoadingProtocol::hideContentLoader();
}
void FormViewController::setTableViewHidden(bool hidden) {
    tableView()->setHidden(hidden);
}

void FormViewController::showActionLoader() {
    ActionLoadingProtocol::showActionLoader();
}
void FormViewController::showActionLoader(const std::optional<std::string>& message) {
    ActionLoadingProtocol::showActionLoader(message);
}
void FormViewController::completeLoading(const std::optional<std::string>& message, LoaderCompletionType type,
                                         std::function<void()> completion) {
    ActionLoadingProtocol::completeLoading(message, type, std::move(completion));
}
void FormViewController::completeLoading(const std::optional<std::string>& message,
                                         LoaderCompletionType type) {
    ActionLoadingProtocol::completeLoading(message, type);
}
void FormViewController::hideActionLoader(bool animated) {
    ActionLoadingProtocol::hideActionLoader(animated);
}
void FormViewController::hideActionLoader(bool animated, std::function<void()> completion) {
    ActionLoadingProtocol::hideActionLoader(animated, std::move(completion));
}

void FormViewController::showDisabledBanner(bool animated, std::optional<double> autoDismissIn) {
    DisabledBannerProtocol::showDisabledBanner(animated, autoDismissIn);
}
void FormViewController::toastAlertForDraft(const std::string& message, bool animated,
                                            std::optional<double> autoDismissIn, bool shouldVibrate) {
    DisabledBannerProtocol::toastAlertForDraft(message, animated, autoDismissIn, shouldVibrate);
}
void FormViewController::hideDisabledBanner(bool animated) {
    DisabledBannerProtocol::hideDisabledBanner(animated);
}

void FormViewController::showARLimitationBanner() {
    ARToast::sharedBanner().darker();
    ARToast::showToast(KQLocalizedString("ar.form.ios.version.restriction"), true, 3, view().get());
}

// --- Previews, navigation, errors -------------------------------------------------------------

std::shared_ptr<UIKit::UIViewControllerPreviewing> FormViewController::registerForPreviewing(
    const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>&,
    const std::shared_ptr<UIKit::UIView>&) {
    // No device of this platform has force touch.
    return nullptr;
}

void FormViewController::unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>&) {}

// Only tablet scenes keep a restoration activity; phones save elsewhere.
std::shared_ptr<Foundation::NSUserActivity> FormViewController::stateRestoreUserActivity() const {
    if (!UIKit::UIDevice::isSystemVersionAtLeast(13) || !isPadIdiom()) return nullptr;
    auto* window = getParentWindow(const_cast<FormViewController&>(*this));
    const auto scene = window ? window->windowScene() : nullptr;
    return scene && scene->session() ? scene->session()->stateRestorationActivity() : nullptr;
}

bool FormViewController::allowNavigationPan() const {
    auto interactor = m_presenter ? m_presenter->interactor() : nullptr;
    return !interactor || !interactor->checkFormHasModified();
}

bool FormViewController::shouldAllowParentNavigationPan() const {
    return allowNavigationPan();
}

void FormViewController::dismissalAction(bool canDismiss, std::function<void(bool)> completion) {
    if (m_presenter) m_presenter->leftBarButtonClicked(canDismiss, std::move(completion));
}

void FormViewController::networkFailureReloadData() {
    if (auto interactor = m_presenter ? m_presenter->interactor() : nullptr) interactor->fetchForm();
}

void FormViewController::refreshView() {
    if (m_presenter) m_presenter->resetForm();
}

std::string FormViewController::className() const {
    return "FormViewController";
}

}  // namespace plexora
