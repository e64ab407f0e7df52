#pragma once
// Sizes and colours of a markup page's search box, by look (first to fourth).

#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

namespace plexora::SearchViewUIConstant {

inline constexpr UIKit::CGFloat widthOfSearchBoxView = 250;
const UIKit::UIColor& colorOfPlaceHolderInTxtField();
const UIKit::UIColor& searchIconColor();

// Where the field and the search button of one look sit: the field's insets
// in the box (its trailing one only where the button stands outside the box),
// the gap from the field to the button and the button's insets.
struct SearchBoxLayout {
    UIKit::CGFloat fieldLeading = 0, fieldTop = 0, fieldBottom = 0, fieldTrailing = 0;
    UIKit::CGFloat buttonGap = 0, buttonTrailing = 0, buttonTop = 0, buttonBottom = 0;
};

inline constexpr SearchBoxLayout firstType{.fieldLeading = 15, .fieldTop = 15, .fieldBottom = 15};
inline constexpr SearchBoxLayout secondType{
    .fieldLeading = 15, .fieldTop = 5, .fieldBottom = 5, .buttonGap = 15};
// The button stands beside the box.
inline constexpr SearchBoxLayout thirdType{
    .fieldLeading = 15, .fieldTop = 5, .fieldBottom = 5, .fieldTrailing = 15, .buttonGap = 10};
inline constexpr SearchBoxLayout fourthType{.fieldLeading = 15,
                                            .fieldTop = 5,
                                            .fieldBottom = 5,
                                            .buttonGap = 15,
                                            .buttonTrailing = 5,
                                            .buttonTop = 5,
                                            .buttonBottom = 5};
// The first look's button is a search icon; the others' a title.
inline constexpr UIKit::CGFloat iconButtonWidth = 50;
inline constexpr UIKit::UIEdgeInsets titledButtonInsets{5, 15, 5, 15};

}  // namespace plexora::SearchViewUIConstant
