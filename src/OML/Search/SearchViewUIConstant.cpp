/*
 * Supplies the placeholder and search icon colours, both black at 40 percent opacity, each built
 * on first call and then shared.
 */
#include "OML/Search/SearchViewUIConstant.h"

namespace plexora::SearchViewUIConstant {

const UIKit::UIColor& colorOfPlaceHolderInTxtField() {
    static const auto color = UIKit::UIColor::black().withAlphaComponent(0.4);
    return color;
}

const UIKit::UIColor& searchIconColor() {
    static const auto color = UIKit::UIColor::black().withAlphaComponent(0.4);
    return color;
}

}  // namespace plexora::SearchViewUIConstant
