#pragma once
// The open-with report chooser: the reports that can show a notification's
// record, by name, under a search bar and a cancel button. A pick hands the
// report back to the delegate (the notification list), which closes the
// chooser and opens the record in that report. On a phone it sits in a
// draggable sheet inside NotificatioReportSelectionNavigationController.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Parent/ParentTableViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "RIRavaRodidirov/NotificationServices.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class NotificationReportSelectionDelegate {
public:
    virtual ~NotificationReportSelectionDelegate();
    virtual void selectedOption(
        const RIRavaRodidirov::KQNotificationRedirection::PreferredReport& chossenReport,
        const RIRavaRodidirov::KQNotificationRedirection& redirection,
        UIKit::UIViewController& viewController) = 0;
    virtual void closeViewController(UIKit::UIViewController& viewController) = 0;
};

class NotificationReportSelectionRouter {
public:
    static std::shared_ptr<UIKit::UIViewController> createPopUpModule(
        const RIRavaRodidirov::KQNotificationRedirection& redirection,
        const std::shared_ptr<NotificationReportSelectionDelegate>& delegate);

    std::weak_ptr<UIKit::UIViewController> viewController;
};

class NotificationReportSelectionPresenter {
public:
    NotificationReportSelectionPresenter(RIRavaRodidirov::KQNotificationRedirection redirection,
                                         std::weak_ptr<UIKit::UIViewController> interface,
                                         std::shared_ptr<NotificationReportSelectionRouter> router,
                                         std::shared_ptr<NotificationReportSelectionDelegate> delegate);

    const RIRavaRodidirov::KQNotificationRedirection& redirection() const { return m_redirection; }
    const std::shared_ptr<NotificationReportSelectionDelegate>& delegate() const { return m_delegate; }

    void viewDidLoad() {}
    std::string titleFor(const Foundation::IndexPath& indexPath) const;
    long numberOfRows() const;
    void cellDidSelect(const Foundation::IndexPath& indexPath, UIKit::UIViewController& viewController);
    void cancelPressred(UIKit::UIViewController& viewController);

private:
    RIRavaRodidirov::KQNotificationRedirection m_redirection;
    // Keeps the list's presenter alive while the chooser is shown.
    std::shared_ptr<NotificationReportSelectionDelegate> m_delegate;
    std::weak_ptr<UIKit::UIViewController> m_view;
    std::shared_ptr<NotificationReportSelectionRouter> m_router;
};

class NotificationReportSelectionPopUpViewController final
    : public ParentTableViewController,
      public ContentLoading<NotificationReportSelectionPopUpViewController>,
      public ErrorHandling<NotificationReportSelectionPopUpViewController>,
      public UIKit::UITableViewDataSource,
      public UIKit::UITableViewDelegate,
      public UIKit::UISearchResultsUpdating,
      public UIKit::UISearchControllerDelegate,
      public UIKit::UISearchBarDelegate {
public:
    NotificationReportSelectionPopUpViewController();
    ~NotificationReportSelectionPopUpViewController() override;

    const std::shared_ptr<NotificationReportSelectionPresenter>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<NotificationReportSelectionPresenter> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::optional<std::string>& searchString() const { return m_searchString; }
    const std::shared_ptr<UIKit::UISearchController>& searchController();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void cancelPressed();
    void configureSearchController();
    std::string className() const override { return "NotificationReportSelectionPopUpViewController"; }

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void updateSearchResults(UIKit::UISearchController& searchController) override;

private:
    std::shared_ptr<NotificationReportSelectionPresenter> m_presenter;
    std::optional<std::string> m_searchString;
    std::shared_ptr<UIKit::UISearchController> m_searchController;
};

// The phone sheet's container (the notification filter uses it too).
class NotificatioReportSelectionNavigationController final : public UIKit::UINavigationController,
                                                             public DraggableDelegate {
public:
    explicit NotificatioReportSelectionNavigationController(std::shared_ptr<UIKit::UIViewController> root);
    ~NotificatioReportSelectionNavigationController() override;

    UIKit::CGFloat nominalHeight() const override { return 320; }
    UIKit::CGFloat minimumHeight() const override { return 0; }
    bool shouldExpandOnKeyboardPresentation() const override { return true; }
    bool nominalHeightComparesToMaximumPossibleHeight() const override { return true; }
    void setDraggableCallbackdelegate(const std::weak_ptr<DraggableViewController>& sheet) override {
        m_draggableCallbackdelegate = sheet;
    }
    std::string className() const override { return "NotificatioReportSelectionNavigationController"; }

private:
    std::weak_ptr<DraggableViewController> m_draggableCallbackdelegate;
};

}  // namespace plexora
