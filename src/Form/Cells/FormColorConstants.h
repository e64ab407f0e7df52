/*
 * Declares static accessors, grouped into one struct per area of the form, through which the cells
 * get their colours. Each call hands back a const reference to an optional UIColor, so a caller
 * shares the stored value, cannot change it through the reference, and must either cope with an
 * empty one or pass the optional on, as the audio cells do with setBackgroundColor and
 * setTextColor. The later groups borrow the Color alias of FormColorConstants, so that struct has
 * to stay above them.
 */
#pragma once
// The named colours of the form fields, the date and time pickers and the
// keyboard bar. Each is resolved once, on first use: the framework's colour
// asset when the catalogue has it, else a fixed fallback.

#include "Form/AugmentedReality/ARView/FormARColorConstants.h"
#include "Form/Pickers/PickerColorConstants.h"

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

// An opaque declaration: with its underlying type fixed, the enum can be passed by value without
// its cases being known here. The full definition must name the same underlying type, or the two
// declarations conflict.
enum class DisableMode : unsigned char;

struct FormColorConstants {
    // With the default constructor deleted, the struct serves only as a scope for static
    // functions; the other groups do the same.
    FormColorConstants() = delete;
    using Color = std::optional<UIKit::UIColor>;

    static const Color& textColor();
    static const Color& placeholderTextColor();
    static const Color& clearButtonColor();
    static const Color& tableGroupedBackgroundColor();
    static const Color& tablePlainBackgroundColor();
    static const Color& translucentBackgroundColor();
    static const Color& inputContentBackgroundColor();
    static const Color& separatorColor();
    // AudioModernCell also hands this colour to its remove button, so a change here reaches
    // further than arrows.
    static const Color& arrowTintColor();
    static const Color& titleFontColor();
    static const Color& mandatoryStarFontColor();
    static const Color& errorFontColor();
    static const Color& infoDescriptionFontColor();
    static const Color& specialDisabledTextColor();
    static const Color& normalDisabledTextColor();
    // A disabled field's text and glyphs in that mode.
    static const Color& disabledTextColor(DisableMode mode);
};

struct FormHeaderColorConstants {
    FormHeaderColorConstants() = delete;
    static const FormColorConstants::Color& compactTitleFontColor();
    static const FormColorConstants::Color& regularTitleFontColor();
    // The general, header and footer groups each have a separatorColor(). They are separate
    // functions, so the struct a caller names decides which one it gets.
    static const FormColorConstants::Color& separatorColor();
};

struct FormFooterColorConstants {
    FormFooterColorConstants() = delete;
    static const FormColorConstants::Color& backgroundColor();
    static const FormColorConstants::Color& regularTextColor();
    // Takes no mode, unlike FormColorConstants::disabledTextColor(DisableMode), so a footer gets
    // the same disabled colour in every mode.
    static const FormColorConstants::Color& disabledTextColor();
    static const FormColorConstants::Color& separatorColor();
};

struct FormLookUpColorConstants {
    FormLookUpColorConstants() = delete;
    static const FormColorConstants::Color& addButtonBackgroundColor();
    static const FormColorConstants::Color& addButtonSeparatorColor();
};

struct FormAddressColorConstants {
    FormAddressColorConstants() = delete;
    static const FormColorConstants::Color& mapViewTintColor();
    static const FormColorConstants::Color& currentLocationViewShadowColor();
    static const FormColorConstants::Color& currentLocationButtonBackgroundColor();
    static const FormColorConstants::Color& locationTabBackgroundColor();
    static const FormColorConstants::Color& thickSeparatorColor();
    static const FormColorConstants::Color& thinSeparatorColor();
    static const FormColorConstants::Color& textColor();
    static const FormColorConstants::Color& backgroundColor();
    static const FormColorConstants::Color& locationModifierWarningFontColor();
    static const FormColorConstants::Color& locationModifierButtonDisabledFontColor();
    static const FormColorConstants::Color& locationModifierBackgroundColor();
};

// AudioCell and AudioModernCell, which show a stored recording, use none of these; their colours
// come from FormMediaColorConstants and FormColorConstants.
struct FormAudioColorConstants {
    FormAudioColorConstants() = delete;
    static const FormColorConstants::Color& countDownTextColor();
    static const FormColorConstants::Color& innerViewBackgroundColor();
    static const FormColorConstants::Color& backgroundColor();
    static const FormColorConstants::Color& recordLimitLabelColor();
};

struct FormCRMColorConstants {
    FormCRMColorConstants() = delete;
    static const FormColorConstants::Color& summaryDisplayLabelColor();
    static const FormColorConstants::Color& summaryDisplayBackgroundColor();
    static const FormColorConstants::Color& summaryHeaderTextColor();
};

struct FormSignatureColorConstants {
    FormSignatureColorConstants() = delete;
    static const FormColorConstants::Color& clearTextColor();
    static const FormColorConstants::Color& backgroundColor();
    static const FormColorConstants::Color& removeButtonTintColor();
    static const FormColorConstants::Color& mediaBackgroundViewColor();
};

struct FormMediaColorConstants {
    FormMediaColorConstants() = delete;
    // AudioCell passes this to cardView and also paints the one-point line beside its glyph with
    // it, so both change together.
    static const FormColorConstants::Color& mediaBorderColor();
    static const FormColorConstants::Color& mediaModernBorderColor();
    static const FormColorConstants::Color& mediaFileuploadBackgroundColor();
    static const FormColorConstants::Color& mediaModernPlaceholderColor();
    // Fills the 72-point square behind the classic audio glyph. It is set in the constructor, and
    // reload() does not set it again.
    static const FormColorConstants::Color& audioBackgroundColor();
    // Set when the modern audio cell is built; its reload() renews the length's text and font but
    // leaves this colour alone.
    static const FormColorConstants::Color& audioModernDurationColor();
    static const FormColorConstants::Color& videoModernSizeColor();
    static const FormColorConstants::Color& imageAnnotationSeparatorColor();
    static const FormColorConstants::Color& imageAnnotationTabBackgroundColor();
    static const FormColorConstants::Color& imageAnnotationLineColor();
    static const FormColorConstants::Color& imageAnnotationLineSelectedColor();
    static const FormColorConstants::Color& imageAnnotationTextSizeColor();
    static const FormColorConstants::Color& imageAnnotationImageBorderColor();
};

struct FormCodeScannerColorConstants {
    FormCodeScannerColorConstants() = delete;
    static const FormColorConstants::Color& resultTextColor();
    static const FormColorConstants::Color& previewLabelBackgroundColor();
};

struct FormChoiceColorConstants {
    FormChoiceColorConstants() = delete;
    static const FormColorConstants::Color& selectionButtonBackgroundColor();
    static const FormColorConstants::Color& selectionButtonTextColor();
    static const FormColorConstants::Color& backgroundColor();
};

}  // namespace plexora
