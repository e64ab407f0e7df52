#pragma once
// The system print sheet. One shared controller; a screen gives it either a
// file to print (with or without the page-range control) or a view's print
// formatter, then presents it. Presented, it shows its options panel over
// the key window's top screen: what is to be printed, the first page's
// picture, and that no printer can be reached, so Print stays off and only
// Cancel closes it. It prints nothing: it keeps what it was asked to print
// until a person (or a test) closes it.

#include "Foundation/URL.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace UIKit {

class UIImage;
class UIView;
class UIViewController;

// What a view looks like on paper: here, the view itself.
class UIViewPrintFormatter {
public:
    explicit UIViewPrintFormatter(std::shared_ptr<UIView> view) : m_view(std::move(view)) {}
    const std::shared_ptr<UIView>& view() const { return m_view; }

private:
    std::shared_ptr<UIView> m_view;
};

class UIPrintInteractionController {
public:
    using CompletionHandler = std::function<void(UIPrintInteractionController&, bool completed)>;

    static UIPrintInteractionController& shared();
    // Whether the sheet can print the file: an existing local PDF or image.
    static bool canPrint(const Foundation::URL& url);

    const std::optional<Foundation::URL>& printingItem() const { return m_printingItem; }
    void setPrintingItem(std::optional<Foundation::URL> item) { m_printingItem = std::move(item); }
    const std::shared_ptr<UIViewPrintFormatter>& printFormatter() const { return m_printFormatter; }
    void setPrintFormatter(std::shared_ptr<UIViewPrintFormatter> formatter) {
        m_printFormatter = std::move(formatter);
    }
    // Pictures printed one a sheet, in order.
    const std::vector<std::shared_ptr<UIImage>>& printingItems() const { return m_printingItems; }
    void setPrintingItems(std::vector<std::shared_ptr<UIImage>> items) { m_printingItems = std::move(items); }
    bool showsPageRange() const { return m_showsPageRange; }
    void setShowsPageRange(bool on) { m_showsPageRange = on; }

    // False when there is nothing to print.
    bool present(bool animated, CompletionHandler completion = nullptr);
    bool isPresented() const { return m_presented; }
    // The person closes the sheet; what it was given is cleared.
    void dismiss(bool completed = false);
    // The options panel on screen, if any.
    std::shared_ptr<UIViewController> panel() const { return m_panel.lock(); }

private:
    UIPrintInteractionController() = default;
    void showPanel();
    // The panel left the screen some other way (swiped down).
    void panelWentAway(const UIViewController& panel);
    friend class UIPrintPanelViewController;

    std::optional<Foundation::URL> m_printingItem;
    std::shared_ptr<UIViewPrintFormatter> m_printFormatter;
    std::vector<std::shared_ptr<UIImage>> m_printingItems;
    bool m_showsPageRange = false;
    bool m_presented = false;
    CompletionHandler m_completion;
    std::weak_ptr<UIViewController> m_panel;
};

}  // namespace UIKit
