#pragma once
// What the three sub-field views share: the sub-field they show and its
// parent field, the weak cell they report to, the line of help or error text
// under the input with the error rule along the bottom, the two separators,
// the loader, the tool-tip button and the disabled banner. Each view supplies
// its input and the reactions of its kind.

#include "Form/Cells/CompositeCells/CompositeSubFieldProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

namespace plexora {

class HighLightView;

class SubFieldView : public UIKit::UIView, public CompositeSubFieldProtocol {
public:
    ~SubFieldView() override;

    const SubFieldViewModel& subFieldViewModel() const override { return m_subField; }
    const FieldViewModel& parentViewModel() const { return m_parent; }
    std::shared_ptr<CompositeSubFieldDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CompositeSubFieldDelegate> delegate) { m_delegate = std::move(delegate); }

    void reload(const SubFieldViewModel& subField, const FieldViewModel& parent) override;
    void showLoader() override;
    void hideLoader() override;
    void showVerticalSeparator(bool show) override;
    void showHorizontalSeparator(bool show) override;
    bool showsHorizontalSeparator() const override;
    bool showsVerticalSeparator() const;
    const std::shared_ptr<DisabledInlineBanner>& disabledBanner() override;

    const std::shared_ptr<UIKit::UILabel>& messageLabel() const { return m_messageLabel; }
    // Shown with an error in regular view mode only.
    const std::shared_ptr<UIKit::UIView>& errorLine() const { return m_errorLine; }
    // 47 wide on the field's primary box in regular view mode when the field
    // has a tool tip; collapsed to nothing otherwise.
    const std::shared_ptr<UIKit::UIButton>& toolTipButton() const { return m_toolTipButton; }
    bool isShownDisabled() const;
    // The rounded band behind a typed box's text while the box is highlighted
    // and holds a value; none on a choice box, which draws its own.
    const std::shared_ptr<HighLightView>& highLightBand() const { return m_highLightBand; }
    // The share of its row's width the modern cell gives the box, if any.
    const std::shared_ptr<UIKit::NSLayoutConstraint>& widthConstraint() const { return m_widthConstraint; }
    void setWidthConstraint(std::shared_ptr<UIKit::NSLayoutConstraint> constraint) {
        m_widthConstraint = std::move(constraint);
    }
    // The control typed or tapped into (a text view, a text field, a button).
    const std::shared_ptr<UIKit::UIView>& input() const { return m_input; }

protected:
    // The input is pinned inside the view with the message under it. A text
    // box takes its own taps: the cell decides whether it may focus.
    SubFieldView(std::shared_ptr<UIKit::UIView> input, bool focusesOnTap);
    // The kind's own refresh, after the shared one.
    virtual void reloadInput() = 0;
    const std::shared_ptr<UIKit::UIImageView>& loader() const { return m_loader; }
    void updateMessage();
    void tapped();
    // A box that clears its error itself (a choice box on its tap).
    void clearError();
    // The special disabled mode keeps the box's colours on the translucent
    // background; the default mode fades the text on a clear one.
    bool specialDisableMode() const;
    // The box's background and message for each state: clear and plain when
    // enabled; when disabled, the special mode's translucent background and
    // plain message, or the default mode's clear one and faded message. The
    // disabled one answers whether the box keeps its colours (special mode).
    void showEnabledLook();
    bool showDisabledLook();
    // Puts the band behind the text input, 7.5 points past its text on each
    // side and 5 above and below.
    void addHighLightBand(const std::shared_ptr<UIKit::UIView>& text);
    // As wide as the text in the font, never wider than the input allows.
    // A hidden band keeps its width until it shows: a new width has the
    // stack holding this view measure it again, for nothing while hidden.
    void fitHighLightBand(const std::string& text, const UIKit::UIFont& font, double inputWidth);
    void showHighLightBand(bool highLighted, bool hasText);
    // Fits the band to the input's text as it stands (fitHighLightBand).
    virtual void configureHighLightViewWidth() {}

private:
    void setToolTip(bool hidden);
    // The colour of the error or help line: a help text greys with a box
    // disabled in the default mode.
    enum class MessageLook : unsigned char { plain, faded };
    void colourMessage(MessageLook look);

    SubFieldViewModel m_subField;
    FieldViewModel m_parent;
    std::weak_ptr<CompositeSubFieldDelegate> m_delegate;
    std::shared_ptr<UIKit::UIView> m_input;
    std::shared_ptr<UIKit::UILabel> m_messageLabel;
    std::shared_ptr<UIKit::UIView> m_horizontalSeparator;
    std::shared_ptr<UIKit::UIView> m_verticalSeparator;
    std::shared_ptr<UIKit::UIImageView> m_loader;
    std::shared_ptr<UIKit::UIView> m_errorLine;
    std::shared_ptr<UIKit::UIButton> m_toolTipButton;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_toolTipShowConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_toolTipHideConstraint;
    std::shared_ptr<DisabledInlineBanner> m_disabledBanner;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_widthConstraint;
    std::shared_ptr<HighLightView> m_highLightBand;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_highLightBandWidth;
};

}  // namespace plexora
