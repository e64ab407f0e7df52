#pragma once
// The rows listing of a sub-form field: a grouped table, one section per
// row, showing each row's summary, the row editor in place for the one
// expanded row, or a spinner while a row is being added. Bar buttons add
// rows and enter delete mode; an empty listing says so and offers an add
// button; a long press reorders rows when the sub-form allows it.

#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportProtocols.h"
#include "Parent/ParentViewController.h"
#include "PluginController/KeyboardToggleProtocol.h"
#include "PluginController/NavigationBarPopProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class SubFormInlineCell;
class SubFormReportPresenter;

class SubFormReportViewController final : public ParentViewController,
                                          public SubFormReportViewProtocol,
                                          public KeyboardToggle<SubFormReportViewController>,
                                          public UIKit::UITableViewDataSource,
                                          public UIKit::UITableViewDelegate {
public:
    explicit SubFormReportViewController(UIKit::UITableViewStyle style);
    ~SubFormReportViewController() override;
    std::string className() const override;

    const std::shared_ptr<SubFormReportPresenter>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<SubFormReportPresenter> presenter) {
        m_presenter = std::move(presenter);
    }
    RIRavaRodidirov::FormLayoutType layoutType = RIRavaRodidirov::FormLayoutType::labelTrailing;
    const std::shared_ptr<UIKit::UITableView>& tableView();
    const std::shared_ptr<UIKit::UIView>& noContentContainerView();
    const std::shared_ptr<UIKit::UIButton>& addRecordButton();
    SubFormInlineCell& inlineCell();

    // --- View life ---------------------------------------------------------------------
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;

    // --- Keyboard and the field being edited ------------------------------------------------------
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;
    // A cell of the inline editor began editing: its frame is scrolled into view.
    void notificationScroll(const Foundation::Notification& notification);
    void scrollViewDidEndDragging(UIKit::UIScrollView& scrollView, bool willDecelerate) override;

    // --- Controls ------------------------------------------------------------------------
    void configureBarButtons();
    void addRecord();
    void switchToDeleteMode();
    void switchToNormalMode();
    void deleteRecords();
    void backBarButtonAction();
    void collapseInLineCell();
    // The drag of a row: began, moved over another row, ended. While it
    // lasts the row's cell is hidden and a picture of it follows the finger.
    void longPressGestureRecognized(UIKit::UIGestureRecognizer& recognizer);
    bool isReordering() const { return m_dragged.has_value(); }
    // The floating picture of the dragged row; none when no drag is on.
    const std::shared_ptr<UIKit::UIImageView>& cellSnapShot() const { return m_cellSnapShot; }
    // A picture of the view as an image view with a soft shadow.
    static std::shared_ptr<UIKit::UIImageView> snapshopOfCell(const UIKit::UIView& inputView);

    // --- SubFormReportViewProtocol -----------------------------------------------------------
    FormViewMode viewMode() const override;
    void reloadLayoutChanges() override;
    void reloadData() override;
    void reloadRows(const std::vector<Foundation::IndexPath>& indexPaths) override;
    void reloadSections(const std::vector<int>& sections) override;
    void insertSections(const std::vector<int>& sections) override;
    void deleteSections(const std::vector<int>& sections) override;
    void beginUpdates() override;
    void endUpdates() override;
    void remeasureRows(bool animated) override;
    void scroll(const Foundation::IndexPath& indexPath, bool animated) override;
    void scroll(const std::shared_ptr<UIKit::UIView>& view, bool animated) override;
    void reloadInlineCell(const SubFormRecordViewModel& record, const SubFormViewModel& subForm) override;
    void showNoContentView() override;
    void hideNoContentView() override;
    void disableRightBarButtons() override;
    void enableRightBarButtons() override;
    void configureToolTipTap() override;
    void setNavigationTitle(const std::string& title, const std::optional<std::string>& subTitle) override;
    void showPop(const std::optional<std::string>& text, std::optional<double> duration) override;
    void hidePop() override;
    void cancelReorder() override;

    // --- Table -------------------------------------------------------------------------------
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void commitEditingStyle(UIKit::UITableView& tableView, UIKit::UITableViewCellEditingStyle style,
                            const Foundation::IndexPath& indexPath) override;
    UIKit::UITableViewCellEditingStyle editingStyleForRow(UIKit::UITableView& tableView,
                                                          const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForRow(UIKit::UITableView& tableView,
                                const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat estimatedHeightForRow(UIKit::UITableView& tableView,
                                         const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    // Shows the dragged row where it now is and takes its picture away.
    void endReorder();
    std::shared_ptr<SubFormReportPresenter> m_presenter;
    UIKit::UITableViewStyle m_style;
    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<UIKit::UIBarButtonItem> m_addBarButton;
    std::shared_ptr<UIKit::UIBarButtonItem> m_deleteBarButton;
    std::shared_ptr<UIKit::UIButton> m_addRecordButton;
    std::shared_ptr<UIKit::UIView> m_noContentContainerView;
    std::shared_ptr<SubFormInlineCell> m_inlineCell;
    NavigationBarPopTap m_barTap;
    std::shared_ptr<UIKit::UILongPressGestureRecognizer> m_longPress;
    // The drag slots of this screen: the row being dragged (by entry id; its
    // section is looked up at each use) and its floating picture. Each
    // listing has its own.
    std::optional<std::string> m_dragged;
    std::shared_ptr<UIKit::UIImageView> m_cellSnapShot;
    // Rows to measure again when a presented row editor goes: measuring a
    // long listing nobody sees on each keystroke would cost per row.
    bool m_remeasuresOnAppear = false;
};

}  // namespace plexora
