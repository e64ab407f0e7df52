#pragma once
// The footer of the form's buttons, set as the table's footer: one vertical
// list ("Footer"), or rows of two ("Footermodern"). The buttons are drawn
// solid, or light for the save-as-draft kind; a pressed button goes to the
// footer's delegate. FormFooterViewHelper predicts the footer's height before
// the view is laid out.

#include "Form/LiveForm/HeaderFooterViews/FormFooterViewDelegate.h"
#include "Form/LiveForm/ViewModel/FormFooterViewModel.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class FormViewProtocol;

struct FormFooterButtonHelper {
    // Regular weight in compact mode, medium in regular; content-size step + 14.
    static UIKit::UIFont titleFont(FormViewMode mode);
};

struct FormFooterViewHelper {
    enum class FormFooterViewType : unsigned char { horizontal, vertical };
    // The footer's height at the size's width.
    static double height(UIKit::CGSize size, const FormFooterViewModel& viewModel, FormViewMode viewMode,
                         FormFooterViewType formFooterViewType);
};

class FormFooterButton : public UIKit::UIButton {
public:
    FormFooterButton(FormFooterButtonViewModel viewModel, FormViewMode viewMode);
    ~FormFooterButton() override;

    const FormFooterButtonViewModel& viewModel() const { return m_viewModel; }
    void setViewModel(FormFooterButtonViewModel viewModel);
    FormViewMode viewMode() const { return m_viewMode; }
    std::shared_ptr<FormViewProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<FormViewProtocol> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<UIKit::UILabel>& textLabel();

    void reloadViewMode(FormViewMode mode);
    void setEnabled(bool enabled) override;
    void tintColorDidChange() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    void didMoveToSuperview() override;
    // Its label's height and the 15-point margins above and below: the
    // height FormFooterViewHelper predicts for it.
    UIKit::CGSize intrinsicContentSize() const override;
    std::string className() const override;

private:
    bool isLight() const;
    void applyColours();
    // The light style: the fill at 15 % behind text of the fill, darkened or
    // lightened to read on that ground as this view's traits resolve both.
    void applyLightColours(const UIKit::UIColor& fill);
    // The drawn label's colour.
    void setTextColour(const std::optional<UIKit::UIColor>& colour);
    const std::shared_ptr<UIKit::UIView>& topSeparator();
    const std::shared_ptr<UIKit::UIView>& bottomSeparator();

    FormFooterButtonViewModel m_viewModel;
    FormViewMode m_viewMode;
    std::weak_ptr<FormViewProtocol> m_delegate;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::shared_ptr<UIKit::UIView> m_topSeparator;
    std::shared_ptr<UIKit::UIView> m_bottomSeparator;
};

class FormFooterView : public UIKit::UITableViewHeaderFooterView {
public:
    FormFooterView(std::optional<std::string> reuseIdentifier, FormFooterViewModel viewModel,
                   bool shouldInset, std::weak_ptr<FormFooterViewDelegate> delegate,
                   std::weak_ptr<FormViewProtocol> viewDelegate,
                   FormFooterViewHelper::FormFooterViewType formFooterViewType);
    ~FormFooterView() override;

    const FormFooterViewModel& viewModel() const { return m_viewModel; }
    const std::vector<std::shared_ptr<FormFooterButton>>& buttons() const { return m_buttons; }
    const std::shared_ptr<UIKit::UIStackView>& stackView();

    void reload(const FormFooterViewModel& viewModel);
    std::string className() const override;

private:
    void configureView();
    void configureButtons();
    std::shared_ptr<FormFooterButton> button(const FormFooterButtonViewModel& model);
    void updateButtons();
    void buttonPressed(FormFooterButton& sender);
    FormViewMode currentViewMode() const;

    FormFooterViewModel m_viewModel;
    std::vector<std::shared_ptr<FormFooterButton>> m_buttons;
    std::weak_ptr<FormFooterViewDelegate> m_delegate;
    std::weak_ptr<FormViewProtocol> m_viewDelegate;
    bool m_stacked = false;
    bool m_shouldInset = true;
    FormFooterViewHelper::FormFooterViewType m_formFooterViewType;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_stackViewTopConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_stackViewBottomConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_stackViewLeadingConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_stackViewTrailingConstraint;
};

}  // namespace plexora
