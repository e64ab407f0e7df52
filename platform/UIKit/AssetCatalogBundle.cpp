// The Bundle overloads live apart so that programs that never name a bundle
// do not need Foundation's bundle code linked in.
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"

#include "Foundation/Bundle.h"

namespace UIKit {

std::optional<UIColor> UIColor::named(std::string_view name, const Foundation::Bundle& bundle,
                                      const UITraitCollection* traits) {
    return named(name, bundle.resourcePath(), traits);
}

std::shared_ptr<UIImage> UIImage::named(std::string_view name, const Foundation::Bundle& bundle,
                                        const UITraitCollection* traits) {
    return named(name, bundle.resourcePath(), traits);
}

}  // namespace UIKit
