#pragma once
// A page that records what its element views ask of it, and a screen that
// shows a page's element views at phone width.

#include "OML/PageDelegate.h"

#include "OMLKit/PagePanel.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pagetests {

class FakePage final : public plexora::PageDelegate {
public:
    std::set<std::string> related;
    std::vector<OMLKit::PageActionProperties> taps;
    std::vector<std::string> fileDownloads, urlDownloads;
    // Submitted searches: the bar's identifier and the text.
    std::vector<std::pair<std::string, std::string>> searches;
    int keyboardResigns = 0;
    // Answers for downloads, by file name or URL; none leaves them waiting.
    std::map<std::string, RIRavaRodidirov::Result<Foundation::Data>> answers;
    std::shared_ptr<UIKit::UIViewController> parent;
    std::shared_ptr<UIKit::UIScrollView> scrollView;

    const RIRavaRodidirov::Component* pageComponent() const override { return nullptr; }
    std::shared_ptr<plexora::URLRouterProtocol> pageRouter() const override { return nullptr; }
    std::optional<std::string> htmlAssetsLoadingURL() const override { return std::nullopt; }
    std::shared_ptr<UIKit::UIViewController> parentController() override { return parent; }
    std::shared_ptr<UIKit::UIScrollView> pageScrollView() const override { return scrollView; }
    void addHTMLViewController(std::shared_ptr<plexora::HtmlPageViewController>) override {}
    void loadingCompletedInHTMLViewController() override {}
    void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>&) override {}
    std::vector<RIRavaRodidirov::OpenUrlTask> executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) override {
        return tasks;
    }

    bool hasRelationship(const std::string& id) const override { return related.contains(id); }
    void performOnTap(const OMLKit::PageActionProperties& action) override { taps.push_back(action); }
    void performSearch(const OMLKit::PageSearchBar& pageSearchBar, const std::string& searchString) override;
    void resignAllActiveTextFields() override { ++keyboardResigns; }
    void downloadImageForFileName(const std::string& name,
                                  RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) override;
    void downloadImage(const std::string& url,
                       RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) override;
};

// A screen whose view holds one element view pinned to its top and sides.
std::shared_ptr<UIKit::UIViewController> hostScreen(const std::shared_ptr<UIKit::UIView>& element);

}  // namespace pagetests
