#include "Approval/ApprovalFormList/ApprovalFormListRouter.h"

#include "Approval/ApprovalConstants.h"
#include "Approval/ApprovalViewFactory.h"

#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIViewController+BarButtons.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

bool ApprovalFormListDataSource::formExistInApprovalForms(const RR::ApprovalForm& form,
                                                          const Foundation::IndexPath& indexPath) const {
    const auto& forms = approvalFormList.approvalForms;
    const auto found = std::find(forms.begin(), forms.end(), form);
    const long row = found == forms.end() ? 0 : static_cast<long>(found - forms.begin());
    const long section = approvalFormList.isAllFormSection ? 1 : 0;
    return indexPath.section == section && indexPath.row == row;
}

ApprovalFormListPresenter::ApprovalFormListPresenter(std::shared_ptr<ApprovalFormListRouter> router)
    : m_router(std::move(router)) {}

ApprovalFormListPresenter::~ApprovalFormListPresenter() = default;

ApprovalFormListViewController::ApprovalFormListViewController(ApprovalFormList formList)
    : ParentTableViewController(UITableViewStyle::grouped), m_formList(formList), m_listData{std::move(formList)} {}

ApprovalFormListViewController::~ApprovalFormListViewController() = default;

void ApprovalFormListViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto self = std::static_pointer_cast<ApprovalFormListViewController>(sharedController());
    auto& table = *tableView();
    table.register_<UITableViewCell>();
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    setTitle(KQLocalizedString("approval.message.filterby"));
    navigationItem().setLeftBarButtonItem(cancelItem(self, &ApprovalFormListViewController::cancel));
}

void ApprovalFormListViewController::cancel() { closeController(*this); }

long ApprovalFormListViewController::numberOfSections(UITableView&) { return m_formList.isAllFormSection ? 2 : 1; }

long ApprovalFormListViewController::numberOfRows(UITableView&, long section) {
    if (m_formList.isAllFormSection && section == 0) return 1;
    return static_cast<long>(m_formList.approvalForms.size());
}

std::shared_ptr<UITableViewCell> ApprovalFormListViewController::cellForRow(UITableView& tableView,
                                                                            const Foundation::IndexPath& indexPath) {
    auto cell = tableView.dequeue<UITableViewCell>(indexPath);
    auto* label = cell->textLabel();
    const bool allForms = m_formList.isAllFormSection && indexPath.section == 0;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (allForms) {
        label->setText(ApprovalConstants::allForms());
    } else if (row < m_formList.approvalForms.size()) {
        label->setText(m_formList.approvalForms[row].displayName);
    }
    label->setTextAlignment(approvalIsRightToLeft() ? NSTextAlignment::right : NSTextAlignment::left);
    const bool ticked = m_formList.selectedForm ? m_listData.formExistInApprovalForms(*m_formList.selectedForm, indexPath)
                                                : indexPath.section == 0 && indexPath.row == 0;
    cell->setAccessoryType(ticked ? UITableViewCellAccessoryType::checkmark : UITableViewCellAccessoryType::none);
    return cell;
}

void ApprovalFormListViewController::didSelectRow(UITableView&, const Foundation::IndexPath& indexPath) {
    if (!m_presenter) return;
    std::optional<RR::ApprovalForm> choice;
    const bool allForms = m_formList.isAllFormSection && indexPath.section == 0;
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (!allForms && row < m_formList.approvalForms.size()) choice = m_formList.approvalForms[row];
    m_presenter->router()->dismissFormListController(choice);
}

ApprovalFormListRouter::ApprovalFormListRouter() = default;
ApprovalFormListRouter::~ApprovalFormListRouter() = default;

std::shared_ptr<UIViewController> ApprovalFormListRouter::createModuleForFormList(
    const ApprovalFormList& formList, const std::shared_ptr<ApprovalFormListOutputProtocol>& approvalPresenter) {
    auto screen = UIViewController::make<ApprovalFormListViewController>(formList);
    auto router = std::make_shared<ApprovalFormListRouter>();
    screen->setPresenter(std::make_shared<ApprovalFormListPresenter>(router));
    router->m_viewController = screen;
    router->m_approvalPresenter = approvalPresenter;
    return screen;
}

void ApprovalFormListRouter::dismissFormListController(const std::optional<RR::ApprovalForm>& form) {
    auto screen = m_viewController.lock();
    if (!screen) return;
    std::weak_ptr<ApprovalFormListOutputProtocol> output = m_approvalPresenter;
    screen->dismiss(true, Base::weakCallback(output, [form](ApprovalFormListOutputProtocol& presenter) {
                        presenter.loadApprovalForm(form);
                    }));
}

}  // namespace plexora
