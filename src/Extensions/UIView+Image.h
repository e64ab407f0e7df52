#pragma once
// Turning views into images: a view, a whole table (headers, rows and
// footers one below the other) or a list of images stacked vertically, for
// printing records, snapshots and drag previews; and tinting an image with
// one colour while keeping its shape.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <memory>
#include <vector>

namespace plexora {

using ImageList = std::vector<std::shared_ptr<UIKit::UIImage>>;

// The view laid out if needed and drawn at the main screen's scale; none for
// a view of zero size.
std::shared_ptr<UIKit::UIImage> rasterizeView(UIKit::UIView& view);
// The view as it is, through an image renderer on its bounds (no layout).
std::shared_ptr<UIKit::UIImage> asImage(UIKit::UIView& view);
// Every section's header, each row's content (not its accessory) and footer,
// top to bottom; none for a table with nothing to draw. The table is left
// scrolled to its last row.
std::shared_ptr<UIKit::UIImage> rasterize(UIKit::UITableView& tableView);
// The whole content of a scroll view at scale 1, laid out in view for the
// picture; the scroll view is left at the offset and frame it had. None
// for empty content.
std::shared_ptr<UIKit::UIImage> getSnapShot(UIKit::UIScrollView& scrollView);

// The widest width and the summed heights; zero for no images.
UIKit::CGSize sizeForVerticalStackOfImages(const ImageList& images);
// The images one below the other against the left edge; none for no images.
std::shared_ptr<UIKit::UIImage> rasterizeVerticalStackOfImages(const ImageList& images);

// Every visible pixel in the colour, with the image's transparency; none
// for an image of zero size.
std::shared_ptr<UIKit::UIImage> maskWithColor(const UIKit::UIImage& image, const UIKit::UIColor& color);

}  // namespace plexora
