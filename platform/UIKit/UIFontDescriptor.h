#pragma once
// What identifies a font apart from its size: family, face name, weight,
// symbolic traits and text style; fonts are made from descriptors.

#include "UIKit/UIFont.h"

#include <optional>
#include <string>

namespace UIKit {

class UIFontDescriptor {
public:
    UIFontDescriptor() = default;
    // A descriptor of the text style at the current content-size category.
    static UIFontDescriptor preferredFontDescriptor(UIFontTextStyle style,
                                                    const UITraitCollection* traits = nullptr);
    static UIFontDescriptor withFamily(std::string family);
    static UIFontDescriptor withName(std::string name, CGFloat size = 0);

    const std::string& familyName() const { return m_family; }
    const std::string& fontName() const { return m_name; }
    CGFloat pointSize() const { return m_size; }
    UIFontWeight weight() const { return m_weight; }
    UIFontDescriptorSymbolicTraits symbolicTraits() const { return m_traits; }
    const std::optional<UIFontTextStyle>& textStyle() const { return m_textStyle; }

    // Null when no face of the family carries the traits (system fonts have
    // bold and italic faces).
    std::optional<UIFontDescriptor> withSymbolicTraits(UIFontDescriptorSymbolicTraits traits) const;
    UIFontDescriptor withSize(CGFloat size) const;
    UIFontDescriptor withWeight(UIFontWeight weight) const;

    bool operator==(const UIFontDescriptor&) const = default;

private:
    friend class UIFont;
    std::string m_family;
    std::string m_name;
    CGFloat m_size = 0;
    UIFontWeight m_weight = UIFontWeight::regular;
    UIFontDescriptorSymbolicTraits m_traits = UIFontDescriptorSymbolicTraits::none;
    std::optional<UIFontTextStyle> m_textStyle;
    bool m_system = false;
};

}  // namespace UIKit
