#pragma once
// Turns the editor's selection into a web link or an e-mail link, or changes
// the link under it. It opens filled from the selection (in e-mail mode when
// the link has a subject); Done inserts through the editor and closes, an
// empty address inserts nothing.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionAdapter.h"
#include "PluginController/KeyboardToggleProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UITextField.h"

#include <memory>
#include <string>

namespace plexora {

class RichTextEditorView;
class RichTextFieldView;

class RichTextURLViewController final : public ChoiceSelectionAdapter,
                                        public UIKit::UITextFieldDelegate,
                                        public KeyboardToggle<RichTextURLViewController> {
public:
    enum class Type { url, email };

    RichTextURLViewController();
    ~RichTextURLViewController() override;

    std::weak_ptr<RichTextEditorView> editor;
    Type type() const { return m_type; }

    const std::shared_ptr<RichTextFieldView>& selectedTextFieldView() const {
        return m_selectedTextFieldView;
    }
    const std::shared_ptr<RichTextFieldView>& urlFieldView() const { return m_urlFieldView; }
    const std::shared_ptr<RichTextFieldView>& emailFieldView() const { return m_emailFieldView; }
    const std::shared_ptr<RichTextFieldView>& subjectFieldView() const { return m_subjectFieldView; }
    const std::shared_ptr<UIKit::UIButton>& urlButton() const { return m_urlButton; }
    const std::shared_ptr<UIKit::UIButton>& emailButton() const { return m_emailButton; }
    const std::shared_ptr<UIKit::UIScrollView>& urlScrollView() const { return m_urlScrollView; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool prefersPopOverTitle() const override { return true; }
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;
    bool textFieldShouldReturn(UIKit::UITextField& textField) override;
    std::string className() const override { return "RichTextURLViewController"; }

    void urlPressed();
    void emailPressed();
    void donePressed();
    void cancelPressed();

private:
    void configureView();
    void switchMode(Type type);

    Type m_type = Type::url;
    std::shared_ptr<UIKit::UIScrollView> m_urlScrollView;
    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<RichTextFieldView> m_selectedTextFieldView;
    std::shared_ptr<RichTextFieldView> m_urlFieldView;
    std::shared_ptr<RichTextFieldView> m_emailFieldView;
    std::shared_ptr<RichTextFieldView> m_subjectFieldView;
    std::shared_ptr<UIKit::UIButton> m_urlButton;
    std::shared_ptr<UIKit::UIButton> m_emailButton;
    std::shared_ptr<UIKit::UIView> m_emailButtonHolder;
    std::shared_ptr<UIKit::UIStackView> m_buttonStackView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_subjectFieldViewHideConstarint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_subjectFieldViewShowConstarint;
};

}  // namespace plexora
