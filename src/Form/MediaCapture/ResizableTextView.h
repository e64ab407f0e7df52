#pragma once
// A text mark: an editable text box over the photo with a dashed outline
// and a tinted background while selected. It has no holders: it grows and
// shrinks with its text (at least 100 by 40 points, at most what is left of
// the canvas, beyond which the screen warns), a drag moves it while it
// stays 20 points inside the canvas, and a text left empty removes it.

#include "Form/MediaCapture/Resizable.h"

#include "UIKit/UITextView.h"

namespace plexora {

class ResizableTextView final : public UIKit::UIView, public Resizable, public UIKit::UITextViewDelegate {
public:
    static constexpr UIKit::CGFloat inset = 5;
    static constexpr UIKit::CGSize minimumSize{100, 40};
    static constexpr UIKit::CGFloat canvasMargin = 20;

    static std::shared_ptr<ResizableTextView> make(UIKit::CGRect frame);
    explicit ResizableTextView(UIKit::CGRect frame);
    ~ResizableTextView() override;

    UIKit::UIView& view() override { return *this; }
    const std::shared_ptr<UIKit::UITextView>& textView();
    const std::shared_ptr<UIKit::CAShapeLayer>& dashLayer();
    // The room left on the canvas right of and below the mark.
    UIKit::CGSize maxPossibleTextViewSize() const;
    // What a move must stay within: the canvas less 20 points on every side.
    std::optional<UIKit::CGRect> restrictionFrame() const;

    AnnotationDictionary propertyDictionary() const override;
    void setPropertyDictionary(const AnnotationDictionary& entry) override;

    void tapped(UIKit::UITapGestureRecognizer& tap) override;
    void panned(UIKit::UIPanGestureRecognizer& pan) override;
    void layoutSubviews() override;
    std::string className() const override { return "ResizableTextView"; }

    void textViewDidBeginEditing(UIKit::UITextView& textView) override;
    void textViewDidChange(UIKit::UITextView& textView) override;
    void textViewDidEndEditing(UIKit::UITextView& textView) override;

protected:
    void selectionDidChange() override;
    void lineColorDidChange() override;
    void fontSizeDidChange() override;

private:
    void configure();
    void showColours();
    std::shared_ptr<UIKit::UITextView> m_textView;
    std::shared_ptr<UIKit::CAShapeLayer> m_dashLayer;
};

}  // namespace plexora
