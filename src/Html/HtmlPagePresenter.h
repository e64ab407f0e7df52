/*
 * Stands between the HTML page's screen and its interactor and takes calls from both sides. Raw
 * HTML comes in through loadHtml and the sanitiser's answer through sanitizedHtmlReady, and the
 * round ends in htmlPageLoaded or htmlPageFailed. It owns the interactor and the router, and holds
 * the screen and the parent router weakly.
 */
#pragma once
// The HTML page module's presenter: loaders and errors on the screen, the
// fetch and parse on the interactor, open-URL tasks through the router.

#include "Alert/URLRouterProtocol.h"
#include "Html/HtmlPageProtocols.h"

#include <memory>

namespace plexora {

class HtmlPageRouter;

class HtmlPagePresenter final : public HtmlPagePresenterProtocol,
                                public HtmlPageInteractorOutputProtocol,
                                public std::enable_shared_from_this<HtmlPagePresenter> {
public:
    HtmlPagePresenter(std::weak_ptr<HtmlPageViewProtocol> view,
                      std::shared_ptr<HtmlPageInteractorInputProtocol> interactor,
                      std::shared_ptr<HtmlPageRouter> router, std::weak_ptr<URLRouterProtocol> parentRouter);
    ~HtmlPagePresenter() override;

    // Not part of HtmlPagePresenterProtocol, so the screen casts to this class to reach the router
    // for its PDF preview.
    const std::shared_ptr<HtmlPageRouter>& router() const { return m_router; }

    void htmlPageViewDidLoad() override;
    void fetchPage() override;
    void sanitizedHtmlReady(const std::string& html) override;
    void sanitizingFailed(const Base::Error& error) override;
    void execute(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) override;
    void executeOnLoad(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) override;
    // Null once the parent router is gone.
    std::shared_ptr<URLRouterProtocol> parentRouterProtocol() const override { return m_parentRouter.lock(); }

    void loadHtml(const std::string& html) override;
    void htmlPageLoaded(const RIRavaRodidirov::ParsedHTML& parsedHtml) override;
    void htmlPageFailed(const Base::Error& error) override;

private:
    void run(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks, OpenUrlState state);

    // Weak because the screen keeps the presenter; a strong link back would keep both alive for
    // good.
    std::weak_ptr<HtmlPageViewProtocol> m_view;
    std::shared_ptr<HtmlPageInteractorInputProtocol> m_interactor;
    std::shared_ptr<HtmlPageRouter> m_router;
    std::weak_ptr<URLRouterProtocol> m_parentRouter;
};

}  // namespace plexora
