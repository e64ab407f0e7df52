#pragma once
// The back, close, cancel and done buttons that screens put into their bars. The
// target is held weakly; without a target or action the item does nothing.

#include "UIKit/UIBarButtonItem.h"

#include <memory>
#include <vector>

namespace plexora {

// "ic_back", mirrored in right-to-left layouts, moved 9.5 points towards the
// leading edge; plain style; labelled with the localised "ui.label.back".
std::shared_ptr<UIKit::UIBarButtonItem> backItem();
// Plain items titled with the localised "ui.label.close" / "ui.label.cancel"
// of the screen on top (its application's table first).
std::shared_ptr<UIKit::UIBarButtonItem> closeItem();
std::shared_ptr<UIKit::UIBarButtonItem> cancelItem();
// A done-style item titled with the localised "ui.label.done".
std::shared_ptr<UIKit::UIBarButtonItem> doneItem();

// The print ("ic_print") and PDF ("ic_pdf") items of a page's bar: framework
// images rendered as templates, plain style; a PDF item beside a print item
// is moved 12 points towards it.
struct PrintAndPdfItems {
    std::shared_ptr<UIKit::UIBarButtonItem> print;
    std::shared_ptr<UIKit::UIBarButtonItem> pdf;
    // The items made, print first.
    std::vector<std::shared_ptr<UIKit::UIBarButtonItem>> list() const;
};
PrintAndPdfItems printAndPdfItems(bool print, bool pdf);

template <typename T, typename Action>
std::shared_ptr<UIKit::UIBarButtonItem> backItem(const std::shared_ptr<T>& target, Action action) {
    auto item = backItem();
    if (target && action) item->setTarget(target, action);
    return item;
}
template <typename T, typename Action>
std::shared_ptr<UIKit::UIBarButtonItem> closeItem(const std::shared_ptr<T>& target, Action action) {
    auto item = closeItem();
    if (target && action) item->setTarget(target, action);
    return item;
}
template <typename T, typename Action>
std::shared_ptr<UIKit::UIBarButtonItem> cancelItem(const std::shared_ptr<T>& target, Action action) {
    auto item = cancelItem();
    if (target && action) item->setTarget(target, action);
    return item;
}

}  // namespace plexora
