#pragma once
// Lets the user type or paste HTML source and insert it at the editor's
// selection. The text never reaches the editor as typed: Done runs it
// through the page sanitiser (the bundled purifier in a hidden web view) and
// only the sanitiser's answer is inserted.

#include "Parent/ParentViewController.h"
#include "PluginController/KeyboardToggleProtocol.h"
#include "PluginController/Views/ActionLoadingProtocol.h"

#include "UIKit/Forward.h"

#include <memory>
#include <string>

namespace plexora {

class HtmlSanitizer;
class RichTextEditorView;

class RichTextEditorInsertHtmlViewController final
    : public ParentViewController,
      public ActionLoading<RichTextEditorInsertHtmlViewController>,
      public KeyboardToggle<RichTextEditorInsertHtmlViewController> {
public:
    RichTextEditorInsertHtmlViewController();
    ~RichTextEditorInsertHtmlViewController() override;

    std::weak_ptr<RichTextEditorView> editor;
    const std::shared_ptr<UIKit::UITextView>& textView();
    const std::shared_ptr<UIKit::NSLayoutConstraint>& textViewBottomConstraint() const {
        return m_textViewBottomConstraint;
    }
    // The typed text without white space and line breaks at its ends.
    std::string text();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;
    std::string className() const override { return "RichTextEditorInsertHtmlViewController"; }

    void leftBarButtonAction();
    void rightBarButtonAction();

private:
    void configureView();
    void configureBarButtonItems();
    void sanitize();
    void insert(const std::string& html);

    std::shared_ptr<UIKit::UITextView> m_textView;
    std::shared_ptr<HtmlSanitizer> m_sanitizer;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_textViewBottomConstraint;
};

}  // namespace plexora
