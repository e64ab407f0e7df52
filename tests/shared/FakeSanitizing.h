#pragma once
// Purified HTML for unit tests on the fake engine: the sanitiser's hidden page
// answers the text it was given, as a purifier that keeps everything would.

#include "Html/View/HtmlSanitizer.h"

#include "WebKit/FakeWebEngine.h"

#include "Foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace plexora::testing {

// The hidden page of a sanitiser at work answers the text it was given.
inline void purifyAsGiven(WebKit::FakeWebPage& page) {
    page.setEvaluator([](const std::string& script) -> Base::Expected<WebKit::JSValue, Base::Error> {
        const std::string prefix = "pageSanitizer.sanitize(";
        return WebKit::JSValue::fromJSON(script.substr(prefix.size(), script.size() - prefix.size() - 1));
    });
    page.finishLoad(1);
}

inline SanitizedHTML sanitizedOnFake(WebKit::FakeWebEngine& engine, const std::string& html) {
    auto sanitizer = HtmlSanitizer::makeWithSecurityScript(
        "window.pageSanitizer = {sanitize: function (t) { return t; }};");
    std::optional<Base::Expected<SanitizedHTML, Base::Error>> result;
    sanitizer->sanitize(html,
                        [&](Base::Expected<SanitizedHTML, Base::Error> r) { result.emplace(std::move(r)); });
    purifyAsGiven(*engine.lastPage());
    Foundation::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(result && result->hasValue());
    return std::move(result->value());
}

}  // namespace plexora::testing
