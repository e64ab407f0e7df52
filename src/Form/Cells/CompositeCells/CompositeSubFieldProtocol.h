#pragma once
// The input boxes of name, address and URL fields and the cell side they
// report to. A sub-field view shows one sub-field view model; its cell is the
// delegate that applies the field-wide rules (error clearing, the length
// limit, the return key, disabled feedback) before telling the form.

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"

#include "Foundation/StringUtils.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class DisabledInlineBanner;

class CompositeSubFieldDelegate {
public:
    virtual ~CompositeSubFieldDelegate();

    virtual bool shouldChangeText(UIKit::UIView& inputView, const std::optional<std::string>& inputViewText,
                                  Foundation::NSRange range, const std::string& replacementText) = 0;
    virtual bool shouldBeginEditing(const SubFieldViewModelProtocol* subField, UIKit::UIView& view) = 0;
    virtual void didBeginEditing(const SubFieldViewModelProtocol* subField, UIKit::UIView& view) = 0;
    virtual void didChange(const std::optional<std::string>& text, const SubFieldViewModelProtocol* subField,
                           UIKit::UIView& view, bool shouldUpdateLayout) = 0;
    virtual void didEndEditing(const std::optional<std::string>& text,
                               const SubFieldViewModelProtocol* subField, UIKit::UIView& view) = 0;
    virtual void didPress(const SubFieldViewModelProtocol* subField, UIKit::UIView& view) = 0;
    virtual bool shouldFocus(const SubFieldViewModelProtocol* subField) = 0;
    virtual void focusSubField(const SubFieldViewModelProtocol* subField, UIKit::UIView& inputView,
                               UIKit::UIView& view) = 0;
    virtual FormViewMode subFieldViewMode() const = 0;
    // The field's tool tip, from the box's own button.
    virtual void showSubFieldToolTip(const SubFieldViewModelProtocol* /*subField*/,
                                     UIKit::UIButton& /*button*/) {}
    // How a disabled box looks: faded text, or the translucent background.
    virtual DisableMode subFieldDisableMode() const { return DisableMode::default_; }
};

class CompositeSubFieldProtocol {
public:
    virtual ~CompositeSubFieldProtocol();

    virtual const SubFieldViewModel& subFieldViewModel() const = 0;
    virtual void reload(const SubFieldViewModel& subField, const FieldViewModel& parent) = 0;
    virtual void showLoader() = 0;
    virtual void hideLoader() = 0;
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual void showVerticalSeparator(bool show) = 0;
    virtual void showHorizontalSeparator(bool show) = 0;
    virtual bool showsHorizontalSeparator() const = 0;
    virtual void highLight(bool isHighLighted) = 0;
    virtual const std::shared_ptr<DisabledInlineBanner>& disabledBanner() = 0;
    // Starts editing without a keyboard, where the box has text to edit.
    virtual void makeKeyboardLessFirstResponder() {}

    const SubFieldViewModelProtocol& subField() const { return common(subFieldViewModel()); }
    // The fixed identifier of the box's kind, empty for the kinds without one.
    std::string subFieldIdentifier() const;
};

std::string subFieldAccessibilityIdentifier(SubFieldViewType type);

// The most user-perceived characters a sub-field takes.
inline constexpr long kSubFieldCharacterLimit = 255;

// Whether replacing `range` of `current` by `replacement` is allowed: always
// when the text does not grow or the range does not fit, else only while the
// result stays within the limit (a paste over it is refused whole).
bool subFieldEditAllowed(const std::optional<std::string>& current, Foundation::NSRange range,
                         const std::string& replacement, long limit = kSubFieldCharacterLimit);

}  // namespace plexora
