#pragma once
// The report's aggregate summary: one section per summarised column with
// its minimum, maximum, average and total as the server gives them, over
// the records the report's query matches. It fetches once when it loads,
// and again from the network failure screen.

#include "Parent/ParentTableViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Report/ReportFooter/AggregateTableViewCell.h"

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <string>
#include <vector>

namespace plexora {

struct AggregateDataSource {
    struct Row : AggregateTableViewCellModel {
        Row(std::string title_, std::string value_)
            : AggregateTableViewCellModel{std::move(title_), std::move(value_)} {}
        std::string identifier = "AggregateTableViewCell";
    };
    struct Section {
        std::string title;
        std::vector<Row> cellModels;
    };
    // Minimum, maximum, average and total, each only when given.
    static std::vector<Row> generateCellModels(const RIRavaRodidirov::Reports::AggregateSummaryInfo& info);

    std::vector<Section> sectionModels;
};

// "Min : 2.5", one line per figure, names in the label colour and values in
// the given one.
UIKit::NSAttributedString attributedString(const RIRavaRodidirov::Reports::AggregateSummaryInfo& info,
                                           const UIKit::UIColor& color);

class AggregateViewController final : public ParentTableViewController,
                                      public ContentLoading<AggregateViewController>,
                                      public ErrorHandling<AggregateViewController>,
                                      public UIKit::UITableViewDataSource,
                                      public UIKit::UITableViewDelegate,
                                      public UIKit::UIPopoverPresentationControllerDelegate {
public:
    explicit AggregateViewController(std::shared_ptr<const RIRavaRodidirov::ListReport> report);
    ~AggregateViewController() override;

    const AggregateDataSource& dataSource() const { return m_dataSource; }
    void fetchSummary();
    void summaryLoaded(const std::vector<RIRavaRodidirov::Reports::AggregateSummaryInfo>& infos);
    void networkFailureReloadData() override;

    void viewDidLoad() override;
    std::string className() const override { return "AggregateViewController"; }

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;

    void prepareForPopoverPresentation(UIKit::UIPopoverPresentationController& controller) override;
    UIKit::UIModalPresentationStyle adaptivePresentationStyle(
        UIKit::UIPresentationController& controller, const UIKit::UITraitCollection& traits) override;

private:
    void addDoneButton();

    std::shared_ptr<const RIRavaRodidirov::ListReport> m_report;
    AggregateDataSource m_dataSource;
};

}  // namespace plexora
