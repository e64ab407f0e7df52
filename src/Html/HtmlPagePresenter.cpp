#include "Html/HtmlPagePresenter.h"

#include "Html/HtmlPageRouter.h"

#include "RIRavaRodidirov/HTMLParser.h"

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

void HtmlPagePresenter::execute(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) {
    // The open-URL layer answers no status yet, so a run never asks for the
    // page again.
    if (m_router && !openUrlTasks.empty()) m_router->execute(openUrlTasks);
}

}  // namespace plexora
