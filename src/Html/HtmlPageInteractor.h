#pragma once
// Gets an HTML page's HTML (from the core page service, or the display
// string it was given) and parses purified HTML into the page's elements.
// The open-URL tasks of a display string's scripts ride on every later parse
// until the next display string replaces them.

#include "Html/HtmlPageProtocols.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class HtmlPageInteractor final : public HtmlPageInteractorInputProtocol,
                                 public std::enable_shared_from_this<HtmlPageInteractor> {
public:
    HtmlPageInteractor(RIRavaRodidirov::Component component, std::optional<std::string> dspString,
                       std::optional<std::string> fontUrlCss);
    ~HtmlPageInteractor() override;

    // Owner and link name only, foreground white: what the page's views and parser take.
    static RIRavaRodidirov::Application applicationFor(const RIRavaRodidirov::Component& component);

    void setOutput(std::weak_ptr<HtmlPageInteractorOutputProtocol> output) { m_output = std::move(output); }
    const RIRavaRodidirov::Application& application() const { return m_application; }
    const std::vector<RIRavaRodidirov::OpenUrlTask>& openURLTasks() const { return m_openURLTasks; }

    void fetchHtmlString() override;
    void fetchHtmlStringFor(const std::string& sanitizedHtml, bool isP4) override;

private:
    RIRavaRodidirov::Component m_component;
    RIRavaRodidirov::Application m_application;
    std::optional<std::string> m_dspString;
    std::weak_ptr<HtmlPageInteractorOutputProtocol> m_output;
    std::vector<RIRavaRodidirov::OpenUrlTask> m_openURLTasks;
    std::optional<std::string> m_fontUrlCss;
};

}  // namespace plexora
