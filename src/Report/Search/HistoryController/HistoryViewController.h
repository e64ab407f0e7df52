/*
 * Declares two table screens, each able to act as its own table's data source and delegate. The
 * list takes its rows from outside: setDataSource stores a complete HistoryDataSource, and
 * reloadList is a separate call, so handing over data does not redraw anything by itself. The
 * detail screen instead gets its conditions once, through its constructor, and has separate row
 * vectors for phone and tablet. The list shares ownership of its presenter, while the detail
 * screen only observes its delegate.
 */
#pragma once
// The list of a report's saved searches, by day, each row its conditions
// and the time it was saved; Close dismisses the history. On a tablet the
// rows of a day are drawn as one card.

#include "Parent/ParentTableViewController.h"
#include "Report/Search/HistoryController/HistoryDataSource.h"
#include "Report/Search/HistoryController/HistoryProtocols.h"

#include "UIKit/UITableView.h"

namespace plexora {

class HistoryViewController final : public ParentTableViewController,
                                    public HistoryViewProtocol,
                                    public UIKit::UITableViewDataSource,
                                    public UIKit::UITableViewDelegate {
public:
    HistoryViewController();
    ~HistoryViewController() override;

    // Takes shared ownership, so the presenter stays alive while this screen holds it. A strong
    // link back from the presenter to the screen would form a cycle that keeps both alive.
    void setPresenter(std::shared_ptr<HistoryPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    // Refers to the member itself: the next setDataSource changes what the reference shows, so
    // don't keep pointers or iterators into it across that call.
    const HistoryDataSource& dataSource() const { return m_dataSource; }
    void setDataSource(HistoryDataSource dataSource) override { m_dataSource = std::move(dataSource); }
    void reloadList() override;

    void viewDidLoad() override;
    std::string className() const override { return "HistoryViewController"; }

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const Foundation::IndexPath& indexPath) override;
    void willDisplayHeaderView(UIKit::UITableView& tableView, UIKit::UIView& view, long section) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    std::shared_ptr<HistoryPresenterProtocol> m_presenter;
    HistoryDataSource m_dataSource;
};

// One saved search's conditions; Use applies them to the search and closes
// the history. On a phone one row per column (composite parts on their own
// lines); on a tablet one row per column or part, named with its operator.
class HistoryDetailViewController final : public ParentTableViewController,
                                          public UIKit::UITableViewDataSource,
                                          public UIKit::UITableViewDelegate {
public:
    HistoryDetailViewController(std::vector<RIRavaRodidirov::SearchableColumn> searchConditions,
                                std::weak_ptr<HistoryModuleDelegate> delegate);
    ~HistoryDetailViewController() override;

    // A phone row carries its whole column by value and so does not depend on the vector the
    // column came from. Declaring the copy constructor suppresses the implicit move constructor,
    // so a growing vector of these rows copies each column.
    struct SearchConditionCellModel : public PlainCellModel {
        explicit SearchConditionCellModel(RIRavaRodidirov::SearchableColumn column);
        SearchConditionCellModel(const SearchConditionCellModel&) = default;
        ~SearchConditionCellModel() override;
        RIRavaRodidirov::SearchableColumn searchedColumn;
        std::string title() const override { return searchedColumn.displayName; }
        std::optional<std::string> subTitle() const override;
        std::optional<UIKit::NSAttributedString> subTitleUsing(
            const UIKit::UIColor& color, const UIKit::UIFont& font,
            const UIKit::UIColor& textColor) const override;
    };
    // A tablet row is plain text and keeps no column. Each of the four parts may be missing, so
    // test a part before reading it.
    struct IpadSearchConditionCellModel {
        std::optional<std::string> title;
        std::optional<std::string> subColumnTitle;
        std::optional<std::string> subTitle;
        std::optional<std::string> searchOperator;
        // "City  •  Address  •  contains".
        std::string titleLine() const;
    };

    const std::vector<SearchConditionCellModel>& searchConditionCellModels() const { return m_phoneRows; }
    const std::vector<IpadSearchConditionCellModel>& iPadsearchConditionCellModels() const {
        return m_tabletRows;
    }

    void viewDidLoad() override;
    std::string className() const override { return "HistoryDetailViewController"; }
    void useButtonPressed();

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const Foundation::IndexPath& indexPath) override;
    // In UIKit a refused highlight also prevents selection, so tapping a condition does nothing.
    bool shouldHighlightRow(UIKit::UITableView&, const Foundation::IndexPath&) override { return false; }

private:
    std::vector<RIRavaRodidirov::SearchableColumn> m_searchConditions;
    // Weak, so an open detail screen does not keep its delegate alive. It has to be locked at each
    // use, and the result may be null.
    std::weak_ptr<HistoryModuleDelegate> m_delegate;
    std::vector<SearchConditionCellModel> m_phoneRows;
    std::vector<IpadSearchConditionCellModel> m_tabletRows;
};

}  // namespace plexora
