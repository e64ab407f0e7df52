#pragma once
// How the parts of the report listing module talk: what the presenter asks
// of its screen (phone or tablet), what the screen asks of its presenter, and
// the router's own navigation.

#include "Report/GridAction.h"
#include "Report/QueryElement.h"
#include "Report/QuickView/Layout/ReportLayoutProtocols.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ReportActionFactory.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterPresenter.h"
#include "Report/ReportFooter/ReportFooterPresenter.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "PluginController/Views/ActionLoadingProtocol.h"
#include "PluginController/Views/ProgressiveLoadingProtocol.h"

#include "Base/Error.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

struct PageComponentBarButtonItem;
class SearchModel;
class SearchModuleDelegate;

// What the presenter tells its screen.
class QuickViewViewProtocol : public ReportLoadingView, public ReportFooterViewProtocol {
public:
    ~QuickViewViewProtocol() override;

    virtual void showReport(const std::shared_ptr<QuickViewDataSource>& dataSource, bool resetSelection) = 0;
    virtual void updateCount(std::optional<int> count) = 0;
    // The count request failed: said where the total shows.
    virtual void countFailed() { updateCount(std::nullopt); }
    // The controls the search and filter screens are anchored to; none on phones.
    virtual std::shared_ptr<UIKit::UIBarButtonItem> searchBarButtonItem() const { return nullptr; }
    virtual std::shared_ptr<UIKit::UIBarButtonItem> filterBarButtonItem() const { return nullptr; }

    virtual void showContentLoader() = 0;
    virtual void handleError(const Base::Error& error) = 0;
    virtual void hideErrorMessage() = 0;
    virtual void showContentMessage(const std::string& message) = 0;
    virtual void hideContentMessage() = 0;
    // Takes the action loader down, then runs the completion.
    virtual void hideActionLoading(std::function<void()> completion) = 0;
    // The download progress card of the screen.
    virtual ProgressiveLoadingProtocol& progressiveLoading() = 0;
    // Selection mode for a bulk action, and back.
    virtual void prepareForSelectionMode(const ReportAction& action) = 0;
    // The record a record page opened over the listing now shows, after a
    // reload took the rows' marks (a tablet marks its row, a phone nothing).
    virtual void markShownRecord(const std::string&) {}
    virtual void resetViewToNormalState() = 0;
    // Select all, up to the limit, and deselect all (a footer's buttons).
    virtual void selectAll() {}
    virtual void deselectAll() {}
};

// What the screen asks of its presenter.
class QuickViewPresenterProtocol : public RecordListingInteractionProtocol,
                                   public virtual ReportLoadPresenterProtocol,
                                   public GridHeaderActionPresenter,
                                   public virtual CustomFilterPresenterProtocol {
public:
    ~QuickViewPresenterProtocol() override;

    virtual void viewDidLoad() = 0;
    virtual void viewDidChangeScrollView(const std::shared_ptr<UIKit::UIView>& scrollView) = 0;
    virtual bool canSelectRow(const Foundation::IndexPath& indexPath,
                              const std::optional<ReportAction>& action) = 0;
    virtual std::vector<RIRavaRodidirov::Reports::Record> records(
        const std::vector<Foundation::IndexPath>& indexPaths) = 0;
    virtual void didSelectColumn(const RIRavaRodidirov::Column& column, UIKit::UIView& sender) = 0;
    virtual void didTapButton(UIKit::UIView& button, const QueryElement& element) = 0;
    virtual void didToggleOrder(const QueryElement& element) = 0;
    // A chip's filter opens on the chip; with none, on the screen's filter button.
    virtual void didTapQueryElement(const QueryElement& element,
                                    const std::shared_ptr<UIKit::UIView>& chip) = 0;
    virtual std::shared_ptr<UIKit::UIViewController> detailView(
        const RIRavaRodidirov::Reports::Record& record) = 0;
    virtual void previewFile(const std::string& url, const RIRavaRodidirov::Column& column,
                             const std::optional<RIRavaRodidirov::Reports::Record>& record) = 0;

    // A footer operation button was pressed.
    virtual void performFooterOperation(FooterViewActionType action, UIKit::UIButton& sender) = 0;
    // A grid header entry, a record action chosen on one record, or a bulk
    // action on several.
    using GridHeaderActionPresenter::didPerform;
    virtual void didPerform(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                            const RIRavaRodidirov::Reports::Record& record) = 0;
    virtual void didPerform(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                            const std::vector<RIRavaRodidirov::Reports::Record>& records,
                            const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem) = 0;
    // A bulk action pressed on a view (the tablet's report header button).
    virtual void didPerformOnRecords(const ReportAction& action,
                                     RIRavaRodidirov::Reports::MenuPosition position,
                                     const std::vector<RIRavaRodidirov::Reports::Record>& records,
                                     const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
};

// The module's navigation.
class QuickViewRouterProtocol : public ReportRouterProtocol {
public:
    ~QuickViewRouterProtocol() override;

    virtual void showSelectionMenuOptions(const std::vector<ColumnAction>& actions, UIKit::UIView& through,
                                          std::function<void(ColumnAction)> completion) = 0;
    virtual void showCriteriaDeletionConfirmation(const QueryElement& element, bool hasMultipleCriteria,
                                                  UIKit::UIView& on,
                                                  std::function<void(CriteriaRemoveOptions)> completion) = 0;
    virtual void setAdjustableScrollView(const std::shared_ptr<UIKit::UIView>& scrollView) = 0;
    // Pushes a screen onto the module's navigation stack.
    virtual void push(const std::shared_ptr<UIKit::UIViewController>& screen) = 0;
    // The search screen over the report's columns, as a popover on the
    // anchor when there is one (a phone shows it full screen); the given
    // column's condition opens at once on a phone.
    virtual void presentSearch(const SearchModel& searchModel, std::weak_ptr<SearchModuleDelegate> delegate,
                               const std::optional<RIRavaRodidirov::Column>& column,
                               const std::optional<ActionAnchor>& anchor) = 0;
    // The grid header's overflow menu: one entry per grid action, then
    // cancel; a pick goes back to the handler with the same anchor.
    virtual void showGridActionChooser(const std::vector<GridAction>& actions, const ActionAnchor& anchor,
                                       std::weak_ptr<GridActionPerformerProtocol> handler) = 0;
};

}  // namespace plexora
