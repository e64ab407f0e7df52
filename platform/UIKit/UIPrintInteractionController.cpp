#include "UIKit/UIPrintInteractionController.h"

#include "UIKit/UIAdaptivePresentationControllerDelegate.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIPresentationController.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace UIKit {

// The options panel: what is to be printed and on which printer. No printer
// can be reached from here, so Print stays off and Cancel closes the sheet.
class UIPrintPanelViewController final : public UIViewController,
                                         public UIAdaptivePresentationControllerDelegate {
public:
    UIPrintPanelViewController(std::string what, std::shared_ptr<UIImage> firstPage)
        : m_what(std::move(what)), m_firstPage(std::move(firstPage)) {
        setModalPresentationStyle(UIModalPresentationStyle::formSheet);
    }
    std::string className() const override { return "UIPrintPanelViewController"; }

    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        view()->setBackgroundColor(UIColor::systemBackground());
        m_title = label("Print Options", UIFont::systemFont(17, UIFontWeight::semibold), UIColor::label());
        m_title->setTextAlignment(NSTextAlignment::center);
        m_printer = label("Printer: none found", UIFont::systemFont(15), UIColor::secondaryLabel());
        m_printer->setAccessibilityIdentifier("Print Printer");
        m_summary = label(m_what, UIFont::systemFont(15), UIColor::label());
        m_summary->setAccessibilityIdentifier("Print Summary");
        m_page = std::make_shared<UIImageView>();
        m_page->setContentMode(UIViewContentMode::scaleAspectFit);
        m_page->setImage(m_firstPage);
        m_page->setHidden(!m_firstPage);
        m_page->setAccessibilityIdentifier("Print Preview");
        view()->addSubview(m_page);
        m_cancel = UIButton::button(UIButtonType::system);
        m_cancel->setTitle("Cancel");
        m_cancel->addHandler([](UIControl&) { UIPrintInteractionController::shared().dismiss(false); },
                             UIControlEvents::touchUpInside);
        view()->addSubview(m_cancel);
        m_print = UIButton::button(UIButtonType::system);
        m_print->setTitle("Print");
        m_print->setEnabled(false);
        view()->addSubview(m_print);
    }

    void viewDidLayoutSubviews() override {
        UIViewController::viewDidLayoutSubviews();
        const auto bounds = view()->bounds();
        const auto safe = view()->safeAreaInsets();
        const CGFloat width = bounds.size.width;
        const CGFloat inner = std::max<CGFloat>(0, width - 32);
        CGFloat top = safe.top;
        // Cancel on the leading edge, Print on the trailing one.
        m_cancel->setFrame(view()->placedForLayoutDirection({8, top, 80, 44}));
        m_print->setFrame(view()->placedForLayoutDirection({width - 88, top, 80, 44}));
        m_title->setFrame({96, top, std::max<CGFloat>(0, width - 192), 44});
        top += 52;
        m_printer->setFrame({16, top, inner, 24});
        top += 28;
        m_summary->setFrame({16, top, inner, 24});
        top += 32;
        const CGFloat bottom = bounds.size.height - safe.bottom - 16;
        m_page->setFrame({16, top, inner, std::max<CGFloat>(0, bottom - top)});
    }

    // Swiped down: the job ends unprinted. Told as the swipe starts to close
    // the panel, while the panel is still there to be told.
    void presentationControllerWillDismiss(UIPresentationController&) override {
        UIPrintInteractionController::shared().panelWentAway(*this);
    }

private:
    std::shared_ptr<UILabel> label(const std::string& text, UIFont font, UIColor colour) {
        auto made = std::make_shared<UILabel>();
        made->setText(text);
        made->setFont(std::move(font));
        made->setTextColor(colour);
        view()->addSubview(made);
        return made;
    }

    std::string m_what;
    std::shared_ptr<UIImage> m_firstPage;
    std::shared_ptr<UILabel> m_title, m_printer, m_summary;
    std::shared_ptr<UIImageView> m_page;
    std::shared_ptr<UIButton> m_cancel, m_print;
};

bool UIPrintInteractionController::canPrint(const Foundation::URL& url) {
    if (!url.isFileURL()) return false;
    const std::filesystem::path path = url.path();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    auto extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".pdf" || extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

UIPrintInteractionController& UIPrintInteractionController::shared() {
    static UIPrintInteractionController controller;
    return controller;
}

bool UIPrintInteractionController::present(bool, CompletionHandler completion) {
    if (!m_printingItem && !m_printFormatter && m_printingItems.empty()) return false;
    m_presented = true;
    m_completion = std::move(completion);
    showPanel();
    return true;
}

void UIPrintInteractionController::showPanel() {
    // A panel still up from an earlier job gives way to this one.
    if (auto earlier = std::exchange(m_panel, {}).lock(); earlier && earlier->presentingViewController())
        earlier->dismiss(false);
    UIWindow* window = UIApplication::shared().keyWindow();
    auto top = window ? window->rootViewController() : nullptr;
    while (top && top->presentedViewController() && !top->presentedViewController()->isBeingDismissed())
        top = top->presentedViewController();
    if (!top) return;
    std::string what;
    std::shared_ptr<UIImage> firstPage;
    if (!m_printingItems.empty()) {
        what = std::to_string(m_printingItems.size()) + (m_printingItems.size() == 1 ? " page" : " pages");
        firstPage = m_printingItems.front();
    } else if (m_printingItem) {
        what = m_printingItem->lastPathComponent();
    } else {
        what = "1 page";
    }
    auto panel = UIViewController::make<UIPrintPanelViewController>(std::move(what), std::move(firstPage));
    m_panel = panel;
    // At once: a job closed straight after it was shown finds the panel up.
    top->present(panel, false);
    if (auto presentation = panel->presentationController())
        presentation->setDelegate(std::static_pointer_cast<UIAdaptivePresentationControllerDelegate>(panel));
}

void UIPrintInteractionController::panelWentAway(const UIViewController& panel) {
    if (m_panel.lock().get() != &panel) return;
    m_panel.reset();
    dismiss(false);
}

void UIPrintInteractionController::dismiss(bool completed) {
    if (!m_presented) return;
    m_presented = false;
    // At once, so the screen under it can present the next thing straight away.
    if (auto panel = std::exchange(m_panel, {}).lock(); panel && panel->presentingViewController())
        panel->dismiss(false);
    m_printingItem.reset();
    m_printFormatter.reset();
    m_printingItems.clear();
    m_showsPageRange = false;
    if (auto completion = std::move(m_completion)) completion(*this, completed);
}

}  // namespace UIKit
