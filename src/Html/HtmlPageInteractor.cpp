#include "Html/HtmlPageInteractor.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/HTMLParser.h"
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

namespace plexora {

HtmlPageViewProtocol::~HtmlPageViewProtocol() = default;
HtmlPageInteractorInputProtocol::~HtmlPageInteractorInputProtocol() = default;
HtmlPageInteractorOutputProtocol::~HtmlPageInteractorOutputProtocol() = default;
HtmlPagePresenterProtocol::~HtmlPagePresenterProtocol() = default;
OMLPagePresenterProtocol::~OMLPagePresenterProtocol() = default;
OMLPageViewProtocol::~OMLPageViewProtocol() = default;
DSPViewDelegate::~DSPViewDelegate() = default;

namespace RR = RIRavaRodidirov;

HtmlPageInteractor::HtmlPageInteractor(RR::Component component, std::optional<std::string> dspString,
                                       std::optional<std::string> fontUrlCss)
    : m_component(std::move(component)),
      m_application(applicationFor(m_component)),
      m_dspString(std::move(dspString)),
      m_fontUrlCss(std::move(fontUrlCss)) {}

HtmlPageInteractor::~HtmlPageInteractor() = default;

RR::Application HtmlPageInteractor::applicationFor(const RR::Component& component) {
    return RR::Application::minimal(component.workSpaceName(), component.appLinkName());
}

void HtmlPageInteractor::fetchHtmlString() {
    if (m_dspString) {
        m_openURLTasks = RR::HtmlOpenUrlParser(*m_dspString, m_application).parse().second;
        if (auto output = m_output.lock()) output->loadHtml(*m_dspString);
        return;
    }
    // The answer is read on the main queue whatever queue the service used.
    RR::KQPageAPIService::shared()->fetchHTML(
        RR::Reports::pageInfo(m_component),
        RR::guarded<std::string>([weak = weak_from_this()](RR::Result<std::string> result) mutable {
            Dispatch::DispatchQueue::main().async(
                Base::weakCallback(weak, [result = std::move(result)](HtmlPageInteractor& self) {
                    auto output = self.m_output.lock();
                    if (!output) return;
                    if (result) {
                        output->loadHtml(*result);
                    } else {
                        output->htmlPageFailed(result.error());
                    }
                }));
        }));
}

void HtmlPageInteractor::fetchHtmlStringFor(const std::string& sanitizedHtml, bool isP4) {
    RR::HTMLParser(sanitizedHtml, m_application, isP4, m_fontUrlCss)
        .parse()
        .tap(Dispatch::DispatchQueue::main(),
             Base::weakCallback(weak_from_this(), [](HtmlPageInteractor& self, const auto& result) {
                 auto output = self.m_output.lock();
                 if (!output) return;
                 if (!result) return output->htmlPageFailed(result.error());
                 RR::ParsedHTML page = result.value();
                 if (!self.m_openURLTasks.empty()) page.setOpenURLTasks(self.m_openURLTasks);
                 output->htmlPageLoaded(page);
             }));
}

}  // namespace plexora
