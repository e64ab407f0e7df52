/*
 * Splits one approval summary into numbered table sections and declares the controller that shows
 * them. The data source is built from a status, either Loading or a whole summary, and offers no
 * public way to change it afterwards, so new content means a new instance. The controller starts
 * with a Loading instance and sits between two parties: a presenter that pushes in summaries and
 * errors through the view protocol, and a table that pulls sections, rows and cells. Each
 * section's content is a list of one kind, and that kind decides which cell a row gets.
 */
#pragma once
// The approval summary on a tablet: cards of a grouped table, one of the
// record's values, one of the history when there is any, then one card per
// offered action (review before recall), each a single tappable row. The
// split screen also shows it empty, with its no-task message.

#include "Approval/ApprovalProtocols.h"
#include "Approval/ApprovalSummary/ApprovalSummaryCells.h"
#include "Approval/ApprovalSummary/ApprovalSummaryRouter.h"

#include "Parent/CardLayoutTableViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace plexora {

class ApprovalSummaryIPadViewDataSource {
public:
    // Empty alternative that stands for "no summary yet". It comes first in the variant, so a
    // default-made status is also Loading.
    struct Loading {};
    using ApprovalSummaryStatus = std::variant<Loading, RIRavaRodidirov::ApprovalSummary>;
    // The three kinds run parallel to the alternatives of SectionContent below, in the same order.
    // Adding a kind of card means extending both.
    enum class CellType { recordValue, history, button };
    using SectionContent = std::variant<std::vector<RIRavaRodidirov::Reports::RecordValue>,
                                        std::vector<RIRavaRodidirov::ApprovalRecordHistory>,
                                        std::vector<ApprovalActionType>>;

    // Explicit, so a summary or status is not silently turned into a data source where one is
    // expected.
    explicit ApprovalSummaryIPadViewDataSource(ApprovalSummaryStatus status = Loading{});

    // A const member removes assignment from the class. Instances can be copied but not
    // overwritten, which is why the controller holds its data source through a pointer.
    const std::string identifier = "identifier";
    const std::optional<RIRavaRodidirov::ApprovalSummary>& approvalSummary() const { return m_approvalSummary; }
    bool isRecallEnabled() const { return m_isRecallEnabled; }
    bool isReviewEnabled() const { return m_isReviewEnabled; }
    // Keyed by section number. Callers get a const map, so they look sections up with find() or
    // at(); operator[] is not available on it.
    const std::map<long, SectionContent>& approvalSummaryDict() const { return m_approvalSummaryDict; }

    // The summary's buttons when it is of the pending-approvals component.
    std::vector<RIRavaRodidirov::ApprovalButton> approvalActions() const;
    long numberOfRows(long section) const;
    std::optional<CellType> cellType(const Foundation::IndexPath& indexPath) const;
    // An empty result means there is no model for that path, so callers must test it before
    // configuring a cell.
    std::optional<ApprovalSummaryCell::CellModel> cellModel(const Foundation::IndexPath& indexPath) const;
    std::optional<std::string> title(long section) const;
    std::shared_ptr<UIKit::UITableViewCell> cellFor(const Foundation::IndexPath& indexPath,
                                                    UIKit::UITableView& tableView) const;

private:
    void setValues();

    std::optional<RIRavaRodidirov::ApprovalSummary> m_approvalSummary;
    ApprovalSummaryStatus m_status;
    bool m_isRecallEnabled = false;
    bool m_isReviewEnabled = false;
    // Ordered by key, so walking the map visits the sections from top to bottom.
    std::map<long, SectionContent> m_approvalSummaryDict;
};

class ApprovalSummaryIpadViewController final : public CardLayoutTableViewController,
                                                public ApprovalSummaryViewProtocol,
                                                public ContentLoading<ApprovalSummaryIpadViewController>,
                                                public ErrorHandling<ApprovalSummaryIpadViewController> {
public:
    ApprovalSummaryIpadViewController();
    ~ApprovalSummaryIpadViewController() override;

    std::shared_ptr<ApprovalSummaryPresenterProtcol> presenter() const override { return m_presenter; }
    void setPresenter(std::shared_ptr<ApprovalSummaryPresenterProtcol> presenter) override {
        m_presenter = std::move(presenter);
    }
    // The reference belongs to the object m_dataSource points to now. Don't keep it beyond a point
    // where that pointer may be replaced.
    const ApprovalSummaryIPadViewDataSource& dataSource() const { return *m_dataSource; }

    void viewDidLoad() override;
    std::string className() const override { return "ApprovalSummaryIpadViewController"; }

    void showSummaryLoader() override { showContentLoader(); }
    void hideSummaryLoaders() override;
    void load(const RIRavaRodidirov::ApprovalSummary& approvalSummary) override;
    void load(const Base::Error& error) override;
    void reloadView() override;
    void networkFailureReloadData() override;
    // Empty, with the no-task message.
    void hideAllLoader();

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForFooter(UIKit::UITableView& tableView, long section) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

protected:
    void setupView() override;

private:
    std::shared_ptr<ApprovalSummaryPresenterProtcol> m_presenter;
    // Created with the controller rather than on the first load, so table callbacks and
    // dataSource() have an object to reach before a summary arrives.
    std::shared_ptr<ApprovalSummaryIPadViewDataSource> m_dataSource =
        std::make_shared<ApprovalSummaryIPadViewDataSource>();
};

}  // namespace plexora
