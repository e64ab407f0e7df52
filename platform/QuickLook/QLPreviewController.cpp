#include "QuickLook/QLPreviewController.h"

#include "QuickLook/QLPDFPage.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIActivityViewController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScreen.h"

#include <algorithm>

namespace QuickLook {

using namespace UIKit;

QLPreviewItem::~QLPreviewItem() = default;

std::optional<std::string> QLPreviewItem::previewItemTitle() const {
    return std::nullopt;
}

QLPreviewControllerDataSource::~QLPreviewControllerDataSource() = default;
QLPreviewControllerDelegate::~QLPreviewControllerDelegate() = default;

QLPreviewController::QLPreviewController() = default;
QLPreviewController::~QLPreviewController() = default;

std::string QLPreviewController::className() const {
    return "QLPreviewController";
}

long QLPreviewController::numberOfItems() {
    auto source = m_dataSource.lock();
    return source ? std::max(0L, source->numberOfPreviewItems(*this)) : 0;
}

void QLPreviewController::setCurrentPreviewItemIndex(long index) {
    m_currentIndex = index;
    if (isViewLoaded()) showCurrentItem();
}

std::shared_ptr<QLPreviewItem> QLPreviewController::currentPreviewItem() {
    auto source = m_dataSource.lock();
    const long count = numberOfItems();
    if (!source || count == 0) return nullptr;
    return source->previewItem(*this, std::clamp(m_currentIndex, 0L, count - 1));
}

void QLPreviewController::reloadData() {
    if (isViewLoaded()) showCurrentItem();
}

bool QLPreviewController::offersShareAction() const {
    auto owner = parent();
    return !owner || std::dynamic_pointer_cast<UINavigationController>(owner) != nullptr;
}

void QLPreviewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::systemBackground());
    m_titleLabel = std::make_shared<UILabel>();
    m_titleLabel->setFont(UIFont::systemFont(17, UIFontWeight::semibold));
    m_titleLabel->setTextAlignment(NSTextAlignment::center);
    m_titleLabel->setAccessibilityIdentifier("Preview Title");
    m_fileLabel = std::make_shared<UILabel>();
    m_fileLabel->setTextAlignment(NSTextAlignment::center);
    m_fileLabel->setTextColor(UIColor::secondaryLabel());
    m_fileLabel->setAccessibilityIdentifier("Preview File");
    m_positionLabel = std::make_shared<UILabel>();
    m_positionLabel->setTextAlignment(NSTextAlignment::center);
    m_positionLabel->setFont(UIFont::systemFont(13));
    m_positionLabel->setAccessibilityIdentifier("Preview Position");
    m_pageView = std::make_shared<UIImageView>();
    m_pageView->setContentMode(UIViewContentMode::scaleAspectFit);
    m_pageView->setAccessibilityIdentifier("Preview Page");
    view()->addSubview(m_pageView);
    view()->addSubview(m_fileLabel);
    view()->addSubview(m_positionLabel);
    std::weak_ptr<QLPreviewController> weak = weakAs<QLPreviewController>();
    if (offersShareAction()) {
        view()->addSubview(m_titleLabel);
        m_doneButton = UIButton::button(UIButtonType::system);
        m_doneButton->setTitle("Done");
        m_doneButton->addHandler(Base::weakCallback(weak,
                                                    [](QLPreviewController& screen) {
                                                        screen.dismiss(true);
                                                        if (auto delegate = screen.delegate())
                                                            delegate->previewControllerDidDismiss(screen);
                                                    }),
                                 UIControlEvents::touchUpInside);
        view()->addSubview(m_doneButton);
        m_shareButton = UIButton::button(UIButtonType::system);
        m_shareButton->setTitle("Share");
        m_shareButton->addHandler(Base::weakCallback(weak, &QLPreviewController::share),
                                  UIControlEvents::touchUpInside);
        view()->addSubview(m_shareButton);
    }
    // Swiping pages between the items, as the viewer does.
    for (auto direction :
         {UISwipeGestureRecognizerDirection::left, UISwipeGestureRecognizerDirection::right}) {
        auto swipe = std::make_shared<UISwipeGestureRecognizer>(
            Base::weakCallback(weak, [direction](QLPreviewController& screen) {
                const long next =
                    screen.m_currentIndex + (direction == UISwipeGestureRecognizerDirection::left ? 1 : -1);
                if (next >= 0 && next < screen.numberOfItems()) screen.setCurrentPreviewItemIndex(next);
            }));
        swipe->setDirection(direction);
        view()->addGestureRecognizer(swipe);
    }
    showCurrentItem();
}

void QLPreviewController::showCurrentItem() {
    auto item = currentPreviewItem();
    const long count = numberOfItems();
    const auto title = item ? item->previewItemTitle() : std::nullopt;
    const auto url = item ? item->previewItemURL() : std::nullopt;
    m_titleLabel->setText(title.value_or(url ? url->lastPathComponent() : std::string()));
    m_fileLabel->setText(url ? url->lastPathComponent() : std::string());
    auto page = url && url->isFileURL() ? firstPageOfPDF(url->path(), UIScreen::main().scale()) : nullptr;
    m_pageView->setHidden(!page);
    m_pageView->setImage(std::move(page));
    m_positionLabel->setText(count > 1 ? std::to_string(std::clamp(m_currentIndex, 0L, count - 1) + 1) +
                                             " of " + std::to_string(count)
                                       : std::string());
    m_positionLabel->setHidden(count < 2);
    if (m_shareButton) m_shareButton->setEnabled(url.has_value());
    view()->setNeedsLayout();
}

void QLPreviewController::share() {
    auto item = currentPreviewItem();
    const auto url = item ? item->previewItemURL() : std::nullopt;
    if (!url) return;
    auto sheet = UIViewController::make<UIActivityViewController>(std::vector<UIActivityItem>{*url});
    // On a regular width the sheet is a popover on the share button, as the platform's preview places it.
    if (auto popover = sheet->popoverPresentationController(); popover && m_shareButton) {
        popover->setSourceView(m_shareButton);
        popover->setSourceRect(m_shareButton->bounds());
    }
    present(sheet, true);
}

void QLPreviewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const auto safe = view()->safeAreaInsets();
    const CGFloat width = bounds.size.width;
    CGFloat top = safe.top;
    // Done on the leading edge, Share on the trailing one.
    if (m_doneButton) {
        m_doneButton->setFrame(view()->placedForLayoutDirection({8, top, 64, 44}));
        m_titleLabel->setFrame({80, top, std::max<CGFloat>(0, width - 160), 44});
        top += 44;
    }
    const CGFloat bottom = bounds.size.height - safe.bottom - (m_shareButton ? 44 : 0);
    if (m_pageView->isHidden()) {
        m_fileLabel->setFrame({16, top + (bottom - top) / 2 - 12, std::max<CGFloat>(0, width - 32), 24});
    } else {
        // The page fills what the name and the position leave.
        const CGFloat pageBottom = bottom - 28 - 24;
        m_pageView->setFrame(
            {16, top + 8, std::max<CGFloat>(0, width - 32), std::max<CGFloat>(0, pageBottom - top - 8)});
        m_fileLabel->setFrame({16, pageBottom, std::max<CGFloat>(0, width - 32), 24});
    }
    m_positionLabel->setFrame({16, bottom - 28, std::max<CGFloat>(0, width - 32), 20});
    if (m_shareButton)
        m_shareButton->setFrame(view()->placedForLayoutDirection({width - 88, bottom, 80, 44}));
}

}  // namespace QuickLook
