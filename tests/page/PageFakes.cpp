/*
 * Records the downloads and searches that element views ask of a page, and answers a download from
 * a prepared table before the call returns. Both kinds of download look in the same table, so a
 * file name and a URL with equal text share one answer. The screen builder pins an element to the
 * top and sides only and leaves its height to its own constraints.
 */
#include "page/PageFakes.h"

#include "Foundation/Data.h"
#include "OMLKit/Page.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIView.h"

namespace pagetests {

namespace {

void answer(std::map<std::string, RIRavaRodidirov::Result<Foundation::Data>>& answers, const std::string& key,
            RIRavaRodidirov::CompletionHandler<Foundation::Data>& completion) {
    auto found = answers.find(key);
    if (found != answers.end() && completion) completion(found->second);
}

}  // namespace

void FakePage::downloadImageForFileName(const std::string& name,
                                        RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) {
    // Recorded before it is answered, so a completion that reads the list already finds its own
    // request.
    fileDownloads.push_back(name);
    answer(answers, name, completion);
}

void FakePage::downloadImage(const std::string& url,
                             RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) {
    urlDownloads.push_back(url);
    answer(answers, url, completion);
}

void FakePage::performSearch(const OMLKit::PageSearchBar& pageSearchBar, const std::string& searchString) {
    searches.emplace_back(pageSearchBar.identifier(), searchString);
}

std::shared_ptr<UIKit::UIViewController> hostScreen(const std::shared_ptr<UIKit::UIView>& element) {
    auto screen = std::make_shared<UIKit::UIViewController>();
    auto& view = *screen->view();
    view.setBackgroundColor(UIKit::UIColor::white());
    // Otherwise the element's autoresizing mask would turn into constraints that compete with the
    // anchors below.
    element->setTranslatesAutoresizingMaskIntoConstraints(false);
    view.addSubview(element);
    UIKit::NSLayoutConstraint::activate({
        element->topAnchor().constraintEqualTo(view.topAnchor(), 0),
        element->leadingAnchor().constraintEqualTo(view.leadingAnchor()),
        element->trailingAnchor().constraintEqualTo(view.trailingAnchor()),
    });
    return screen;
}

}  // namespace pagetests
