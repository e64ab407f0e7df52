#pragma once
// Prints a markup page, or saves it as a PDF and previews it: the page's
// element stack is captured as strips of the page screen, each at most 1.414
// times as tall as it is wide (the A-series ratio); an element taller than
// that is cut into strips of exactly that height. Card-layout pages keep
// their 10-point margin on paper.

#include "QuickLook/QLPreviewController.h"

#include "Base/UniqueFunction.h"
#include "Promise/Promise.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class PrintPdfManagerDelegate {
public:
    virtual ~PrintPdfManagerDelegate();
    virtual bool isCardLayout() const = 0;
};

class PrintPdfManager final : public QuickLook::QLPreviewControllerDataSource,
                              public QuickLook::QLPreviewControllerDelegate,
                              public std::enable_shared_from_this<PrintPdfManager> {
public:
    static constexpr UIKit::CGFloat pageRatio = 1.414;
    static constexpr UIKit::CGFloat cardMargin = 10;

    // The file is the name with ".pdf" in the user's caches folder, or
    // "Page_temp.pdf" without a name or for one that is no plain file name.
    PrintPdfManager(std::shared_ptr<UIKit::UIScrollView> scrollView,
                    std::weak_ptr<UIKit::UIViewController> controller,
                    const std::optional<std::string>& name);
    ~PrintPdfManager() override;

    void setDelegate(std::weak_ptr<PrintPdfManagerDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::string& fileCachePath() const { return m_fileCachePath; }
    const std::shared_ptr<UIKit::UIScrollView>& scrollView() const { return m_scrollView; }

    // How long a capture waits for the page's web views to draw before it
    // takes them as they stand.
    static constexpr double pictureWait = 10;

    // Fulfilled before the print sheet shows.
    Promises::Promise<void> print();
    // Fulfilled once the preview has been presented.
    Promises::Promise<void> pdf();

    using Pictures = std::vector<std::shared_ptr<UIKit::UIImage>>;
    // The captured pages, in order, each once the page's web views have drawn
    // what the screen shows of them there; the scroll position is kept.
    void screenShots(Base::UniqueFunction<void(Pictures)> done);
    // A document of one page a screenshot.
    void pdfData(Base::UniqueFunction<void(std::vector<std::uint8_t>)> done);
    void removeCache();

    // --- Preview ---------------------------------------------------------------------
    long numberOfPreviewItems(QuickLook::QLPreviewController&) override { return 1; }
    std::shared_ptr<QuickLook::QLPreviewItem> previewItem(QuickLook::QLPreviewController&, long) override;
    void previewControllerDidDismiss(QuickLook::QLPreviewController&) override { removeCache(); }

private:
    UIKit::CGFloat margin() const;
    std::shared_ptr<UIKit::UIStackView> stackView() const;
    // A strip of the page: the scroll offset it is captured at, and its height.
    struct Strip {
        UIKit::CGFloat offset = 0;
        UIKit::CGFloat height = 0;
    };
    std::vector<Strip> strips() const;
    std::shared_ptr<UIKit::UIImage> captureStrip(UIKit::CGFloat height);
    void captureStrips(std::vector<Strip> strips, std::size_t next, Pictures pictures, UIKit::CGPoint kept,
                       Base::UniqueFunction<void(Pictures)> done);
    // Runs `capture` once every web view of the page has drawn what it shows
    // (a chart still on its way would print as an empty card), or once the
    // wait is up.
    void afterPagePictures(Base::UniqueFunction<void()> capture);

    std::string m_fileCachePath;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::weak_ptr<UIKit::UIViewController> m_controller;
    std::weak_ptr<PrintPdfManagerDelegate> m_delegate;
};

}  // namespace plexora
