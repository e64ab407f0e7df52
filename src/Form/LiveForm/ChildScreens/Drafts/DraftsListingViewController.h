#pragma once
// The listing of a form's saved drafts: its own bar with a title and a close
// button, one card per draft, a tip under the cards, and a centred message
// when there are none. It shows what its view model gives it and tells the
// manager, whenever it closes, whether the form still has drafts.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftsProtocols.h"
#include "Form/LiveForm/Helpers/DisabledBanner.h"
#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITableView.h"

#include <memory>

namespace plexora {

class DraftsListingViewController final : public ParentViewController,
                                          public DraftsListingViewProtocol,
                                          public ContentLoading<DraftsListingViewController>,
                                          public ErrorHandling<DraftsListingViewController>,
                                          public DisabledBannerProtocol,
                                          public UIKit::UITableViewDataSource,
                                          public UIKit::UITableViewDelegate,
                                          public DraggableDelegate,
                                          public UIKit::UIPopoverPresentationControllerDelegate {
public:
    explicit DraftsListingViewController(std::shared_ptr<DraftsViewModelProtocol> viewModel);
    ~DraftsListingViewController() override;

    // The help page on saving drafts that the tip links to; a setting.
    static void setDraftsHelpURL(std::string url);
    static const std::string& draftsHelpURL();

    void viewDidLoad() override;
    std::string className() const override;

    // --- DraftsListingViewProtocol ------------------------------------------------------
    using ContentLoadingProtocol::showContentLoader;
    void showContentLoader() override { ContentLoadingProtocol::showContentLoader(); }
    void hideContentLoader() override { ContentLoadingProtocol::hideContentLoader(); }
    void showActionLoader() override { ActionLoadingProtocol::showActionLoader(); }
    void showActionLoader(const std::optional<std::string>& message) override {
        ActionLoadingProtocol::showActionLoader(message);
    }
    void hideActionLoader(bool animated) override { ActionLoadingProtocol::hideActionLoader(animated); }
    void hideActionLoader(bool animated, std::function<void()> completion) override {
        ActionLoadingProtocol::hideActionLoader(animated, std::move(completion));
    }
    void toastAlertForDraft(const std::string& message, bool animated, std::optional<double> autoDismissIn,
                            bool shouldVibrate) override {
        DisabledBannerProtocol::toastAlertForDraft(message, animated, autoDismissIn, shouldVibrate);
    }
    void loadDraftPreviews() override;
    void showActionSheetForDraftOverridingConfirmation(std::function<void()> successCompletion) override;
    void showDraftsLoadingError(const Base::Error& error) override;
    void reloadDrafts() override;
    void closeButtonAction() override;

    // --- DraggableDelegate: the phone's sheet, as tall as the screen allows -------------------
    UIKit::CGFloat nominalHeight() const override;
    UIKit::CGFloat minimumHeight() const override { return 0; }
    bool shouldExpandOnKeyboardPresentation() const override { return true; }
    void dragWillDismiss() override { tellManagerOnClose(); }

    // --- The tablet's popover: tapping outside closes the listing ---------------------------
    void presentationControllerDidDismiss(UIKit::UIPresentationController&) override { tellManagerOnClose(); }

    // --- DisabledBannerProtocol ------------------------------------------------------------
    DisabledBanner& disabledBanner() override;
    UIKit::UIViewController& disabledSourceController() override { return *this; }

    // --- Table ------------------------------------------------------------------------------
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

    const std::shared_ptr<UIKit::UITableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<UIKit::UILabel>& noDraftLabel() const { return m_noDraftLabel; }
    const std::shared_ptr<UIKit::UITextView>& draftTipTextView() const { return m_draftTipTextView; }

private:
    void setUpNavigationBar();
    void setUpTable();
    void setUpTipText(UIKit::NSTextAlignment alignment);
    void tellManagerOnClose();

    std::shared_ptr<DraftsViewModelProtocol> m_viewModel;
    std::shared_ptr<DisabledBanner> m_disabledBanner;
    std::shared_ptr<UIKit::UIView> m_navBarView;
    std::shared_ptr<UIKit::UILabel> m_navBarTitle;
    std::shared_ptr<UIKit::UIButton> m_closeButton;
    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<UIKit::UITextView> m_draftTipTextView;
    std::shared_ptr<UIKit::UILabel> m_noDraftLabel;
};

}  // namespace plexora
