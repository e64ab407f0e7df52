#pragma once
// The auto filter screen: one card per filter option of the report, Cancel
// on the left, Apply on the right. It hands every action to its presenter
// and redraws one option at a time when that option's values change.

#include "Parent/CardLayoutTableViewController.h"
#include "PluginController/Views/ContentLabelProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "Report/AutoFilter/AutoFilterDataSource.h"
#include "Report/AutoFilter/AutoFilterTableViewContainerCell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class AutoFilterPresenter;

class AutoFilterViewController final : public CardLayoutTableViewController,
                                       public ContentLoading<AutoFilterViewController>,
                                       public ContentLabel<AutoFilterViewController>,
                                       public AutoFilterTableViewContainerCellDelegate {
public:
    AutoFilterViewController();
    ~AutoFilterViewController() override;
    std::string className() const override { return "AutoFilterViewController"; }

    void setPresenter(std::shared_ptr<AutoFilterPresenter> presenter) { m_presenter = std::move(presenter); }
    const std::shared_ptr<AutoFilterDataSource>& dataSource() const { return m_dataSource; }
    // Sets the state shown and reloads the table.
    void showDataSource(std::shared_ptr<AutoFilterDataSource> dataSource);
    bool isAutoFilterSeparationSupported() const { return m_isAutoFilterSeparationSupported; }
    const std::shared_ptr<UIKit::UIBarButtonItem>& applyButton();
    std::vector<std::size_t>& indexOfdisabledSections() { return m_indexOfdisabledSections; }
    const std::optional<Foundation::IndexPath>& lastTapedIndexPath() const { return m_lastTapedIndexPath; }

    // One option redrawn: its card is rebuilt (opened, closed, first values).
    void reloadUiForSection(std::size_t section, std::shared_ptr<AutoFilterDataSource> dataSource);
    // One option's values refreshed in its card, which keeps its scroll position.
    void reloadTableInSection(std::size_t section, std::shared_ptr<AutoFilterDataSource> dataSource);
    void didTapOptionHeader(std::size_t section) override;
    void dismissView();
    void applyButtonPressed();
    // A screen pushed onto a stack of two or more goes back; otherwise the presentation ends.
    void dismiss(bool animated, Completion completion = nullptr) override;

    UIKit::UIEdgeInsets tableViewEdgeInset() const override { return {0, 11, 0, -11}; }
    void viewDidLoad() override;

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForFooter(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForFooter(UIKit::UITableView& tableView, long section) override;
    // Each card rounds itself.
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const Foundation::IndexPath& indexPath) override;
    void didEndDisplayingCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                              const Foundation::IndexPath& indexPath) override;

private:
    // The lone option is a lookup column still waiting for its first page.
    bool showsFooterLoader() const;

    std::shared_ptr<AutoFilterPresenter> m_presenter;
    std::shared_ptr<AutoFilterDataSource> m_dataSource;
    bool m_isAutoFilterSeparationSupported = false;
    std::shared_ptr<UIKit::UIBarButtonItem> m_applyButton;
    std::vector<std::size_t> m_indexOfdisabledSections;
    std::optional<Foundation::IndexPath> m_lastTapedIndexPath;
};

}  // namespace plexora
