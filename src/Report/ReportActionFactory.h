#pragma once
// Builders of report action buttons: the swipe buttons of a record row, and
// the header buttons of a report screen (at most two, one on the offline
// copy, the rest under "more"). A header button carries its action's index as
// its tag; a tap looks the action up again by it.

#include "Dispatcher/PageComponentBarItems.h"
#include "Report/GridAction.h"
#include "Report/ReportAction.h"
#include "Report/SwipeCell/SwipeActionModel.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

// The presenter side of the report header: its actions, and performing one.
class ReportHeaderActionPresenter {
public:
    virtual ~ReportHeaderActionPresenter();
    virtual std::vector<ReportAction> headerActions(
        const std::optional<RIRavaRodidirov::Reports::Record>& record) = 0;
    // The record the presenter shows, when it shows one.
    virtual std::optional<RIRavaRodidirov::Reports::Record> presentedRecord() const { return std::nullopt; }
    virtual bool isReadingOfflineCopy() const = 0;
    // A header action was tapped (anchored at the bar button when there is one).
    virtual void didPerformHeaderAction(const ReportAction& action,
                                        const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem) = 0;
};

// The presenter side of the tablet grid header: the grid actions offered
// now (never `more`), and running one.
class GridHeaderActionPresenter : public GridActionPerformerProtocol {
public:
    ~GridHeaderActionPresenter() override;
    virtual std::vector<GridAction> gridActions() = 0;
};

class ReportActionFactory {
public:
    ReportActionFactory() = delete;

    class Swipe {
    public:
        explicit Swipe(std::vector<ReportAction> actions = {}) : m_actions(std::move(actions)) {}
        const std::vector<ReportAction>& actions() const { return m_actions; }
        std::vector<std::shared_ptr<SwipeActionModel>> swipeActions(
            const std::optional<UIKit::UIFont>& titleFont = std::nullopt) const;

    private:
        std::vector<ReportAction> m_actions;
    };

    class Header {
    public:
        explicit Header(std::weak_ptr<ReportHeaderActionPresenter> presenter);
        void refreshActions();
        const std::vector<ReportAction>& actions() const { return m_actions; }
        // One item per action, in reverse order (the bar reads them left to right).
        std::vector<PageComponentBarButtonItem> pageComponentBarButtonItems() const;
        // The action of a tapped button (its tag).
        void headerMenuActionTapped(long tag, const std::shared_ptr<UIKit::UIBarButtonItem>& sender);

    private:
        std::weak_ptr<ReportHeaderActionPresenter> m_presenter;
        std::vector<ReportAction> m_actions;
    };

    // The tablet grid header: the grid actions that fit the window's width as
    // buttons, the rest under a final `more`. A compact window keeps only add;
    // a regular one folds group, sort and the report actions.
    class GridHeader {
    public:
        GridHeader(std::weak_ptr<GridHeaderActionPresenter> presenter,
                   UIKit::UIUserInterfaceSizeClass sizeClass);
        void refreshActions(UIKit::UIUserInterfaceSizeClass sizeClass);
        const std::vector<GridAction>& actions() const { return m_actions; }
        // One button per action, in reverse order; a button's tag is its action's index.
        const std::vector<std::shared_ptr<UIKit::UIBarButtonItem>>& barButtons() const {
            return m_barButtons;
        }
        const std::vector<PageComponentBarButtonItem>& pageButtons() const { return m_pageButtons; }
        // The button an action anchors on: its own, else `more`, else none.
        std::shared_ptr<UIKit::UIBarButtonItem> barButton(const GridAction& action) const;
        const PageComponentBarButtonItem* pageButton(const GridAction& action) const;

    private:
        std::optional<std::size_t> anchorIndex(const GridAction& action) const;

        std::weak_ptr<GridHeaderActionPresenter> m_presenter;
        std::vector<GridAction> m_actions;
        std::vector<std::shared_ptr<UIKit::UIBarButtonItem>> m_barButtons;
        std::vector<PageComponentBarButtonItem> m_pageButtons;
    };
};

}  // namespace plexora
