/*
 * Builds font descriptors by copy and change: the factories fill in a blank one, and the with…
 * methods return an altered copy and leave the original as it was. FontRegistry is asked only
 * where a face name or symbolic traits must match a real face. The system family skips that check,
 * through the m_system flag set when the descriptor is made.
 */
#include "UIKit/UIFontDescriptor.h"

#include "UIKit/FontRegistry.h"

namespace UIKit {

UIFontDescriptor UIFontDescriptor::preferredFontDescriptor(UIFontTextStyle style,
                                                           const UITraitCollection* traits) {
    UIFontDescriptor d = withFamily(".SystemUIFont");
    d.m_system = true;
    d.m_textStyle = style;
    // Worked out once and stored as a plain number, so a later change of category needs a new
    // descriptor.
    d.m_size = UIFont::preferredSize(style, effectiveContentSizeCategory(traits));
    if (style == UIFontTextStyle::headline) d.m_weight = UIFontWeight::semibold;
    return d;
}

UIFontDescriptor UIFontDescriptor::withFamily(std::string family) {
    UIFontDescriptor d;
    // Compared before the move below, which leaves `family` unspecified.
    d.m_system = family == ".SystemUIFont";
    d.m_family = std::move(family);
    return d;
}

UIFontDescriptor UIFontDescriptor::withName(std::string name, CGFloat size) {
    UIFontDescriptor d;
    d.m_name = std::move(name);
    d.m_size = size;
    // An unknown name is kept, with an empty family and regular weight.
    if (auto face = FontRegistry::face(d.m_name)) {
        d.m_family = face->familyName;
        d.m_weight = face->weight;
    }
    return d;
}

std::optional<UIFontDescriptor> UIFontDescriptor::withSymbolicTraits(
    UIFontDescriptorSymbolicTraits traits) const {
    UIFontDescriptor d = *this;
    d.m_traits = traits;
    const bool bold = contains(traits, UIFontDescriptorSymbolicTraits::traitBold);
    const bool italic = contains(traits, UIFontDescriptorSymbolicTraits::traitItalic);
    // Only ever raises the weight: semibold becomes bold, while anything heavier stays.
    if (bold && d.m_weight < UIFontWeight::bold) d.m_weight = UIFontWeight::bold;
    // Weight falls back only when the old traits held bold. A headline's semibold was set without
    // that trait, so asking it for italic alone keeps semibold.
    if (!bold && contains(m_traits, UIFontDescriptorSymbolicTraits::traitBold))
        d.m_weight = UIFontWeight::regular;
    if (m_system) return d;
    // A registered family must have a face with the traits.
    const std::string family = m_family;
    auto face = FontRegistry::face(family, d.m_weight, italic);
    // The face found must still match: italic exactly, and for bold at least semibold.
    if (!face || face->italic != italic || (bold && face->weight < UIFontWeight::semibold))
        return std::nullopt;
    d.m_name = face->postScriptName;
    return d;
}

UIFontDescriptor UIFontDescriptor::withSize(CGFloat size) const {
    UIFontDescriptor d = *this;
    d.m_size = size;
    return d;
}

UIFontDescriptor UIFontDescriptor::withWeight(UIFontWeight weight) const {
    UIFontDescriptor d = *this;
    d.m_weight = weight;
    return d;
}

}  // namespace UIKit
