/*
 * Wires a search screen to its presenter and opens the child screens that the presenter asks for.
 * The screen owns the presenter, the presenter owns the router, and the router points back at the
 * screen weakly, so no ownership cycle forms. The condition, nested search and history calls each
 * build a child and pass it to presentChild, which picks the presenting controller and style by
 * device. The mode choice is an alert put straight on the screen. Children report to the presenter
 * or delegate handed to them, not to the router.
 */
#include "Report/Search/SearchController/SearchRouter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Parent/ParentNavigationController.h"
#include "Report/Search/ConditionController/ConditionRouter.h"
#include "Report/Search/HistoryController/HistoryInteractor.h"
#include "Report/Search/HistoryController/HistoryRouter.h"
#include "Report/Search/SearchController/IPadSearchViewController.h"
#include "Report/Search/SearchController/SearchPresenter.h"
#include "Report/Search/SearchController/SearchViewController.h"
#include "Utilities/Translator.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/StringFormat.h"

#include "UIKit/UIAlertController.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

SearchRouter::SearchRouter() = default;
SearchRouter::~SearchRouter() = default;

// The caller has to keep only the returned screen, because the rest of the module hangs off it.
// The links must be in place before the view loads: the phone screen's viewDidLoad calls the
// presenter once and skips the call when none is set.
std::shared_ptr<UIViewController> SearchRouter::createModule(const SearchModel& searchModel,
                                                             std::weak_ptr<SearchModuleDelegate> delegate,
                                                             std::optional<RR::Column> column,
                                                             RR::ColumnAccessType accessType) {
    const bool tablet = isPadIdiom();
    // Both pointers refer to one object: the presenter and wiring use it as a search view, the
    // router and the caller as a view controller.
    std::shared_ptr<UIViewController> screen;
    std::shared_ptr<SearchViewProtocol> view;
    if (tablet) {
        auto pad = UIViewController::make<IPadSearchViewController>();
        view = pad;
        screen = pad;
    } else {
        auto phone = UIViewController::make<SearchViewController>(UITableViewStyle::grouped);
        view = phone;
        screen = phone;
    }
    // Stays null for a model without a report; the presenter then gets no interactor and the link
    // back to it below is skipped.
    std::shared_ptr<HistoryInteractor> interactor;
    if (searchModel.report) interactor = std::make_shared<HistoryInteractor>(searchModel.report);
    auto router = std::make_shared<SearchRouter>();
    auto presenter = std::make_shared<SearchPresenter>(view, interactor, router, searchModel,
                                                       tablet ? std::nullopt : std::move(column), accessType);
    presenter->delegate = std::move(delegate);
    view->setPresenter(presenter);
    router->setViewController(screen);
    // The presenter takes the interactor in its constructor, so the link in the other direction
    // can only be made once both exist.
    if (interactor) interactor->setPresenter(presenter);
    return screen;
}

// Gives the child its own navigation controller and presents it. Nothing happens for a null child,
// or when the screen is gone or was never set.
void SearchRouter::presentChild(const std::shared_ptr<UIViewController>& child) {
    auto screen = m_viewController.lock();
    if (!screen || !child) return;
    if (!screen->view()->window()) {
        // Opened for a column while the search itself is still being shown:
        // the child follows once it is.
        std::weak_ptr<SearchRouter> weak = weak_from_this();
        // The block keeps the child alive until it runs but holds the router weakly, so a closed
        // search is not kept for it. It checks the window itself before calling back, so the
        // second call goes straight to presenting and does not queue another block. The weak
        // pointer works only for a router owned by a shared_ptr, as createModule makes it.
        Dispatch::DispatchQueue::main().async([weak, child] {
            auto self = weak.lock();
            auto shown = self ? self->m_viewController.lock() : nullptr;
            if (shown && shown->view()->window()) self->presentChild(child);
        });
        return;
    }
    auto navigation = UIViewController::make<ParentNavigationController>(child);
    if (isPadIdiom()) {
        // On a tablet the navigation controller around the search presents the child, so a screen
        // that is not inside one opens nothing.
        auto holder = screen->navigationController();
        if (!holder) return;
        navigation->setModalPresentationStyle(UIModalPresentationStyle::currentContext);
        holder->present(navigation, true);
        return;
    }
    navigation->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    screen->present(navigation, true);
}

void SearchRouter::presentConditionViewController(
    const std::shared_ptr<SearchPresenter>& presenter, const RR::SearchableColumn& searchColumn,
    const std::optional<RR::SearchableColumn>& superColumn,
    const std::optional<std::vector<RR::SearchOperator>>& overrideOperatorList,
    RR::ColumnAccessType accessType) {
    // The presenter goes along as the condition module's delegate, which is how an edited
    // condition gets back to it.
    presentChild(ConditionRouter::createModuleWithSearchColumn(searchColumn, superColumn,
                                                               overrideOperatorList, presenter, accessType));
}

void SearchRouter::presentSearchViewController(const SearchModel& searchModel,
                                               const std::shared_ptr<SearchPresenter>& presenter,
                                               RR::ColumnAccessType accessType) {
    // The outer presenter becomes the nested module's delegate, so applying the parts reports to
    // it and not to the outer caller. No column is passed, so the nested list opens without a
    // condition on top.
    presentChild(createModule(searchModel, presenter, std::nullopt, accessType));
}

// Asks the user and answers later through completion, with the mode of the tapped button. Cancel,
// or a screen that no longer exists, never calls it, so callers must not wait for an answer.
void SearchRouter::getSearchMode(const RR::SearchableColumn& column,
                                 std::function<void(SearchMode)> completion) {
    auto screen = m_viewController.lock();
    if (!screen) return;
    const auto message = Foundation::stringWithFormat(
        KQLocalizedString("recordlisting.customsearch.searchmode.choose"), column.displayName);
    // UIKit requires a popover anchor for an action sheet on a tablet; none is set here, so the
    // tablet gets a centred alert.
    auto alert = UIViewController::make<UIAlertController>(
        std::nullopt, message,
        isPadIdiom() ? UIAlertControllerStyle::alert : UIAlertControllerStyle::actionSheet);
    const std::pair<SearchMode, const char*> modes[] = {
        {SearchMode::regularSearch, "recordlisting.customsearch.searchmode.regular"},
        {SearchMode::subfieldSearch, "recordlisting.customsearch.searchmode.subfield"},
    };
    for (const auto& [mode, key] : modes) {
        // Each handler owns a copy of completion and of its mode, because it runs after this loop
        // and function have ended.
        alert->addAction(UIAlertAction::make(KQLocalizedString(key), UIAlertActionStyle::default_,
                                             [completion, mode = mode](UIAlertAction&) {
                                                 if (completion) completion(mode);
                                             }));
    }
    alert->addAction(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel));
    screen->present(alert, true);
}

void SearchRouter::presentHistoryViewController(std::shared_ptr<const RR::ComponentProtocol> report,
                                                const std::vector<HistorySection>& sections,
                                                std::weak_ptr<HistoryModuleDelegate> delegate) {
    presentChild(HistoryRouter::createModule(std::move(report), sections, std::move(delegate)));
}

}  // namespace plexora
