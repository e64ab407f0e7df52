// Open-URL texts of pages, buttons and HTML scripts ("#Form:…", "#Report:…", "/owner/app",
// "zc_LoadIn=…"): classified, never trusted.
#include "support/FuzzTarget.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/HTMLParser.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include <string>

PLX_FUZZ_TARGET(open_url) {
    using namespace RIRavaRodidirov;
    static const Application application = Application::minimal("plexora_demo", "field_service");
    // The first line is the window the link names, the rest the link.
    const auto newline = input.find('\n');
    const std::string window(newline == std::string_view::npos ? std::string_view() : input.substr(0, newline));
    const std::string url(newline == std::string_view::npos ? input : input.substr(newline + 1));
    (void)OpenUrlParser(url, window, application, "https://plexora.local", std::nullopt, std::nullopt, false,
                        EnvironmentInfo{Environment::development, "u1"})
        .parse();
    (void)OpenUrlParser(url, WindowType::sameWindow(), application, "https://plexora.local", std::string("frame"),
                        WindowType::newWindow(), true, std::nullopt)
        .parse();
    (void)HtmlOpenUrlParser(url, application).parse();
}
