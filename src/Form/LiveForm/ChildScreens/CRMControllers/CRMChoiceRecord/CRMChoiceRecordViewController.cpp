#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordViewController.h"

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordCell.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordHeaderView.h"
#include "ToolTip/PopView.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIViewControllerTransitioning.h"

namespace plexora {

using UIKit::CGRect;

CRMChoiceRecordViewController::CRMChoiceRecordViewController()
    : ParentTableViewController(UIKit::UITableViewStyle::plain) {}

CRMChoiceRecordViewController::~CRMChoiceRecordViewController() = default;

std::string CRMChoiceRecordViewController::recordId() const {
    return m_presenter ? m_presenter->record().id : std::string();
}

FormViewMode CRMChoiceRecordViewController::viewMode() const {
    return m_presenter ? m_presenter->viewMode() : FormViewMode::compact;
}

void CRMChoiceRecordViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    configureTableDefaultProperties();
    configureLeftBarButtons();
    configureHeaderView();
    configureRightBarButtons();
    tableView()->reloadData();
    if (m_presenter) m_presenter->viewDidLoad();
}

void CRMChoiceRecordViewController::viewDidAppear(bool animated) {
    ParentTableViewController::viewDidAppear(animated);
    if (m_presenter) m_presenter->viewDidAppear();
}

void CRMChoiceRecordViewController::viewWillDisappear(bool animated) {
    ParentTableViewController::viewWillDisappear(animated);
    if (m_presenter) m_presenter->viewWillDisappear();
}

void CRMChoiceRecordViewController::viewWillTransition(
    UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ParentTableViewController::viewWillTransition(size, coordinator);
    coordinator.animate(nullptr, Base::weakCallback<CRMChoiceRecordViewController>(
                                     weakController(), [](CRMChoiceRecordViewController& self) {
                                         self.tableView()->reloadData();
                                         self.reloadFooterView();
                                     }));
}

void CRMChoiceRecordViewController::configureTableDefaultProperties() {
    auto& table = *tableView();
    table.registerCell<CRMChoiceRecordCell>(cellIdentifier);
    table.setAllowsSelection(false);
    table.setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
    table.setEstimatedRowHeight(44);
    table.setRowHeight(UIKit::UITableView::automaticDimension);
    auto self = sharedAs<CRMChoiceRecordViewController>();
    table.setDataSource(std::static_pointer_cast<UIKit::UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UIKit::UITableViewDelegate>(self));
    reloadFooterView();
}

void CRMChoiceRecordViewController::reloadFooterView() {
    if (!m_footerView) {
        m_footerView = UIKit::UIView::make(CGRect{0, 0, view()->bounds().size.width, 0});
        m_footerView->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth);
    }
    auto frame = m_footerView->frame();
    frame.size.height = m_presenter && viewMode() == FormViewMode::regular ? 10 : 0;
    m_footerView->setFrame(frame);
    tableView()->setTableFooterView(m_footerView);
}

void CRMChoiceRecordViewController::configureLeftBarButtons() {
    navigationItem().setLeftBarButtonItem(UIKit::UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.close"), UIKit::UIBarButtonItemStyle::plain,
        Base::weakCallback<CRMChoiceRecordViewController>(
            weakController(), [](CRMChoiceRecordViewController& self) { self.dismiss(true); })));
}

void CRMChoiceRecordViewController::configureRightBarButtons() {
    if (!m_presenter || !m_presenter->showsDeselect()) return;
    navigationItem().setRightBarButtonItem(UIKit::UIBarButtonItem::withTitle(
        KQLocalizedString("recordlisting.label.deselect"), UIKit::UIBarButtonItemStyle::done,
        Base::weakCallback<CRMChoiceRecordViewController>(
            weakController(), [](CRMChoiceRecordViewController& self) { self.deSelectRecord(); })));
}

void CRMChoiceRecordViewController::deSelectRecord() {
    if (m_presenter) m_presenter->delesectRecord();
    dismiss(true);
}

const std::shared_ptr<CRMChoiceRecordHeaderView>& CRMChoiceRecordViewController::headerView() {
    if (!m_headerView) {
        m_headerView =
            UIKit::UIView::make<CRMChoiceRecordHeaderView>(CGRect{0, 0, view()->bounds().size.width, 40});
        m_headerView->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth);
    }
    return m_headerView;
}

void CRMChoiceRecordViewController::configureHeaderView() {
    const auto text = m_presenter ? m_presenter->headerText() : std::nullopt;
    if (text && !text->empty()) {
        headerView()->set(*text);
        tableView()->setTableHeaderView(headerView());
        return;
    }
    if (!m_emptyHeaderView) {
        m_emptyHeaderView = UIKit::UIView::make(CGRect{0, 0, view()->bounds().size.width, 10});
        m_emptyHeaderView->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth);
    }
    tableView()->setTableHeaderView(m_emptyHeaderView);
}

void CRMChoiceRecordViewController::reloadFont() {
    if (m_headerView) m_headerView->reloadFont();
}

FontHandlingProtocol::FontAction CRMChoiceRecordViewController::fontAction() {
    return
        [](UIKit::UIResponder& target) { static_cast<CRMChoiceRecordViewController&>(target).reloadFont(); };
}

void CRMChoiceRecordViewController::reloadData() {
    if (isViewLoaded()) tableView()->reloadData();
}

// --- Tool tip ----------------------------------------------------------------------------------

void CRMChoiceRecordViewController::configureToolTipTap() {
    auto stack = navigationController();
    // One recogniser for the screen's life, however often it appears.
    if (!stack || m_barTap) return;
    m_barTap =
        std::make_shared<UIKit::UITapGestureRecognizer>(Base::weakCallback<CRMChoiceRecordViewController>(
            weakController(), [](CRMChoiceRecordViewController& self) { self.navigationBarTapped(); }));
    stack->navigationBar().addGestureRecognizer(m_barTap);
}

void CRMChoiceRecordViewController::navigationBarTapped() {
    if (PopView::isPopShowing()) {
        plexora::hidePop();
        return;
    }
    if (m_presenter) m_presenter->showToolTip();
}

void CRMChoiceRecordViewController::showPop(const std::optional<std::string>& text,
                                            std::optional<double> duration) {
    plexora::showPop(*this, text, duration);
}

// --- Table -------------------------------------------------------------------------------------

long CRMChoiceRecordViewController::numberOfRows(UIKit::UITableView&, long) {
    return m_presenter ? static_cast<long>(m_presenter->numberOfRows()) : 0;
}

MaskType CRMChoiceRecordViewController::maskType(const UIKit::IndexPath& indexPath) const {
    if (!m_presenter || viewMode() == FormViewMode::compact) return MaskType::none;
    const auto count = static_cast<long>(m_presenter->numberOfRows());
    if (indexPath.row == 0) return count == 1 ? MaskType::topBottom : MaskType::top;
    if (indexPath.row == count - 1) return MaskType::bottom;
    return MaskType::none;
}

std::shared_ptr<UIKit::UITableViewCell> CRMChoiceRecordViewController::cellForRow(
    UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(cellIdentifier, indexPath);
    auto* row = dynamic_cast<CRMChoiceRecordCell*>(cell.get());
    const auto pair = m_presenter && indexPath.row >= 0
                          ? m_presenter->viewModelForRow(static_cast<std::size_t>(indexPath.row))
                          : std::nullopt;
    if (row && pair) {
        row->reload(*pair, m_presenter);
        row->reloadBorders(maskType(indexPath), viewMode());
    }
    return cell;
}

}  // namespace plexora
