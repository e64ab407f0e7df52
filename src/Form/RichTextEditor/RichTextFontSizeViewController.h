#pragma once
// A keyboard-sized panel at the bottom of the editor screen with a stepped
// slider over the field's font sizes: it opens at the selection's size and
// applies every step at once; its toggle or a tap above it closes it.

#include "Form/RichTextEditor/RichTextKeyboardPanelController.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/Forward.h"

#include <memory>
#include <vector>

namespace plexora {

class RichTextEditorView;

class RichTextFontSizeViewController final : public RichTextKeyboardPanelController {
public:
    static constexpr UIKit::CGFloat compactBorderPadding = 20;
    static constexpr UIKit::CGFloat regularBorderPadding = 40;

    RichTextFontSizeViewController();
    ~RichTextFontSizeViewController() override;

    // Set before the editor: the slider takes its steps from them.
    std::vector<RIRavaRodidirov::RichTextFontSize> fontSizes;
    // Setting it asks the page for the selection's size.
    void setEditor(const std::shared_ptr<RichTextEditorView>& editor);

    const std::shared_ptr<UIKit::UISlider>& fontSizeView();

    void viewDidLoad() override;
    std::string className() const override { return "RichTextFontSizeViewController"; }

    void valueChanged();

private:
    void configureView();
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> constraintsWith(UIKit::CGFloat padding);

    std::weak_ptr<RichTextEditorView> m_editor;
    std::shared_ptr<UIKit::UISlider> m_fontSizeView;
};

}  // namespace plexora
