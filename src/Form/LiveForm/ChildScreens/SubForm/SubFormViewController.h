#pragma once
// The screen of a sub-form row editor: a table of the row's field cells,
// the same cells the form shows. Presented inside its own navigation
// controller with a Done button, or embedded in a cell of the rows listing
// (inline). It only shows the presenter's data source.

#include "Form/LiveForm/ChildScreens/SubForm/SubFormProtocols.h"
#include "Form/LiveForm/Helpers/DisabledBanner.h"
#include "Parent/ParentNavigationController.h"
#include "Parent/ParentViewController.h"
#include "PluginController/KeyboardToggleProtocol.h"
#include "PluginController/NavigationBarPopProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"

#include <map>
#include <memory>
#include <string>

namespace plexora {

class SubFormViewController final : public ParentViewController,
                                    public SubFormViewProtocol,
                                    public DisabledBannerProtocol,
                                    public KeyboardToggle<SubFormViewController>,
                                    public UIKit::UITableViewDataSource,
                                    public UIKit::UITableViewDelegate {
public:
    explicit SubFormViewController(UIKit::UITableViewStyle style);
    ~SubFormViewController() override;
    std::string className() const override;

    void setInline(bool on) { m_isInline = on; }
    RIRavaRodidirov::FormLayoutType layoutType() const { return m_layoutType; }
    const std::shared_ptr<SubFormPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<SubFormPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::shared_ptr<UIKit::UITableView>& tableView();

    // --- View life ---------------------------------------------------------------------
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void submitTapped();

    // --- SubFormViewProtocol -----------------------------------------------------------
    // The presenter's mode; the traits' without one.
    FormViewMode viewMode() const;
    FormViewMode traitsViewMode() const override;
    std::optional<RIRavaRodidirov::ThemeInfo> theme() const override;
    std::shared_ptr<UIKit::UIView> rootView() const override { return viewIfLoaded(); }
    std::shared_ptr<UIKit::UITableView> table() override { return tableView(); }
    bool isInline() const override { return m_isInline; }
    void setLayoutType(RIRavaRodidirov::FormLayoutType type) override { m_layoutType = type; }
    void reloadData() override;
    void reloadViewMode() override;
    void reloadContentInset(bool animated) override;
    void reloadRows(const std::vector<Foundation::IndexPath>& indexPaths, bool animated) override;
    void reloadLoaderForCells(const std::vector<Foundation::IndexPath>& indexPaths) override;
    void reloadProgressForCells(const std::vector<Foundation::IndexPath>& indexPaths) override;
    void showDisabledBanner(bool animated, std::optional<double> autoDismissIn) override;
    void hideDisabledBanner(bool animated) override;
    void hideDisabledBanner(const Foundation::IndexPath& except) override;
    void endEditing() override;
    // The banner shows over the listing that hosts an inline editor.
    DisabledBanner& disabledBanner() override;
    UIKit::UIViewController& disabledSourceController() override;
    using UIKit::UIViewController::dismiss;
    void dismiss() override;
    void showPop(const std::optional<std::string>& text, std::optional<double> duration) override;
    void hidePop() override;
    void addNavigationBarTap() override;
    void showARLimitationBanner() override;
    void setHiddenForCapture(bool hidden) override;

    // --- Keyboard, scrolling and rotation ------------------------------------------------------
    bool shouldRespondForKeyboardNotification() const override { return true; }
    // A presented editor keeps its fields above the keyboard; an inline one
    // leaves that to the listing it sits in.
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;

    // --- Table -----------------------------------------------------------------------------
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForFooter(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForFooter(UIKit::UITableView& tableView, long section) override;

private:
    void registerClasses();
    void configureBarButtonItems();

    bool m_isInline = false;
    RIRavaRodidirov::FormLayoutType m_layoutType = RIRavaRodidirov::FormLayoutType::labelTrailing;
    std::shared_ptr<SubFormPresenterProtocol> m_presenter;
    UIKit::UITableViewStyle m_style;
    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_leading;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_trailing;
    NavigationBarPopTap m_barTap;
    std::map<std::string, std::shared_ptr<UIKit::UITableViewCell>> m_webViewCells;
    std::shared_ptr<DisabledBanner> m_disabledBanner;
};

// The navigation controller a presented row editor lives in.
class SubFormNavigationController final : public ParentNavigationController {
public:
    using ParentNavigationController::ParentNavigationController;
    ~SubFormNavigationController() override;
    // Fades the editor in after the capture screens it hid behind.
    void showView(bool animated);
};

}  // namespace plexora
