#include "Html/HtmlPagePresenter.h"

#include "Html/HtmlPageRouter.h"

#include "RIRavaRodidirov/HTMLParser.h"

#include "Base/WeakCallback.h"

namespace plexora {

HtmlPagePresenter::HtmlPagePresenter(std::weak_ptr<HtmlPageViewProtocol> view,
                                     std::shared_ptr<HtmlPageInteractorInputProtocol> interactor,
                                     std::shared_ptr<HtmlPageRouter> router,
                                     std::weak_ptr<URLRouterProtocol> parentRouter)
    : m_view(std::move(view)),
      m_interactor(std::move(interactor)),
      m_router(std::move(router)),
      m_parentRouter(std::move(parentRouter)) {}

HtmlPagePresenter::~HtmlPagePresenter() = default;

void HtmlPagePresenter::htmlPageViewDidLoad() {
    if (auto view = m_view.lock()) view->showPageContentLoader();
    fetchPage();
}

void HtmlPagePresenter::fetchPage() {
    if (m_interactor) m_interactor->fetchHtmlString();
}

void HtmlPagePresenter::loadHtml(const std::string& html) {
    // Purifying a page costs time growing with its depth: a page past the
    // bound is refused before anything reads it.
    if (RIRavaRodidirov::htmlNestingDepth(html) > RIRavaRodidirov::maxHtmlDepth)
        return htmlPageFailed(Base::makeError<RIRavaRodidirov::HTMLParserError>(
            "The page nests its elements deeper than " + std::to_string(RIRavaRodidirov::maxHtmlDepth) +
            " levels and cannot be shown."));
    if (auto view = m_view.lock()) view->sanitize(html);
}

void HtmlPagePresenter::sanitizedHtmlReady(const std::string& html) {
    if (m_interactor) m_interactor->fetchHtmlStringFor(html, true);
}

void HtmlPagePresenter::sanitizingFailed(const Base::Error& error) {
    htmlPageFailed(error);
}

void HtmlPagePresenter::htmlPageLoaded(const RIRavaRodidirov::ParsedHTML& parsedHtml) {
    auto view = m_view.lock();
    if (!view) return;
    view->hideAllPageLoaders();
    view->render(parsedHtml);
}

void HtmlPagePresenter::htmlPageFailed(const Base::Error& error) {
    auto view = m_view.lock();
    if (!view) return;
    view->hideAllPageLoaders();
    view->handlePageError(error);
}

// A run that ends asking for its data (a form it opened was submitted, say)
// fetches the page again; success and failure end there.
void HtmlPagePresenter::execute(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) {
    run(openUrlTasks, OpenUrlState::other);
}

void HtmlPagePresenter::executeOnLoad(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) {
    run(openUrlTasks, OpenUrlState::pageLoad);
}

void HtmlPagePresenter::run(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
                            OpenUrlState state) {
    if (!m_router || openUrlTasks.empty()) return;
    m_router->execute(openUrlTasks, nullptr, nullptr, state)
        .done(Base::weakCallback(weak_from_this(), [](HtmlPagePresenter& self, OpenUrlManagerStatus status) {
            if (status == OpenUrlManagerStatus::loadData && self.m_interactor)
                self.m_interactor->fetchHtmlString();
        }));
}

}  // namespace plexora
