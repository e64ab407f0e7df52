#pragma once
// The frame around one picker screen in the sheet: the bar (title, search
// bar, right item) on top, the screen under it, and the floating, select-all
// and footer buttons the screen switches on. As the sheet's content it adds
// its bar and footer to the screen's heights and passes the rest on.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationProtocol.h"
#include "Parent/ParentViewController.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ChoiceSelectionBarButtonItem;
class ChoiceSelectionFooterButton;
class ChoiceSelectionNavigationBar;
class ChoiceSelectionNavigationButton;

class ChoiceSelectionNavigationController final : public ParentViewController,
                                                  public DraggableDelegate,
                                                  public ChoiceFloatingButtonProtocol {
public:
    static constexpr UIKit::CGFloat footerMinimumHeight = 50;

    // Frames a root screen: the root becomes a child of the frame and knows
    // the frame (weakly) from then on.
    template <typename Root>
    static std::shared_ptr<ChoiceSelectionNavigationController> wrap(const std::shared_ptr<Root>& root) {
        return wrap(std::static_pointer_cast<UIKit::UIViewController>(root),
                    static_cast<ChoiceSelectionNavigationProtocol*>(root.get()));
    }
    static std::shared_ptr<ChoiceSelectionNavigationController> wrap(
        const std::shared_ptr<UIKit::UIViewController>& root, ChoiceSelectionNavigationProtocol* adopter);

    // Made through wrap(), which also makes the root its child.
    ChoiceSelectionNavigationController(const std::shared_ptr<UIKit::UIViewController>& root,
                                        ChoiceSelectionNavigationProtocol* adopter);
    ~ChoiceSelectionNavigationController() override;

    std::shared_ptr<UIKit::UIViewController> rootViewController() const { return m_root.lock(); }
    ChoiceSelectionNavigationBar& navigationBar();
    ChoiceSelectionNavigationButton& floatingButton();
    UIKit::UIButton& selectAllButton();
    ChoiceSelectionFooterButton& footerButton();

    std::shared_ptr<UIKit::UISearchBar> searchBar() const { return m_searchBar.lock(); }
    void setSearchBar(const std::shared_ptr<UIKit::UISearchBar>& searchBar);
    std::shared_ptr<ChoiceSelectionBarButtonItem> rightBarButtonItem() const {
        return m_rightBarButtonItem.lock();
    }
    void setRightBarButtonItem(const std::shared_ptr<ChoiceSelectionBarButtonItem>& item);

    bool showsFloatingButton() const { return m_showsFloatingButton; }
    const std::optional<std::string>& floatingButtonText() const { return m_floatingButtonText; }
    const std::optional<std::string>& selectAllButtonText() const { return m_selectAllButtonText; }
    bool showsFooterButton() const { return m_showsFooterButton; }
    const std::optional<std::string>& footerButtonText() const { return m_footerButtonText; }

    // --- Buttons ---------------------------------------------------------------------------
    void setSelectAllChoicesButtonTarget(ChoiceButtonTarget target) override;
    void setFloatingButtonTarget(ChoiceButtonTarget target) override;
    void hideSelectAllChoiceButton(bool shouldHide) override;
    void setShowsFloatingButton(bool shows) override;
    void setFloatingButtonText(std::optional<std::string> text) override;
    void setSelectAllButtonText(std::optional<std::string> text) override;
    void setIsFloatingButtonSelected(bool selected) override;
    void setFooterButtonTarget(ChoiceButtonTarget target) override;
    void setShowsFooterButton(bool shows) override;
    void setFooterButtonText(std::optional<std::string> text) override;

    // --- View ------------------------------------------------------------------------------------
    void loadView() override;
    void viewSafeAreaInsetsDidChange() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    // The footer's height constants follow the bottom safe-area inset.
    void adjustSafeArea();
    void updateColors();
    void reloadBackgroundColor() override;
    std::string className() const override { return "ChoiceSelectionNavigationController"; }

    // --- The sheet's content -------------------------------------------------------------------
    void setDraggableCallbackdelegate(const std::weak_ptr<DraggableViewController>& sheet) override;
    std::shared_ptr<DraggableViewController> draggableCallbackdelegate() const { return m_sheet.lock(); }
    // The root's heights plus the bar's and the footer's.
    UIKit::CGFloat nominalHeight() const override;
    UIKit::CGFloat minimumHeight() const override;
    bool shouldExpandOnKeyboardPresentation() const override;
    bool nominalHeightComparesToMaximumPossibleHeight() const override;
    UIKit::UIScrollView* scrollView() const override;
    void dragDidChange(UIKit::CGFloat height) override;
    void dragWillPresent() override;
    void dragIsPresenting() override;
    void dragDidPresent() override;
    void dragWillDismiss() override;
    void dragIsDismissing() override;
    void dragDidDismiss() override;
    // The footer's share of the heights: none while hidden.
    UIKit::CGFloat footerHeight() const;

private:
    void configureView();
    ChoiceSelectionNavigationProtocol* root() const;
    static void retarget(UIKit::UIControl& button, const void*& stored, ChoiceButtonTarget target);

    std::weak_ptr<UIKit::UIViewController> m_root;
    ChoiceSelectionNavigationProtocol* m_adopter = nullptr;
    std::weak_ptr<DraggableViewController> m_sheet;
    std::weak_ptr<UIKit::UISearchBar> m_searchBar;
    std::weak_ptr<ChoiceSelectionBarButtonItem> m_rightBarButtonItem;
    std::shared_ptr<ChoiceSelectionNavigationButton> m_floatingButton;
    std::shared_ptr<UIKit::UIButton> m_selectAllButton;
    const void* m_floatingButtonTarget = nullptr;
    const void* m_selectAllButtonTarget = nullptr;
    bool m_showsFloatingButton = false;
    std::optional<std::string> m_selectAllButtonText;
    std::optional<std::string> m_floatingButtonText;
    std::shared_ptr<ChoiceSelectionFooterButton> m_footerButton;
    const void* m_footerButtonTarget = nullptr;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_footerButtonShowConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_footerButtonHideConstraint;
    bool m_showsFooterButton = false;
    std::optional<std::string> m_footerButtonText;
    std::shared_ptr<ChoiceSelectionNavigationBar> m_navigationBar;
};

}  // namespace plexora
