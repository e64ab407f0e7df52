#pragma once
// The live form screen: one table of the form's fields, one row per field in
// compact mode, one section cell of side-by-side column tables per section
// in regular mode (a tablet at regular width). It holds no form data: the
// presenter's data source owns the view models. Around the table: section
// headers, the footer of the form's buttons, the floating save-as-draft
// button, the disabled-field banner, the bar buttons and title, and its
// adaptation to size changes, the keyboard and an embedding page.

#include "Dispatcher/ModuleProtocols.h"
#include "Form/LiveForm/Column/DequeueManager.h"
#include "Form/LiveForm/Column/SectionColumnViewCell.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/HeaderFooterViews/FormFooterView.h"
#include "Form/LiveForm/Helpers/DisabledBanner.h"
#include "Parent/ParentViewController.h"
#include "Parent/RefreshViewProtocol.h"
#include "PluginController/KeyboardToggleProtocol.h"
#include "PluginController/NavigationPanProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/KeyValueObservation.h"
#include "UIKit/UITableView.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

class FormPresenterProtocol;

class FormViewController : public ParentViewController,
                           public FormViewProtocol,
                           public DisabledBannerProtocol,
                           public NavigationPanProtocol,
                           public ErrorHandling<FormViewController>,
                           public ContentLoading<FormViewController>,
                           public KeyboardToggle<FormViewController>,
                           public RefreshViewProtocol,
                           public ComponentUIConfirmingProtocol,
                           public SectionColumnViewDelegate,
                           public DequeueManagerProtocol,
                           public ThemeHandlingProtocol,
                           public UIKit::UITableViewDataSource,
                           public UIKit::UITableViewDelegate {
public:
    enum class FirstResponderError : unsigned char { notFocusable, noVisibleCell };
    struct FirstResponderResult {
        bool becameFirstResponder = false;
        std::optional<FirstResponderError> errorType;
    };

    explicit FormViewController(UIKit::UITableViewStyle style);
    ~FormViewController() override;

    // --- Stored state -------------------------------------------------------------
    const std::shared_ptr<FormPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<FormPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    std::shared_ptr<ComponentUIDelegate> componentUIDelegate() const { return m_componentUIDelegate.lock(); }
    void setComponentUIDelegate(std::weak_ptr<ComponentUIDelegate> delegate) {
        m_componentUIDelegate = std::move(delegate);
    }
    DequeueManager& dequeueManager() override { return m_dequeueManager; }
    bool isTransitioning() const { return m_isTransitioning; }
    const std::map<std::string, std::shared_ptr<UIKit::UITableViewCell>>& staticCells() const {
        return m_staticCells;
    }
    DisabledBanner& disabledBanner() override;
    UIKit::UIViewController& disabledSourceController() override { return *this; }
    const std::shared_ptr<UIKit::UITableView>& tableView();
    const std::shared_ptr<UIKit::UIButton>& saveAsDraftButton() const { return m_saveAsDraftButton; }
    const std::shared_ptr<UIKit::UIBarButtonItem>& showDraftBarButton() const { return m_showDraftBarButton; }
    const std::shared_ptr<FormFooterView>& footerView() const { return m_footerView; }
    const std::shared_ptr<FormFooterView>& footerModernView() const { return m_footerModernView; }
    bool hasContentSizeObserver() const { return m_hasContentSizeObserver; }
    static constexpr const char* contentSizeObserverKeyPath = "contentSize";
    const std::map<std::string, std::shared_ptr<UIKit::UITableViewCell>>& webViewCells() const {
        return m_webViewCells;
    }

    // --- View life ------------------------------------------------------------------
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Leaving its container (a host's pop) takes the form's own action card
    // along: it covers the container, which stays.
    void willMove(UIKit::UIViewController* parent) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    // Sets the flag a trait transition keeps up until the trait change ends.
    void willTransition(const UIKit::UITraitCollection& traits);

    // --- FormViewProtocol -------------------------------------------------------------
    void handle(const Base::Error& error) override;
    std::shared_ptr<Foundation::NSUserActivity> stateRestoreUserActivity() const override;
    FormViewMode viewMode() const override;
    std::optional<RIRavaRodidirov::ThemeInfo> theme() override;
    std::shared_ptr<UIKit::UIView> rootView() const override;
    void endEditing() override;
    void hideErrorMessage() override;
    using ContentLoadingProtocol::showContentLoader;
    void showContentLoader() override;
    void hideContentLoader() override;
    void setTableViewHidden(bool hidden) override;
    void showActionLoader() override;
    void showActionLoader(const std::optional<std::string>& message) override;
    void completeLoading(const std::optional<std::string>& message, LoaderCompletionType type,
                         std::function<void()> completion) override;
    void completeLoading(const std::optional<std::string>& message, LoaderCompletionType type) override;
    void hideActionLoader(bool animated) override;
    void hideActionLoader(bool animated, std::function<void()> completion) override;
    void showDisabledBanner(bool animated, std::optional<double> autoDismissIn) override;
    void toastAlertForDraft(const std::string& message, bool animated, std::optional<double> autoDismissIn,
                            bool shouldVibrate) override;
    void hideDisabledBanner(bool animated) override;
    void hideDisabledBanner(const ViewModelColumnPosition& except) override;
    void showARLimitationBanner() override;
    void configureTitle(const std::optional<std::string>& title) override;
    void replaceTitle(const std::string& title) override { setTitle(title); }
    void configureRightBarButtonItems(const std::vector<FormBarButtonTypes>& types) override;
    void hideShowDraftsButton() override;
    void reloadData(bool animated) override;
    void resetTable() override;
    void registerClasses() override;
    void reloadView(const std::vector<ViewModelOperation>& operations,
                    const FieldAccessPathCollection& fieldAccessPathCollection) override;
    void beginUpdates() override;
    void endUpdates() override;
    void reload(const Positions& fieldPositions, bool animated) override;
    void reloadLoaderForCells(const Positions& positions) override;
    void reloadLocationInfoForCells(const Positions& positions) override;
    void reloadHighLightForCells(const Positions& positions) override;
    void reloadKeyboardAccessoryContentsForCells(const Positions& positions) override;
    void reloadWebViewHeightForCells(const Positions& positions) override;
    void reloadProgressForCells(const Positions& positions) override;
    void reloadValuesForCells(const Positions& positions) override;
    void scroll(const ViewModelColumnPosition& position) override;
    // Brings a view inside the table into sight (regular mode).
    void scroll(const std::shared_ptr<UIKit::UIView>& view, bool animated) override;
    void reloadFooter() override;
    void reloadNormalFooter();
    void reloadModernFooter();
    void dismiss(std::function<void()> completion) override;
    void dismissNavigation(std::function<void()> completion) override;
    using UIKit::UIViewController::dismiss;
    std::shared_ptr<UIKit::UIViewControllerPreviewing> registerForPreviewing(
        const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>& delegate,
        const std::shared_ptr<UIKit::UIView>& sourceView) override;
    void unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>& context) override;

    // --- Navigation, banners, errors, refresh -----------------------------------------------
    bool allowNavigationPan() const override;
    bool shouldAllowParentNavigationPan() const override;
    void dismissalAction(bool canDismiss, std::function<void(bool)> completion) override;
    void networkFailureReloadData() override;
    void refreshView() override;
    void leftBarButtonAction();
    void saveAsDraftPressed();
    void showDrafts();
    void showDraftsInPage();
    bool shouldShowSaveAsDraftButton() const;
    bool isFormShowninPopupWindow() const;

    // --- Table --------------------------------------------------------------------------------
    std::vector<Foundation::IndexPath> indexPathsForVisibleRows();
    std::vector<std::shared_ptr<UIKit::UITableViewCell>> visibleCells();
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(const Foundation::IndexPath& indexPath);
    bool isTableViewFooterVisible();
    void fillWebViewCell(const FieldViewModel& viewModel);
    // The held cell of a notes field; on phones made, empty, the first time
    // its row is shown, its page loaded then.
    std::shared_ptr<UIKit::UITableViewCell> heldWebViewCell(const FieldViewModel& viewModel);
    // On phones: the classes of the field's cells on the table, registered the
    // first time one of its rows is shown.
    void registerFieldCells(const FieldViewModel& viewModel);
    // On tablets: the pool's registration; nothing on phones.
    void register_(const std::optional<CellClass>& cellClass, const std::string& identifier);

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForRow(UIKit::UITableView& tableView,
                                const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat estimatedHeightForRow(UIKit::UITableView& tableView,
                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForHeader(UIKit::UITableView& tableView, long section) override;
    void willDisplayHeaderView(UIKit::UITableView& tableView, UIKit::UIView& view, long section) override;
    std::shared_ptr<UIKit::UIView> viewForFooter(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForFooter(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForFooter(UIKit::UITableView& tableView, long section) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const Foundation::IndexPath& indexPath) override;
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;
    void scrollViewWillBeginDragging(UIKit::UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIKit::UIScrollView& scrollView, bool willDecelerate) override;

    // --- Layout adaptation ------------------------------------------------------------------------
    void reloadViewMode();
    // The table places rows not shown yet at one estimate on a phone.
    void applyRowEstimates();
    void reloadContentInset(bool animated);
    void reloadSize();
    void reloadColoumnHeight();
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;
    void disableComponentScrolling() override;
    bool shouldEnableComponentScrolling(int heightPropertyType) const override;
    // Whether a view of the form holds the window's focus.
    bool holdsFocusedField() const;
    bool canMakeFirstTextInputFieldFirstResponder() const;
    FirstResponderResult makeFirstTextInputFiedlFirstResponder(UIKit::UITableView& table);

    std::string className() const override;

private:
    void configureTableView();
    void configureDefalutTableProperties();
    void configureBarButtonItems();
    void addSaveAsDraftAtBottom();
    // Shows or hides the floating button; while it shows, the form's content
    // and scroll indicator end above it. The offset stays: the fields in
    // sight do not move.
    void setSaveAsDraftButtonShown(bool shown);
    static constexpr UIKit::CGFloat saveAsDraftButtonHeight = 83;
    UIKit::CGFloat saveAsDraftRoom();
    void reloadSaveAsDraftRoom();
    void refreshSaveAsDraftTitle();
    void recolourSaveAsDraftButton();
    void notificationScroll(const Foundation::Notification& notification);
    void contentSizeChanged(const UIKit::CGSize& old, const UIKit::CGSize& now);
    void reloadCompactView(const std::vector<ViewModelOperation>& operations);
    void reloadRegularView(const std::vector<ViewModelOperation>& operations,
                           const FieldAccessPathCollection& fieldAccessPathCollection);
    // The tallest column of a section cell, at least 1.
    static UIKit::CGFloat columnsHeight(SectionColumnViewCell& cell);
    // Refits the cell's columns and lays them out at the row's width in a
    // row grown to hold them; answers the tallest column.
    static UIKit::CGFloat fitColumns(SectionColumnViewCell& cell, UIKit::CGFloat rowWidth);
    // The library sections the table shows; none without a presenter.
    const std::vector<SectionFieldViewModel>* sections() const;
    const SectionFieldViewModel* section(long index) const;
    // One in-place refresh: in regular mode through the section cells, in
    // compact mode through the visible cell of each position.
    enum class UpdatesIn : unsigned char { never, regular, both };
    enum class OtherCells : unsigned char { reload, leave };
    // In regular mode, each group's visible section row, its cell and its section.
    void forEachVisibleSection(
        const Positions& positions,
        const std::function<void(const Foundation::IndexPath&, const std::shared_ptr<UIKit::UITableViewCell>&,
                                 const ViewModelPositionGroup&, const SectionFieldViewModel&)>& body);
    void refreshCells(
        const Positions& positions, UpdatesIn updates, OtherCells others,
        const std::function<void(SectionColumnViewCell&, const std::vector<ViewModelColumnPositionGroup>&,
                                 const SectionFieldViewModel&)>& inSection,
        const std::function<void(UIKit::UITableViewCell&, const FieldViewModel*)>& inRow,
        bool needsViewModel);
    // The footer view in the slot, made on first use (its identifier and
    // arrangement stay), showing the footer under the table at its width.
    void showFooter(std::shared_ptr<FormFooterView>& slot, const std::string& identifier,
                    const FormFooterViewModel& footer, FormFooterViewHelper::FormFooterViewType arrangement);

    std::shared_ptr<FormPresenterProtocol> m_presenter;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    DequeueManager m_dequeueManager;
    bool m_isTransitioning = false;
    // The person began scrolling the form while it faded in: the end of the
    // fade leaves the focus where it is instead of taking the table back.
    bool m_draggedWhileFadingIn = false;
    std::map<std::string, std::shared_ptr<UIKit::UITableViewCell>> m_staticCells;
    // Each section header's height as last shown, and the table width it was
    // shown at: the estimate of a header scrolled away, so an update does not
    // shrink it back to the generic estimate and move every row below.
    struct ShownHeader {
        UIKit::CGFloat width = 0;
        UIKit::CGFloat height = 0;
    };
    std::map<std::string, ShownHeader> m_shownHeaders;
    std::shared_ptr<DisabledBanner> m_disabledBanner;
    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<UIKit::UIButton> m_saveAsDraftButton;
    // While the keyboard shows it sets the bottom inset; the button's room waits.
    bool m_keyboardShown = false;
    std::shared_ptr<UIKit::UIBarButtonItem> m_showDraftBarButton;
    std::shared_ptr<UIKit::UIView> m_topSeparator;
    UIKit::UITableViewStyle m_style;
    std::shared_ptr<FormFooterView> m_footerView;
    std::shared_ptr<FormFooterView> m_footerModernView;
    bool m_hasContentSizeObserver = false;
    std::optional<UIKit::NSKeyValueObservation> m_contentSizeObservation;
    std::map<std::string, std::shared_ptr<UIKit::UITableViewCell>> m_webViewCells;
    // On phones: the identifiers registerFieldCells put on the table, with
    // the class of each.
    std::unordered_map<std::string, const char*> m_registeredFieldCells;
};

}  // namespace plexora
