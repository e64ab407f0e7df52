#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/Views/ARBanner.h"
#include "Form/Cells/CellRefreshProtocols.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/DisabledProtocol.h"
#include "Form/Cells/FieldCellRegistration.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/TextInputProtocol.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/HeaderFooterViews/SectionHeaderView.h"
#include "Form/LiveForm/Helpers/ScreenTable.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "PluginController/NavigationBarPopProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <limits>

namespace plexora {

using Foundation::IndexPath;
using UIKit::CGFloat;

namespace {

constexpr CGFloat kSubFormLeastHeight = std::numeric_limits<CGFloat>::min();

}  // namespace

SubFormNavigationController::~SubFormNavigationController() = default;

void SubFormNavigationController::showView(bool animated) {
    const auto& root = view();
    if (!animated) {
        root->setAlpha(1);
        return;
    }
    UIKit::UIView::animate(0.2, [root] { root->setAlpha(1); });
}

SubFormViewController::SubFormViewController(UIKit::UITableViewStyle style) : m_style(style) {}

SubFormViewController::~SubFormViewController() {
    if (m_disabledBanner) m_disabledBanner->remove();
}

std::string SubFormViewController::className() const {
    return "SubFormViewController";
}

const std::shared_ptr<UIKit::UITableView>& SubFormViewController::tableView() {
    if (m_tableView) return m_tableView;
    auto self = sharedAs<SubFormViewController>();
    m_tableView = makeScreenTable(m_style, self, self);
    m_tableView->setEstimatedRowHeight(44);
    return m_tableView;
}

// --- View life ----------------------------------------------------------------------------

void SubFormViewController::loadView() {
    ParentViewController::loadView();
    const auto& table = tableView();
    view()->addSubview(table);
    m_leading = table->leadingAnchor().constraintEqualTo(view()->leadingAnchor());
    m_trailing = table->trailingAnchor().constraintEqualTo(view()->trailingAnchor());
    activateConstraints({{m_leading, m_trailing}, verticalEdgesEqual(*table, *view())});
}

void SubFormViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    if (m_presenter) m_presenter->viewDidLoad();
    const auto& table = tableView();
    table->setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
    table->setShowsVerticalScrollIndicator(false);
    table->setKeyboardDismissMode(UIKit::UIScrollViewKeyboardDismissMode::interactive);
    // A tap anywhere closes the keyboard.
    std::weak_ptr<UIKit::UIView> weakRoot = view();
    view()->addGestureRecognizer(std::make_shared<UIKit::UITapGestureRecognizer>(Base::weakCallback(
        weakRoot, [](UIKit::UIView& root, UIKit::UIGestureRecognizer&) { root.endEditing(true); })));
    reloadViewMode();
    reloadContentInset(false);
    configureBarButtonItems();
}

void SubFormViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    configureBarButtonItems();
}

void SubFormViewController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    if (m_presenter) m_presenter->viewDidAppear();
}

void SubFormViewController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    if (m_presenter) m_presenter->viewWillDisappear();
}

void SubFormViewController::configureBarButtonItems() {
    auto stack = navigationController();
    if (!stack || !stack->presentingViewController() || stack->viewControllers().size() != 1) return;
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    auto done = UIKit::UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.done"), UIKit::UIBarButtonItemStyle::plain,
        Base::weakCallback<SubFormViewController>(
            weak, [](SubFormViewController& self, UIKit::UIBarButtonItem&) { self.submitTapped(); }));
    navigationItem().setRightBarButtonItem(done);
}

void SubFormViewController::adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame,
                                                        double duration, const Foundation::UserInfo*) {
    if (m_isInline) return;
    adjustBottomInsetForKeyboard(tableView(), isShowing, keyboardFrame, duration);
}

void SubFormViewController::scrollViewDidScroll(UIKit::UIScrollView& scrollView) {
    followScroll(scrollView);
}

void SubFormViewController::viewWillTransition(UIKit::CGSize size,
                                               UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ParentViewController::viewWillTransition(size, coordinator);
    disabledBanner().reconfigure(size);
    if (!isPadIdiom()) return;
    coordinator.animate(nullptr, Base::weakCallback<SubFormViewController>(
                                     weakController(), [](SubFormViewController& self,
                                                          UIKit::UIViewControllerTransitionCoordinator&) {
                                         self.reloadData();
                                         self.reloadViewMode();
                                         self.reloadContentInset(false);
                                     }));
}

void SubFormViewController::submitTapped() {
    if (m_presenter) m_presenter->submit();
}

// --- SubFormViewProtocol ---------------------------------------------------------------------

FormViewMode SubFormViewController::viewMode() const {
    return m_presenter ? m_presenter->viewMode() : traitsViewMode();
}

FormViewMode SubFormViewController::traitsViewMode() const {
    return isPadIdiom() && traitCollection().horizontalSizeClass == UIKit::UIUserInterfaceSizeClass::regular
               ? FormViewMode::regular
               : FormViewMode::compact;
}

std::optional<RIRavaRodidirov::ThemeInfo> SubFormViewController::theme() const {
    return plexora::theme(const_cast<SubFormViewController&>(*this));
}

void SubFormViewController::registerClasses() {
    if (!m_presenter) return;
    const auto& table = tableView();
    const bool pad = isPadIdiom();
    for (const auto& section : m_presenter->dataSource()->viewModelLibrary.sections) {
        if (section.isFieldEnabled)
            table->registerHeaderFooter<SectionHeaderView>(section.fieldBase.reusableIdentifier);
        for (const auto& viewModel : section.fieldsInSection) {
            for (const auto& registration : fieldCellRegistrations(viewModel, pad))
                registerFieldCell(*table, registration);
            // Notes cells are built once per field and kept.
            if (viewModel->fieldType() != RIRavaRodidirov::FieldType::notes ||
                m_webViewCells.contains(viewModel->linkName()))
                continue;
            auto cell = table->dequeueReusableCell(viewModel->nonReusableIdentifier());
            if (auto* model = dynamic_cast<DefaultModelProtocol*>(cell.get()))
                model->setDelegate(m_presenter ? m_presenter->fieldEditor() : nullptr);
            if (auto* reloadable = dynamic_cast<ReloadProtocol*>(cell.get()))
                reloadable->reload(viewModel, m_layoutType, MaskType::none);
            if (cell) m_webViewCells[viewModel->linkName()] = cell;
        }
    }
}

void SubFormViewController::reloadData() {
    registerClasses();
    const auto& table = tableView();
    // The field being typed into is reloaded too: its half-typed text is no finished edit.
    std::shared_ptr<UIKit::UITableViewCell> focusedCell;
    TextInputProtocol* focused = nullptr;
    for (const auto& cell : table->visibleCells())
        if (auto* input = dynamic_cast<TextInputProtocol*>(cell.get()); input && input->isEditingText()) {
            focusedCell = cell;
            focused = input;
        }
    if (focused) focused->setShouldUpdateViewModel(false);
    table->reloadData();
    if (focused) focused->setShouldUpdateViewModel(true);
}

void SubFormViewController::reloadViewMode() {
    const bool regular = viewMode() == FormViewMode::regular;
    view()->setBackgroundColor(regular ? FormColorConstants::tablePlainBackgroundColor()
                                       : FormColorConstants::tableGroupedBackgroundColor());
    tableView()->setBackgroundColor(UIKit::UIColor::clear());
    if (m_leading) m_leading->setConstant(regular ? 50 : 0);
    if (m_trailing) m_trailing->setConstant(regular ? -50 : 0);
}

void SubFormViewController::reloadContentInset(bool animated) {
    const auto& table = tableView();
    const bool regular = viewMode() == FormViewMode::regular;
    auto insets = table->contentInset();
    insets.top = regular ? 25 : 0;
    if (m_isInline) insets.bottom = regular ? 25 : 0;
    if (!animated) {
        table->setContentInset(insets);
        return;
    }
    UIKit::UIView::animate(0.3, [table, insets] { table->setContentInset(insets); });
}

void SubFormViewController::reloadRows(const std::vector<IndexPath>& indexPaths, bool animated) {
    tableView()->reloadRows(indexPaths, animated ? UIKit::UITableViewRowAnimation::automatic
                                                 : UIKit::UITableViewRowAnimation::none);
}

void SubFormViewController::reloadLoaderForCells(const std::vector<IndexPath>& indexPaths) {
    if (!m_presenter) return;
    const auto& table = tableView();
    table->beginUpdates();
    for (const auto& indexPath : indexPaths) {
        const FieldViewModel viewModel = m_presenter->dataSource()->cellForRowAtIndexPath(indexPath);
        auto* loader = dynamic_cast<LoaderProtocol*>(table->cellForRow(indexPath).get());
        if (!viewModel || !loader) continue;
        if (viewModel->fieldBase.isLoading)
            loader->showLoader();
        else
            loader->hideLoader();
    }
    table->endUpdates();
}

void SubFormViewController::reloadProgressForCells(const std::vector<IndexPath>& indexPaths) {
    if (!m_presenter) return;
    for (const auto& indexPath : indexPaths) {
        const FieldViewModel viewModel = m_presenter->dataSource()->cellForRowAtIndexPath(indexPath);
        const auto* media = viewModel.as<MediaFieldViewModelProtocol>();
        auto* progress = dynamic_cast<MediaProgressProtocol*>(tableView()->cellForRow(indexPath).get());
        if (media && progress) progress->setProgress(media->progress);
    }
}

DisabledBanner& SubFormViewController::disabledBanner() {
    if (!m_disabledBanner) m_disabledBanner = DisabledBanner::make();
    return *m_disabledBanner;
}

UIKit::UIViewController& SubFormViewController::disabledSourceController() {
    const auto parent = this->parent();
    return parent ? *parent : *this;
}

void SubFormViewController::showDisabledBanner(bool animated, std::optional<double> autoDismissIn) {
    DisabledBannerProtocol::showDisabledBanner(animated, autoDismissIn);
}

void SubFormViewController::hideDisabledBanner(bool animated) {
    // Nothing to hide before the banner was ever shown.
    if (m_disabledBanner) DisabledBannerProtocol::hideDisabledBanner(animated);
}

void SubFormViewController::hideDisabledBanner(const IndexPath& except) {
    const auto& table = tableView();
    for (const auto& cell : table->visibleCells()) {
        const auto place = table->indexPathForCell(*cell);
        if (place && *place == except) continue;
        if (auto* disabled = dynamic_cast<DisabledProtocol*>(cell.get())) disabled->hideDisabledFieldAlert();
    }
}

void SubFormViewController::endEditing() {
    if (const auto& root = viewIfLoaded()) root->endEditing(true);
}

void SubFormViewController::dismiss() {
    auto stack = navigationController();
    if (stack && stack->viewControllers().size() >= 2) {
        stack->popViewController(true);
        return;
    }
    UIKit::UIViewController::dismiss(true, nullptr);
}

void SubFormViewController::setHiddenForCapture(bool hidden) {
    auto stack = std::dynamic_pointer_cast<SubFormNavigationController>(navigationController());
    if (!stack || m_isInline) return;
    if (hidden)
        stack->view()->setAlpha(0);
    else
        stack->showView(true);
}

void SubFormViewController::showPop(const std::optional<std::string>& text, std::optional<double> duration) {
    plexora::showPop(*this, text, duration);
}

void SubFormViewController::hidePop() {
    plexora::hidePop();
}

void SubFormViewController::showARLimitationBanner() {
    ARToast::sharedBanner().darker();
    ARToast::showToast(KQLocalizedString("ar.form.ios.version.restriction"), true, 3, view().get());
}

void SubFormViewController::addNavigationBarTap() {
    m_barTap.install(
        *this, Base::weakCallback<SubFormViewController>(weakController(), [](SubFormViewController& self) {
            if (self.m_presenter) self.m_presenter->showToolTip();
        }));
}

// --- Table -------------------------------------------------------------------------------------

long SubFormViewController::numberOfSections(UIKit::UITableView&) {
    return m_presenter ? static_cast<long>(m_presenter->dataSource()->viewModelLibrary.sections.size()) : 1;
}

long SubFormViewController::numberOfRows(UIKit::UITableView&, long section) {
    if (!m_presenter) return 0;
    const auto& sections = m_presenter->dataSource()->viewModelLibrary.sections;
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size()) return 0;
    return static_cast<long>(sections[static_cast<std::size_t>(section)].fieldsInSection.size());
}

std::shared_ptr<UIKit::UITableViewCell> SubFormViewController::cellForRow(UIKit::UITableView& table,
                                                                          const IndexPath& indexPath) {
    const FieldViewModel viewModel =
        m_presenter ? m_presenter->dataSource()->cellForRowAtIndexPath(indexPath) : FieldViewModel();
    auto plain = [] {
        return UIKit::UIView::make<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle::default_, "cell");
    };
    if (!viewModel) return plain();
    std::shared_ptr<UIKit::UITableViewCell> cell;
    if (auto held = m_webViewCells.find(viewModel->linkName()); held != m_webViewCells.end())
        cell = held->second;
    if (!cell) cell = table.dequeueReusableCell(viewModel->reusableIdentifier(viewMode()), indexPath);
    if (!cell) return plain();
    if (auto* model = dynamic_cast<DefaultModelProtocol*>(cell.get()))
        model->setDelegate(m_presenter ? m_presenter->fieldEditor() : nullptr);
    if (auto* reloadable = dynamic_cast<ReloadProtocol*>(cell.get()))
        reloadable->reload(viewModel, m_layoutType, m_presenter->maskType(indexPath));
    return cell;
}

std::shared_ptr<UIKit::UIView> SubFormViewController::viewForHeader(UIKit::UITableView& table, long section) {
    if (!m_presenter) return nullptr;
    const auto& sections = m_presenter->dataSource()->viewModelLibrary.sections;
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size()) return nullptr;
    const auto& shown = sections[static_cast<std::size_t>(section)];
    if (!shown.isFieldEnabled) return nullptr;
    auto header = table.dequeueReusableHeaderFooterView(shown.fieldBase.reusableIdentifier);
    if (auto* sectionHeader = dynamic_cast<SectionHeaderView*>(header.get()))
        sectionHeader->reload(shown, viewMode(), viewIfLoaded());
    return header;
}

CGFloat SubFormViewController::heightForHeader(UIKit::UITableView&, long section) {
    if (!m_presenter) return kSubFormLeastHeight;
    const auto& sections = m_presenter->dataSource()->viewModelLibrary.sections;
    const bool shown = section >= 0 && static_cast<std::size_t>(section) < sections.size() &&
                       sections[static_cast<std::size_t>(section)].isFieldEnabled;
    return shown ? UIKit::UITableView::automaticDimension : kSubFormLeastHeight;
}

CGFloat SubFormViewController::estimatedHeightForHeader(UIKit::UITableView&, long section) {
    return m_presenter ? m_presenter->dataSource()->estimatedHeightForHeader(static_cast<int>(section)) : 1;
}

CGFloat SubFormViewController::heightForFooter(UIKit::UITableView&, long section) {
    if (!m_presenter) return kSubFormLeastHeight;
    const auto& dataSource = *m_presenter->dataSource();
    const auto sections = static_cast<long>(dataSource.viewModelLibrary.sections.size());
    if (dataSource.viewMode() == FormViewMode::regular && section + 1 < sections &&
        dataSource.isSectionHeaderShown(static_cast<int>(section + 1)))
        return 25;
    return kSubFormLeastHeight;
}

CGFloat SubFormViewController::estimatedHeightForFooter(UIKit::UITableView&, long section) {
    return m_presenter ? m_presenter->estimatedHeightForFooter(static_cast<int>(section)) : 1;
}

}  // namespace plexora
