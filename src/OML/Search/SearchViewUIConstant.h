#pragma once
// Sizes and colours of a markup page's search box, by look (first to fourth).

#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

namespace plexora::SearchViewUIConstant {

inline constexpr UIKit::CGFloat widthOfSearchBoxView = 250;
const UIKit::UIColor& colorOfPlaceHolderInTxtField();
const UIKit::UIColor& searchIconColor();

namespace FirstType {
inline constexpr UIKit::CGFloat leftPaddingOfTxtField = 15, topPaddingOfTxtField = 15,
                                bottomPaddingOfTxtField = 15;
inline constexpr UIKit::CGFloat leftPaddingOfSearchButtonFromTxtField = 0, rightPaddingOfSearchButton = 0,
                                topPaddingOfSearchButton = 0, bottomPaddingOffSearchButton = 0;
inline constexpr UIKit::CGFloat widthOfSearchButton = 50;
}  // namespace FirstType

namespace SecondType {
inline constexpr UIKit::CGFloat leftPaddingOfTxtField = 15, topPaddingOfTxtField = 5,
                                bottomPaddingOfTxtField = 5;
inline constexpr UIKit::CGFloat leftPaddingOfSearchButtonFromTxtField = 15, rightPaddingOfSearchButton = 0,
                                topPaddingOfSearchButton = 0, bottomPaddingOfButton = 0;
inline constexpr UIKit::UIEdgeInsets titleTextInsets{5, 15, 5, 15};
}  // namespace SecondType

namespace ThirdType {
inline constexpr UIKit::CGFloat leftPaddingOfTxtField = 15, rightPaddingOfTxtFieldFromContainer = 15,
                                topPaddingOfTxtField = 5, bottomPaddingOfTxtField = 5;
inline constexpr UIKit::CGFloat leftPaddingOfSearchButtonFromTxtField = 10, rightPaddingOfSearchButton = 0,
                                topPaddingOfSearchButton = 0, bottomPaddingOfButton = 0;
inline constexpr UIKit::UIEdgeInsets titleTextInsets{5, 15, 5, 15};
}  // namespace ThirdType

namespace FourthType {
inline constexpr UIKit::CGFloat leftPaddingOfTxtFieldFromSearchIcon = 15, topPaddingOfTxtField = 5,
                                bottomPaddingOfTxtField = 5;
inline constexpr UIKit::CGFloat leftPaddingOfSearchButtonFromTxtField = 15, rightPaddingOfSearchButton = 5,
                                topPaddingOfSearchButton = 5, bottomPaddingOfButton = 5;
inline constexpr UIKit::UIEdgeInsets titleTextInsets{5, 15, 5, 15};
}  // namespace FourthType

}  // namespace plexora::SearchViewUIConstant
