// The layout trial's reading of a shown screen.

#include "LayoutTrial.h"

#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/TextRendering.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIWindow.h"
#include "WebKit/WKWebView.h"

#include "Foundation/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace layouttrial {

using UIKit::CGRect;
using UIKit::UIView;

namespace {

// Less than this of two glyph boxes in common is antialiasing, not text over text.
constexpr UIKit::CGFloat kSlack = 1.5;

bool isAncestor(const UIView& ancestor, const UIView& view) {
    for (const UIView* v = view.superview(); v; v = v->superview())
        if (v == &ancestor) return true;
    return false;
}

bool shown(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview())
        if (v->isHidden() || v->alpha() < 0.01) return false;
    return true;
}

std::string place(const CGRect& r) {
    std::ostringstream out;
    out << "(" << std::lround(r.minX()) << ", " << std::lround(r.minY()) << ", " << std::lround(r.width())
        << ", " << std::lround(r.height()) << ")";
    return out.str();
}

std::string named(const UIView& view, const std::string& text) {
    return view.className() + " \"" + text.substr(0, 40) + "\"";
}

std::string labelText(const UIKit::UILabel& label) {
    return label.text();
}

// Where the label's lines are drawn, in window points.
CGRect glyphBox(const UIKit::UILabel& label) {
    const CGRect lines = label.textRect(label.bounds(), label.numberOfLines());
    return label.convert(lines, nullptr);
}

bool overlaps(const CGRect& a, const CGRect& b) {
    const CGRect common = a.intersection(b);
    return !common.isNull() && common.width() > kSlack && common.height() > kSlack;
}

// What the views above the label let be seen of it, up to the nearest view
// that scrolls (a row half under a bar is scrolled, not cut), and the
// screen's edge where none scrolls.
CGRect roomOf(const UIView& view, const UIView& window) {
    CGRect room = view.convert(view.bounds(), nullptr);
    room = CGRect(room.minX() - 1e5, room.minY() - 1e5, room.width() + 2e5, room.height() + 2e5);
    for (const UIView* v = view.superview(); v; v = v->superview()) {
        if (dynamic_cast<const UIKit::UIScrollView*>(v)) return room;
        if (v->clipsToBounds()) room = room.intersection(v->convert(v->bounds(), nullptr));
    }
    return room.intersection(window.bounds());
}

bool truncates(UIKit::NSLineBreakMode mode) {
    using UIKit::NSLineBreakMode;
    return mode == NSLineBreakMode::byTruncatingHead || mode == NSLineBreakMode::byTruncatingTail ||
           mode == NSLineBreakMode::byTruncatingMiddle;
}

bool inside(const CGRect& inner, const CGRect& outer) {
    return inner.minX() >= outer.minX() - 1 && inner.maxX() <= outer.maxX() + 1 &&
           inner.minY() >= outer.minY() - 1 && inner.maxY() <= outer.maxY() + 1;
}

// Whether the picture shows nothing in the box: every pixel read the same.
bool blankIn(const UIKit::UIImage& picture, const CGRect& box) {
    const auto& bitmap = picture.bitmap();
    const double scale = bitmap.width / std::max<double>(1, picture.size().width);
    const int steps = 24;
    std::optional<UIKit::UIColor> first;
    for (int i = 0; i < steps; ++i) {
        for (int j = 0; j < steps; ++j) {
            const double x = box.minX() + box.width() * (i + 0.5) / steps;
            const double y = box.minY() + box.height() * (j + 0.5) / steps;
            const UIKit::UIColor c = bitmap.pixel(int(x * scale), int(y * scale));
            if (!first) {
                first = c;
            } else if (!(c == *first)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

Reading readLayout(UIKit::TestDriver& driver, const appearancetrial::Screen& screen) {
    Reading reading;
    const UIView& window = *driver.window();
    const std::string at = "line " + std::to_string(screen.line) + ": ";
    auto fault = [&](const std::string& kind, const std::string& what) {
        reading.faults.push_back(at + kind + ": " + what);
    };

    // Every shown label, in drawing order.
    std::vector<const UIKit::UILabel*> labels;
    std::map<const UIView*, std::size_t> order;
    std::vector<const UIView*> views;
    std::function<void(const UIView&)> walk = [&](const UIView& view) {
        if (view.isHidden() || view.alpha() < 0.01) return;
        order[&view] = order.size();
        views.push_back(&view);
        if (const auto* label = dynamic_cast<const UIKit::UILabel*>(&view);
            label && labelText(*label).find_first_not_of(" \n\t") != std::string::npos &&
            !driver.visibleRect(view).isEmpty())
            labels.push_back(label);
        for (const auto& sub : view.subviews()) walk(*sub);
    };
    walk(window);
    reading.texts = screen.texts.size();

    // Texts over texts: among those a person can see (not under a sheet drawn after them).
    std::vector<std::pair<const UIKit::UILabel*, CGRect>> seen;
    for (const auto& text : screen.texts) {
        const auto* label = dynamic_cast<const UIKit::UILabel*>(text.view);
        if (!label) continue;
        const CGRect box = glyphBox(*label).intersection(text.frame);
        if (!box.isNull() && !box.isEmpty()) seen.emplace_back(label, box);
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const auto& [a, boxA] = seen[i];
            const auto& [b, boxB] = seen[j];
            if (a == b || isAncestor(*a, *b) || isAncestor(*b, *a) || !overlaps(boxA, boxB)) continue;
            fault("texts overlap", named(*a, labelText(*a)) + " at " + place(boxA) + " and " +
                                       named(*b, labelText(*b)) + " at " + place(boxB));
        }
    }

    // Texts cut: by a view above that clips or by the screen's edge, or by
    // their own frame where their lines end without a mark.
    for (const auto* label : labels) {
        if (!shown(*label) || label->adjustsFontSizeToFitWidth()) continue;
        const CGRect box = glyphBox(*label);
        const CGRect room = roomOf(*label, window);
        const std::string text = labelText(*label);
        if (!room.isNull() && !inside(box, room) && !box.intersection(room).isEmpty())
            fault("text cut by a view above",
                  named(*label, text) + " at " + place(box) + " in " + place(room));
        const UIKit::CGFloat width = label->bounds().width();
        if (width <= 1 || label->bounds().height() <= 1) continue;
        const UIKit::CGSize wants = label->sizeThatFits({label->numberOfLines() == 1 ? 1e6 : width, 1e6});
        if (truncates(label->lineBreakMode())) continue;
        if (label->numberOfLines() == 1 && wants.width > width + 1)
            fault("text cut without a mark", named(*label, text) + ": " +
                                                 std::to_string(std::lround(wants.width)) +
                                                 " points wide in " + std::to_string(std::lround(width)));
        else if (label->numberOfLines() == 0 && wants.height > label->bounds().height() + 1)
            fault("text cut without a mark",
                  named(*label, text) + ": " + std::to_string(std::lround(wants.height)) +
                      " points tall in " + std::to_string(std::lround(label->bounds().height())));
    }

    // Texts drawn wider than they were measured: a line whose glyphs the
    // drawing spreads past the width its layout gave it (drawn in another
    // face than the one measured) runs over what follows it. The metric
    // measurer lays text out by rule, not by the drawn font: not read then.
    const bool measuresFonts = UIKit::TextMeasurer::current().name() != "metric";
    for (const auto* label : labels) {
        if (!measuresFonts) break;
        if (!shown(*label) || label->numberOfLines() != 1 || label->adjustsFontSizeToFitWidth()) continue;
        auto text = label->attributedText();
        if (!text) continue;
        // Spaces ending the line take no width in its layout and draw nothing.
        const std::string& plain = text->string();
        const std::size_t spaces = plain.size() - (plain.find_last_not_of(' ') + 1);
        if (spaces > 0 && spaces < plain.size())
            text = text->attributedSubstring({0, text->length() - UIKit::NSInteger(spaces)});
        bool pictures = false;
        for (const auto& [range, attributes] : text->runs())
            pictures =
                pictures || attributes.count(std::string(UIKit::NSAttributedStringKey::attachment)) > 0;
        if (pictures) continue;
        const UIKit::CGFloat measured =
            UIKit::TextMeasurer::current().layout(*text, {}, label->font()).size.width;
        const UIKit::CGFloat drawn =
            UIKit::detail::drawnText(*text, CGRect(0, 0, -1, -1), UIKit::CGTextOptions{}).size.width;
        if (drawn > measured + 1)
            fault("text drawn wider than measured",
                  named(*label, labelText(*label)) + ": drawn " + std::to_string(std::lround(drawn)) +
                      " points wide, measured " + std::to_string(std::lround(measured)));
    }

    // A view drawn outside its superview over a text drawn before it.
    for (const UIView* view : views) {
        const UIView* parent = view->superview();
        if (!parent || parent == &window || !shown(*view)) continue;
        const auto* image = dynamic_cast<const UIKit::UIImageView*>(view);
        const bool draws = (image && image->image()) || dynamic_cast<const UIKit::UILabel*>(view);
        if (!draws) continue;
        CGRect frame = driver.visibleRect(*view);
        // A picture fitted into its view is drawn where it fits, not over the whole view.
        if (image && image->image() && image->contentMode() == UIKit::UIViewContentMode::scaleAspectFit) {
            const UIKit::CGSize size = image->image()->size();
            const CGRect box = view->convert(view->bounds(), nullptr);
            if (size.width > 0 && size.height > 0) {
                const UIKit::CGFloat scale = std::min(box.width() / size.width, box.height() / size.height);
                const CGRect drawn(box.midX() - size.width * scale / 2, box.midY() - size.height * scale / 2,
                                   size.width * scale, size.height * scale);
                frame = frame.intersection(drawn);
            }
        }
        const CGRect within = parent->convert(parent->bounds(), nullptr);
        if (frame.isEmpty() || inside(frame, within)) continue;
        for (const auto& [label, box] : seen) {
            if (label == view || isAncestor(*view, *label) || isAncestor(*label, *view)) continue;
            if (order[label] > order[view] || !overlaps(frame, box) ||
                overlaps(within, box.intersection(frame)))
                continue;
            fault("drawn outside its superview over a text",
                  view->className() + " at " + place(frame) + " outside " + parent->className() + " " +
                      place(within) + " over " + named(*label, labelText(*label)));
        }
    }

    // Controls too small for what they hold.
    for (const UIView* view : views) {
        if (!shown(*view) || driver.visibleRect(*view).isEmpty()) continue;
        if (const auto* segments = dynamic_cast<const UIKit::UISegmentedControl*>(view)) {
            const int n = segments->numberOfSegments();
            if (n <= 0) continue;
            const UIKit::CGFloat each = segments->bounds().width() / n;
            for (int i = 0; i < n; ++i) {
                const auto title = segments->titleForSegment(i);
                if (!title) continue;
                const UIKit::CGFloat needs =
                    UIKit::TextMeasurer::current().width(*title, UIKit::UIFont::systemFont(13)) + 8;
                if (needs > each + 0.5)
                    fault("control too small", "UISegmentedControl segment \"" + *title + "\" needs " +
                                                   std::to_string(std::lround(needs)) + " points of " +
                                                   std::to_string(std::lround(each)));
            }
        } else if (const auto* button = dynamic_cast<const UIKit::UIButton*>(view)) {
            const auto picture = button->imageView() ? button->imageView()->image() : nullptr;
            if (button->currentTitle() || !picture) continue;
            const UIKit::CGSize size = button->bounds().size;
            if (picture->size().width > size.width + 1 || picture->size().height > size.height + 1)
                fault("control too small",
                      "image button " + place(view->convert(view->bounds(), nullptr)) + " holds a " +
                          std::to_string(std::lround(picture->size().width)) + "-point image");
        }
    }

    // Texts and web views that picture nothing. A web view is judged by the
    // picture of its loaded page: each is waited for until it answers that
    // its load, its scripts and its picture are in (a generous bound, for a
    // loaded machine; one that never answers is read as it stands).
    std::vector<std::shared_ptr<WebKit::WKWebView>> webViews;
    for (const UIView* view : views)
        if (auto* web = dynamic_cast<const WebKit::WKWebView*>(view); web && shown(*view))
            webViews.push_back(std::static_pointer_cast<WebKit::WKWebView>(
                std::const_pointer_cast<UIView>(web->sharedView())));
    auto answered = std::make_shared<std::size_t>(0);
    for (const auto& web : webViews) web->takeSnapshot([answered](auto) { ++*answered; });
    if (!webViews.empty())
        Foundation::RunLoop::main().runUntil([&] { return *answered == webViews.size(); }, 120);
    const auto picture = driver.snapshot();
    if (picture) {
        for (const auto& text : screen.texts) {
            if (text.contrast < 1.02 && text.frame.width() > 6 && text.frame.height() > 6)
                fault("text pictured blank",
                      text.className + " \"" + text.text.substr(0, 40) + "\" at " + place(text.frame));
        }
        for (const auto& web : webViews) {
            const UIView* view = web.get();
            const CGRect box = driver.visibleRect(*view);
            if (box.width() < 44 || box.height() < 44) continue;
            if (blankIn(*picture, box)) fault("web view pictured blank", "WKWebView at " + place(box));
        }
    }
    return reading;
}

std::string Look::name() const {
    return std::string(tablet ? "tablet" : "phone") + ", " + (dark ? "dark" : "light") + ", " +
           (rightToLeft ? "right to left" : "left to right");
}

std::vector<Look> allLooks() {
    std::vector<Look> looks;
    for (int i = 0; i < 8; ++i)
        looks.push_back({.tablet = (i & 1) != 0, .dark = (i & 2) != 0, .rightToLeft = (i & 4) != 0});
    return looks;
}

Look lookFor(std::size_t index, std::size_t rotation) {
    const auto looks = allLooks();
    return looks[(index + rotation) % looks.size()];
}

}  // namespace layouttrial
