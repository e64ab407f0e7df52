#include "Extensions/UIBarButtonItem+Items.h"

#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/UIImage.h"

namespace plexora {

std::shared_ptr<UIKit::UIBarButtonItem> backItem() {
    auto image = UIKit::UIImage::named("ic_back", frameworkBundle());
    auto item = UIKit::UIBarButtonItem::withImage(image ? image->imageFlippedForRightToLeftLayoutDirection() : nullptr,
                                                  UIKit::UIBarButtonItemStyle::plain);
    item->setImageInsets(UIKit::UIEdgeInsets{0, -9.5, 0, 0});
    return item;
}

std::shared_ptr<UIKit::UIBarButtonItem> closeItem() {
    return UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.close"), UIKit::UIBarButtonItemStyle::plain);
}

std::shared_ptr<UIKit::UIBarButtonItem> cancelItem() {
    return UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"), UIKit::UIBarButtonItemStyle::plain);
}

}  // namespace plexora
