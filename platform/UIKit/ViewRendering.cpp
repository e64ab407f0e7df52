// What the stand-in's own views show when their layers render: text of
// labels, fields and text views, pictures of image views, and the bars and
// small controls that keep their parts as values rather than subviews.
#include "UIKit/CGContext.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/TextRendering.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIProgressView.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UISlider.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarItem.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

namespace detail {

// Gives the whole text one font and one colour. The fields and text views use it as a base and lay
// their stored runs over it, so stretches without attributes of their own still have both.
NSAttributedString plainText(const std::string& text, const UIFont& font, const UIColor& colour) {
    Attributes attributes;
    attributes.emplace(std::string(NSAttributedStringKey::font), font);
    attributes.emplace(std::string(NSAttributedStringKey::foregroundColor), colour);
    return NSAttributedString(text, std::move(attributes));
}

void drawLine(CGContext& context, const std::string& text, const UIFont& font, const UIColor& colour,
              const CGRect& rect, NSTextAlignment alignment, bool measuredToFit) {
    if (text.empty()) return;
    CGTextOptions options;
    options.alignment = alignment;
    options.lineBreakMode = NSLineBreakMode::byTruncatingTail;
    options.numberOfLines = 1;
    options.centreVertically = true;
    // A text measured to fit is never cut, because the drawn glyphs can come out slightly wider
    // than the measured ones and would otherwise lose their end to an ellipsis.
    options.truncates = !measuredToFit;
    context.drawText(plainText(text, font, colour), rect, options);
}

}  // namespace detail

namespace {

// Texts longer than this are drawn in blocks of paragraphs.
constexpr std::size_t kLongText = 8192;
// A block ends at its 64th line break or after 4096 UTF-16 units, whichever comes first, which
// bounds the cost of one layout both for many short paragraphs and for one huge one.
constexpr int kParagraphsABlock = 64;
constexpr std::size_t kBlockUnits = 4096;

using detail::drawLine;
using detail::plainText;

// Turns an alignment that depends on the reading direction into a definite one for this view
// before it goes to the drawing options.
NSTextAlignment resolved(NSTextAlignment alignment, const UIView& view) {
    return resolvedTextAlignment(alignment, view.effectiveUserInterfaceLayoutDirection());
}

// Where an image of `size` goes in `bounds` by the view's content mode.
CGRect placeImage(CGSize size, const CGRect& bounds, UIViewContentMode mode) {
    // An image without a size has no scale; returning here also keeps the divisions below away
    // from zero.
    if (size.width <= 0 || size.height <= 0) return bounds;
    const CGFloat sx = bounds.width() / size.width, sy = bounds.height() / size.height;
    // Scales the size and centres the result on the bounds, so an image larger than the bounds
    // sticks out equally on opposite sides.
    const auto centred = [&](CGFloat scale) {
        const CGSize s{size.width * scale, size.height * scale};
        return CGRect(bounds.midX() - s.width / 2, bounds.midY() - s.height / 2, s.width, s.height);
    };
    switch (mode) {
        case UIViewContentMode::scaleToFill:
        case UIViewContentMode::redraw:
            return bounds;
        // For a 200 by 100 image in 100 by 100 bounds, sx is 0.5 and sy is 1. Fitting takes 0.5
        // and gives 100 by 50, starting 25 down; filling takes 1 and gives 200 by 100, starting 50
        // left of the bounds.
        case UIViewContentMode::scaleAspectFit:
            return centred(std::min(sx, sy));
        case UIViewContentMode::scaleAspectFill:
            return centred(std::max(sx, sy));
        case UIViewContentMode::top:
            return CGRect(bounds.midX() - size.width / 2, bounds.minY(), size.width, size.height);
        case UIViewContentMode::bottom:
            return CGRect(bounds.midX() - size.width / 2, bounds.maxY() - size.height, size.width,
                          size.height);
        // Any mode not listed keeps the image's own size and centres it.
        default:
            return centred(1);
    }
}

// A template is drawn as a shape filled with the tint. In automatic mode only symbol images count
// as one; other pictures keep their own colours.
bool isTemplate(const UIImage& image) {
    return image.renderingMode() == UIImageRenderingMode::alwaysTemplate ||
           (image.renderingMode() == UIImageRenderingMode::automatic && image.isSymbolImage());
}

void drawImage(CGContext& context, const UIImage& image, const CGRect& rect, const UIColor& tint,
               const UIView* in = nullptr) {
    // An image made to flip for right to left is drawn mirrored in a view
    // laid out right to left, about the middle of its own rectangle.
    if (in && image.flipsForRightToLeftLayoutDirection() &&
        in->effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft) {
        context.saveGState();
        // The shift and the flip together send x to 2 * midX - x. For a rectangle from 10 to 30
        // the shift is 40, so 10 lands on 30 and 30 on 10 and the picture stays in its place. The
        // inner call passes no view, so it does not mirror a second time.
        context.translateBy(2 * rect.midX(), 0);
        context.scaleBy(-1, 1);
        drawImage(context, image, rect, tint);
        context.restoreGState();
        return;
    }
    // The image's own tint comes before the caller's, unless the image is marked as always a
    // template; then the caller's tint wins. An image that is neither tinted nor a template is
    // drawn as it is.
    if (image.tintColor() && image.renderingMode() != UIImageRenderingMode::alwaysTemplate) {
        context.draw(image, rect, *image.tintColor());
    } else if (isTemplate(image)) {
        context.draw(image, rect, tint);
    } else {
        context.draw(image, rect);
    }
}

// The picture of a system item that has no title ("+", the bin, …).
std::shared_ptr<UIImage> systemItemPicture(std::optional<UIBarButtonSystemItem> item) {
    if (!item) return nullptr;
    const char* drawing = nullptr;
    switch (*item) {
        case UIBarButtonSystemItem::add: drawing = "plus"; break;
        case UIBarButtonSystemItem::trash: drawing = "trash"; break;
        case UIBarButtonSystemItem::search: drawing = "magnifier"; break;
        case UIBarButtonSystemItem::close:
        case UIBarButtonSystemItem::stop: drawing = "cross"; break;
        case UIBarButtonSystemItem::refresh: drawing = "turn"; break;
        // Other system items have no picture; drawBarItems then falls back to the item's title.
        default: return nullptr;
    }
    return UIImage::drawn(drawing, CGSize{24, 24}, 2);
}

// Bar button items from the outer edge of `side` inwards (from its left edge
// when `fromLeft`): an image item shows its image, a titled one its title.
// Custom views draw themselves where the bar placed them, and keep their room.
// Images are drawn in the bar, so one made to flip mirrors with it.
void drawBarItems(CGContext& context, const UIView& bar,
                  const std::vector<std::shared_ptr<UIBarButtonItem>>& items, const CGRect& side,
                  bool fromLeft, const UIFont& font, const UIColor& tint) {
    constexpr CGFloat spacing = 12;
    // The distance from the outer edge already taken, spacing included. Items on either side
    // advance it the same way; only the turn into an x position depends on the side.
    CGFloat used = 0;
    for (const auto& item : items) {
        if (!item || item->isHidden()) continue;
        if (const auto& custom = item->customView()) {
            // The bar has already placed the custom view, so only its room is counted. One with no
            // width takes no spacing either.
            if (custom->frame().width() > 0) used += custom->frame().width() + spacing;
            continue;
        }
        if (item->isSpace()) {
            // A space adds exactly its own width, without the spacing that follows visible items.
            used += item->width();
            continue;
        }
        // A disabled item is drawn faded, so a person sees it cannot be used.
        const UIColor shown = item->tintColor().value_or(tint);
        // The fade multiplies the tint's own alpha, so a colour that is already half transparent
        // ends at 0.175 and not at 0.35.
        const UIColor colour = item->isEnabled() ? shown : shown.withAlphaComponent(shown.alphaComponent() * 0.35);
        CGFloat width = 0;
        if (item->image()) {
            width = item->image()->size().width;
            const CGFloat height = item->image()->size().height;
            // With a side from 0 to 100 and 36 points used, an image 24 wide goes to x = 36 when
            // counted from the left, and to 100 - 36 - 24 = 40 when counted from the right.
            const CGFloat x = fromLeft ? side.minX() + used : side.maxX() - used - width;
            drawImage(context, *item->image(), CGRect(x, side.midY() - height / 2, width, height), colour,
                      &bar);
        } else if (auto symbol = systemItemPicture(item->systemItem())) {
            width = symbol->size().width;
            const CGFloat x = fromLeft ? side.minX() + used : side.maxX() - used - width;
            drawImage(context, *symbol, CGRect(x, side.midY() - width / 2, width, width), colour);
        } else if (!item->title().empty()) {
            // Drawn aligned in what is left of the side, so the measurement
            // only places the next item and never cuts this title short.
            const CGFloat measured = TextMeasurer::current().width(item->title(), font);
            // Counts at most the room that is left, while the test at the draw call below compares
            // the full measured width: a title wider than the rest of the side is cut with an
            // ellipsis.
            width = std::min(measured, side.width() - used);
            const CGRect rest =
                fromLeft ? CGRect(side.minX() + used, side.minY(), side.width() - used, side.height())
                         : CGRect(side.minX(), side.minY(), side.width() - used, side.height());
            drawLine(context, item->title(), font, colour, rest,
                     fromLeft ? NSTextAlignment::left : NSTextAlignment::right, measured <= rest.width());
        }
        if (width > 0) used += width + spacing;
        // Checked after an item is drawn, so an image that starts inside the side may reach past
        // its end, but no further item starts once the room is gone.
        if (used >= side.width()) break;
    }
}

}  // namespace

void UILabel::renderContent(CGContext& context) const {
    auto text = attributedText();
    if (!text || text->length() == 0) return;
    CGTextOptions options;
    options.alignment = resolved(textAlignment(), *this);
    options.lineBreakMode = lineBreakMode();
    options.numberOfLines = numberOfLines();
    options.centreVertically = true;
    // The label's own layout decides whether it is cut short, and a text it
    // lays out on one line stays on one: the drawn glyphs may be wider than
    // the measured ones and would otherwise wrap inside a label that hugs them.
    const TextLayout layout = textLayout();
    // This must be read from the label's layout and not worked out again from the drawn glyphs, or
    // label and drawing could disagree on where the text ends.
    options.truncates = layout.isTruncated();
    if (!options.truncates && layout.lineCount() == 1) options.numberOfLines = 1;
    // A text shrunk to fit takes the fitting font over its full range, which replaces any fonts
    // set on parts of it. This works on a copy; the label's stored text stays as it is.
    if (adjustsFontSizeToFitWidth() && !(fittingFont() == font())) {
        NSMutableAttributedString scaled(*text);
        scaled.addAttributes({{std::string(NSAttributedStringKey::font), fittingFont()}}, scaled.fullRange());
        text = scaled;
    }
    // When the colour to show differs from the plain text colour it covers the whole text, over
    // any colours set on parts of it. It comes after the scaling so that both changes end up in
    // the drawn text.
    if (!(currentTextColor() == textColor())) {
        NSMutableAttributedString coloured(*text);
        coloured.addAttributes({{std::string(NSAttributedStringKey::foregroundColor), currentTextColor()}},
                               coloured.fullRange());
        text = coloured;
    }
    context.drawText(*text, bounds(), options);
}

void UITextField::renderContent(CGContext& context) const {
    const CGRect b = bounds();
    if (borderStyle() == UITextBorderStyle::roundedRect) {
        context.setFillColor(UIColor::systemBackground());
        context.fillPath(UIBezierPath::roundedRect(b, 5));
        context.setStrokeColor(UIColor::separator());
        context.setLineWidth(0.5);
        // A stroke lies half on each side of its path. Moving the path in by half the line width,
        // here 0.25 for 0.5, keeps the whole border inside the bounds.
        context.strokePath(UIBezierPath::roundedRect(b.insetBy(0.25, 0.25), 5));
    } else if (borderStyle() == UITextBorderStyle::line || borderStyle() == UITextBorderStyle::bezel) {
        context.setStrokeColor(UIColor::label());
        context.setLineWidth(1);
        context.stroke(b.insetBy(0.5, 0.5));
    }
    const CGRect rect = isEditing() ? editingRect(b) : textRect(b);
    CGTextOptions options;
    options.alignment = resolved(effectiveTextAlignment(), *this);
    options.lineBreakMode = NSLineBreakMode::byTruncatingTail;
    options.numberOfLines = 1;
    options.centreVertically = true;
    // The placeholder starts from the field's font and the placeholder colour, and its own
    // attributes then go on top. The return keeps the field's text from being drawn over it.
    if (isShowingPlaceholder()) {
        if (auto placeholderText = attributedPlaceholder()) {
            NSMutableAttributedString shown(
                plainText(placeholderText->string(), font(), UIColor::placeholderText()));
            for (const auto& [range, attributes] : placeholderText->runs())
                shown.addAttributes(attributes, range);
            context.drawText(shown, rect, options);
        }
        return;
    }
    NSMutableAttributedString shown(plainText(text(), font(), textColor()));
    for (const auto& [range, attributes] : attributedText().runs()) shown.addAttributes(attributes, range);
    context.drawText(shown, rect, options);
}

void UITextView::renderContent(CGContext& context) const {
    const NSAttributedString stored = attributedText();
    if (stored.length() == 0) return;
    // Built in layers, the later ones winning: the view's font and colour, then the attributes
    // stored in each run, then the link look on runs that carry a link.
    NSMutableAttributedString shown(plainText(stored.string(), font(), textColor()));
    // Links take the view's link attributes, by default its tint colour.
    Attributes link = linkTextAttributes();
    if (link.empty()) link[std::string(NSAttributedStringKey::foregroundColor)] = tintColor();
    for (const auto& [range, attributes] : stored.runs()) {
        shown.addAttributes(attributes, range);
        if (attributes.count(std::string(NSAttributedStringKey::link))) shown.addAttributes(link, range);
    }
    const UIEdgeInsets inset = textContainerInset();
    const CGFloat padding = textContainer().lineFragmentPadding;
    // A scrolled text view shows its text moved up by the offset, which the
    // bounds origin already carries.
    const CGRect b = bounds();
    // The width loses both insets and the padding twice: 320 wide with insets of 8 and a padding
    // of 5 leaves 320 - 16 - 10 = 294. The height comes from the content and not from the bounds,
    // so text below the visible part keeps its place.
    const CGRect rect(b.minX() + inset.left + padding, inset.top,
                      b.width() - inset.left - inset.right - 2 * padding,
                      std::max<CGFloat>(0, contentSize().height - inset.top - inset.bottom));
    CGTextOptions options;
    options.alignment = resolved(effectiveTextAlignment(), *this);
    const std::u16string& units = shown.utf16();
    const CGSize target = context.size();
    // The block path needs the bitmap's size and a transform it can invert to know what is
    // visible. Without either, or for a shorter text, everything is drawn in one go.
    if (units.size() < kLongText || target.width <= 0 || target.height <= 0 ||
        !context.ctm().isInvertible()) {
        context.drawText(shown, rect, options);
        return;
    }
    // A long text is laid out a block of paragraphs at a time, and only the
    // blocks the bitmap shows are drawn: one layout of a whole long report
    // costs time and memory with every line, however few are on the screen.
    // Each block's rectangle is as tall as its lines: nothing to cut.
    options.truncates = false;
    // The bitmap's rectangle carried back into the view's coordinates, so it can be compared with
    // y, which runs down the text.
    const CGRect seen = context.ctm().inverted().apply(CGRect(0, 0, target.width, target.height));
    CGFloat y = rect.minY();
    std::size_t start = 0;
    // Blocks below the bitmap are never laid out. Those above it still are, because their heights
    // decide where the first visible one starts.
    while (start < units.size() && y <= seen.maxY()) {
        std::size_t end = start;
        for (int paragraphs = 0; end < units.size() && end - start < kBlockUnits; ++end)
            if (units[end] == u'\n' && ++paragraphs == kParagraphsABlock) break;
        // Steps over the line break that ended the block; the break is not part of the block, and
        // the next block starts on a new line anyway. Whichever way a block ends, next lies past
        // start, so the loop always moves on.
        std::size_t next = end + 1;
        if (end < units.size() && units[end] != u'\n') {
            // A paragraph too long for one layout (the shaper gives up on
            // it part way) is cut after a space, at a paragraph's end if
            // one comes first, and mid-word only when it has no space.
            std::size_t cut = end;
            while (cut > start && units[cut - 1] != u' ' && units[cut - 1] != u'\n') --cut;
            // If the unit before the cut is a line break, the block stops in front of it; if it is
            // a space, the space stays in the block. With no place to cut, the block ends at the
            // unit limit, moved on by one where that would split a surrogate pair.
            if (cut > start)
                end = units[cut - 1] == u'\n' ? cut - 1 : cut;
            else if ((units[end] & 0xFC00) == 0xDC00)
                ++end;
            next = cut > start ? cut : end;
        }
        const NSAttributedString block =
            shown.attributedSubstring({NSInteger(start), NSInteger(end - start)});
        // No height is given because it is what the layout is asked for; only the width matters
        // for breaking the lines.
        const CGRect room(rect.minX(), y, rect.width(), 0);
        const CGFloat height = detail::drawnText(block, room, options).size.height;
        if (y + height >= seen.minY())
            context.drawText(block, CGRect(rect.minX(), y, rect.width(), height), options);
        // Advances for skipped blocks too, otherwise the visible ones would move up.
        y += height;
        start = next;
    }
}

void UIImageView::renderContent(CGContext& context) const {
    const auto image = displayedImage();
    if (!image) return;
    // The content mode may place the picture partly outside the bounds; nothing here clips it.
    const CGRect rect = placeImage(image->size(), bounds(), contentMode());
    drawImage(context, *image, rect, displayedTintColor().value_or(tintColor()), this);
}

void UINavigationBar::renderContent(CGContext& context) const {
    const CGRect b = bounds();
    const UINavigationBarAppearance appearance = effectiveAppearance();
    // The first of these that is set wins: the bar's tint, the appearance's background colour,
    // nothing for a transparent appearance, and otherwise the system background. A background
    // colour set on the view itself keeps this fill from covering it.
    const std::optional<UIColor> background =
        barTintColor()               ? barTintColor()
        : appearance.backgroundColor ? appearance.backgroundColor
        : appearance.configuration() == UIBarAppearanceBackground::transparent
            ? std::nullopt
            : std::optional<UIColor>(UIColor::systemBackground());
    if (background && !backgroundColor()) {
        context.setFillColor(*background);
        context.fill(b);
    }
    if (appearance.shadowColor && appearance.configuration() != UIBarAppearanceBackground::transparent) {
        context.setFillColor(*appearance.shadowColor);
        context.fill(CGRect(b.minX(), b.maxY() - 0.5, b.width(), 0.5));
    }
    const BarLayout layout = barLayout();
    const CGRect& row = layout.row;
    // Attributes set on the bar go before those of the appearance, and the defaults come last.
    // Font and colour are looked up separately, so a bar that sets only one still takes the other
    // from the appearance.
    const UIFont titleFont = fontAttribute(titleTextAttributes())
                                 .value_or(fontAttribute(appearance.titleTextAttributes)
                                               .value_or(UIFont::systemFont(17, UIFontWeight::semibold)));
    const UIColor titleColour =
        colorAttribute(titleTextAttributes(), NSAttributedStringKey::foregroundColor)
            .value_or(colorAttribute(appearance.titleTextAttributes, NSAttributedStringKey::foregroundColor)
                          .value_or(UIColor::label()));
    const UIFont buttonFont = UIFont::systemFont(17);
    const UIColor tint = tintColor();
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    const auto top = topItem();
    const CGRect& leading = layout.leading;
    const CGRect& trailing = layout.trailing;
    const NSTextAlignment toLeading = rtl ? NSTextAlignment::right : NSTextAlignment::left;

    // The left items sit on the leading side, which is at the right in a right-to-left layout;
    // passing !rtl makes them run inwards from the correct edge. They also replace the back
    // button.
    if (top && !top->leftBarButtonItems().empty()) {
        drawBarItems(context, *this, top->leftBarButtonItems(), leading, !rtl, buttonFont, tint);
    } else if (showsBackButton()) {
        // The back title takes what the title leaves, not only its side.
        const CGFloat room = std::max(leading.width(), rtl ? row.maxX() - layout.title.maxX() - 8
                                                           : layout.title.minX() - row.minX() - 8);
        const CGRect back(rtl ? row.maxX() - room : row.minX(), row.minY(), room, row.height());
        drawLine(context, (rtl ? "\u203A " : "\u2039 ") + backButtonTitle(), buttonFont, tint, back,
                 toLeading);
    }
    if (top) drawBarItems(context, *this, top->rightBarButtonItems(), trailing, rtl, buttonFont, tint);
    // The bar's layout has already decided whether the title is cut, so the drawing follows it and
    // does not measure again.
    drawLine(context, displayedTitle(), titleFont, titleColour, layout.title, NSTextAlignment::center,
             !layout.titleCut);
}

void UITabBar::renderContent(CGContext& context) const {
    const CGRect b = bounds();
    if (!backgroundColor()) {
        context.setFillColor(barTintColor().value_or(UIColor::systemBackground()));
        context.fill(b);
    }
    context.setFillColor(UIColor::separator());
    context.fill(CGRect(b.minX(), b.minY(), b.width(), 0.5));
    if (items().empty()) return;
    const auto selected = selectedItem();
    // The bar is split evenly, and an empty entry keeps its cell: with five items on 375 points
    // each gets 75, and the third starts at 150. The early return above keeps this from dividing
    // by zero.
    const CGFloat width = b.width() / CGFloat(items().size());
    for (std::size_t i = 0; i < items().size(); ++i) {
        const auto& item = items()[i];
        if (!item) continue;
        const UIColor colour =
            item == selected ? tintColor() : unselectedItemTintColor().value_or(UIColor::secondaryLabel());
        // In a bar taller than the default height the cells stay at the top and the extra room
        // below stays empty.
        const CGRect cell(b.minX() + width * CGFloat(i), b.minY(), width,
                          std::min<CGFloat>(b.height(), defaultHeight));
        if (item->image()) {
            const CGSize s = item->image()->size();
            drawImage(context, *item->image(),
                      CGRect(cell.midX() - s.width / 2, cell.minY() + 4, s.width, s.height), colour);
        }
        // The title's strip is 14 high and ends 4 points above the bottom of the cell.
        drawLine(context, item->title(), UIFont::systemFont(10, UIFontWeight::medium), colour,
                 CGRect(cell.minX(), cell.maxY() - 18, cell.width(), 14), NSTextAlignment::center);
    }
}

void UISwitch::renderContent(CGContext& context) const {
    const CGRect b = bounds();
    // The track has a fixed size and is centred, whatever the view's bounds are.
    const CGRect track(b.midX() - 25.5, b.midY() - 15.5, 51, 31);
    context.setFillColor(currentTrackColor());
    context.fillPath(UIBezierPath::roundedRect(track, 15.5));
    // The 27-point knob keeps 2 points from the track on all sides: switched on, its left edge is
    // 27 + 2 = 29 before the track's right end.
    const CGFloat x = isOn() ? track.maxX() - 29 : track.minX() + 2;
    context.setFillColor(UIColor::white());
    context.fillEllipse(CGRect(x, track.minY() + 2, 27, 27));
}

void UISegmentedControl::renderContent(CGContext& context) const {
    const CGRect b = bounds();
    const int count = numberOfSegments();
    context.setFillColor(UIColor::systemFill());
    context.fillPath(UIBezierPath::roundedRect(b, 8));
    // An empty control shows only its background, and the division below needs at least one
    // segment.
    if (count == 0) return;
    const CGFloat width = b.width() / count;
    for (int i = 0; i < count; ++i) {
        const CGRect cell(b.minX() + width * i, b.minY(), width, b.height());
        // If the selected index matches no segment, no cell is highlighted.
        if (i == selectedSegmentIndex()) {
            context.setFillColor(selectedSegmentTintColor().value_or(UIColor::systemBackground()));
            context.fillPath(UIBezierPath::roundedRect(cell.insetBy(2, 2), 7));
        }
        const UIColor colour = isEnabledForSegment(i) ? UIColor::label() : UIColor::tertiaryLabel();
        // A title comes before an image; a segment with neither stays blank.
        if (auto title = titleForSegment(i)) {
            drawLine(context, *title,
                     UIFont::systemFont(
                         13, i == selectedSegmentIndex() ? UIFontWeight::semibold : UIFontWeight::regular),
                     colour, cell.insetBy(4, 0), NSTextAlignment::center);
        } else if (auto image = imageForSegment(i)) {
            drawImage(context, *image,
                      placeImage(image->size(), cell.insetBy(4, 4), UIViewContentMode::center), colour);
        }
    }
}

void UISlider::renderContent(CGContext& context) const {
    const CGRect b = bounds();
    CGFloat start = b.minX(), end = b.maxX();
    // The value images stand at the ends, 8 points from the track.
    if (m_minImage) {
        const CGSize size = m_minImage->size();
        drawImage(context, *m_minImage, CGRect(start, b.midY() - size.height / 2, size.width, size.height),
                  tintColor());
        // Each value image shortens the track by its width and the gap, so start and end below
        // describe the track alone.
        start += size.width + 8;
    }
    if (m_maxImage) {
        const CGSize size = m_maxImage->size();
        drawImage(context, *m_maxImage,
                  CGRect(end - size.width, b.midY() - size.height / 2, size.width, size.height), tintColor());
        end -= size.width + 8;
    }
    // The value images can use up the whole width; then there is neither track nor knob to draw.
    if (end <= start) return;
    const auto knobImage = thumbImage(isHighlighted() ? UIControlState::highlighted : UIControlState::normal);
    const CGSize knob = knobImage ? knobImage->size() : CGSize{28, 28};
    // An empty or reversed range counts as the minimum, which also avoids dividing by zero.
    const CGFloat span = m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0;
    // The knob's centre moves between points half a knob inside the ends, so the knob does not
    // hang over. On a track from 0 to 300 with a 28-point knob, a value half way gives 14 + 272 *
    // 0.5 = 150.
    const CGFloat centre = start + knob.width / 2 + std::max<CGFloat>(0, end - start - knob.width) * span;
    const CGRect track(start, b.midY() - 2, end - start, 4);
    context.setFillColor(m_maxTint.value_or(UIColor::systemFill()));
    context.fillPath(UIBezierPath::roundedRect(track, 2));
    context.setFillColor(m_minTint.value_or(tintColor()));
    // Drawn over the full track, so the part up to the knob's centre shows the minimum colour and
    // the rest keeps the maximum one.
    context.fillPath(UIBezierPath::roundedRect(CGRect(start, track.minY(), centre - start, 4), 2));
    const CGRect thumb(centre - knob.width / 2, b.midY() - knob.height / 2, knob.width, knob.height);
    if (knobImage) {
        drawImage(context, *knobImage, thumb, m_thumbTint.value_or(tintColor()));
        // A knob image brings its own look, so the drawn disc and its outline are left out.
        return;
    }
    context.setFillColor(m_thumbTint.value_or(UIColor::white()));
    context.fillEllipse(thumb);
    context.setStrokeColor(UIColor::separator());
    context.setLineWidth(0.5);
    context.strokePath(UIBezierPath::ovalIn(thumb.insetBy(0.25, 0.25)));
}

void UIProgressView::renderContent(CGContext& context) const {
    const CGRect b = bounds();
    context.setFillColor(trackTintColor().value_or(UIColor::systemFill()));
    context.fill(b);
    context.setFillColor(currentProgressColor());
    // Progress outside 0 to 1 is clamped, so the bar neither runs past its track nor gets a
    // negative width.
    context.fill(CGRect(b.minX(), b.minY(), b.width() * std::clamp<CGFloat>(progress(), 0, 1), b.height()));
}

void UIActivityIndicatorView::renderContent(CGContext& context) const {
    // A stopped indicator draws nothing at all, not a wheel at rest.
    if (!isAnimating()) return;
    const CGRect b = bounds();
    const CGFloat radius = std::min(b.width(), b.height()) / 2;
    if (radius <= 0) return;
    // Eight spokes, fading round the dial, as a still of the spinning wheel.
    context.saveGState();
    context.setStrokeColor(color());
    context.setLineWidth(std::max<CGFloat>(1.5, radius / 5));
    context.setLineCap(CGLineCap::round);
    for (int i = 0; i < 8; ++i) {
        // Starts at the top and goes clockwise in steps of 45 degrees, as y grows downwards: spoke
        // 2 has angle 0 and points right.
        const CGFloat angle = -M_PI / 2 + i * M_PI / 4;
        UIBezierPath spoke;
        spoke.move({b.midX() + std::cos(angle) * radius * 0.45, b.midY() + std::sin(angle) * radius * 0.45});
        spoke.addLine({b.midX() + std::cos(angle) * radius * 0.9, b.midY() + std::sin(angle) * radius * 0.9});
        // Falls from 1 for the first spoke to 0.3 for the eighth. The saved state is restored
        // after the loop, so neither this alpha nor the line settings reach later drawing.
        context.setAlpha(1 - i * 0.1);
        context.strokePath(spoke);
    }
    context.restoreGState();
}

}  // namespace UIKit
