#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionRouter.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionPresenter.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionViewController.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/ChoiceDisplayColumns.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Parent/ParentNavigationController.h"
#include "Report/Search/SearchController/IPadSearchViewController.h"
#include "Report/Search/SearchController/SearchRouter.h"
#include "Toast/Toast.h"
#include "Toast/ToastAlert.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPresentationController.h"
#include "UIKit/UIWindow.h"

namespace plexora {

namespace {

constexpr UIKit::CGSize kModalSize{630, 790};
constexpr double kOfflineMessageSeconds = 3.0;

UIKit::UIAlertControllerStyle questionStyle() {
    return isPadIdiom() ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet;
}

}  // namespace

LookUpChoiceSelectionRouterProtocol::~LookUpChoiceSelectionRouterProtocol() = default;

// --- The tablet's holder screen ------------------------------------------------------------------

IntermediateDisplayFieldsViewController::IntermediateDisplayFieldsViewController() = default;
IntermediateDisplayFieldsViewController::~IntermediateDisplayFieldsViewController() = default;

void IntermediateDisplayFieldsViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(ColorConstants::groupedBackground());
    setTitle(KQLocalizedString("ui.label.search"));
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    navigationItem().setLeftBarButtonItem(UIKit::UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIKit::UIBarButtonItemStyle::done,
        Base::weakCallback<IntermediateDisplayFieldsViewController>(
            weak, [](IntermediateDisplayFieldsViewController& self, UIKit::UIBarButtonItem&) {
                self.closeButtonTapped();
            })));
    showContentLoader(std::nullopt, UIKit::UIColor::clear());
}

void IntermediateDisplayFieldsViewController::closeButtonTapped() {
    dismiss(true);
}

void IntermediateDisplayFieldsViewController::configureNavigation() {
    auto search = ipadSearchViewController();
    std::weak_ptr<IPadSearchViewController> weak = search;
    navigationItem().setLeftBarButtonItem(UIKit::UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIKit::UIBarButtonItemStyle::done,
        Base::weakCallback(weak, [](IPadSearchViewController& screen, UIKit::UIBarButtonItem&) {
            screen.closeButtonTapped();
        })));
    navigationItem().setRightBarButtonItem(search ? search->applyButton() : nullptr);
}

// --- Module -------------------------------------------------------------------------------------------

std::pair<std::shared_ptr<LookUpChoiceSelectionViewController>,
          std::shared_ptr<LookUpChoiceSelectionCallBackDelegate>>
LookUpChoiceSelectionRouter::createModule(const FieldViewModel& choiceViewModel,
                                          std::weak_ptr<ChoiceSelectionDelegate> delegate) {
    auto screen = UIKit::UIViewController::make<LookUpChoiceSelectionViewController>();
    auto router = std::make_shared<LookUpChoiceSelectionRouter>();
    auto presenter = std::make_shared<LookUpChoiceSelectionPresenter>(
        std::static_pointer_cast<LookUpChoiceSelectionViewProtocol>(screen), router, choiceViewModel);
    presenter->setDelegate(std::move(delegate));
    screen->setPresenter(presenter);
    router->setViewController(screen);
    return {screen, presenter};
}

LookUpChoiceSelectionRouter::LookUpChoiceSelectionRouter()
    : m_intermediateDisplayFieldsViewController(
          UIKit::UIViewController::make<IntermediateDisplayFieldsViewController>()) {}

LookUpChoiceSelectionRouter::~LookUpChoiceSelectionRouter() = default;

UIKit::UIModalPresentationStyle LookUpChoiceSelectionRouter::adaptivePresentationStyle(
    UIKit::UIPresentationController&, const UIKit::UITraitCollection&) {
    return UIKit::UIModalPresentationStyle::fullScreen;
}

// A form sheet on a tablet (or everywhere), full screen otherwise; it
// cannot be swiped away.
std::shared_ptr<UIKit::UINavigationController> LookUpChoiceSelectionRouter::modalNavigation(
    std::shared_ptr<UIKit::UIViewController> screen, bool formSheetEverywhere) {
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(std::move(screen));
    navigation->setModalPresentationStyle(formSheetEverywhere || isPadIdiom()
                                              ? UIKit::UIModalPresentationStyle::formSheet
                                              : UIKit::UIModalPresentationStyle::fullScreen);
    navigation->setModalInPresentation(true);
    navigation->setPreferredContentSize(kModalSize);
    if (auto presentation = navigation->presentationController()) presentation->setDelegate(weak_from_this());
    return navigation;
}

void LookUpChoiceSelectionRouter::presentModally(std::shared_ptr<UIKit::UIViewController> screen) {
    auto picker = viewController();
    if (!picker) return;
    picker->present(modalNavigation(std::move(screen), false), true);
}

void LookUpChoiceSelectionRouter::presentSearch(const SearchModel& searchModel,
                                                const FieldViewModel& viewModel,
                                                std::weak_ptr<SearchModuleDelegate> delegate,
                                                bool inIntermediateViewController) {
    if (!searchModel.searchedColumns.empty()) {
        showClearOrModifyCriteriaAlertController(searchModel, viewModel, std::move(delegate));
        return;
    }
    auto search = SearchRouter::createModule(searchModel, std::move(delegate), std::nullopt,
                                             RIRavaRodidirov::ColumnAccessType::lookup);
    if (!inIntermediateViewController) {
        presentModally(search);
        return;
    }
    // Only a tablet has the holder screen up.
    if (!isPadIdiom()) return;
    auto& holder = *m_intermediateDisplayFieldsViewController;
    holder.setIpadSearchViewController(std::dynamic_pointer_cast<IPadSearchViewController>(search));
    holder.hideContentLoader();
    holder.configureNavigation();
    holder.addChild(search);
    const auto& content = search->view();
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    holder.view()->addSubview(content);
    const auto guide = holder.view()->safeAreaLayoutGuide();
    activateConstraints({edgesEqual(*content, *guide)});
}

void LookUpChoiceSelectionRouter::presentIntermediateDisplayFieldsViewController() {
    auto picker = viewController();
    if (!picker) return;
    picker->present(modalNavigation(m_intermediateDisplayFieldsViewController, true), true);
}

void LookUpChoiceSelectionRouter::showClearOrModifyCriteriaAlertController(
    const SearchModel& searchModel, const FieldViewModel& viewModel,
    std::weak_ptr<SearchModuleDelegate> delegate) {
    if (searchModel.searchedColumns.empty()) return;
    auto picker = viewController();
    if (!picker) return;
    std::weak_ptr<LookUpChoiceSelectionRouter> weak = weak_from_this();
    auto question =
        UIKit::UIViewController::make<UIKit::UIAlertController>(std::nullopt, std::nullopt, questionStyle());
    question->addAction(UIKit::UIAlertAction::make(
        KQLocalizedString("reportlisting.customsearch.modify"), UIKit::UIAlertActionStyle::default_,
        Base::weakCallback(
            weak, [searchModel, delegate](LookUpChoiceSelectionRouter& self, UIKit::UIAlertAction&) {
                self.presentModally(SearchRouter::createModule(searchModel, delegate, std::nullopt,
                                                               RIRavaRodidirov::ColumnAccessType::lookup));
            })));
    question->addAction(UIKit::UIAlertAction::make(
        KQLocalizedString("reportlisting.customsearch.clear"), UIKit::UIAlertActionStyle::destructive,
        [weak, searchModel, viewModel, delegate](UIKit::UIAlertAction&) {
            auto self = weak.lock();
            auto screen = self ? self->viewController() : nullptr;
            if (!screen) return;
            auto confirm = UIKit::UIViewController::make<UIKit::UIAlertController>(
                std::nullopt, KQLocalizedString("customsave.clearallsearch.message"), questionStyle());
            confirm->addAction(UIKit::UIAlertAction::make(
                KQLocalizedString("reportlisting.customsearch.clear"), UIKit::UIAlertActionStyle::destructive,
                [searchModel, viewModel, delegate](UIKit::UIAlertAction&) {
                    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
                    std::optional<SearchModel> cleared;
                    if (field && !field->advancedLookupDisplayFields.empty())
                        cleared.emplace(std::nullopt, advancedDisplayFieldsColoumns(*field), std::nullopt,
                                        nullptr, advancedDisplayFieldsOperatorInfo(*field));
                    else
                        cleared.emplace(std::nullopt, field ? columns(*field) : searchModel.columns,
                                        std::nullopt, nullptr, searchModel.operatorDictionary);
                    if (auto target = delegate.lock()) target->didApply(*cleared);
                }));
            confirm->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"),
                                                          UIKit::UIAlertActionStyle::cancel, nullptr));
            screen->present(confirm, true);
        }));
    question->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"),
                                                   UIKit::UIAlertActionStyle::cancel, nullptr));
    picker->present(question, true);
}

void LookUpChoiceSelectionRouter::presentAddForm(
    const FieldViewModel& viewModel, const RIRavaRodidirov::LookUpAPIConfiguration& lookUpAssistant,
    std::weak_ptr<LookUpFormModuleDelegate> delegate) {
    if (!RIRavaRodidirov::isNetworkAvailable()) {
        const auto* window = UIKit::UIApplication::shared().keyWindow();
        if (window && window->safeAreaInsets().bottom > 0)
            ToastAlert::main().showToast(UIKit::UIView::make<NoNetworkToast>(), kOfflineMessageSeconds,
                                         false);
        else
            StatusBarAlert::main().showMessage(KQLocalizedString("offline.label.youAreOffline"),
                                               kOfflineMessageSeconds);
        return;
    }
    auto form =
        FormRouter::createFormModule(lookUpAssistant, FormUIMode::normal, std::move(delegate), {}, {});
    if (!form) return;
    if (const auto* field = viewModel.as<ChoiceViewModelProtocol>())
        form->setTitle(field->displayTitleName());
    presentModally(form);
}

}  // namespace plexora
