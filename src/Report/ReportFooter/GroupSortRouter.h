/*
 * The screen owns the presenter, and the presenter owns the interactor and the router; each link
 * back to the screen, the presenter or the delegate is a weak_ptr, so letting go of the screen can
 * free the whole chain. The interactor holds two models, the one it was given and the one being
 * edited, and the presenter keeps a further copy of its own. The pieces are joined by setters
 * after construction, because they refer to each other and cannot all be passed to constructors.
 */
#pragma once
// The group-by and sort-by screen as one module: the chosen columns with
// their directions above the others; a tap opens the list of directions, a
// swipe takes a chosen column out, Apply hands the edited model to the
// delegate once the screen has gone and Cancel drops every change.

#include "Form/SelectionList/SelectionConfiguration.h"
#include "Form/SelectionList/SelectionProtocols.h"
#include "Parent/ParentTableViewController.h"
#include "Report/ReportFooter/GroupSortDataSource.h"
#include "Report/ReportFooter/SortModel.h"

#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITableView.h"

#include <memory>

namespace plexora {

class GroupSortModuleDelegate;
// Declared ahead because the screen holds a shared_ptr to it while the class itself comes further
// down; a shared_ptr or weak_ptr member needs no complete type.
class GroupSortPresenter;

class GroupSortViewController final : public ParentTableViewController,
                                      public UIKit::UITableViewDataSource,
                                      public UIKit::UITableViewDelegate,
                                      public UIKit::UIPopoverPresentationControllerDelegate {
public:
    GroupSortViewController();
    ~GroupSortViewController() override;

    void setPresenter(std::shared_ptr<GroupSortPresenter> presenter) { m_presenter = std::move(presenter); }
    const std::shared_ptr<GroupSortPresenter>& presenter() const { return m_presenter; }
    const GroupSortDataSource& dataSource() const { return m_dataSource; }
    // Made disabled on first use.
    const std::shared_ptr<UIKit::UIBarButtonItem>& applyButton();

    void refreshForSortDataSource(GroupSortDataSource dataSource);
    void applyPressed();
    void cancelPressed();

    void viewDidLoad() override;
    std::string className() const override { return "GroupSortViewController"; }

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    void willDisplayHeaderView(UIKit::UITableView& tableView, UIKit::UIView& view, long section) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UISwipeActionsConfiguration> trailingSwipeActionsConfiguration(
        UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

    UIKit::UIModalPresentationStyle adaptivePresentationStyle(
        UIKit::UIPresentationController& controller, const UIKit::UITraitCollection& traits) override;

private:
    void configureNavigation();

    // The one strong link from the screen into the module. The presenter's m_view must stay weak,
    // or the two would keep each other alive.
    std::shared_ptr<GroupSortPresenter> m_presenter;
    GroupSortDataSource m_dataSource;
    // Null until applyButton() has run, so code should go through that accessor and not read the
    // field.
    std::shared_ptr<UIKit::UIBarButtonItem> m_applyButton;
};

class GroupSortInteractor {
public:
    // Members are initialised in the order they are declared, not in the order written here.
    // m_untouchedModel stands above m_model, so the copy is taken before the argument is moved
    // away.
    explicit GroupSortInteractor(SortModel model) : m_untouchedModel(model), m_model(std::move(model)) {}

    void setPresenter(std::weak_ptr<GroupSortPresenter> presenter) { m_presenter = std::move(presenter); }
    void setView(std::weak_ptr<GroupSortViewController> view) { m_view = std::move(view); }
    const SortModel& model() const { return m_model; }
    void loadModel();
    // A change of the model, reported back; Apply is on while it differs
    // from the model the screen opened with.
    void change(const std::function<void(SortModel&)>& edit);

private:
    std::weak_ptr<GroupSortPresenter> m_presenter;
    std::weak_ptr<GroupSortViewController> m_view;
    // Const, so no edit can reach the model that changes are compared with; it also rules out
    // assigning one interactor to another. Keep it declared above m_model, as the constructor
    // depends on that order.
    const SortModel m_untouchedModel;
    SortModel m_model;
};

class GroupSortRouter {
public:
    // The model comes in by const reference and the edits land in the interactor's own copy, so
    // the caller's model stays as it was. The delegate is passed weakly: the caller has to keep it
    // alive to hear of the result.
    static std::shared_ptr<UIKit::UIViewController> viewController(
        GroupSortModuleType module, const SortModel& model, std::weak_ptr<GroupSortModuleDelegate> delegate);
    // Weak because the screen already owns the router by way of the presenter; a strong pointer
    // here would close a cycle.
    void setViewController(std::weak_ptr<UIKit::UIViewController> screen) {
        m_viewController = std::move(screen);
    }
    // The list of directions, pushed; its source is the column.
    void presentOrderSelectionScreen(const RIRavaRodidirov::Reports::SortableColumn& column,
                                     const SelectionModel& model, const SelectionConfiguration& configuration,
                                     std::weak_ptr<SelectionModuleDelegate> delegate);

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

// Shared from this so that the presenter can pass itself as the weak delegate of the list of
// directions. That works only once a shared_ptr owns it, so not from within its constructor.
class GroupSortPresenter final : public SelectionModuleDelegate,
                                 public std::enable_shared_from_this<GroupSortPresenter> {
public:
    GroupSortPresenter(std::weak_ptr<GroupSortViewController> view,
                       std::shared_ptr<GroupSortInteractor> interactor,
                       std::shared_ptr<GroupSortRouter> router);
    ~GroupSortPresenter() override;

    void setModule(GroupSortModuleType module) { m_module = module; }
    GroupSortModuleType module() const { return m_module; }
    void setDelegate(std::weak_ptr<GroupSortModuleDelegate> delegate) { m_delegate = std::move(delegate); }
    // Null when no delegate was set or when it has since been destroyed; test the result before
    // use.
    std::shared_ptr<GroupSortModuleDelegate> delegate() const { return m_delegate.lock(); }
    const SortModel& sortModel() const { return m_sortModel; }

    void load();
    void dataLoaded(const SortModel& model);
    void didSelect(const Foundation::IndexPath& indexPath);
    void removeSortOrder(const Foundation::IndexPath& indexPath);
    // The direction picked for the column the list was opened for.
    void didApply(const SelectionModel& model, const std::any& source) override;

private:
    // Returned by value, so the column stays valid while the model it was read from is being
    // changed.
    RIRavaRodidirov::Reports::SortableColumn sortableColumn(const Foundation::IndexPath& indexPath) const;
    void setOrder(RIRavaRodidirov::Reports::SortOrderType order,
                  const RIRavaRodidirov::Reports::SortableColumn& column);

    std::weak_ptr<GroupSortViewController> m_view;
    std::shared_ptr<GroupSortInteractor> m_interactor;
    std::shared_ptr<GroupSortRouter> m_router;
    std::weak_ptr<GroupSortModuleDelegate> m_delegate;
    GroupSortModuleType m_module = GroupSortModuleType::sort;
    // Has a value from the start, so sortModel() can be called before any model has been loaded.
    SortModel m_sortModel{{}, std::nullopt};
};

}  // namespace plexora
