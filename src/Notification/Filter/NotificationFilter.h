/*
 * Declares the filter screen with its presenter, interactor, router and row source, plus the
 * delegate through which the list supplies and receives the choice. The module is obtained from
 * NotificationFilterRouter::createModule, which sets the presenter and delegate before the view
 * loads. The presenter and the screen share one data source object after each refresh, so a tap
 * handled by the screen is also visible through the presenter. Loading the applications again
 * replaces that object instead of changing it.
 */
#pragma once
// The notification list's filter: one row for unread notifications only and,
// under an applications header, every application that sent the user
// notifications. The choices exclude each other and a second tap on the
// chosen row clears it; every tap goes at once to the delegate (the list),
// which reloads and dismisses the filter.

#include "Parent/ParentTableViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "TableModel/PlainCellModel.h"

#include "RIRavaRodidirov/KQNotification.h"

#include "Base/Error.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Promises {
// A declaration is enough for naming the return type below; code that calls the fetch needs the
// full definition.
template <class T>
class Promise;
}

namespace plexora {

// What the list supplies and receives.
class NotificationFilterTableViewControllerDelegate {
public:
    virtual ~NotificationFilterTableViewControllerDelegate();
    // Read together with showOnlyunRead after each successful load, to restore the checked row. At
    // most one of the two should report a choice, as the restoring step does not reconcile them.
    virtual std::optional<RIRavaRodidirov::KQNotificationApp> filteredApp() const = 0;
    virtual bool showOnlyunRead() const = 0;
    // Called on every row tap with the state after the toggle. An empty filteredApp with unRead
    // false asks for the unfiltered list.
    virtual void filterWithApp(const std::optional<RIRavaRodidirov::KQNotificationApp>& filteredApp,
                               bool unRead, UIKit::UIViewController& viewController) = 0;
};

// A snapshot of one row. It does not follow later toggles, so the table has to reload to get new
// models. Note the argument order: the title comes last.
struct NotificationFilterCellModel final : CheckedCellModel {
    NotificationFilterCellModel(std::optional<std::string> subTitle, bool isChecked, std::string title)
        : m_subTitle(std::move(subTitle)), m_isChecked(isChecked), m_title(std::move(title)) {}
    std::string title() const override { return m_title; }
    std::optional<std::string> subTitle() const override { return m_subTitle; }
    bool isChecked() const override { return m_isChecked; }

private:
    std::optional<std::string> m_subTitle;
    bool m_isChecked;
    std::string m_title;
};

// Holds the rows and the choice among them. The state is fixed at construction, while the choice
// changes through toggleSelection or the setters.
class NotificationFilterViewDataSource {
public:
    struct Loaded {
        std::vector<RIRavaRodidirov::KQNotificationApp> apps;
    };
    // Initial and NoContent both give no rows; they differ in that NoContent makes the screen show
    // its message for an empty list.
    struct Initial {};
    struct NoContent {};
    using State = std::variant<Loaded, Initial, NoContent>;

    explicit NotificationFilterViewDataSource(State state);

    const State& state() const { return m_state; }
    bool isLoaded() const { return std::holds_alternative<Loaded>(m_state); }
    const std::optional<RIRavaRodidirov::KQNotificationApp>& filteredItem() const { return m_filteredItem; }
    // Neither this nor setUnread clears the other choice; only toggleSelection keeps the two
    // exclusive.
    void setFilteredItem(std::optional<RIRavaRodidirov::KQNotificationApp> item) {
        m_filteredItem = std::move(item);
    }
    bool unread() const { return m_unread; }
    void setUnread(bool on) { m_unread = on; }

    long numberOfSections() const { return 2; }
    long numberOfRows(long section) const;
    std::optional<std::string> titleForSectionHeader(long section) const;
    std::string title(const Foundation::IndexPath& indexPath) const;
    bool isItemSelected(const Foundation::IndexPath& indexPath) const;
    void toggleSelection(const Foundation::IndexPath& indexPath);
    NotificationFilterCellModel model(const Foundation::IndexPath& indexPath) const;

private:
    std::optional<RIRavaRodidirov::KQNotificationApp> m_filteredItem;
    bool m_unread = false;
    // The loaded applications in server order, copied out of the state so that row lookups need
    // not unpack the variant. Row n of section 1 is element n.
    std::vector<RIRavaRodidirov::KQNotificationApp> m_items;
    State m_state;
};

class NotificationFilterInteractor {
public:
    Promises::Promise<std::vector<RIRavaRodidirov::KQNotificationApp>>
    fetchNotificationFilterAppsFromServer();
};

class NotificationFilterTableViewController;

// Must be owned by a shared_ptr before viewDidLoad runs, since the fetch callback is bound to a
// weak pointer taken from this object.
class NotificationFilterPresenter : public std::enable_shared_from_this<NotificationFilterPresenter> {
public:
    NotificationFilterPresenter(std::weak_ptr<NotificationFilterTableViewController> interface,
                                std::shared_ptr<NotificationFilterInteractor> interactor);

    void viewDidLoad();
    void notificationsAppLoaded(const std::vector<RIRavaRodidirov::KQNotificationApp>& apps);
    void dataLoaded(const Base::Error& error);
    const std::shared_ptr<NotificationFilterViewDataSource>& dataSource() const { return m_dataSource; }

private:
    // Weak because the screen owns the presenter; a strong pointer would form a cycle.
    std::weak_ptr<NotificationFilterTableViewController> m_view;
    std::shared_ptr<NotificationFilterInteractor> m_interactor;
    std::shared_ptr<NotificationFilterViewDataSource> m_dataSource;
    // Empty until a load succeeds, then the latest list. A stored empty list still counts as a
    // success, so a later failure shows the empty message again rather than the error.
    std::optional<std::vector<RIRavaRodidirov::KQNotificationApp>> m_notificationsApps;
};

class NotificationFilterRouter {
public:
    static std::shared_ptr<NotificationFilterTableViewController> createModule(
        const std::weak_ptr<NotificationFilterTableViewControllerDelegate>& delegate);

    // Weak for the same reason as the presenter's view: the screen holds the router.
    std::weak_ptr<UIKit::UIViewController> viewController;
};

class NotificationFilterTableViewController final
    : public ParentTableViewController,
      public ContentLoading<NotificationFilterTableViewController>,
      public ErrorHandling<NotificationFilterTableViewController>,
      public UIKit::UITableViewDataSource,
      public UIKit::UITableViewDelegate {
public:
    NotificationFilterTableViewController();
    ~NotificationFilterTableViewController() override;

    void setPresenter(std::shared_ptr<NotificationFilterPresenter> presenter) {
        m_presenter = std::move(presenter);
    }
    void setRouter(std::shared_ptr<NotificationFilterRouter> router) { m_router = std::move(router); }
    void setDelegate(std::weak_ptr<NotificationFilterTableViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    // The reference is valid only until the next refresh, which replaces the source.
    const NotificationFilterViewDataSource& dataSource() const { return *m_dataSource; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void refreshUI(std::shared_ptr<NotificationFilterViewDataSource> dataSource);
    void closePressed();
    void networkFailureReloadData() override;
    std::string className() const override { return "NotificationFilterTableViewController"; }

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    std::shared_ptr<NotificationFilterPresenter> m_presenter;
    std::shared_ptr<NotificationFilterRouter> m_router;
    // Not null from construction on, provided refreshUI is given a source.
    std::shared_ptr<NotificationFilterViewDataSource> m_dataSource;
    std::weak_ptr<NotificationFilterTableViewControllerDelegate> m_delegate;
    // The delegate's application as of the last loaded refresh. Taps do not update it; the current
    // choice is in m_dataSource.
    std::optional<RIRavaRodidirov::KQNotificationApp> m_alreadyFilteredApp;
};

}  // namespace plexora
