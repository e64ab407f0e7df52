/*
 * Supplies the default behaviour of the roles an element view may call on its page. Commands do
 * nothing and queries answer false, null, nullopt or an empty list, so a page overrides just the
 * roles it takes on. The defaults keep no state, which means a command never changes what a later
 * query answers. Callers have to cope with the empty answers, and with completions that are
 * dropped uncalled; showJsAlert is the exception and runs its completion at once.
 */
#include "OML/PageDelegate.h"

#include "Foundation/Data.h"
#include "RIRavaRodidirov/Form/FieldValues.h"

namespace plexora {

ARViewerProtocol::~ARViewerProtocol() = default;
// The handler is destroyed without being called, so a caller must not make its next step depend on
// an answer.
void ARViewerProtocol::getARSetDetails(
    const std::string&, RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::ARSet>>) {}
void ARViewerProtocol::getARMarkerDetails(
    const std::string&, const std::vector<RIRavaRodidirov::ARSet>&,
    std::shared_ptr<RIRavaRodidirov::ARCacherDelegate>,
    RIRavaRodidirov::CompletionHandler<std::map<std::string, Foundation::Data>>) {}
void ARViewerProtocol::getARModelAssets(const std::string&, const std::string&,
                                        std::shared_ptr<RIRavaRodidirov::ARCacherDelegate>,
                                        RIRavaRodidirov::CompletionHandler<Foundation::Data>) {}

ActiveARViewerControllerProtocol::~ActiveARViewerControllerProtocol() = default;
// Nothing is recorded here: activeARViewIdentifier still answers nullopt after this call. A page
// that keeps one camera on has to override the two together.
void ActiveARViewerControllerProtocol::arViewBecameActive(const std::string&) {}
std::optional<std::string> ActiveARViewerControllerProtocol::activeARViewIdentifier() const {
    return std::nullopt;
}
std::optional<std::string> ActiveARViewerControllerProtocol::idOfARViewerToActivate() const {
    return std::nullopt;
}

ChartViewDelegate::~ChartViewDelegate() = default;
void ChartViewDelegate::showChartDetail(const std::string&) {}

HTMLOpenURLProtocol::~HTMLOpenURLProtocol() = default;
std::vector<std::shared_ptr<HtmlPageViewProtocol>> HTMLOpenURLProtocol::getListOfAllHtmlViewProtocols()
    const {
    return {};
}

OMLPageSearchElementProtocol::~OMLPageSearchElementProtocol() = default;
void OMLPageSearchElementProtocol::performSearch(const OMLKit::PageSearchBar&, const std::string&) {}

OMLPageSearchKeyboardResigningProtocol::~OMLPageSearchKeyboardResigningProtocol() = default;
void OMLPageSearchKeyboardResigningProtocol::resignAllActiveTextFields() {}

PageDelegate::~PageDelegate() = default;
void PageDelegate::didFinishLoad(PageComponentView&) {}
void PageDelegate::executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>&) {}
bool PageDelegate::isOnlyOneComponentPresent() {
    return false;
}

std::shared_ptr<RIRavaRodidirov::ApplicationProtocol> PageDelegate::parentApplication() const {
    return nullptr;
}
std::shared_ptr<UIKit::UIScrollView> PageDelegate::pageScrollView() const {
    return nullptr;
}
bool PageDelegate::hasRelationship(const std::string&) const {
    return false;
}
void PageDelegate::performOnTap(const OMLKit::PageActionProperties&) {}
// Without a page service the handler is never called, as when the page's
// interactor is gone.
void PageDelegate::downloadImageForFileName(const std::string&,
                                            RIRavaRodidirov::CompletionHandler<Foundation::Data>) {}
void PageDelegate::downloadImage(const std::string&, RIRavaRodidirov::CompletionHandler<Foundation::Data>) {}
void PageDelegate::executeParentNavigation(const WidgetNavigationalProperties&) {}
// Whoever waits on the alert goes on as if it had been dismissed, though the message is not shown.
// The check is needed because calling an empty std::function throws.
void PageDelegate::showJsAlert(const std::string&, std::function<void()> completion) {
    if (completion) completion();
}

}  // namespace plexora
