/*
 * Declares the table's content, the screen that shows it, the presenter that decides what happens
 * and the factory that joins them. The content is a value built from the query model and stored in
 * the screen, while the presenter keeps the model itself to pass on after a confirmed clear.
 * Strong ownership runs from screen to presenter only.
 */
#pragma once
// The query summary: every criterion of the report's query in one grouped
// table (search, filter, group, sort, in that order) and a last row that
// clears them all after a confirmation. The screen changes nothing itself;
// a confirmed clear closes it and then tells the delegate.

#include "Parent/ParentTableViewController.h"
#include "Report/ReportFooter/QuerySummaryModel.h"

#include "TableModel/PlainCellModel.h"

#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// Table content worked out once from the model: a section for each kind of criterion that has
// entries, then the clear section. It does not follow later changes to the query; those need a new
// data source.
struct QuerySummaryDataSource {
    struct CellModel final : CheckedCellModel {
        CellModel(std::string identifier, std::string title, std::optional<std::string> subTitle)
            : identifier(std::move(identifier)), m_title(std::move(title)), m_subTitle(std::move(subTitle)) {}
        std::string title() const override { return m_title; }
        std::optional<std::string> subTitle() const override { return m_subTitle; }
        // Constant, as the rows here carry no checked state of their own.
        bool isChecked() const override { return true; }

        // Reuse identifier that picks the cell class; the screen must have registered it.
        std::string identifier;
        std::string m_title;
        std::optional<std::string> m_subTitle;
    };
    struct SectionModel {
        // None for the clear section, which therefore has no header text.
        std::optional<std::string> title;
        std::vector<CellModel> cellModels;
    };

    // Even an empty model yields the clear section, so a screen without a presenter shows that
    // single row.
    QuerySummaryDataSource() : QuerySummaryDataSource(QuerySummaryModel{}) {}
    explicit QuerySummaryDataSource(const QuerySummaryModel& model);
    // One criterion shown alone: the singular clear texts.
    bool holdsOneCriterion() const;

    std::string title;
    std::vector<SectionModel> sectionModels;
};

class QuerySummaryPresenter;

class QuerySummaryViewController final : public ParentTableViewController,
                                         public UIKit::UITableViewDataSource,
                                         public UIKit::UITableViewDelegate {
public:
    QuerySummaryViewController();
    ~QuerySummaryViewController() override;

    // Call before the view loads: the presenter is asked for the content once, in viewDidLoad.
    void setPresenter(std::shared_ptr<QuerySummaryPresenter> presenter) {
        m_presenter = std::move(presenter);
    }
    const QuerySummaryDataSource& dataSource() const { return m_dataSource; }
    // Only stores the value; the caller has to reload the table to show it.
    void setDataSource(QuerySummaryDataSource dataSource) { m_dataSource = std::move(dataSource); }
    void showClearConfirmationAlert();

    void viewDidLoad() override;
    std::string className() const override { return "QuerySummaryViewController"; }

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;
    void willDisplayHeaderView(UIKit::UITableView& tableView, UIKit::UIView& view, long section) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    std::shared_ptr<QuerySummaryPresenter> m_presenter;
    QuerySummaryDataSource m_dataSource;
};

class QuerySummaryPresenter {
public:
    QuerySummaryPresenter(std::weak_ptr<QuerySummaryViewController> view, QuerySummaryModel model,
                          std::weak_ptr<QuerySummaryModuleDelegate> delegate)
        : m_view(std::move(view)), m_delegate(std::move(delegate)), m_queryModel(std::move(model)) {}

    void viewDidLoad();
    void clearAllSelected();
    void clearAllConfirmed();

private:
    // Weak because the screen owns this presenter; a strong pointer would keep both alive.
    std::weak_ptr<QuerySummaryViewController> m_view;
    std::weak_ptr<QuerySummaryModuleDelegate> m_delegate;
    // The model the rows were built from, handed back unchanged when the clear is confirmed.
    QuerySummaryModel m_queryModel;
};

struct QuerySummaryRouter {
    static std::shared_ptr<UIKit::UIViewController> createModule(
        const QuerySummaryModel& queryModel, std::weak_ptr<QuerySummaryModuleDelegate> delegate);
};

}  // namespace plexora
