#include "Form/RichTextEditor/RichTextFieldView.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/RichTextEditor/FormRichTextEditorColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextField.h"

namespace plexora {

std::shared_ptr<RichTextFieldView> RichTextFieldView::make() {
    auto view = std::make_shared<RichTextFieldView>();
    view->configure();
    return view;
}

RichTextFieldView::RichTextFieldView()
    : m_label(std::make_shared<UIKit::UILabel>()), m_textField(std::make_shared<UIKit::UITextField>()) {}

RichTextFieldView::~RichTextFieldView() = default;

void RichTextFieldView::configure() {
    const auto size = preferredTextSize();
    m_label->setNumberOfLines(0);
    m_label->setUserInteractionEnabled(true);
    m_label->setTextColor(FormRichTextEditorColorConstants::colorPalleteDisabled());
    m_label->setContentHuggingPriority(1000, UIKit::NSLayoutConstraintAxis::vertical);
    m_label->setFont(FontManager::shared().customFont(size + 7 + 5, UIKit::UIFontWeight::semibold));
    m_textField->setFont(FontManager::shared().customFont(size + 9 + 5, UIKit::UIFontWeight::regular));
    m_textField->setTintColor(ColorConstants::label());
    m_textField->setContentHuggingPriority(1000, UIKit::NSLayoutConstraintAxis::vertical);
    auto line = std::make_shared<UIKit::UIView>();
    line->setBackgroundColor(FormRichTextEditorColorConstants::keyboardSeparator());
    for (const auto& view : std::vector<std::shared_ptr<UIKit::UIView>>{m_label, m_textField, line}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(view);
    }
    activateConstraints({{m_label->topAnchor().constraintEqualTo(topAnchor(), 20)},
                         horizontalEdgesEqual(*m_label, *this),
                         {m_textField->topAnchor().constraintEqualTo(m_label->bottomAnchor(), 7)},
                         horizontalEdgesEqual(*m_textField, *m_label),
                         {m_textField->bottomAnchor().constraintEqualTo(bottomAnchor(), -10)},
                         horizontalEdgesEqual(*line, *this),
                         {line->bottomAnchor().constraintEqualTo(bottomAnchor()),
                          line->heightAnchor().constraintEqualToConstant(1)}});
}

}  // namespace plexora
