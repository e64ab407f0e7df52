#pragma once
// The form filter of an approval list: the list's forms (and, on a pending
// list with several forms, an all-forms entry first), the current choice
// ticked. A choice closes the filter and then goes to the list's presenter;
// Cancel closes it without one.

#include "Approval/ApprovalProtocols.h"

#include "Parent/ParentTableViewController.h"

#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

struct ApprovalFormList {
    std::vector<RIRavaRodidirov::ApprovalForm> approvalForms;
    std::optional<RIRavaRodidirov::ApprovalForm> selectedForm;
    bool isAllFormSection = false;
};

struct ApprovalFormListDataSource {
    ApprovalFormList approvalFormList;
    // Whether the row at the index path is the one ticked for the form.
    bool formExistInApprovalForms(const RIRavaRodidirov::ApprovalForm& form,
                                  const Foundation::IndexPath& indexPath) const;
};

class ApprovalFormListRouter;

class ApprovalFormListPresenter final {
public:
    explicit ApprovalFormListPresenter(std::shared_ptr<ApprovalFormListRouter> router);
    ~ApprovalFormListPresenter();
    const std::shared_ptr<ApprovalFormListRouter>& router() const { return m_router; }

private:
    std::shared_ptr<ApprovalFormListRouter> m_router;
};

class ApprovalFormListViewController final : public ParentTableViewController,
                                             public UIKit::UITableViewDataSource,
                                             public UIKit::UITableViewDelegate {
public:
    explicit ApprovalFormListViewController(ApprovalFormList formList);
    ~ApprovalFormListViewController() override;

    void setPresenter(std::shared_ptr<ApprovalFormListPresenter> presenter) { m_presenter = std::move(presenter); }
    const ApprovalFormListDataSource& listData() const { return m_listData; }

    void viewDidLoad() override;
    std::string className() const override { return "ApprovalFormListViewController"; }

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    void cancel();

    std::shared_ptr<ApprovalFormListPresenter> m_presenter;
    ApprovalFormList m_formList;
    ApprovalFormListDataSource m_listData;
};

class ApprovalFormListRouter final {
public:
    ApprovalFormListRouter();
    ~ApprovalFormListRouter();

    static std::shared_ptr<UIKit::UIViewController> createModuleForFormList(
        const ApprovalFormList& formList, const std::shared_ptr<ApprovalFormListOutputProtocol>& approvalPresenter);
    // Closes the filter, then hands the choice (none: all forms) to the list.
    void dismissFormListController(const std::optional<RIRavaRodidirov::ApprovalForm>& form);

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::weak_ptr<ApprovalFormListOutputProtocol> m_approvalPresenter;
};

}  // namespace plexora
