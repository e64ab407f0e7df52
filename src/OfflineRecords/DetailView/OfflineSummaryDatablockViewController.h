/*
 * Declares the page controller, which is at once its table's data source and delegate, the cells'
 * delegate for previews and a responder to font changes, along with the interface through which it
 * reports taps. The setters for the page number flag and the data source only store their value;
 * the screen follows when configurePageTitle(), configureFooter() and the table's reloadData() are
 * called. The page shares ownership of its data source and views but refers to its delegate
 * weakly.
 */
#pragma once
// One stored record's page: its values as a grouped table, the page label
// ("2 of 5") above the rows when asked, and Edit and Delete below, which the
// pager hears. The pager may swap the data source after a refresh.

#include "OfflineRecords/DetailView/OfflineSummaryCells.h"
#include "OfflineRecords/DetailView/OfflineSummaryDatablockDataSource.h"
#include "Parent/ParentViewController.h"
#include "PluginController/FontHandlingProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <string>
#include <vector>

namespace plexora {

// Forward declarations are enough: the footer is used here only through a pointer and a reference,
// and the page class appears in the delegate's signatures before its definition.
class DetailViewSummaryFooterView;
class OfflineSummaryDatablockViewController;

// Both calls pass the page itself; its data source holds the record concerned.
class OfflineSummaryDatablockViewControllerDelegate {
public:
    virtual ~OfflineSummaryDatablockViewControllerDelegate();
    virtual void datablockViewControllerDidTapEdit(OfflineSummaryDatablockViewController& page) = 0;
    virtual void datablockViewControllerDidTapDelete(OfflineSummaryDatablockViewController& page) = 0;
};

class OfflineSummaryDatablockViewController final : public ParentViewController,
                                                    public UIKit::UITableViewDataSource,
                                                    public UIKit::UITableViewDelegate,
                                                    public OfflineSummaryCellDelegate,
                                                    public FontHandlingProtocol {
public:
    struct ViewFactory {
        static std::shared_ptr<UIKit::UILabel> pageLabal();
    };
    // Owner accounts whose stored records cannot be edited, only deleted.
    static const std::vector<std::string>& restrictedEditAccounts();

    // The data source must not be null: viewDidLoad() reads it without a check.
    OfflineSummaryDatablockViewController(std::shared_ptr<OfflineSummaryDatablockDataSource> dataSource,
                                          bool showPageNumber);
    ~OfflineSummaryDatablockViewController() override;

    bool showPageNumber() const { return m_showPageNumber; }
    // The flag is also read by heightForHeader(), so the table has to be reloaded as well as the
    // title configured.
    void setShowPageNumber(bool show) { m_showPageNumber = show; }
    const std::shared_ptr<OfflineSummaryDatablockDataSource>& dataSource() const { return m_dataSource; }
    void setDataSource(std::shared_ptr<OfflineSummaryDatablockDataSource> dataSource) {
        m_dataSource = std::move(dataSource);
    }
    // Null when no delegate was set or it has been destroyed.
    std::shared_ptr<OfflineSummaryDatablockViewControllerDelegate> delegate() const {
        return m_delegate.lock();
    }
    // Held weakly because the pager, as delegate, owns the page through its page view controller;
    // a strong pointer would close a cycle.
    void setDelegate(std::weak_ptr<OfflineSummaryDatablockViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    UIKit::UITableView& tableView() const { return *m_tableView; }
    DetailViewSummaryFooterView& footerView() const { return *m_footerView; }
    UIKit::UILabel& pageLabel() const { return *m_pageLabel; }

    void viewDidLoad() override;
    void configurePageTitle();
    void configureFooter();
    void reloadFont();
    void editButtontapped();
    void deleteButtontapped();

    // --- FontHandlingProtocol ------------------------------------------------
    bool shouldRespondForFontChange() const override { return true; }
    std::shared_ptr<UIKit::UIResponder> fontTarget() override;
    FontAction fontAction() override;

    // --- OfflineSummaryCellDelegate -------------------------------------------
    void presentPreview(std::shared_ptr<UIKit::UIViewController> preview) override;

    // --- Table ------------------------------------------------------------------
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;

    std::string className() const override { return "OfflineSummaryDatablockViewController"; }

private:
    // For image models with uniqueIdentifier set, whose identifier is not registered with the
    // table.
    std::shared_ptr<UIKit::UITableViewCell> offlineSummaryImageCell(
        const OfflineSummaryDatablockDataSource::CellModel& model, UIKit::UITableView& tableView);
    void addSeperator(UIKit::UIView& button);

    bool m_showPageNumber;
    std::shared_ptr<OfflineSummaryDatablockDataSource> m_dataSource;
    std::weak_ptr<OfflineSummaryDatablockViewControllerDelegate> m_delegate;
    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<DetailViewSummaryFooterView> m_footerView;
    // Kept even while it is not the table's header, so configurePageTitle() can put it back when
    // the report grows past one record.
    std::shared_ptr<UIKit::UILabel> m_pageLabel;
};

}  // namespace plexora
