/*
 * Joins the roles of the summary screen in one class: the presenter's view, the table's data
 * source, and the host of the loader and error screens. Presenter calls such as
 * showCRMContentLoader go straight to inherited helpers, while table queries are answered from
 * m_dataSource. Retry actions come in through two overrides and lead back to the presenter.
 */
#pragma once
// The CRM record summary: a table of the record's field names and values
// under its display text, with a close button; a loader while the record
// comes, the error or network-failure screen when it does not (whose retry
// fetches it again).

#include "Parent/ParentTableViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Report/DetailView/CRMSummary/CRMSummaryProtocols.h"

#include "UIKit/UITableView.h"

#include <memory>

namespace plexora {

class CRMSummaryViewController final : public ParentTableViewController,
                                       public CRMSummaryViewProtocol,
                                       public UIKit::UITableViewDataSource,
                                       public ContentLoading<CRMSummaryViewController>,
                                       public ErrorHandling<CRMSummaryViewController> {
public:
    explicit CRMSummaryViewController(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~CRMSummaryViewController() override;

    // Set this before the view loads: viewDidLoad starts the fetch through the presenter and skips
    // it when there is none.
    void setPresenter(std::shared_ptr<CRMSummaryPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::shared_ptr<CRMSummaryPresenterProtocol>& presenter() const { return m_presenter; }
    // Replaced as a whole on each reload, so a reference kept from here shows the new source and a
    // copied pointer the old one.
    const std::shared_ptr<CRMSummaryDataSource>& dataSource() const { return m_dataSource; }

    void viewDidLoad() override;
    std::string className() const override;

    void reload(std::shared_ptr<CRMSummaryDataSource> dataSource) override;
    void showCRMContentLoader() override { showContentLoader(); }
    void hideCRMContentLoader() override { hideContentLoader(); }
    void handleCRMError(const Base::Error& error) override { handle(error); }
    void showCRMEmptyState() override;
    void networkFailureReloadData() override;
    void reportError(const Base::Error& error, ContentButtonViewController& controller) override;

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;

private:
    void configureNavigation();
    void retry();

    // Owned here; the presenter's pointer back to the view is weak, so the two form no cycle.
    std::shared_ptr<CRMSummaryPresenterProtocol> m_presenter;
    std::shared_ptr<CRMSummaryDataSource> m_dataSource;
};

}  // namespace plexora
