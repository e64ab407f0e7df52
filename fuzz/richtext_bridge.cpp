// The rich text editor page's signal: a "re-callback://" navigation, after which the view
// pulls the page's command queue (the input, a JSON array of texts) and acts on each command.
#include "support/FuzzTarget.h"

#include "Form/RichTextEditor/RichTextEditorView.h"

#include "Foundation/StringUtils.h"
#include "WebKit/FakeWebEngine.h"

#include <string>

PLX_FUZZ_TARGET(richtext_bridge) {
    // A page's answers are script strings: always valid text.
    if (!Foundation::Strings::isValidUtf8(input)) return;
    auto editor = plexora::RichTextEditorView::make({0, 0, 320, 400});
    auto* page = WebKit::FakeWebEngine::shared()->lastPage();
    if (!page) return;
    const std::string queue(input);
    page->setEvaluator([queue](const std::string& script) -> Base::Expected<WebKit::JSValue, Base::Error> {
        if (script == "RE.getCommandQueue();") return WebKit::JSValue::string(queue);
        return WebKit::JSValue::string(queue);
    });
    (void)page->navigate("re-callback://1", WebKit::WKNavigationType::other);
    plxfuzz::settle();
}
