#pragma once
// One record's summary page in the data-block layout: a table with a
// section per data block (grouped), or one block alone (plain, the tablet
// stack), a header per section with the block's title and add button, a
// show-more footer where a related block has more, and a detail row per cell
// model. Rows that load their own content keep a cell each. Related blocks,
// the blueprint and revealed values load through the data source; every
// action goes to the delegate, the record detail screen. Reloads asked for
// while the page is not shown wait until it is (a 0.3 s timer gathers them).

#include "Parent/ParentTableViewController.h"
#include "Parent/ViewControllerHeightUpdateDelegate.h"
#include "PluginController/FontHandlingProtocol.h"
#include "PluginController/RefreshControlProtocol.h"
#include "Report/DetailView/DetailViewCell/DatablockHeaderViews.h"
#include "Report/DetailView/DetailViewCell/DetailViewCellDelegate.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryDataSource.h"

#include "Foundation/Forward.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/Forward.h"
#include "UIKit/KeyValueObservation.h"
#include "UIKit/UITableView.h"

#include <functional>
#include <memory>
#include <optional>

namespace plexora {

class DetailViewLoadingCell;

// What a summary page is about: the record it shows.
class DetailViewSummaryLayoutProtocol {
public:
    virtual ~DetailViewSummaryLayoutProtocol();
    virtual const std::optional<RIRavaRodidirov::Reports::Record>& summaryRecord() const = 0;
};

// The record detail screen, for its pages.
class DatablockSummaryViewControllerDelegate : public ViewControllerHeightUpdateDelegate {
public:
    ~DatablockSummaryViewControllerDelegate() override;
    virtual std::shared_ptr<UIKit::UIViewController> summaryPresentingController() = 0;
    virtual void performAction(const RIRavaRodidirov::Reports::CustomAction& action,
                               const RIRavaRodidirov::Reports::Record& record) = 0;
    virtual void showToolTip(const std::string& message, UIKit::UIView& on) = 0;
    virtual void showAlert(const std::optional<std::string>& title, const std::optional<std::string>& message,
                           std::vector<std::shared_ptr<UIKit::UIAlertAction>> actions,
                           UIKit::UIAlertControllerStyle preferredStyle, UIKit::CGRect sourceRect,
                           UIKit::UIView& sourceView) = 0;
    virtual void previewFileInFilePath(const std::string& localPath, const RIRavaRodidirov::Column& column,
                                       const std::optional<RIRavaRodidirov::Reports::Record>& record) = 0;
    virtual void previewARData(const RIRavaRodidirov::Reports::ARData& data) = 0;
    virtual void openLinkedRecord(const std::string& recordID, const RIRavaRodidirov::Column& column) = 0;
    virtual void showSummaryForCrmWithURL(const Foundation::URL& url) = 0;
    virtual void setupToAddRecord(const RIRavaRodidirov::Reports::Record& record,
                                  const RIRavaRodidirov::Reports::DataBlock& block) = 0;
    virtual void didTapTransition(const RIRavaRodidirov::Reports::Transition& transition,
                                  const RIRavaRodidirov::Reports::BlueprintInfo& blueprint,
                                  const RIRavaRodidirov::Reports::Record& record) = 0;
    virtual void refreshData() = 0;
};

class DatablockSummaryViewController final : public ParentTableViewController,
                                             public UIKit::UITableViewDataSource,
                                             public UIKit::UITableViewDelegate,
                                             public DatablockHeaderDelegate,
                                             public ButtonFooterViewDelegate,
                                             public DetailViewCellDelegate,
                                             public RefreshControl<DatablockSummaryViewController>,
                                             public DetailViewSummaryLayoutProtocol,
                                             public FontHandlingProtocol {
public:
    static constexpr double refreshInterval = 0.3;
    static constexpr double revealDuration = 10;

    DatablockSummaryViewController(std::shared_ptr<DatablockSummaryDataSource> dataSource,
                                   bool showPageNumber);
    ~DatablockSummaryViewController() override;
    std::string className() const override;

    const std::shared_ptr<DatablockSummaryDataSource>& dataSource() const { return m_dataSource; }
    const std::optional<RIRavaRodidirov::Reports::Record>& summaryRecord() const override;
    void setDelegate(std::weak_ptr<DatablockSummaryViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    bool showPageNumber() const { return m_showPageNumber; }
    // Set by the owner once the page shows; never set back.
    bool canExecuteUpdates = false;
    bool hasPendingUpdates() const { return m_hasPendingUpdates; }
    UIKit::UILabel& pageLabel();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    // Every appearance rebuilds the table from the data source.
    void reload(std::shared_ptr<DatablockSummaryDataSource> dataSource);
    // A new data source for the page caption only (the total arrived).
    void reloadPageTitle(std::shared_ptr<DatablockSummaryDataSource> dataSource);
    // Asks for a reload; requests are gathered by the timer.
    void refreshTable() override;
    // The timer's action: reloads when allowed and asked.
    void executeUpdates();
    // The whole table in one picture, once no row is loading.
    void snapshot(std::function<void(std::shared_ptr<UIKit::UIImage>)> completion);

    // The page label follows the system text size.
    bool shouldRespondForFontChange() const override { return true; }
    std::shared_ptr<UIKit::UIResponder> fontTarget() override;
    FontAction fontAction() override;
    void reloadFont();

    // --- RefreshControlProtocol ---------------------------------------------------------------
    std::shared_ptr<UIKit::UIRefreshControl> refreshControl() const override;
    void setRefreshControl(std::shared_ptr<UIKit::UIRefreshControl> control) override;
    void refreshActionSelector() override { pageRefreshInitiated(); }
    void startRefresh() override;
    void pageRefreshInitiated();

    // --- Table --------------------------------------------------------------------------------
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForRow(UIKit::UITableView& tableView,
                                const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat estimatedHeightForRow(UIKit::UITableView& tableView,
                                         const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForFooter(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForFooter(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForFooter(UIKit::UITableView& tableView, long section) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

    // --- Header, footer and rows (DatablockSummaryViewController+Interactions.cpp) ----------------
    void didTapAdd(DatablockHeaderView& header) override;
    void didSelectButtonFooterView(ButtonFooterView& footer) override;
    std::shared_ptr<UIKit::UIViewController> presentingController() override;
    using UIKit::UIResponder::performAction;
    void performAction(const RIRavaRodidirov::Reports::CustomAction& action,
                       const RIRavaRodidirov::Reports::Record& record) override;
    void previewFileInFilePath(const std::string& localPath, const RIRavaRodidirov::Column& column,
                               const std::optional<RIRavaRodidirov::Reports::Record>& record) override;
    void previewARData(const RIRavaRodidirov::Reports::ARData& data) override;
    void showToolTip(const std::string& message, UIKit::UIView& on) override;
    void decryptValue(UIKit::UITableViewCell* cell, const RIRavaRodidirov::Column& column) override;
    void showSummaryForCrmWithURL(const Foundation::URL& url) override;
    void openLinkedRecord(const std::string& recordID, const RIRavaRodidirov::Column& column) override;
    void showAlert(const std::optional<std::string>& title, const std::optional<std::string>& message,
                   std::vector<std::shared_ptr<UIKit::UIAlertAction>> actions,
                   UIKit::UIAlertControllerStyle preferredStyle, UIKit::CGRect sourceRect,
                   UIKit::UIView& sourceView) override;

private:
    void registerCells();
    void configurePageTitle();
    void reportHeight();
    // A reload on the main queue, after a load resolved.
    void refreshTableSoon();
    std::shared_ptr<UIKit::UITableViewCell> ownCell(UIKit::UITableView& tableView,
                                                    const DatablockSummaryDataSource::CellModel& model,
                                                    const Foundation::IndexPath& indexPath);
    void retrieveDataForLoadingCell(DetailViewLoadingCell& cell, const Foundation::IndexPath& indexPath);
    void attemptSnapshot(std::function<void(std::shared_ptr<UIKit::UIImage>)> completion, int attempt);
    bool isFirstSectionUnderPageLabel(long section) const;

    bool m_showPageNumber;
    std::shared_ptr<DatablockSummaryDataSource> m_dataSource;
    std::weak_ptr<DatablockSummaryViewControllerDelegate> m_delegate;
    bool m_hasPendingUpdates = false;
    std::shared_ptr<Foundation::Timer> m_refreshTimer;
    std::shared_ptr<UIKit::UILabel> m_pageLabel;
    std::optional<Foundation::ObserverToken> m_imageLoadedObserver;
    UIKit::NSKeyValueObservation m_contentSizeObservation;
    // The rows that keep a cell of their own, by identifier.
    std::map<std::string, std::shared_ptr<UIKit::UITableViewCell>> m_ownCells;
};

// "PlexoraImageLoaded": a linked-record image arrived.
const Foundation::Notification::Name& plexoraImageLoaded();

}  // namespace plexora
