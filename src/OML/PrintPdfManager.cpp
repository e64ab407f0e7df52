/*
 * Turns the scrolling page into pictures and hands them to the print sheet or to a PDF file that
 * is then previewed. Both print and pdf first wait for the web views to draw, then go through
 * screenShots, which plans the strips, scrolls to each in turn, renders it and puts the scroll
 * position back. The steps are chained by move-only callbacks that hold a shared pointer to the
 * manager, so it has to be owned by a shared_ptr and stays alive until the chain ends. The cached
 * file is removed when the preview is dismissed.
 */
#include "OML/PrintPdfManager.h"

#include "Html/PDFGenerator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Foundation/URL.h"
#include "PDFKit/PDFDocument.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIPrintInteractionController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "WebKit/WKWebView.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

namespace plexora {

PrintPdfManagerDelegate::~PrintPdfManagerDelegate() = default;

PrintPdfManager::PrintPdfManager(std::shared_ptr<UIKit::UIScrollView> scrollView,
                                 std::weak_ptr<UIKit::UIViewController> controller,
                                 const std::optional<std::string>& name)
    : m_scrollView(std::move(scrollView)), m_controller(std::move(controller)) {
    const auto caches = Foundation::NSSearchPathForDirectoriesInDomains(
        Foundation::SearchPathDirectory::cachesDirectory, Foundation::SearchPathDomainMask::userDomainMask,
        true);
    // front() on an empty list would be undefined behaviour, hence the check.
    const std::string folder = caches.empty() ? std::string() : caches.front();
    // The name comes from the page or the link that opened it: one plain file
    // name inside the caches folder (a long one shortened to fit), never a
    // path out of it.
    m_fileCachePath = folder + "/" + PDFGenerator::plainFileName(name).value_or("Page_temp") + ".pdf";
}

PrintPdfManager::~PrintPdfManager() = default;

// Asked anew on each call; a delegate that is unset or already gone counts as a page without card
// layout, so the margin is 0.
UIKit::CGFloat PrintPdfManager::margin() const {
    auto delegate = m_delegate.lock();
    return delegate && delegate->isCardLayout() ? cardMargin : 0;
}

// Looks exactly two levels down and matches the class name literally, so renaming that view class
// or wrapping the stack in another view makes this return null, and nothing is captured.
std::shared_ptr<UIKit::UIStackView> PrintPdfManager::stackView() const {
    if (!m_scrollView) return nullptr;
    // The page view is the scroll view's subview that holds the element stack.
    for (const auto& subview : m_scrollView->subviews()) {
        if (subview->className() != "PageView") continue;
        for (const auto& inner : subview->subviews())
            if (auto stack = std::dynamic_pointer_cast<UIKit::UIStackView>(inner)) return stack;
        // The first PageView decides; later subviews are not tried when it holds no stack.
        return nullptr;
    }
    return nullptr;
}

// The page cut as it is printed: elements gathered onto a strip while they
// fit, one taller than a strip cut into strips of its own.
std::vector<PrintPdfManager::Strip> PrintPdfManager::strips() const {
    // Reads m_scrollView unchecked; screenShots tests it before calling. The offsets count from
    // the top of the scroll content.
    std::vector<Strip> strips;
    const auto stack = stackView();
    const UIKit::CGFloat width = m_scrollView->frame().width();
    if (!stack || width <= 0) return strips;
    const UIKit::CGFloat m = margin();
    const UIKit::CGFloat limit = width * pageRatio;
    UIKit::CGFloat at = 0;
    UIKit::CGFloat accumulated = 0;
    for (const auto& element : stack->subviews()) {
        const UIKit::CGFloat elementHeight = element->frame().height();
        // The margin is added once for each element, so accumulated already includes the gaps
        // between elements. Card layout, width 400, limit 565.6: heights 300 and 200 give 310,
        // then 520.
        UIKit::CGFloat h = m + accumulated + elementHeight;
        // The element no longer fits, so the strip gathered so far is closed and the element
        // starts the next one. Continuing at 520 with a height of 100: 630 / 400 is 1.575, above
        // 1.414, so {0, 530} is stored, at becomes 520 and h becomes 110. The test on accumulated
        // prevents an empty strip when the first element is itself too tall.
        if (h / width > pageRatio && accumulated > 0) {
            strips.push_back({at, m + accumulated});
            at += accumulated;
            h = m + elementHeight;
        }
        if (h / width > pageRatio) {
            // One element taller than a page.
            UIKit::CGFloat remaining = m + h;
            // A lone element of 1000 with margin 10 and width 400 has h 1010 and remaining 1020,
            // giving {0, 565.6} and {565.6, 454.4}. A rest no larger than the margin holds no
            // content and gets no strip.
            while (remaining > m) {
                const UIKit::CGFloat strip = std::min(remaining, limit);
                strips.push_back({at, strip});
                at += strip;
                remaining -= strip;
            }
            // Brings the offset to the element's height plus one margin, whatever the loop left
            // over: in that example remaining is 0, so at goes from 1020 back to 1010. The next
            // strip then starts with the margin again.
            at += remaining - m;
            // The tall element is fully stored, so nothing is carried over to the next strip.
            h = 0;
        }
        accumulated = h;
    }
    // Stores the last, partly filled strip; after a tall final element accumulated is 0 and there
    // is none.
    if (accumulated > 0) strips.push_back({at, m + accumulated});
    return strips;
}

std::shared_ptr<UIKit::UIImage> PrintPdfManager::captureStrip(UIKit::CGFloat height) {
    const UIKit::CGFloat width = m_scrollView->frame().width();
    if (width <= 0 || height <= 0) return nullptr;
    // The superview is rendered rather than the scroll view, so the picture shows the content at
    // its current scroll offset, as on screen.
    UIKit::UIView* host = m_scrollView->superview() ? m_scrollView->superview() : m_scrollView.get();
    host->layoutIfNeeded();
    UIKit::UIGraphicsImageRendererFormat format;
    format.scale = UIKit::UIScreen::main().scale();
    format.opaque = false;
    const auto origin = m_scrollView->frame().origin;
    return UIKit::UIGraphicsImageRenderer(UIKit::CGSize(width, height), format)
        .image([&](UIKit::CGContext& context) {
            // The scroll view's frame is in its superview's coordinates; shifting by its origin
            // puts its top left corner at the picture's 0, 0.
            context.translateBy(-origin.x, -origin.y);
            host->layer().render(context);
        });
}

// Runs as a plain loop while no web view is busy. When one is, the whole state moves into a
// callback that captures this strip and calls the method again from the next. With four strips and
// a busy web view at index 1, the loop takes 0, the callback takes 1, and the new call starts at
// 2. Strips that give no image are skipped, so there may be fewer pictures than strips.
void PrintPdfManager::captureStrips(std::vector<Strip> strips, std::size_t next, Pictures pictures,
                                    UIKit::CGPoint kept, Base::UniqueFunction<void(Pictures)> done) {
    for (; next < strips.size(); ++next) {
        m_scrollView->setContentOffset({0, strips[next].offset});
        // A web view taller than the screen draws the part now shown first.
        if (WebKit::WKWebView::workInFlight() > 0) {
            return afterPagePictures([self = shared_from_this(), strips = std::move(strips), next,
                                      pictures = std::move(pictures), kept,
                                      done = std::move(done)]() mutable {
                if (auto image = self->captureStrip(strips[next].height))
                    pictures.push_back(std::move(image));
                self->captureStrips(std::move(strips), next + 1, std::move(pictures), kept, std::move(done));
            });
        }
        if (auto image = captureStrip(strips[next].height)) pictures.push_back(std::move(image));
    }
    // Reached once, after the last strip, whether or not the loop was interrupted; done therefore
    // sees the page at its old position.
    m_scrollView->setContentOffset(kept);
    done(std::move(pictures));
}

void PrintPdfManager::screenShots(Base::UniqueFunction<void(Pictures)> done) {
    if (!m_scrollView) return done({});
    // The current offset is read here, before the first strip scrolls the page away from it.
    captureStrips(strips(), 0, {}, m_scrollView->contentOffset(), std::move(done));
}

void PrintPdfManager::pdfData(Base::UniqueFunction<void(std::vector<std::uint8_t>)> done) {
    // Inserting at pageCount appends, which keeps the pages in strip order. Without pages the
    // document is not serialised and done gets an empty vector.
    screenShots([done = std::move(done)](Pictures images) mutable {
        PDFKit::PDFDocument document;
        for (auto& image : images)
            document.insert(PDFKit::PDFPage::withImage(std::move(image)), document.pageCount());
        const auto data = document.pageCount() ? document.dataRepresentation() : std::nullopt;
        done(data ? data->vector() : std::vector<std::uint8_t>());
    });
}

void PrintPdfManager::removeCache() {
    std::error_code ignored;
    // The error_code overload does not throw, so a file that is already gone or cannot be removed
    // is passed over.
    std::filesystem::remove(m_fileCachePath, ignored);
}

// Without web views, or without a scroll view, capture still runs, but asynchronously on the main
// queue.
void PrintPdfManager::afterPagePictures(Base::UniqueFunction<void()> capture) {
    std::vector<std::shared_ptr<WebKit::WKWebView>> webViews;
    std::function<void(const UIKit::UIView&)> collect = [&](const UIKit::UIView& view) {
        for (const auto& sub : view.subviews()) {
            if (auto web = std::dynamic_pointer_cast<WebKit::WKWebView>(sub))
                webViews.push_back(std::move(web));
            // Descends into web views too, so nested ones are counted.
            collect(*sub);
        }
    };
    if (m_scrollView) collect(*m_scrollView);
    if (webViews.empty()) return Dispatch::DispatchQueue::main().async(std::move(capture));
    struct Waiting {
        std::size_t left;
        Base::UniqueFunction<void()> capture;
        void done() {
            // Emptying the member before the call makes capture run at most once, whichever of the
            // last snapshot and the timer comes first. It also lets go of what capture holds,
            // although the timer keeps this struct until it fires.
            if (auto run = std::exchange(capture, nullptr)) run();
        }
    };
    // The count is complete before the first snapshot is requested, so an early answer cannot
    // bring it to 0 while others are still to be asked.
    auto waiting = std::make_shared<Waiting>(Waiting{webViews.size(), std::move(capture)});
    for (const auto& web : webViews)
        web->takeSnapshot([waiting](std::shared_ptr<const UIKit::UIImage>) {
            if (--waiting->left == 0) waiting->done();
        });
    Dispatch::DispatchQueue::main().asyncAfter(pictureWait, [waiting] { waiting->done(); });
}

Promises::Promise<void> PrintPdfManager::print() {
    return Promises::Promise<void>([self = shared_from_this()](auto resolver) {
        self->afterPagePictures([self, resolver]() mutable {
            self->screenShots([resolver](Pictures images) mutable {
                auto& sheet = UIKit::UIPrintInteractionController::shared();
                sheet.setShowsPageRange(true);
                // Also fulfilled when there is nothing to print; in that case no sheet appears.
                resolver.fulfill();
                if (images.empty()) return;
                sheet.setPrintingItems(std::move(images));
                sheet.present(true);
            });
        });
    });
}

Promises::Promise<void> PrintPdfManager::pdf() {
    return Promises::Promise<void>([self = shared_from_this()](auto resolver) {
        self->afterPagePictures([self, resolver]() mutable {
            self->pdfData([self, resolver](std::vector<std::uint8_t> data) mutable {
                // Written beside the file and renamed over it: a full disk or a
                // process that dies mid-write leaves the earlier file whole.
                const auto written = Foundation::FileManager::defaultManager().writeAtomically(
                    self->m_fileCachePath, Foundation::Data(std::move(data)));
                // The screen is held weakly and may have closed during the capture. The file is
                // written regardless; without a screen the promise settles at once, with no
                // preview or failure message.
                auto controller = self->m_controller.lock();
                if (!written) {
                    // Said, never previewed: the preview would show an older file.
                    RIRavaRodidirov::printOnDebug("PrintPdfManager: the PDF could not be written: " +
                                                  written.error()->localizedDescription());
                    auto error = Base::makeError<Base::GenericError>("Error writing PDF data to file.");
                    if (!controller) return resolver.reject(error);
                    // The rejection waits for the callback of the failure message, so the caller
                    // hears of the error after that.
                    PDFGenerator::presentFailure(*controller, error,
                                                 [resolver, error]() mutable { resolver.reject(error); });
                    return;
                }
                if (!controller) return resolver.fulfill();
                auto preview = UIKit::UIViewController::make<QuickLook::QLPreviewController>();
                preview->setDataSource(self);
                preview->setDelegate(self);
                preview->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
                controller->present(preview, true, [resolver]() mutable { resolver.fulfill(); });
            });
        });
    });
}

std::shared_ptr<QuickLook::QLPreviewItem> PrintPdfManager::previewItem(QuickLook::QLPreviewController&,
                                                                       long) {
    return PDFGenerator::previewItem(m_fileCachePath);
}

}  // namespace plexora
