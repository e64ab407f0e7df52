#pragma once
// The cell base of every live-form field cell: eight small protocols, and
// DefaultProtocol, their union, with the defaults every cell takes. The
// central operation, reload(viewModel, layoutType, maskType), stores the
// field, lets the default layout draw the common frame, then pushes error,
// description, loader, enabled state, content, keyboard bar and highlight
// into the cell in that order. What is not in the view model comes from the
// cell's delegate, with fixed fallbacks when there is none.

#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "Form/Cells/MaskType.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace plexora {

class FormCellDelegate;
class KeyboardAccessoryInputView;
class KeyboardAccessoryInputViewDelegate;
class LayoutProtocol;

class AccessoryProtocol {
public:
    virtual ~AccessoryProtocol();
    virtual const std::optional<std::string>& error() const = 0;
    virtual void setError(std::optional<std::string> error) = 0;
    virtual const std::optional<std::string>& infoDescription() const = 0;
    virtual void setInfoDescription(std::optional<std::string> description) = 0;
    virtual void updateAccessory() = 0;
    virtual void updateAccessoryColor() = 0;
};

class DefaultModelProtocol {
public:
    virtual ~DefaultModelProtocol();
    virtual std::shared_ptr<FormCellDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<FormCellDelegate> delegate) = 0;
    virtual const FieldViewModel& viewModel() const = 0;
    virtual void setViewModel(FieldViewModel viewModel) = 0;
};

class HighLightProtocol {
public:
    virtual ~HighLightProtocol();
    virtual void highLight(bool isHighLighted) = 0;
};

class LoaderProtocol {
public:
    virtual ~LoaderProtocol();
    virtual void showLoader() = 0;
    virtual void hideLoader() = 0;
};

class ReloadProtocol {
public:
    virtual ~ReloadProtocol();
    virtual void reload(const FieldViewModel& viewModel, RIRavaRodidirov::FormLayoutType layoutType,
                        MaskType maskType) = 0;
    virtual void reload() = 0;
};

class SemanticProtocol {
public:
    virtual ~SemanticProtocol();
    virtual void updateSemanticContent() = 0;
    virtual UIKit::NSTextAlignment leftAlignment() const = 0;
    virtual UIKit::NSTextAlignment rightAlignment() const = 0;
};

class UserInteractionProtocol {
public:
    virtual ~UserInteractionProtocol();
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual DisableMode disableMode() const = 0;
};

class ViewProtocol {
public:
    virtual ~ViewProtocol();
    virtual FormViewMode viewMode() const = 0;
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() const = 0;
};

class DefaultProtocol : public AccessoryProtocol,
                        public DefaultModelProtocol,
                        public HighLightProtocol,
                        public LoaderProtocol,
                        public ReloadProtocol,
                        public SemanticProtocol,
                        public UserInteractionProtocol,
                        public ViewProtocol {
public:
    ~DefaultProtocol() override;

    using ReloadProtocol::reload;
    void reload(const FieldViewModel& viewModel, RIRavaRodidirov::FormLayoutType layoutType,
                MaskType maskType) override;
    // The delegate's, else compact / default / no theme.
    FormViewMode viewMode() const override;
    DisableMode disableMode() const override;
    std::optional<RIRavaRodidirov::ThemeInfo> theme() const override;
    // Swapped in a right-to-left application, but only while the delegate
    // has a source view.
    UIKit::NSTextAlignment leftAlignment() const override;
    UIKit::NSTextAlignment rightAlignment() const override;
    // Nothing, for the cells that show no highlight (media, web, AR,
    // read-only values, decision boxes, sub-form summaries).
    void highLight(bool isHighLighted) override;

    // "Value: <display name>", with " *" for a required field; none without
    // a view model.
    std::optional<std::string> accessibilityIdentifierText() const;

protected:
    // The common frame reload draws; the cell itself answers.
    virtual LayoutProtocol& cellLayout() = 0;
};

// The text-like cells' keyboard bar.
class KeyboardAccessoryProtocol {
public:
    virtual ~KeyboardAccessoryProtocol();
    virtual void updateKeyboardAccessory() = 0;
    // The delegate's answers for the stored view model; false and empty
    // without a delegate.
    virtual bool shouldShowAccessoryView() const;
    virtual std::vector<KeyboardAccessoryContent> accessoryContents() const;
    // The bar over the keyboard, made on first use with the delegate's items
    // and view mode; its taps go to the cell.
    const std::shared_ptr<KeyboardAccessoryInputView>& accessoryInputView();

protected:
    // The cell whose delegate answers.
    virtual const DefaultProtocol& accessoryCell() const = 0;
    virtual std::weak_ptr<KeyboardAccessoryInputViewDelegate> accessoryBarDelegate() = 0;
    // Null until the bar is first asked for.
    const std::shared_ptr<KeyboardAccessoryInputView>& madeAccessoryInputView() const {
        return m_accessoryInputView;
    }
    // Puts the bar, reloaded with the delegate's items and in the tint of the
    // box being typed into (`typed`, and as a view `typedView`), on that box
    // when the delegate shows one, else takes any bar off. With shouldOffset
    // the bar's row goes back to its start edge.
    void fitAccessoryBar(UIKit::UITextInput& typed, const UIKit::UIView& typedView, bool shouldOffset);

private:
    std::shared_ptr<KeyboardAccessoryInputView> m_accessoryInputView;
};

// Adopt as `public KeyboardAccessory<Cell>`: the bar reaches its cell through
// the adopter's type.
template <class Adopter>
class KeyboardAccessory : public KeyboardAccessoryProtocol {
protected:
    const DefaultProtocol& accessoryCell() const final { return static_cast<const Adopter&>(*this); }
    // A cell that hears no taps gets a bar whose taps go nowhere.
    std::weak_ptr<KeyboardAccessoryInputViewDelegate> accessoryBarDelegate() final {
        if constexpr (std::is_convertible_v<Adopter*, KeyboardAccessoryInputViewDelegate*>)
            return std::static_pointer_cast<Adopter>(static_cast<Adopter&>(*this).sharedView());
        else
            return {};
    }
};

// Whether the application's appearance lays out right to left.
bool isAppearanceRightToLeft();

}  // namespace plexora
