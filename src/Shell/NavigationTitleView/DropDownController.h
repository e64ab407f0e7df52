/*
 * Holds the row model, the table type, the two protocols a host implements and the controller that
 * joins them. The controller does not own its data source or delegate; it asks them when the list
 * is loaded, shown, tapped or hidden, and carries on without rows or notifications once they are
 * gone. The table, the tap recognizer and the height constraint are its own, made when first
 * needed.
 */
#pragma once
// A short list of choices that opens from a screen's navigation title: on a
// phone it drops down under the navigation bar over the dimmed screen, on a
// tablet it is a popover on the title. The hosting screen supplies the rows
// and hears of the choice.

#include "Parent/ParentViewController.h"
#include "TableModel/PlainCellModel.h"

#include "UIKit/Forward.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UITableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class DropDownTitleView;

struct DropDownElement final : SelectionCellModel {
    DropDownElement(std::string elementId, std::string elementTitle, std::optional<std::string> elementSubTitle,
                    bool isElementSelected);
    ~DropDownElement() override;
    std::string title() const override { return titleText; }
    std::optional<std::string> subTitle() const override { return subTitleText; }
    bool isSelected() const override { return selected; }

    std::string id;
    std::string titleText;
    std::optional<std::string> subTitleText;
    bool selected = false;
};

// On a phone, hidden and default_ are set when the closing and opening animations end, so during a
// movement the value still names the state before it.
enum class PositionState { hidden, default_, extended };

class DropDownView : public UIKit::UITableView {
public:
    DropDownView();
    ~DropDownView() override;
    std::string className() const override;
};

// Indexes run from 0 to the count minus one. The title view asks for the count on each of its
// layout passes, so numberOfElements should be cheap and free of side effects.
class DropDownDataSource {
public:
    virtual ~DropDownDataSource();
    virtual long numberOfElements(DropDownView& view) = 0;
    virtual DropDownElement element(DropDownView& view, long index) = 0;
};

// An action sheet built from the same controller calls these methods too, with no list on screen,
// so an implementation should not count on a visible table.
class DropDownDelegate {
public:
    virtual ~DropDownDelegate();
    virtual void dropDownViewWillAppear(DropDownView&) {}
    virtual void didSelectIndex(DropDownView& view, long index) = 0;
    virtual void dropDownViewWillDisappear(DropDownView&) {}
};

class DropDownController : public ParentViewController,
                           public UIKit::UITableViewDataSource,
                           public UIKit::UITableViewDelegate,
                           public UIKit::UIGestureRecognizerDelegate {
public:
    DropDownController();
    ~DropDownController() override;

    PositionState position() const { return m_position; }
    std::shared_ptr<DropDownDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<DropDownDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    std::shared_ptr<DropDownDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<DropDownDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<DropDownTitleView> titleView() const { return m_titleView.lock(); }
    void setTitleView(std::weak_ptr<DropDownTitleView> titleView) { m_titleView = std::move(titleView); }
    const std::shared_ptr<DropDownView>& dropDownView();
    // At most five rows in full; a sixth peeks out by 10 points.
    UIKit::CGFloat defaultHeight();
    void pushToHiddenState(std::function<void()> completion, bool rotateArrow);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillTransition(UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) override;

    // The section is ignored: the list is treated as having just one.
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    bool gestureRecognizerShouldBegin(UIKit::UIGestureRecognizer& recognizer) override;

    std::string className() const override;

private:
    void pushToDefaultState(std::function<void()> completion);
    void applyChanges(std::function<void()> completion);
    void makeAlphaChange();
    void style(UIKit::UITableViewCell& cell, bool selected);
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& tapGesture();

    PositionState m_position = PositionState::hidden;
    // These three pointers are weak because their targets can own this controller: the title view
    // holds it, and a host screen holds it as a child while the list is open. Strong pointers back
    // would form cycles that are never freed.
    std::weak_ptr<DropDownDataSource> m_dataSource;
    std::weak_ptr<DropDownDelegate> m_delegate;
    std::weak_ptr<DropDownTitleView> m_titleView;
    std::shared_ptr<DropDownView> m_dropDownView;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
    // Null on a tablet, and on a phone until viewDidLoad has run.
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightAnchorConstraint;
};

}  // namespace plexora
