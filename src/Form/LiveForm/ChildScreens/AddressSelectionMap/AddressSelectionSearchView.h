/*
 * Sets out how the sheet and its screen talk: events leave through the delegate, rows come in
 * through the data source, and both are held weakly, so their owner must keep them alive. The
 * screen sets the delegate, calls install once it has a view, and later passes on keyboard and
 * size changes. Table, search bar and recents cells call the sheet directly through the interfaces
 * it implements.
 */
#pragma once
// The address picker's draggable, blurred bottom sheet: a drag bar, a search
// bar, a button that centres the map on the device, and a table of the
// map-centre address and the recents, or of the search results. The sheet
// rests expanded (50 below the safe-area top) or collapsed (showing the
// search bar and exactly the first row); a drag or a fling moves it between.

#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressRecentsCell.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapProtocols.h"

#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIVisualEffectView.h"

namespace plexora {

class AddressSelectionSearchView;

// What the screen hears from the sheet. Each call passes the sheet itself, and none is made once
// the delegate has been destroyed.
class AddressSelectionSearchViewDelegate {
public:
    virtual ~AddressSelectionSearchViewDelegate();
    // The percentage is a fraction, 0 collapsed and 1 expanded, and can leave that range during a
    // drag. Duration is in seconds and is 0 for steps that follow a finger.
    virtual void searchViewDidChangeFramePercentage(AddressSelectionSearchView& view, double percentage,
                                                    bool animated, double duration) = 0;
    // nullopt means the search was dropped; a string, even an empty one, is the text in the field
    // after an edit.
    virtual void searchViewTextDidChange(AddressSelectionSearchView& view,
                                         const std::optional<std::string>& text) = 0;
    virtual void searchViewDidSelectRowAt(AddressSelectionSearchView& view,
                                          const Foundation::IndexPath& indexPath) = 0;
    virtual void searchViewDidTapUseAt(AddressSelectionSearchView& view,
                                       const Foundation::IndexPath& indexPath) = 0;
    // Arrives after the sheet has been sent to its collapsed place.
    virtual void searchViewDidTapLocationButton(AddressSelectionSearchView& view) = 0;
};

// Create it through a shared_ptr: the sheet hands out owning pointers to itself when it builds its
// parts.
class AddressSelectionSearchView final : public UIKit::UIVisualEffectView,
                                         public AddressRecentsCellDelegate,
                                         public UIKit::UITableViewDataSource,
                                         public UIKit::UITableViewDelegate,
                                         public UIKit::UISearchBarDelegate {
public:
    // The offset of the expanded sheet below the safe-area top.
    static constexpr UIKit::CGFloat expandedOffset = 50;
    // A fling faster than this (points per second) opens or closes the sheet.
    static constexpr UIKit::CGFloat flingVelocity = 1000;

    AddressSelectionSearchView();
    ~AddressSelectionSearchView() override;

    // Null when no delegate was set or it has been destroyed.
    std::shared_ptr<AddressSelectionSearchViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<AddressSelectionSearchViewDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    // This accessor and the three below aren't const because the first call to any of them builds
    // all the parts.
    const std::shared_ptr<UIKit::UITableView>& tableView();
    const std::shared_ptr<UIKit::UISearchBar>& searchBar();
    const std::shared_ptr<UIKit::UIButton>& locationButton();
    const std::shared_ptr<UIKit::UIView>& dragBar();
    // Null until install has run.
    const std::shared_ptr<UIKit::NSLayoutConstraint>& topConstraint() const { return m_topConstraint; }
    UIKit::CGFloat minimumTableHeight() const { return m_minimumTableHeight; }

    // --- Geometry --------------------------------------------------------------------
    UIKit::CGFloat collapsedHeight();
    UIKit::CGFloat offset() const;
    // An offset from the safe-area top, in the same terms as offset(), and the dividing line for a
    // slow release.
    UIKit::CGFloat medianHeight();
    double percentageOfFrame();
    bool isCollapsed();

    // Adds the sheet to the screen's view, collapsed.
    void install(UIKit::UIView& view, std::weak_ptr<AddressSelectionSearchViewDataSource> dataSource);
    void reload();
    // For a change of the screen's size, called while the transition is being prepared; it moves
    // the sheet and doesn't reload the rows.
    void reload(UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator);
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration);
    // Velocity is in points per second and sets the duration; pass 0 for the standard 0.3 seconds.
    // This also ends a running search, which animateToMaximum doesn't.
    void animateToMinimum(UIKit::CGFloat velocity, bool animated);
    void animateToMaximum(UIKit::CGFloat velocity, bool animated);
    // Set the offset first: this reports it to the delegate and then lays out the superview.
    void animateLayoutIfNeeded(double duration, bool animated);
    void cancelSearch();
    void pan(UIKit::UIGestureRecognizer& recognizer);
    void locationButtonPressed();

    // --- AddressRecentsCellDelegate ---------------------------------------------------
    void addressRecentsCell(AddressRecentsCell& cell, const Foundation::IndexPath& indexPath) override;

    // --- The table ---------------------------------------------------------------------
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForHeader(UIKit::UITableView& tableView, long section) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;
    void scrollViewWillBeginDragging(UIKit::UIScrollView& scrollView) override;

    // --- The search bar -------------------------------------------------------------------
    void searchBarTextDidBeginEditing(UIKit::UISearchBar& searchBar) override;
    void searchBarTextDidChange(UIKit::UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UIKit::UISearchBar& searchBar) override;
    void searchBarCancelButtonClicked(UIKit::UISearchBar& searchBar) override;
    void searchBarTextDidEndEditing(UIKit::UISearchBar& searchBar) override;

    std::string className() const override { return "AddressSelectionSearchView"; }

private:
    void configure();
    // Changes only the constraint's constant. The frame follows at the next layout, so code that
    // reads the frame right after this still sees the old place.
    void setOffset(UIKit::CGFloat offset);
    void tellFraction(double duration, bool animated);
    void collapseOrExpand(UIKit::UIPanGestureRecognizer& recognizer);
    UIKit::CGFloat superviewHeight() const;

    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<UIKit::UISearchBar> m_searchBar;
    std::shared_ptr<UIKit::UIButton> m_locationButton;
    std::shared_ptr<UIKit::UIView> m_dragBar;
    // Holds the sheet's position; the open fraction and the median test are worked out from it.
    std::shared_ptr<UIKit::NSLayoutConstraint> m_topConstraint;
    std::weak_ptr<AddressSelectionSearchViewDelegate> m_delegate;
    std::weak_ptr<AddressSelectionSearchViewDataSource> m_dataSource;
    // Whether the current drag on the rows may also move the sheet.
    bool m_canListenTableViewScroll = false;
    UIKit::CGPoint m_oldContentOffset;
    // Height of the first row as last displayed. 50, the same as the table's estimated row height,
    // stands in until a row has been shown, so collapsedHeight has a usable value during install.
    UIKit::CGFloat m_minimumTableHeight = 50;
    bool m_configured = false;
};

}  // namespace plexora
