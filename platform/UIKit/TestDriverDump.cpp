// The person-readable dump: the tree dump's line for each visible view, with
// the colours a person sees written as hex.

#include "UIKit/TestDriver.h"

#include "UIKit/TestDriverInternal.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/ViewTreeDump.h"

namespace UIKit {

namespace {

std::string hex(const UIColor& color, const UIView& view) {
    const UIColor resolved = color.resolvedColor(view.traitCollection());
    return resolved.hexString(resolved.alphaComponent() < 1);
}

// A bar item as a person reaches it: its title, else what a screen reader
// says (label, identifier), else the picture it shows.
std::string barItemName(const UIBarButtonItem& item) {
    if (!item.title().empty()) return "\"" + item.title() + "\"";
    if (!item.accessibilityLabel().empty()) return "label=\"" + item.accessibilityLabel() + "\"";
    if (!item.accessibilityIdentifier().empty()) return "id=" + item.accessibilityIdentifier();
    if (item.image() && !item.image()->name().empty()) return "image=" + item.image()->name();
    return "unnamed";
}

// The bar's items, leading then trailing (outermost last), as the bar shows them.
void addBarItems(std::string& line, const UINavigationBar& bar) {
    auto top = bar.topItem();
    if (!top) return;
    std::vector<std::string> names;
    const auto add = [&names](const std::shared_ptr<UIBarButtonItem>& item) {
        if (!item || item->isHidden() || item->isSpace() || item->customView()) return;
        names.push_back(barItemName(*item) + (item->isEnabled() ? "" : " disabled"));
    };
    if (bar.showsBackButton() && !top->hidesBackButton())
        names.push_back("\"" + bar.backButtonTitle() + "\"");
    for (const auto& item : top->leftBarButtonItems()) add(item);
    const auto& right = top->rightBarButtonItems();
    for (auto it = right.rbegin(); it != right.rend(); ++it) add(*it);
    if (names.empty()) return;
    line += " items=[";
    for (std::size_t i = 0; i < names.size(); ++i) line += (i ? ", " : "") + names[i];
    line += "]";
}

void addColor(std::string& line, const char* key, const std::optional<UIColor>& color, const UIView& view) {
    if (!color || color->resolvedColor(view.traitCollection()).alphaComponent() <= 0) return;
    line += ' ';
    line += key;
    line += '=';
    line += hex(*color, view);
}

std::string describeForPerson(const UIView& view) {
    std::string line = describeView(view, true);
    addColor(line, "bg", view.backgroundColor(), view);
    if (auto* label = dynamic_cast<const UILabel*>(&view)) {
        addColor(line, "color", label->currentTextColor(), view);
    } else if (auto* button = dynamic_cast<const UIButton*>(&view)) {
        if (button->currentTitle()) addColor(line, "color", button->currentTitleColor(), view);
    } else if (auto* field = dynamic_cast<const UITextField*>(&view)) {
        addColor(line, "color", field->textColor(), view);
    } else if (auto* bar = dynamic_cast<const UINavigationBar*>(&view)) {
        const auto appearance = bar->effectiveAppearance();
        addColor(line, "bar", appearance.backgroundColor ? appearance.backgroundColor : bar->barTintColor(), view);
        addColor(line, "titleColor", colorAttribute(appearance.titleTextAttributes, NSAttributedStringKey::foregroundColor),
                 view);
        addBarItems(line, *bar);
    }
    if (auto* controller = dynamic_cast<const UIViewController*>(view.viewDelegate())) {
        auto texts = alertTexts(controller);
        if (!texts.empty()) {
            line += " alert=[";
            for (std::size_t i = 0; i < texts.size(); ++i) line += (i ? ", \"" : "\"") + texts[i] + "\"";
            line += "]";
        }
    }
    return line;
}

// Returns whether anything of the subtree showed; lines go to `out`.
bool dumpVisible(const UIView& view, const UIView& root, int depth, std::string& out) {
    if (view.isHidden() || view.alpha() < 0.01) return false;
    CGRect rect = view.convert(view.bounds(), &root);
    for (const UIView* v = view.superview(); v && v != &root; v = v->superview()) {
        if (v->clipsToBounds()) rect = rect.intersection(v->convert(v->bounds(), &root));
    }
    rect = rect.intersection(root.bounds());
    const bool onScreen = !rect.isNull() && !rect.isEmpty();

    std::string children;
    bool anyChild = false;
    // A button's own label and image view are described by its line; what
    // else it holds (a label of its own, a badge) is listed under it.
    const auto* button = dynamic_cast<const UIButton*>(&view);
    for (const auto& sub : view.subviews()) {
        if (button && (sub.get() == button->titleLabel() || sub.get() == button->imageView())) continue;
        anyChild = dumpVisible(*sub, root, depth + 1, children) || anyChild;
    }
    if (!onScreen && !anyChild) return false;
    out.append(std::size_t(depth) * 2, ' ');
    out += describeForPerson(view);
    out += '\n';
    out += children;
    return true;
}

}  // namespace

std::string dumpVisibleTree(const UIView& root) {
    std::string out;
    dumpVisible(root, root, 0, out);
    return out;
}

}  // namespace UIKit
