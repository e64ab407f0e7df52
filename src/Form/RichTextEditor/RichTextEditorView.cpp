/*
 * Runs an editable web page as a text field. Formatting, inserting and reading go out through
 * evaluate() as scripts for the page's RE object, and the answers come back later to a completion.
 * The page speaks first by navigating to a callback address; the view then fetches the page's
 * queued commands and performs them in order. Content, editability and line height are also kept
 * in members, so they can be set before the page is up, and the "ready" command replays them.
 * Views have to come from make(), since it runs setup(), which builds the web view.
 */
#include "Form/RichTextEditor/RichTextEditorView.h"

#include "RIRavaRodidirov/JSONReading.h"

#include "Extensions/UIColor+Utilities.h"
#include "Form/RichTextEditor/RichTextEditorImageURLSchemeHandler.h"
#include "Form/RichTextEditor/RichTextEditorWebView.h"
#include "Form/RichTextEditor/RichTextTableInfo.h"
#include "Form/RichTextEditor/RichTextTool+Options.h"
#include "Form/RichTextEditor/String+Escaped.h"
#include "Html/View/HtmlSanitizer.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Foundation/Bundle.h"
#include "Foundation/URL.h"
#include "UIKit/UIColor.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace plexora {

RichEditorDelegate::~RichEditorDelegate() = default;

namespace {

// Gives nullopt only when the bundle has no such resource. A file that is there but cannot be
// opened reads as an empty text, so callers see a value, not an absence. Binary mode keeps the
// bytes as they are.
std::optional<std::string> richEditorBundleText(const std::string& name, const std::string& type) {
    const auto path = Foundation::Bundle::framework().path(name, type);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    return std::move(read).str();
}

// The bundle's editor page with its script written into it.
std::optional<std::string> richEditorPage() {
    // The page is loaded without a base address, so a relative script source would have nothing to
    // resolve against; that is why the script is written inline. The tag in the HTML has to match
    // `reference` character for character: with it reworded, or with either resource absent, this
    // gives nullopt, setup() loads nothing and "ready" never arrives.
    auto page = richEditorBundleText("rich_editor", "html");
    const auto script = richEditorBundleText("rich_editor", "js");
    const std::string reference = "<script src=\"rich_editor.js\"></script>";
    // npos stands for both a missing page and a missing tag, so the one test below covers the two
    // and `page` is dereferenced only when it holds a text.
    const auto at = page ? page->find(reference) : std::string::npos;
    if (!script || at == std::string::npos) return std::nullopt;
    // The script must not contain a closing script tag, not even inside a string, because the HTML
    // parser ends the element at the first one it meets.
    page->replace(at, reference.size(), "<script>" + *script + "</script>");
    return page;
}

using WebKit::JSValue;
// The page navigates to an address with this prefix to say that its command queue has something in
// it. The commands themselves are not read from the address.
constexpr const char* kCallbackPrefix = "re-callback://";
// The value of the last expression is the script's result. clientHeight counts the element's
// padding but not its border or margin.
constexpr const char* kHeightScript = "document.getElementById('editor').clientHeight;";

// A text shorter than the prefix compares unequal, and an empty one does not throw, since position
// 0 is valid in it.
bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A number, or a text that reads as one; else 0.
float floatValue(const JSValue& value) {
    // strtod stops at the first character that does not belong to a number, so a CSS length works
    // too: "21.5px" gives 21.5. With "normal" nothing is consumed, `end` stays at the start and
    // the answer is 0.
    if (auto number = value.numberValue()) return static_cast<float>(*number);
    if (auto text = value.stringValue()) {
        char* end = nullptr;
        const double read = std::strtod(text->c_str(), &end);
        if (end != text->c_str()) return static_cast<float>(read);
    }
    return 0;
}

// Only the exact text "true" counts. A value that has no text is an empty optional and compares
// unequal, so it reads as false.
bool isTrueText(const JSValue& value) {
    return value.stringValue() == std::optional<std::string>("true");
}

// Adds the quotes and escapes nothing, so it suits the numbers and true/false words that
// insertTable() passes. Free text has to go through escaped() first.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

// The name is made on first use and shared from then on. Observers match on its text, so changing
// the text cuts off whoever spells it out.
const Foundation::Notification::Name& RichTextEditorView::selectionChangeNotification() {
    static const Foundation::Notification::Name name("RichTextEditorDidChangeSelection");
    return name;
}
const Foundation::Notification::Name& RichTextEditorView::touchEndNotification() {
    static const Foundation::Notification::Name name("RichTextEditorDidEndTouch");
    return name;
}
const Foundation::Notification::Name& RichTextEditorView::focusNotification() {
    static const Foundation::Notification::Name name("RichTextEditorDidFocus");
    return name;
}

// Setup is a step of its own because it hands out weak references to the view, and those need the
// shared pointer that exists only once construction is over.
std::shared_ptr<RichTextEditorView> RichTextEditorView::make(UIKit::CGRect frame) {
    auto view = std::make_shared<RichTextEditorView>(frame);
    view->setup();
    return view;
}

RichTextEditorView::RichTextEditorView(UIKit::CGRect frame)
    : UIView(frame), m_tapRecognizer(std::make_shared<UIKit::UITapGestureRecognizer>()) {}

RichTextEditorView::~RichTextEditorView() = default;

// Made on first use, since its delegate is this view's shared pointer, which the constructor
// cannot supply. The delegate is given only at creation: after getHtml() has reset it, later calls
// return the same formatter without putting it back.
RichTextEditorImageURLSchemeFormatter& RichTextEditorView::imageFormatter() {
    if (!m_imageFormatter) {
        auto self = std::static_pointer_cast<RichTextEditorView>(sharedView());
        m_imageFormatter = std::make_unique<RichTextEditorImageURLSchemeFormatter>(
            std::weak_ptr<RichTextEditorImageURLSchemeFormatterDelegate>(self));
    }
    return *m_imageFormatter;
}

void RichTextEditorView::setup() {
    // The configuration is moved into the web view below, so the image scheme handler and the user
    // script have to be in place before that. The script runs at document start, ahead of the
    // editor's own script in the page, and in the main frame only.
    WebKit::WKWebViewConfiguration configuration;
    configuration.setURLSchemeHandler(std::make_shared<RichTextEditorImageURLSchemeHandler>(),
                                      "plexora-image");
    // The page purifies every HTML it takes or gives back with the page policy.
    configuration.userContentController->addUserScript(
        {HtmlSanitizer::bundledSecurityScript(), WebKit::WKUserScriptInjectionTime::atDocumentStart, true});
    m_webView =
        std::make_shared<RichTextEditorWebView>(UIKit::CGRect{{}, bounds().size}, std::move(configuration));
    // The delegates are set before the page is loaded, because the page's "ready" signal arrives
    // through the navigation delegate and is not repeated for a late listener.
    auto self = std::static_pointer_cast<RichTextEditorView>(sharedView());
    m_webView->setNavigationDelegate(std::weak_ptr<WebKit::WKNavigationDelegate>(self));
    m_webView->setUIDelegate(std::weak_ptr<WebKit::WKUIDelegate>(self));
    // The editor focuses its page from code (a tap on the view, appearing):
    // that raises the keyboard too.
    WebKit::WKWebView::setKeyboardRequiresUserInteraction(false);
    m_webView->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth |
                                   UIKit::UIViewAutoresizing::flexibleHeight);
    m_webView->setBackgroundColor(UIKit::UIColor::clear());
    m_webView->accessoryView = nullptr;
    addSubview(m_webView);
    // The page has an origin of its own, as snippets have: under the bundle's
    // file address a value's relative or file: image, poster, stylesheet or
    // CSS url() would read the device's files.
    if (const auto page = richEditorPage()) m_webView->loadHTMLString(*page, std::nullopt);
    m_tapRecognizer->addTarget(self, &RichTextEditorView::viewWasTapped);
    // As the recognizer's delegate the view lets this tap run alongside the web view's own
    // gestures; see shouldRecognizeSimultaneously().
    m_tapRecognizer->setDelegate(std::weak_ptr<UIKit::UIGestureRecognizerDelegate>(self));
    addGestureRecognizer(m_tapRecognizer);
}

// The accessory view is kept on the web view and nowhere else, so before setup() there is none to
// return and a view passed to the setter is dropped.
std::shared_ptr<UIKit::UIView> RichTextEditorView::inputAccessoryView() const {
    return m_webView ? m_webView->accessoryView : nullptr;
}

void RichTextEditorView::setInputAccessoryView(std::shared_ptr<UIKit::UIView> view) {
    if (m_webView) m_webView->accessoryView = std::move(view);
}

template <typename Call>
void RichTextEditorView::withDelegate(Call call) {
    // The locked pointer keeps the delegate alive until the call returns, even if its owner lets
    // go of it meanwhile. With no delegate the call is skipped.
    if (auto d = delegate.lock()) call(*d);
}

void RichTextEditorView::setContentHTML(std::string html) {
    // The member is written before the delegate is told, so a delegate that reads the view back
    // sees the new text. It is told even when the text is the same as before, which includes the
    // replay in ready().
    m_contentHTML = std::move(html);
    withDelegate([&](RichEditorDelegate& d) { d.richEditorContentDidChange(*this, m_contentHTML); });
}

void RichTextEditorView::setEditorHeight(float height) {
    m_editorHeight = height;
    withDelegate([&](RichEditorDelegate& d) { d.richEditorHeightDidChange(*this, height); });
}

// --- Scripts -----------------------------------------------------------------------------

void RichTextEditorView::evaluate(const std::string& script, Completion completion) {
    // Before setup() there is no web view: nothing runs and the completion is not called.
    if (!m_webView) return;
    // Turns the either-or result into two arguments. On success the error is nullopt; on failure
    // the value is a default JSValue and the error is set, so readers can convert the value
    // without checking first.
    m_webView->evaluateJavaScript(
        script, [completion = std::move(completion)](Base::Expected<JSValue, Base::Error> result) {
            if (!completion) return;
            if (result) {
                completion(*result, std::nullopt);
            } else {
                completion(JSValue(), result.error());
            }
        });
}

// Sends the second script only from the answer to the first, so the page has finished
// RE.prepareInsert() by then. The first script's value and error are dropped; the completion hears
// of the second one alone.
void RichTextEditorView::evaluateAfterPreparing(std::string script, Completion completion) {
    std::weak_ptr<UIView> weakSelf = sharedView();
    evaluate("RE.prepareInsert();",
             Base::weakCallback<RichTextEditorView>(
                 weakSelf, [script = std::move(script), completion = std::move(completion)](
                               RichTextEditorView& self, const JSValue&, const std::optional<Base::Error>&) {
                     self.evaluate(script, completion);
                 }));
}

// --- Reading values ---------------------------------------------------------------------------

void RichTextEditorView::getHtml(bool removeDelegate, ValueCompletion<std::string> completion) {
    // This resets the formatter's delegate, not the delegate of the editor view.
    if (removeDelegate) imageFormatter().delegate.reset();
    // With a map of image addresses the page is asked for normalized HTML and given the map;
    // without one it returns its HTML as it stands. An answer that is no text becomes an empty
    // string, so the error tells a failed call from an empty editor.
    const auto map = imageFormatter().jsUrlsString();
    const std::string script = map ? "RE.getNormalizedHtml(" + *map + ");" : "RE.getHtml();";
    evaluate(script, [completion = std::move(completion)](const JSValue& result,
                                                          const std::optional<Base::Error>& error) {
        if (completion) completion(result.stringValue().value_or(""), error);
    });
}

void RichTextEditorView::getLineHeight(ValueCompletion<float> completion) {
    // Until the page is ready the remembered value is the answer, and the completion runs before
    // this method returns. Afterwards the page is asked and the answer comes later.
    if (!m_isEditorLoaded) {
        if (completion) completion(m_innerLineHeight, std::nullopt);
        return;
    }
    evaluate("RE.getLineHeight();", [completion = std::move(completion)](
                                        const JSValue& result, const std::optional<Base::Error>& error) {
        if (completion) completion(floatValue(result), error);
    });
}

namespace {
// Folds an empty text into nullopt, so a caller has one case for "nothing there": "" and a missing
// value both give nullopt, "a" gives "a". getSelectedText() does not use it and passes an empty
// text on as such.
RichTextEditorView::Completion nonEmptyText(
    RichTextEditorView::ValueCompletion<std::optional<std::string>> completion) {
    return
        [completion = std::move(completion)](const JSValue& result, const std::optional<Base::Error>& error) {
            if (!completion) return;
            auto text = result.stringValue();
            completion(text && !text->empty() ? text : std::nullopt, error);
        };
}
RichTextEditorView::Completion trueText(RichTextEditorView::ValueCompletion<bool> completion) {
    return
        [completion = std::move(completion)](const JSValue& result, const std::optional<Base::Error>& error) {
            if (completion) completion(isTrueText(result), error);
        };
}
}  // namespace

void RichTextEditorView::getSelectedHref(ValueCompletion<std::optional<std::string>> completion) {
    evaluate("RE.selectedHref();", nonEmptyText(std::move(completion)));
}

void RichTextEditorView::getSelectedSubject(ValueCompletion<std::optional<std::string>> completion) {
    evaluate("RE.selectedSubject();", nonEmptyText(std::move(completion)));
}

void RichTextEditorView::getSelectedText(ValueCompletion<std::optional<std::string>> completion) {
    evaluate("RE.selectedText();", [completion = std::move(completion)](
                                       const JSValue& result, const std::optional<Base::Error>& error) {
        if (completion) completion(result.stringValue(), error);
    });
}

void RichTextEditorView::hasRangeSelection(ValueCompletion<bool> completion) {
    evaluate("RE.rangeSelectionExists();", trueText(std::move(completion)));
}

void RichTextEditorView::hasRangeOrCaretSelection(ValueCompletion<bool> completion) {
    evaluate("RE.rangeOrCaretSelectionExists();", trueText(std::move(completion)));
}

void RichTextEditorView::getUsedColors(ValueCompletion<std::vector<std::string>> completion) {
    evaluate("RE.getAllColors();", [completion = std::move(completion)](
                                       const JSValue& result, const std::optional<Base::Error>& error) {
        if (!completion) return;
        std::vector<std::string> colors;
        // Parsing with exceptions off yields a discarded value for bad JSON. That is not an array,
        // so the list simply stays empty.
        const auto json = nlohmann::json::parse(result.json(), nullptr, false);
        if (json.is_array()) {
            for (const auto& item : json) {
                if (!item.is_string()) {
                    // One item that is no string voids the whole list: ["red", 3] gives no colours
                    // at all, not just "red".
                    colors.clear();
                    break;
                }
                colors.push_back(RIRavaRodidirov::jsonreading::textValue(item, "colour"));
            }
        }
        completion(std::move(colors), error);
    });
}

// Also refreshes m_editingEnabledVar with the page's answer, so the member follows the page once
// it is loaded. Before that the member itself is the answer.
void RichTextEditorView::isEditingEnabled(ValueCompletion<bool> completion) {
    if (!m_isEditorLoaded) {
        if (completion) completion(m_editingEnabledVar, std::nullopt);
        return;
    }
    std::weak_ptr<UIView> weakSelf = sharedView();
    evaluate("RE.editor.isContentEditable", [weakSelf, completion = std::move(completion)](
                                                const JSValue& result, const std::optional<Base::Error>&) {
        // The property normally comes back as a boolean, but the text "true" is accepted as well.
        const bool enabled = result.boolValue() == std::optional<bool>(true) || isTrueText(result);
        // The view may be gone by the time the page answers. Then only the member update is
        // skipped; the completion still gets its answer.
        if (auto self = std::static_pointer_cast<RichTextEditorView>(weakSelf.lock()))
            self->m_editingEnabledVar = enabled;
        if (completion) completion(enabled, std::nullopt);
    });
}

void RichTextEditorView::getStyleValue(RIRavaRodidirov::RichTextTool style, Completion completion) {
    using RIRavaRodidirov::RichTextTool;
    // These four tools carry a value, such as a size or a colour, so the page is asked for that
    // value. The others are either on or off, so the question is whether the command is enabled.
    // The raw answer goes to the completion, which has to know which kind it asked for.
    const bool valued = style == RichTextTool::fontsize || style == RichTextTool::fontcolor ||
                        style == RichTextTool::fontfamily || style == RichTextTool::bgcolor;
    const std::string function = valued ? "RE.getCommandValue('" : "RE.isCommandEnabled('";
    evaluate(function + htmlStyleName(style) + "');", std::move(completion));
}

// --- Formatting ---------------------------------------------------------------------------------

void RichTextEditorView::removeFormat(Completion completion) {
    evaluate("RE.removeFormat();", std::move(completion));
}
// Sends the size with its unit, so 16 becomes '16px', while setTextFontSize() sends the bare
// number, '16'.
void RichTextEditorView::setFontSize(std::int64_t size, Completion completion) {
    evaluate("RE.setFontSize('" + scriptNumber(size) + "px');", std::move(completion));
}
void RichTextEditorView::setEditorFontColor(const UIKit::UIColor& color, Completion completion) {
    evaluate("RE.setBaseTextColor('" + hex(color) + "');", std::move(completion));
}
void RichTextEditorView::undo(Completion completion) {
    evaluate("RE.undo();", std::move(completion));
}
void RichTextEditorView::redo(Completion completion) {
    evaluate("RE.redo();", std::move(completion));
}
void RichTextEditorView::bold(Completion completion) {
    evaluate("RE.setBold();", std::move(completion));
}
void RichTextEditorView::italic(Completion completion) {
    evaluate("RE.setItalic();", std::move(completion));
}
void RichTextEditorView::subscriptText(Completion completion) {
    evaluate("RE.setSubscript();", std::move(completion));
}
void RichTextEditorView::superscript(Completion completion) {
    evaluate("RE.setSuperscript();", std::move(completion));
}
void RichTextEditorView::strikethrough(Completion completion) {
    evaluate("RE.setStrikeThrough();", std::move(completion));
}
void RichTextEditorView::underline(Completion completion) {
    evaluate("RE.setUnderline();", std::move(completion));
}
// The text colour, background colour and font family calls go through evaluateAfterPreparing(), so
// RE.prepareInsert() runs before them; the plain toggles such as bold() are sent directly.
void RichTextEditorView::setTextColor(const UIKit::UIColor& color, Completion completion) {
    evaluateAfterPreparing("RE.setTextColor('" + hex(color) + "');", std::move(completion));
}
void RichTextEditorView::setTextBackgroundColor(const UIKit::UIColor& color, Completion completion) {
    evaluateAfterPreparing("RE.setTextBackgroundColor('" + hex(color) + "');", std::move(completion));
}
void RichTextEditorView::setTextFontFamily(const std::string& family, Completion completion) {
    evaluateAfterPreparing("RE.setTextFontFamily('" + family + "');", std::move(completion));
}
void RichTextEditorView::setTextFontSize(std::int64_t size, Completion completion) {
    evaluate("RE.setTextFontSize('" + scriptNumber(size) + "');", std::move(completion));
}
void RichTextEditorView::header(std::int64_t level, Completion completion) {
    evaluate("RE.setHeading('" + scriptNumber(level) + "');", std::move(completion));
}
void RichTextEditorView::indent(Completion completion) {
    evaluate("RE.setIndent();", std::move(completion));
}
void RichTextEditorView::outdent(Completion completion) {
    evaluate("RE.setOutdent();", std::move(completion));
}
void RichTextEditorView::orderedList(Completion completion) {
    evaluate("RE.setOrderedList();", std::move(completion));
}
void RichTextEditorView::unorderedList(Completion completion) {
    evaluate("RE.setUnorderedList();", std::move(completion));
}
void RichTextEditorView::blockquote(Completion completion) {
    evaluate("RE.setBlockquote()", std::move(completion));
}
void RichTextEditorView::alignLeft(Completion completion) {
    evaluate("RE.setJustifyLeft();", std::move(completion));
}
void RichTextEditorView::alignCenter(Completion completion) {
    evaluate("RE.setJustifyCenter();", std::move(completion));
}
void RichTextEditorView::alignRight(Completion completion) {
    evaluate("RE.setJustifyRight();", std::move(completion));
}
void RichTextEditorView::alignJustify(Completion completion) {
    evaluate("RE.setJustifyFull();", std::move(completion));
}
void RichTextEditorView::insertHorizontalRule(Completion completion) {
    evaluate("RE.setHorizontalRule();", std::move(completion));
}

// --- Inserting ------------------------------------------------------------------------------------

void RichTextEditorView::insertImage(const std::string& url, const std::string& alt, Completion completion) {
    evaluateAfterPreparing("RE.insertImage('" + escaped(url) + "', '" + escaped(alt) + "');",
                           std::move(completion));
}
void RichTextEditorView::insertLink(const std::string& url, const std::string& title,
                                    const std::string& selectedText, Completion completion) {
    evaluateAfterPreparing(
        "RE.insertLink('" + escaped(url) + "', '" + escaped(title) + "', '" + escaped(selectedText) + "');",
        std::move(completion));
}
// The short form leaves the title empty and sends its script at once, without the
// RE.prepareInsert() step that the form with a title takes.
void RichTextEditorView::insertLink(const std::string& url, const std::string& selectedText,
                                    Completion completion) {
    evaluate("RE.insertLink('" + escaped(url) + "', '', '" + escaped(selectedText) + "');",
             std::move(completion));
}
void RichTextEditorView::insertEmail(const std::string& address, const std::string& subject,
                                     const std::string& selectedText, Completion completion) {
    evaluate("RE.insertEmail('" + escaped(address) + "', '" + escaped(subject) + "', '" +
                 escaped(selectedText) + "');",
             std::move(completion));
}
void RichTextEditorView::insertHtml(const std::string& html, Completion completion) {
    // The formatter needs the application to rewrite the HTML. Without one nothing is inserted,
    // and the completion is called at once with a default value and no error.
    if (!application) {
        if (completion) completion(JSValue(), std::nullopt);
        return;
    }
    const std::string rewritten = imageFormatter().parse(html, *application);
    evaluateAfterPreparing("RE.insertHTML('" + escaped(rewritten) + "');", std::move(completion));
}
// All arguments travel as quoted strings, the flags included. Two rows, three columns, word wrap,
// border 1 and a width of 50 percent give RE.insertTable('2', '3', 'true', '1', 'true', '50');
// with a width that is no percentage the fifth argument is 'false'.
void RichTextEditorView::insertTable(const RichTextTableInfo& tabelInfo, Completion completion) {
    const auto& v = tabelInfo.value;
    const bool percentage = v.widthType == RichTextTableInfo::Value::WidthType::percentage;
    evaluate("RE.insertTable(" + quoted(scriptNumber(v.numberOfRows)) + ", " +
                 quoted(scriptNumber(v.numberOfColumns)) + ", " + quoted(v.wordWrap ? "true" : "false") +
                 ", " + quoted(scriptNumber(v.borderWidth)) + ", " + quoted(percentage ? "true" : "false") +
                 ", " + quoted(scriptNumber(v.width)) + ");",
             std::move(completion));
}
void RichTextEditorView::insertQuote(Completion completion) {
    evaluate("RE.insertBlockQuote();", std::move(completion));
}
void RichTextEditorView::insertCode(Completion completion) {
    evaluate("RE.insertList();", std::move(completion));
}
void RichTextEditorView::replaceUrlString(const std::string& oldURL, const std::string& newURL) {
    evaluate("RE.findAndReplaceUrl('" + escaped(oldURL) + "', '" + escaped(newURL) + "');", {});
}

void RichTextEditorView::setHtml(const std::string& html, bool /*parse*/, Completion completion) {
    // The original text is stored, not the rewritten one, and stored before the loaded check, so
    // that ready() can replay it. ready() passes m_contentHTML itself as `html`; as
    // setContentHTML() takes its argument by value, the member is refilled from a copy and `html`
    // still reads the same text below.
    setContentHTML(html);
    if (!m_isEditorLoaded || !application) {
        // Called at once, with no error, although the page was not touched. ready() depends on
        // this call to carry on when there is no application.
        if (completion) completion(JSValue(), std::nullopt);
        return;
    }
    const std::string rewritten = imageFormatter().parse(html, *application);
    std::weak_ptr<UIView> weakSelf = sharedView();
    evaluate(
        "RE.setHtml('" + escaped(rewritten) + "');",
        Base::weakCallback<RichTextEditorView>(weakSelf, [completion = std::move(completion)](
                                                             RichTextEditorView& self, const JSValue& result,
                                                             const std::optional<Base::Error>& error) {
            // New content changes the height, so the completion waits until the page has been
            // measured again. It gets the result and error of RE.setHtml, not those of the
            // measuring.
            self.updateHeight([completion, result, error](const JSValue&, const std::optional<Base::Error>&) {
                if (completion) completion(result, error);
            });
        }));
}

void RichTextEditorView::setLineHeight(float height, Completion completion) {
    // Remembered first: getLineHeight() answers from it until the page is ready, and ready() then
    // applies it to the page.
    m_innerLineHeight = height;
    evaluate("RE.setLineHeight('" + scriptNumber(height) + "px');", std::move(completion));
}

// --- Focus and editability ----------------------------------------------------------------------------

void RichTextEditorView::focus(Completion completion) {
    evaluate("RE.focus();", std::move(completion));
}
void RichTextEditorView::focus(UIKit::CGPoint at, Completion completion) {
    evaluate("RE.focusAtPoint(" + scriptNumber(static_cast<double>(at.x)) + ", " +
                 scriptNumber(static_cast<double>(at.y)) + ");",
             std::move(completion));
}
void RichTextEditorView::focusRestoringRange(Completion completion) {
    evaluate("RE.focusRestoringRange();", std::move(completion));
}
void RichTextEditorView::blur(Completion completion) {
    evaluate("RE.blurFocus()", std::move(completion));
}
void RichTextEditorView::blurFocusBackingUpRange(Completion completion) {
    evaluate("RE.blurFocusBackingUpRange()", std::move(completion));
}
void RichTextEditorView::backupRange(Completion completion) {
    evaluate("RE.backuprange()", std::move(completion));
}
void RichTextEditorView::restoreRange(Completion completion) {
    evaluate("RE.restorerange()", std::move(completion));
}
void RichTextEditorView::setEditingEnabled(bool enabled, Completion completion) {
    // Before the page is ready only the member changes; ready() sends it on. The completion is not
    // called in that case, so nothing that must happen should wait on it that early.
    m_editingEnabledVar = enabled;
    if (!m_isEditorLoaded) return;
    evaluate(std::string("RE.editor.contentEditable = ") + (enabled ? "true" : "false") + ";",
             std::move(completion));
}

bool RichTextEditorView::becomeFirstResponder() {
    // The page already has the focus, so restoring the saved range would move the caret the user
    // has just placed.
    if (containsFirstResponder()) return false;
    focusRestoringRange();
    return true;
}

bool RichTextEditorView::resignFirstResponder() {
    // Saves the selection while giving up the focus, as the counterpart of focusRestoringRange()
    // in becomeFirstResponder().
    blurFocusBackingUpRange();
    return true;
}

bool RichTextEditorView::shouldRecognizeSimultaneously(UIKit::UIGestureRecognizer&,
                                                       UIKit::UIGestureRecognizer&) {
    return true;
}

void RichTextEditorView::viewWasTapped(UIKit::UIGestureRecognizer& recognizer) {
    // In a focused editor a tap belongs to the page, which places the caret itself. Otherwise the
    // tapped point is sent along, in this view's coordinates; the web view starts at the same
    // origin, so they need no shift.
    if (containsFirstResponder()) return;
    focus(recognizer.location(this));
}

// --- The page's signal -----------------------------------------------------------------------------------

void RichTextEditorView::webViewDecidePolicyFor(WebKit::WKWebView& webView,
                                                const WebKit::WKNavigationAction& action,
                                                WebKit::PolicyDecision decisionHandler) {
    if (action.url && startsWith(*action.url, kCallbackPrefix)) {
        // The navigation is only a doorbell: the queue is fetched with a script and the navigation
        // is cancelled at once, without waiting for the answer. If the view is gone or the script
        // fails by then, nothing is performed.
        std::weak_ptr<UIView> weakSelf = sharedView();
        webView.evaluateJavaScript(
            "RE.getCommandQueue();", [weakSelf](Base::Expected<JSValue, Base::Error> result) {
                auto self = std::static_pointer_cast<RichTextEditorView>(weakSelf.lock());
                if (self && result) self->performCommands(*result);
            });
        decisionHandler(WebKit::WKNavigationActionPolicy::cancel);
        return;
    }
    // Nothing else ever loads in the editor: a page in its place would read the field and
    // answer for the editor. The delegate still hears of a tapped link.
    if (action.navigationType == WebKit::WKNavigationType::linkActivated && action.url)
        withDelegate([&](RichEditorDelegate& d) { d.richEditorShouldInteractWith(*this, *action.url); });
    decisionHandler(WebKit::WKNavigationActionPolicy::cancel);
}

void RichTextEditorView::performCommands(const JSValue& queue) {
    // The queue comes as a text holding a JSON array of strings, so it is parsed a second time
    // here instead of being read as a script value.
    const auto text = queue.stringValue();
    if (!text) return;
    // The commands are collected before the first one runs, so an item that is no string stops
    // them all: ["focus", 5] performs nothing, not even the focus. Valid JSON that is not an array
    // also performs nothing, but without the debug message.
    std::vector<std::string> commands;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        RIRavaRodidirov::printOnDebug("RichTextEditorView: Failed to parse JSON Commands");
    } else if (json.is_array()) {
        for (const auto& item : json) {
            if (!item.is_string()) {
                commands.clear();
                break;
            }
            commands.push_back(RIRavaRodidirov::jsonreading::textValue(item, "command"));
        }
    }
    for (const auto& command : commands) performCommand(command);
}

void RichTextEditorView::performCommand(const std::string& command) {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // Commands are matched by their beginning, so text after the name is ignored. No name here
    // begins with another one, which leaves the order of the tests free; a new command has to keep
    // to that or be tested before the shorter name. An unknown command does nothing.
    if (startsWith(command, "ready")) return ready();
    // Typing does not update m_contentHTML, which keeps the text last set from code. getHtml()
    // asks the page for the current text.
    if (startsWith(command, "input")) return;
    if (startsWith(command, "updateHeight")) return updateHeight();
    if (startsWith(command, "selectionChange")) {
        // The notification goes out before the delegate call, here and in the two cases below, and
        // it is posted with the name alone, so it does not say which editor it came from.
        center.post(selectionChangeNotification());
        return withDelegate([&](RichEditorDelegate& d) { d.richEditorDidChangeSelection(*this); });
    }
    if (startsWith(command, "touchend")) {
        center.post(touchEndNotification());
        return withDelegate([&](RichEditorDelegate& d) { d.richEditorDidEndTouch(*this); });
    }
    if (startsWith(command, "focus")) {
        center.post(focusNotification());
        return withDelegate([&](RichEditorDelegate& d) { d.richEditorTookFocus(*this); });
    }
    if (startsWith(command, "blur"))
        return withDelegate([&](RichEditorDelegate& d) { d.richEditorLostFocus(*this); });
}

void RichTextEditorView::ready() {
    // A repeated "ready" only measures again. Replaying the stored content would overwrite what
    // has been typed since.
    if (m_isEditorLoaded) return updateHeight();
    // The flag has to be set before the replay. Without it setHtml() would only store the text,
    // and setEditingEnabled() would return without calling its completion, which would break the
    // chain here.
    m_isEditorLoaded = true;
    std::weak_ptr<UIView> weakSelf = sharedView();
    const auto self = [weakSelf] { return std::static_pointer_cast<RichTextEditorView>(weakSelf.lock()); };
    // Content, editability and line height are applied one after another, each step starting from
    // the completion of the one before. The delegate therefore hears of the load only when all
    // three have been through, and the height is measured once more after it has had its turn.
    // Each step locks the view anew, so the chain ends quietly if the view goes away in between.
    setHtml(m_contentHTML, true, [self](const JSValue&, const std::optional<Base::Error>&) {
        auto loaded = self();
        if (!loaded) return;
        loaded->setEditingEnabled(
            loaded->m_editingEnabledVar, [self](const JSValue&, const std::optional<Base::Error>&) {
                auto editable = self();
                if (!editable) return;
                editable->setLineHeight(
                    editable->m_innerLineHeight, [self](const JSValue&, const std::optional<Base::Error>&) {
                        auto editor = self();
                        if (!editor) return;
                        editor->withDelegate([&](RichEditorDelegate& d) { d.richEditorDidLoad(*editor); });
                        editor->updateHeight();
                    });
            });
    });
}

void RichTextEditorView::updateHeight(Completion completion) {
    std::weak_ptr<UIView> weakSelf = sharedView();
    evaluate(kHeightScript, Base::weakCallback<RichTextEditorView>(
                                weakSelf, [completion = std::move(completion)](
                                              RichTextEditorView& self, const JSValue& result,
                                              const std::optional<Base::Error>& error) {
                                    const float height = floatValue(result);
                                    // The delegate hears of real changes only: with 120 stored, an
                                    // answer of 120 is silent and 144 is reported. The height is
                                    // stored before the completion runs, so a completion can
                                    // already read the new one.
                                    if (height != self.m_editorHeight) self.setEditorHeight(height);
                                    if (completion) completion(result, error);
                                }));
}

}  // namespace plexora
