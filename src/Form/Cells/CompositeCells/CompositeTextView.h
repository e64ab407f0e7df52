#pragma once
// The multi-line box of a name or address sub-field: a text view that grows
// with its text. Every step of an edit goes to the cell, which may refuse it.

#include "Form/Cells/CompositeCells/SubFieldView.h"
#include "UIKit/Forward.h"

namespace plexora {

class CompositeTextView : public SubFieldView {
public:
    CompositeTextView();
    ~CompositeTextView() override;

    const std::shared_ptr<UIKit::UITextView>& textView() const { return m_textView; }
    // The sub-field's name, over the text view while it is empty.
    const std::shared_ptr<UIKit::UILabel>& placeHolderLabel() const { return m_placeHolderLabel; }
    void enable() override;
    void disable() override;
    void highLight(bool isHighLighted) override;
    void makeKeyboardLessFirstResponder() override;
    void layoutSubviews() override;
    std::string className() const override { return "CompositeTextView"; }

protected:
    void reloadInput() override;

private:
    class EditorDelegate;
    bool shouldUpdateLayout() const;
    void configurePlaceHolderLabelProperties();
    void configureHighLightViewWidth() override;

    std::shared_ptr<UIKit::UITextView> m_textView;
    std::shared_ptr<UIKit::UILabel> m_placeHolderLabel;
    std::shared_ptr<EditorDelegate> m_editorDelegate;
    bool m_highLighted = false;
};

}  // namespace plexora
