/*
 * Draws layers and images into bitmap contexts and returns the results as new images. A table is
 * captured piece by piece: its headers, cell contents and footers go through the single-view path,
 * and the collected images are then measured and joined into one. The scroll view capture instead
 * resizes the live view for a moment and puts it back, so it belongs on the main thread.
 */
#include "Extensions/UIView+Image.h"

#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace plexora {

namespace {

bool drawable(UIKit::CGSize size) { return size.width > 0 && size.height > 0; }

}  // namespace

std::shared_ptr<UIKit::UIImage> rasterizeView(UIKit::UIView& view) {
    const UIKit::CGSize size = view.bounds().size;
    if (!drawable(size)) return nullptr;
    UIKit::CGContext context(size, UIKit::UIScreen::main().scale(), false);
    view.layoutIfNeeded();
    view.layer().render(context);
    return context.makeImage();
}

std::shared_ptr<UIKit::UIImage> asImage(UIKit::UIView& view) {
    return UIKit::UIGraphicsImageRenderer(view.bounds()).image([&view](UIKit::CGContext& context) {
        view.layer().render(context);
    });
}

std::shared_ptr<UIKit::UIImage> rasterize(UIKit::UITableView& tableView) {
    ImageList images;
    // Null parts and zero-size ones add nothing, so a section without a header or footer leaves no
    // gap.
    const auto add = [&images](UIKit::UIView* part) {
        if (!part) return;
        if (auto image = rasterizeView(*part)) images.push_back(std::move(image));
    };
    for (long section = 0; section < tableView.numberOfSections(); ++section) {
        add(tableView.headerView(section));
        for (long row = 0; row < tableView.numberOfRows(section); ++row) {
            const auto indexPath = Foundation::IndexPath::forRow(row, section);
            // Loads the row's cell.
            tableView.scrollToRow(indexPath, UIKit::UITableViewScrollPosition::none, false);
            if (auto cell = tableView.cellForRow(indexPath)) add(&cell->contentView());
        }
        add(tableView.footerView(section));
    }
    return rasterizeVerticalStackOfImages(images);
}

std::shared_ptr<UIKit::UIImage> getSnapShot(UIKit::UIScrollView& scrollView) {
    const UIKit::CGSize size = scrollView.contentSize();
    if (!drawable(size)) return nullptr;
    const auto offset = scrollView.contentOffset();
    const auto frame = scrollView.frame();
    // At the origin, with a frame as large as the content, the view lays out everything and not
    // just the part on screen.
    scrollView.setContentOffset({0, 0});
    scrollView.setFrame({{0, 0}, size});
    scrollView.layoutIfNeeded();
    UIKit::UIGraphicsImageRendererFormat format;
    format.scale = 1;
    auto image = UIKit::UIGraphicsImageRenderer(size, format).image([&scrollView](UIKit::CGContext& context) {
        scrollView.layer().render(context);
    });
    // The frame goes back first, so the offset is restored against the original visible size.
    scrollView.setFrame(frame);
    scrollView.setContentOffset(offset);
    return image;
}

// Images of 100 by 20 and 80 by 30 give 100 by 50; null entries count for nothing.
UIKit::CGSize sizeForVerticalStackOfImages(const ImageList& images) {
    UIKit::CGSize size(0, 0);
    for (const auto& image : images) {
        if (!image) continue;
        size.width = std::max(size.width, image->size().width);
        size.height += image->size().height;
    }
    return size;
}

std::shared_ptr<UIKit::UIImage> rasterizeVerticalStackOfImages(const ImageList& images) {
    const UIKit::CGSize size = sizeForVerticalStackOfImages(images);
    if (!drawable(size)) return nullptr;
    // At the device's scale.
    UIKit::CGContext context(size, UIKit::UIScreen::main().scale(), false);
    UIKit::CGFloat y = 0;
    // Skips the same null entries as the size calculation; the two loops must agree for the images
    // to fill the context exactly.
    for (const auto& image : images) {
        if (!image) continue;
        context.draw(*image, UIKit::CGRect(0, y, image->size().width, image->size().height));
        y += image->size().height;
    }
    return context.makeImage();
}

std::shared_ptr<UIKit::UIImage> maskWithColor(const UIKit::UIImage& image, const UIKit::UIColor& color) {
    if (!drawable(image.size())) return nullptr;
    UIKit::CGContext context(image.size(), image.scale(), false);
    const UIKit::CGRect rect({0, 0}, image.size());
    context.setFillColor(color);
    context.draw(image, rect);
    // Source-in keeps the new fill only where the context already has alpha: a half-transparent
    // pixel ends as the colour at half strength. The image must therefore be drawn first.
    context.setBlendMode(UIKit::CGBlendMode::sourceIn);
    context.fill(rect);
    return context.makeImage();
}

}  // namespace plexora
