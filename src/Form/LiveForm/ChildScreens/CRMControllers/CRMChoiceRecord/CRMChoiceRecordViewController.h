#pragma once
// The record preview: a CRM record's field values as a card of name/value
// rows under an optional header band, with a close button and, for a
// field's current value, a deselect button.

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordPresenter.h"
#include "Parent/ParentTableViewController.h"
#include "PluginController/FontHandlingProtocol.h"
#include "PluginController/NavigationBarPopProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <string>

namespace plexora {

class CRMChoiceRecordHeaderView;

class CRMChoiceRecordViewController final : public ParentTableViewController,
                                            public CRMChoiceRecordViewProtocol,
                                            public UIKit::UITableViewDataSource,
                                            public UIKit::UITableViewDelegate,
                                            public ContentLoading<CRMChoiceRecordViewController>,
                                            public ErrorHandling<CRMChoiceRecordViewController>,
                                            public NavigationBarPopProtocol,
                                            public FontHandlingProtocol {
public:
    static constexpr const char* cellIdentifier = "CRMChoiceRecordCell";

    CRMChoiceRecordViewController();
    ~CRMChoiceRecordViewController() override;
    std::string className() const override { return "CRMChoiceRecordViewController"; }

    const std::shared_ptr<CRMChoiceRecordPresenter>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<CRMChoiceRecordPresenter> presenter) {
        m_presenter = std::move(presenter);
    }
    // The shown record's id; empty without a presenter.
    std::string recordId() const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;

    void navigationBarTapped();
    void reloadFont();
    void reloadFooterView();
    void deSelectRecord();
    MaskType maskType(const UIKit::IndexPath& indexPath) const;
    const std::shared_ptr<CRMChoiceRecordHeaderView>& headerView();

    // --- Table ------------------------------------------------------------------------------
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;

    // --- What the presenter asks ------------------------------------------------------------
    void showRecordLoader() override {
        m_showsLoader = true;
        showContentLoader();
    }
    void hideRecordLoader() override {
        m_showsLoader = false;
        ContentLoadingProtocol::hideContentLoader();
    }
    bool showsContentLoader() const { return m_showsLoader; }
    void hideRecordMessage() override { hideContentMessage(); }
    void showRecordMessage(const std::string& text) override { showContentMessage(text); }
    void showRecordError(const Base::Error& error) override { handle(error); }
    void reloadData() override;
    void showToolTipPop(const std::string& text, double duration) override { showPop(text, duration); }
    void hideToolTipPop() override { hidePop(); }
    void configureToolTipTap() override;
    std::shared_ptr<UIKit::UIView> screenView() const override { return viewIfLoaded(); }

    void showPop(const std::optional<std::string>& text, std::optional<double> duration) override;

    bool shouldRespondForFontChange() const override { return true; }
    std::shared_ptr<UIKit::UIResponder> fontTarget() override { return sharedController(); }
    FontAction fontAction() override;

private:
    void configureTableDefaultProperties();
    void configureLeftBarButtons();
    void configureRightBarButtons();
    void configureHeaderView();
    FormViewMode viewMode() const;

    std::shared_ptr<CRMChoiceRecordPresenter> m_presenter;
    std::shared_ptr<UIKit::UIView> m_footerView;
    std::shared_ptr<CRMChoiceRecordHeaderView> m_headerView;
    std::shared_ptr<UIKit::UIView> m_emptyHeaderView;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_barTap;
    bool m_showsLoader = false;
};

}  // namespace plexora
