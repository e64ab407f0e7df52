#pragma once
// The table cell every field cell class builds on: it adopts the cell base
// (DefaultProtocol) and the common frame (DefaultLayoutProtocol) and holds
// the state they need, each view made on first use and kept. A cell class
// supplies its input content view and its kind-specific operations, and
// calls buildDefaultLayout() from its initialiser after its own set-up.

#include "Form/Cells/DefaultLayoutProtocol.h"
#include "Form/Cells/DefaultProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class FieldCell : public UIKit::UITableViewCell, public DefaultProtocol, public DefaultLayoutProtocol {
public:
    ~FieldCell() override;

    std::shared_ptr<FormCellDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<FormCellDelegate> delegate) override { m_delegate = std::move(delegate); }
    const FieldViewModel& viewModel() const override { return m_viewModel; }
    void setViewModel(FieldViewModel viewModel) override { m_viewModel = std::move(viewModel); }
    // Store, then bring the display up to date.
    const std::optional<std::string>& error() const override { return m_error; }
    void setError(std::optional<std::string> error) override;
    const std::optional<std::string>& infoDescription() const override { return m_infoDescription; }
    void setInfoDescription(std::optional<std::string> description) override;

    const std::shared_ptr<UIKit::UIView>& titleBackGroundView() override;
    const std::shared_ptr<UIKit::UIView>& titleContentView() override;
    const std::shared_ptr<UIKit::UILabel>& titleLabel() override;
    const std::shared_ptr<UIKit::UIView>& inputContentFocusView() override;
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& inputContentFocusGesture() override;
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& disabledGesture() override;
    const std::shared_ptr<UIKit::UIView>& errorLine() override;
    const std::shared_ptr<UIKit::UIView>& divider() override;
    const std::shared_ptr<DisabledInlineBanner>& disabledBanner() override;
    const Constraint& toolTipShowConstraint() const override { return m_toolTipShowConstraint; }
    void setToolTipShowConstraint(Constraint constraint) override {
        m_toolTipShowConstraint = std::move(constraint);
    }
    const Constraint& toolTipHideConstraint() const override { return m_toolTipHideConstraint; }
    void setToolTipHideConstraint(Constraint constraint) override {
        m_toolTipHideConstraint = std::move(constraint);
    }
    const std::shared_ptr<UIKit::UIButton>& toolTipButton() override;
    const Constraint& helpTextShowConstraint() const override { return m_helpTextShowConstraint; }
    void setHelpTextShowConstraint(Constraint constraint) override {
        m_helpTextShowConstraint = std::move(constraint);
    }
    const Constraint& helpTextHideConstraint() const override { return m_helpTextHideConstraint; }
    void setHelpTextHideConstraint(Constraint constraint) override {
        m_helpTextHideConstraint = std::move(constraint);
    }
    const std::shared_ptr<UIKit::UILabel>& helpTextLabel() override;
    const std::shared_ptr<UIKit::UILabel>& errorLabel();
    const std::shared_ptr<UIKit::UIImageView>& loaderImageView();
    // The constraints that hold while the line under the input and the
    // inline loader show; none in a cell that did not make them.
    const Constraint& errorShowConstraint() const { return m_errorShowConstraint; }
    const Constraint& loaderShowConstraint() const { return m_loaderShowConstraint; }
    const Constraint& arrowShowConstraint() const { return m_arrowShowConstraint; }
    // The inline loader: shown and turning, its show constraint raised in
    // place of its hide one; or hidden and still, the hide one back. Showing
    // it again only restarts the turn; hiding a hidden loader changes nothing.
    // A trailing arrow (below) hides while it turns and comes back after.
    void showLoader() override;
    void hideLoader() override;
    // The message line in the base's error label, once its constraints are
    // made; a cell with a label of its own gives both.
    void updateAccessory() override;
    void updateAccessoryColor() override;

    // A disabled field tells the user so and stops; otherwise the cell's
    // own focusEnabled().
    void focus() override;
    // The tool-tip button's action.
    void showToolTip();
    // Redraws the border for the final size.
    void layoutSubviews() override;

protected:
    FieldCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    UIKit::UITableViewCell& layoutCell() final { return *this; }
    LayoutProtocol& cellLayout() final { return *this; }
    const SemanticProtocol& descriptionSemantics() const final { return *this; }
    // Starts editing or opens the field's picker; nothing by default.
    virtual void focusEnabled();
    // A picker's focus: the error cleared, then the tap reported with the
    // input content view.
    void reportTap();
    // The line under a cell's input: the error, else (on compact forms only)
    // the description, in the small text font. The line's show or hide
    // constraint (below) follows whether there is text, the cell base's error
    // rule shows on regular forms with an error, and the colour follows.
    void reloadMessageLine(UIKit::UILabel& label);
    void reloadMessageLine(UIKit::UILabel& label, const UIKit::UIFont& font);
    // The line's constraints for a label under `content`: its bottom 10
    // points above the content's bottom while it shows, its top at that
    // bottom while hidden, which holds at first. A cell whose line sits
    // otherwise gives its own pair, the hide one raised likewise.
    void makeMessageLineConstraints(UIKit::UILabel& label, UIKit::UIView& content);
    void setMessageLineConstraints(Constraint show, Constraint hide);
    const Constraint& errorHideConstraint() const { return m_errorHideConstraint; }
    // The inline loader's: 17 points wide while it turns, none while hidden,
    // which holds at first; or a pair the cell gives, the hide one raised.
    void makeLoaderConstraints();
    void setLoaderConstraints(Constraint show, Constraint hide);
    const Constraint& loaderHideConstraint() const { return m_loaderHideConstraint; }
    // A disclosure arrow at the trailing end that gives way to the loader:
    // the tool tip's end sits at the arrow's start, 5 points before the
    // loader's, or at the content's end while neither shows. The arrow
    // shows at first, and again only once no loader turns.
    void makeArrowOrLoaderConstraints(UIKit::UIView& toolTip, std::shared_ptr<UIKit::UIView> arrow,
                                      UIKit::UIView& content);
    // A picker's one-line row in `content`, which holds `value` already: the
    // value 15 points in from the top and leading edges, the message line
    // under it, then the tool tip, and the 20-point arrow 10 points from
    // the end giving way to the loader, all centred on the value.
    void buildDisclosureRow(UIKit::UIView& content, UIKit::UIView& value,
                            std::shared_ptr<UIKit::UIView> arrow);
    // A compact media card in `content`: `gap` points from its top and over
    // `error`, 10 in from its leading edge and 5 before the inline loader;
    // the error spans the card but 5 points at each side, and the loader,
    // square, is centred on the card 10 points from the content's end.
    std::vector<Constraint> compactCardConstraints(UIKit::UIView& content, UIKit::UIView& card,
                                                   UIKit::UIView& error, double gap);
    // The error colour for an error; for a description the disabled colour
    // on a field shown disabled in the default mode, else the description
    // colour; without either the label keeps its colour. A cell that shows
    // its description apart names that label second.
    void colourMessageLine(UIKit::UILabel& label) const { colourMessageLine(label, label); }
    void colourMessageLine(UIKit::UILabel& errorLabel, UIKit::UILabel& descriptionLabel) const;
    // A value and its disclosure arrow in their enabled colours, or both in
    // the disabled text colour.
    void colourValueAndArrow(UIKit::UILabel& value, UIKit::UIView& arrow, bool enabled) const;
    // A value over its placeholder: the text (empty for none), both in the
    // value font taken again (a changed text size applies), the placeholder
    // shown only without a text, both named for the field.
    void showValue(UIKit::UILabel& value, UIKit::UILabel& placeHolder,
                   const std::optional<std::string>& text) const;
    // Gives the error line its room (the error show constraint raised), or
    // collapses it.
    void showErrorRoom(bool shown);
    // In the compact layout the field's tool tip shows beside the input
    // being edited for 3 seconds; the regular layout has a button for it.
    void showCompactToolTip(const std::shared_ptr<UIKit::UIView>& sender);
    // Takes a shown tool tip away once the field is typed into.
    void hideEditingToolTip();

private:
    std::weak_ptr<FormCellDelegate> m_delegate;
    FieldViewModel m_viewModel;
    std::optional<std::string> m_error;
    std::optional<std::string> m_infoDescription;
    std::shared_ptr<UIKit::UIView> m_titleBackGroundView;
    std::shared_ptr<UIKit::UIView> m_titleContentView;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UIView> m_inputContentFocusView;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_inputContentFocusGesture;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_disabledGesture;
    std::shared_ptr<UIKit::UIView> m_errorLine;
    std::shared_ptr<UIKit::UIView> m_divider;
    std::shared_ptr<DisabledInlineBanner> m_disabledBanner;
    Constraint m_toolTipShowConstraint;
    Constraint m_toolTipHideConstraint;
    std::shared_ptr<UIKit::UIButton> m_toolTipButton;
    Constraint m_helpTextShowConstraint;
    Constraint m_helpTextHideConstraint;
    std::shared_ptr<UIKit::UILabel> m_helpTextLabel;
    std::shared_ptr<UIKit::UILabel> m_errorLabel;
    std::shared_ptr<UIKit::UIImageView> m_loaderImageView;
    Constraint m_errorShowConstraint;
    Constraint m_errorHideConstraint;
    Constraint m_loaderShowConstraint;
    Constraint m_loaderHideConstraint;
    std::shared_ptr<UIKit::UIView> m_trailingArrow;
    Constraint m_arrowShowConstraint;
};

}  // namespace plexora
