/*
 * Makes ready-styled bar items from framework images or localised titles. The functions here leave
 * target and action unset; the templates in the header call them and then attach both. Print and
 * PDF items come from one shared helper and travel in a struct whose empty pointers mean "not
 * asked for".
 */
#include "Extensions/UIBarButtonItem+Items.h"

#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/UIImage.h"

namespace plexora {

std::shared_ptr<UIKit::UIBarButtonItem> backItem() {
    auto image = UIKit::UIImage::named("ic_back", frameworkBundle());
    // A missing image is passed on as null, so the caller still gets an item that carries its
    // accessibility label.
    auto item = UIKit::UIBarButtonItem::withImage(image ? image->imageFlippedForRightToLeftLayoutDirection() : nullptr,
                                                  UIKit::UIBarButtonItemStyle::plain);
    item->setImageInsets(UIKit::UIEdgeInsets{0, -9.5, 0, 0});
    // An arrow alone says nothing to a screen reader.
    item->setAccessibilityLabel(KQLocalizedString("ui.label.back"));
    return item;
}

std::shared_ptr<UIKit::UIBarButtonItem> closeItem() {
    return UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.close"), UIKit::UIBarButtonItemStyle::plain);
}

std::shared_ptr<UIKit::UIBarButtonItem> cancelItem() {
    return UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"), UIKit::UIBarButtonItemStyle::plain);
}

std::shared_ptr<UIKit::UIBarButtonItem> doneItem() {
    return UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.done"),
                                             UIKit::UIBarButtonItemStyle::done);
}

namespace {
std::shared_ptr<UIKit::UIBarButtonItem> pageActionItem(const char* name, const char* labelKey) {
    auto image = UIKit::UIImage::named(name, frameworkBundle());
    auto item = UIKit::UIBarButtonItem::withImage(
        image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr,
        UIKit::UIBarButtonItemStyle::plain);
    // The image name doubles as the identifier: unlike the label set next, it stays the same in
    // every language.
    item->setAccessibilityIdentifier(name);
    item->setAccessibilityLabel(KQLocalizedString(labelKey));
    return item;
}
}  // namespace

// Skips the items that were not made, so the result holds no null pointers and may be empty.
std::vector<std::shared_ptr<UIKit::UIBarButtonItem>> PrintAndPdfItems::list() const {
    std::vector<std::shared_ptr<UIKit::UIBarButtonItem>> items;
    if (print) items.push_back(print);
    if (pdf) items.push_back(pdf);
    return items;
}

PrintAndPdfItems printAndPdfItems(bool print, bool pdf) {
    PrintAndPdfItems items;
    if (print) items.print = pageActionItem("ic_print", "recordsummary.label.print");
    if (pdf) {
        items.pdf = pageActionItem("ic_pdf", "page.label.savepdf");
        // Equal and opposite left and right insets shift the image 12 points without changing its
        // width. With no print item there is nothing to move towards, so the insets stay
        // untouched.
        if (print) items.pdf->setImageInsets(UIKit::UIEdgeInsets{0, 12, 0, -12});
    }
    return items;
}

}  // namespace plexora
