/*
 * Fills a rectangle covering the whole requested size with one colour; without a colour it returns
 * null before a renderer is made.
 */
#include "Extensions/UIImage+Color.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"

namespace plexora {

std::shared_ptr<UIKit::UIImage> imageWithColor(const std::optional<UIKit::UIColor>& color, UIKit::CGSize size) {
    if (!color) return nullptr;
    return UIKit::UIGraphicsImageRenderer(size).image([&](UIKit::CGContext& context) {
        context.setFillColor(*color);
        context.fill(UIKit::CGRect{{0, 0}, size});
    });
}

}  // namespace plexora
