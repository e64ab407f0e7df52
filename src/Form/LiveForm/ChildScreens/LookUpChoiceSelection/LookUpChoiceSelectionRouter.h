#pragma once
// The lookup picker's module and its navigation: the search screen for
// criteria over the lookup's display fields, the modify-or-clear question
// once criteria stand, the tablet's holder screen while the display fields
// load, and the add-entry form of the looked-up form. Every presentation
// starts from the picker screen; none happens once it is gone.

#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"

#include "RIRavaRodidirov/Forward.h"

#include "UIKit/Forward.h"
#include "UIKit/UIAdaptivePresentationControllerDelegate.h"

#include <memory>
#include <string>
#include <utility>

namespace plexora {

class ChoiceSelectionDelegate;
class IPadSearchViewController;
class LookUpChoiceSelectionViewController;
class LookUpFormModuleDelegate;
class SearchModel;
class SearchModuleDelegate;

// What the presenter asks of its router.
class LookUpChoiceSelectionRouterProtocol {
public:
    virtual ~LookUpChoiceSelectionRouterProtocol();
    virtual void presentSearch(const SearchModel& searchModel, const FieldViewModel& viewModel,
                               std::weak_ptr<SearchModuleDelegate> delegate,
                               bool inIntermediateViewController) = 0;
    virtual void presentIntermediateDisplayFieldsViewController() = 0;
    virtual void showClearOrModifyCriteriaAlertController(const SearchModel& searchModel,
                                                          const FieldViewModel& viewModel,
                                                          std::weak_ptr<SearchModuleDelegate> delegate) = 0;
    virtual void presentAddForm(const FieldViewModel& viewModel,
                                const RIRavaRodidirov::LookUpAPIConfiguration& lookUpAssistant,
                                std::weak_ptr<LookUpFormModuleDelegate> delegate) = 0;
};

// Stands in for the search screen on a tablet while the display fields
// load; the search screen is then embedded in it.
class IntermediateDisplayFieldsViewController final
    : public ParentViewController,
      public ContentLoading<IntermediateDisplayFieldsViewController> {
public:
    IntermediateDisplayFieldsViewController();
    ~IntermediateDisplayFieldsViewController() override;

    std::shared_ptr<IPadSearchViewController> ipadSearchViewController() const {
        return m_ipadSearchViewController.lock();
    }
    void setIpadSearchViewController(std::weak_ptr<IPadSearchViewController> screen) {
        m_ipadSearchViewController = std::move(screen);
    }
    void viewDidLoad() override;
    // The bar's buttons now close and apply the embedded search screen.
    void configureNavigation();
    void closeButtonTapped();
    std::string className() const override { return "IntermediateDisplayFieldsViewController"; }

private:
    std::weak_ptr<IPadSearchViewController> m_ipadSearchViewController;
};

class LookUpChoiceSelectionRouter final : public LookUpChoiceSelectionRouterProtocol,
                                          public UIKit::UIAdaptivePresentationControllerDelegate,
                                          public std::enable_shared_from_this<LookUpChoiceSelectionRouter> {
public:
    // The screen, and its presenter as the call-back the opener keeps weakly.
    static std::pair<std::shared_ptr<LookUpChoiceSelectionViewController>,
                     std::shared_ptr<LookUpChoiceSelectionCallBackDelegate>>
    createModule(const FieldViewModel& choiceViewModel, std::weak_ptr<ChoiceSelectionDelegate> delegate);

    LookUpChoiceSelectionRouter();
    ~LookUpChoiceSelectionRouter() override;

    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }
    void setViewController(std::weak_ptr<UIKit::UIViewController> screen) {
        m_viewController = std::move(screen);
    }
    const std::shared_ptr<IntermediateDisplayFieldsViewController>& intermediateDisplayFieldsViewController()
        const {
        return m_intermediateDisplayFieldsViewController;
    }

    void presentSearch(const SearchModel& searchModel, const FieldViewModel& viewModel,
                       std::weak_ptr<SearchModuleDelegate> delegate,
                       bool inIntermediateViewController) override;
    void presentIntermediateDisplayFieldsViewController() override;
    void showClearOrModifyCriteriaAlertController(const SearchModel& searchModel,
                                                  const FieldViewModel& viewModel,
                                                  std::weak_ptr<SearchModuleDelegate> delegate) override;
    void presentAddForm(const FieldViewModel& viewModel,
                        const RIRavaRodidirov::LookUpAPIConfiguration& lookUpAssistant,
                        std::weak_ptr<LookUpFormModuleDelegate> delegate) override;
    // A form sheet that the platform adapts becomes full screen.
    UIKit::UIModalPresentationStyle adaptivePresentationStyle(
        UIKit::UIPresentationController& controller, const UIKit::UITraitCollection& traits) override;

private:
    std::shared_ptr<UIKit::UINavigationController> modalNavigation(
        std::shared_ptr<UIKit::UIViewController> screen, bool formSheetEverywhere);
    void presentModally(std::shared_ptr<UIKit::UIViewController> screen);

    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::shared_ptr<IntermediateDisplayFieldsViewController> m_intermediateDisplayFieldsViewController;
};

}  // namespace plexora
