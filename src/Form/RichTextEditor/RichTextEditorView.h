#pragma once
// The rich text editor's editing surface: a view holding one web view with
// the editor page (the bundle's "rich_editor.html" and its `RE` script
// object). Every editing operation evaluates one fixed script in the page,
// some first "RE.prepareInsert();", and hands the page's answer to an
// optional completion. The page answers back only by navigating to a
// "re-callback://" address; the view then pulls the page's queued commands
// (a JSON array of texts) and dispatches them: "ready", "updateHeight",
// "selectionChange", "touchend", "focus", "blur".
//
// Content given before the page is ready is kept and sent once it is; the
// current content is always read back from the page. Image addresses go in
// rewritten to the private image scheme and come back as they were.

#include "Form/RichTextEditor/RichTextEditorImageURLSchemeFormatter.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Forward.h"

#include "Base/Error.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIView.h"
#include "WebKit/WKTypes.h"
#include "WebKit/WKWebView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class RichTextEditorView;
class RichTextEditorWebView;
struct RichTextTableInfo;

// Everything is optional: an adopter overrides what it wants to hear.
class RichEditorDelegate {
public:
    virtual ~RichEditorDelegate();
    virtual void richEditorHeightDidChange(RichTextEditorView& /*editor*/, float /*height*/) {}
    virtual void richEditorContentDidChange(RichTextEditorView& /*editor*/, const std::string& /*html*/) {}
    virtual void richEditorTookFocus(RichTextEditorView& /*editor*/) {}
    virtual void richEditorLostFocus(RichTextEditorView& /*editor*/) {}
    virtual void richEditorDidLoad(RichTextEditorView& /*editor*/) {}
    // A link activated in the page; it never loads in the editor, whatever
    // the answer.
    virtual std::optional<bool> richEditorShouldInteractWith(RichTextEditorView& /*editor*/,
                                                             const std::string& /*url*/) {
        return std::nullopt;
    }
    virtual void richEditorDidChangeSelection(RichTextEditorView& /*editor*/) {}
    virtual void richEditorDidEndTouch(RichTextEditorView& /*editor*/) {}
};

class RichTextEditorView final : public UIKit::UIView,
                                 public WebKit::WKNavigationDelegate,
                                 public WebKit::WKUIDelegate,
                                 public UIKit::UIGestureRecognizerDelegate,
                                 public RichTextEditorImageURLSchemeFormatterDelegate {
public:
    // The page's answer: none (undefined) when it answered nothing.
    using Completion =
        std::function<void(const WebKit::JSValue& result, const std::optional<Base::Error>& error)>;
    template <typename T>
    using ValueCompletion = std::function<void(T value, const std::optional<Base::Error>& error)>;

    static std::shared_ptr<RichTextEditorView> make(UIKit::CGRect frame = {});
    explicit RichTextEditorView(UIKit::CGRect frame);
    ~RichTextEditorView() override;

    static const Foundation::Notification::Name&
    selectionChangeNotification();  // "RichTextEditorDidChangeSelection"
    static const Foundation::Notification::Name& touchEndNotification();  // "RichTextEditorDidEndTouch"
    static const Foundation::Notification::Name& focusNotification();     // "RichTextEditorDidFocus"

    std::weak_ptr<RichEditorDelegate> delegate;
    // Needed to rewrite image addresses: without one, setHtml and insertHtml insert nothing.
    std::shared_ptr<const RIRavaRodidirov::Application> application;

    RichTextEditorImageURLSchemeFormatter& imageFormatter();
    const std::shared_ptr<RichTextEditorWebView>& webView() const { return m_webView; }

    bool isScrollEnabled() const { return m_isScrollEnabled; }
    void setScrollEnabled(bool on) { m_isScrollEnabled = on; }
    const std::string& contentHTML() const { return m_contentHTML; }
    float editorHeight() const { return m_editorHeight; }
    void setEditorHeight(float height);
    float innerLineHeight() const { return m_innerLineHeight; }
    bool isEditorLoaded() const { return m_isEditorLoaded; }
    bool editingEnabledVar() const { return m_editingEnabledVar; }
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& tapRecognizer() const { return m_tapRecognizer; }

    // The keyboard accessory the page's keyboard carries.
    std::shared_ptr<UIKit::UIView> inputAccessoryView() const;
    void setInputAccessoryView(std::shared_ptr<UIKit::UIView> view);

    // --- Reading values ---------------------------------------------------------------
    void getHtml(bool removeDelegate, ValueCompletion<std::string> completion);
    void getLineHeight(ValueCompletion<float> completion);
    void getSelectedHref(ValueCompletion<std::optional<std::string>> completion);
    void getSelectedSubject(ValueCompletion<std::optional<std::string>> completion);
    void getSelectedText(ValueCompletion<std::optional<std::string>> completion);
    void hasRangeSelection(ValueCompletion<bool> completion);
    void hasRangeOrCaretSelection(ValueCompletion<bool> completion);
    void getUsedColors(ValueCompletion<std::vector<std::string>> completion);
    void isEditingEnabled(ValueCompletion<bool> completion);
    void getStyleValue(RIRavaRodidirov::RichTextTool style, Completion completion);

    // --- Formatting the selection -----------------------------------------------------
    void removeFormat(Completion completion = {});
    void setFontSize(std::int64_t size, Completion completion = {});
    void setEditorFontColor(const UIKit::UIColor& color, Completion completion = {});
    void undo(Completion completion = {});
    void redo(Completion completion = {});
    void bold(Completion completion = {});
    void italic(Completion completion = {});
    void subscriptText(Completion completion = {});
    void superscript(Completion completion = {});
    void strikethrough(Completion completion = {});
    void underline(Completion completion = {});
    void setTextColor(const UIKit::UIColor& color, Completion completion = {});
    void setTextBackgroundColor(const UIKit::UIColor& color, Completion completion = {});
    // The family goes into the script as given: the caller escapes it.
    void setTextFontFamily(const std::string& family, Completion completion = {});
    void setTextFontSize(std::int64_t size, Completion completion = {});
    void header(std::int64_t level, Completion completion = {});
    void indent(Completion completion = {});
    void outdent(Completion completion = {});
    void orderedList(Completion completion = {});
    void unorderedList(Completion completion = {});
    void blockquote(Completion completion = {});
    void alignLeft(Completion completion = {});
    void alignCenter(Completion completion = {});
    void alignRight(Completion completion = {});
    void alignJustify(Completion completion = {});
    void insertHorizontalRule(Completion completion = {});

    // --- Inserting content ---------------------------------------------------------------
    void insertImage(const std::string& url, const std::string& alt, Completion completion = {});
    void insertLink(const std::string& url, const std::string& title, const std::string& selectedText,
                    Completion completion = {});
    void insertLink(const std::string& url, const std::string& selectedText, Completion completion = {});
    void insertEmail(const std::string& address, const std::string& subject, const std::string& selectedText,
                     Completion completion = {});
    void insertHtml(const std::string& html, Completion completion = {});
    void insertTable(const RichTextTableInfo& tabelInfo, Completion completion = {});
    void insertQuote(Completion completion = {});
    void insertCode(Completion completion = {});
    void replaceUrlString(const std::string& oldURL, const std::string& newURL);
    void setHtml(const std::string& html, bool parse, Completion completion = {});
    void setLineHeight(float height, Completion completion = {});

    // --- Focus, selection range and editability ----------------------------------------
    void focus(Completion completion = {});
    void focus(UIKit::CGPoint at, Completion completion = {});
    void focusRestoringRange(Completion completion = {});
    void blur(Completion completion = {});
    void blurFocusBackingUpRange(Completion completion = {});
    void backupRange(Completion completion = {});
    void restoreRange(Completion completion = {});
    void setEditingEnabled(bool enabled, Completion completion = {});

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // WKNavigationDelegate
    void webViewDecidePolicyFor(WebKit::WKWebView& webView, const WebKit::WKNavigationAction& action,
                                WebKit::PolicyDecision decisionHandler) override;
    // UIGestureRecognizerDelegate: the tap works beside the page's own gestures.
    bool shouldRecognizeSimultaneously(UIKit::UIGestureRecognizer& recognizer,
                                       UIKit::UIGestureRecognizer& other) override;

    std::string className() const override { return "RichTextEditorView"; }

private:
    void setup();
    void evaluate(const std::string& script, Completion completion);
    // Evaluates "RE.prepareInsert();", then the script whatever the first answered.
    void evaluateAfterPreparing(std::string script, Completion completion);
    void performCommand(const std::string& command);
    void performCommands(const WebKit::JSValue& queue);
    void ready();
    void updateHeight(Completion completion = {});
    void viewWasTapped(UIKit::UIGestureRecognizer& recognizer);
    void setContentHTML(std::string html);
    template <typename Call>
    void withDelegate(Call call);

    std::unique_ptr<RichTextEditorImageURLSchemeFormatter> m_imageFormatter;
    std::shared_ptr<RichTextEditorWebView> m_webView;
    bool m_isScrollEnabled = true;
    std::string m_contentHTML;
    float m_editorHeight = 0;
    float m_innerLineHeight = 28.0f;
    bool m_isEditorLoaded = false;
    bool m_editingEnabledVar = true;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapRecognizer;
};

}  // namespace plexora
