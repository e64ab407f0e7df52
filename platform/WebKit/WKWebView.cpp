/*
 * Joins a UIKit view to an engine page. Loads, scripts, taps and viewport changes go from the view
 * to m_page; the page answers through the page... methods, which pass events on to delegates and
 * handlers. Beside this the view keeps a picture of the page: whatever may alter its look calls
 * pictureMayHaveChanged, which runs one capture at a time, and snapshots wait until loads, scripts
 * and captures have settled. If no page could be made, m_page is null, m_engineError is set, and
 * loads, scripts and PDFs report that error. The state is unlocked and belongs to the main thread.
 */
#include "WebKit/WKWebView.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/CGContext.h"
#include "UIKit/Geometry.h"
#include "UIKit/Keyboard.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace WebKit {

namespace {
// Main thread only, like every web view call.
int webWorkInFlight = 0;
int liveWebViews = 0;

// Counts a script or PDF until its answer arrives or the page drops it.
struct WebWorkToken {
    WebWorkToken() { ++webWorkInFlight; }
    ~WebWorkToken() { --webWorkInFlight; }
    // A copy would lower the count a second time for one raise.
    WebWorkToken(const WebWorkToken&) = delete;
    WebWorkToken& operator=(const WebWorkToken&) = delete;
};

// The token lives in the returned callable, so the count falls once whether the answer arrives or
// the callable is destroyed uncalled.
template <typename Completion>
auto counted(Completion completion) {
    return
        [completion = std::move(completion), token = std::make_unique<WebWorkToken>()](auto result) mutable {
            // Given back before the completion runs, so a completion that reads workInFlight does
            // not count itself.
            token.reset();
            completion(std::move(result));
        };
}

// The measurement hold standing, if any: what it picks and what waits on it.
struct StandingHold {
    std::function<bool(const std::string&)> picks;
    std::vector<Base::UniqueFunction<void()>> waiting;
    // A running total: release does not lower it.
    int heldCount = 0;
    // Set while the hold object still exists; from then on answers pass straight through.
    bool released = false;
};
std::unique_ptr<StandingHold> standingHold;

// Whether `answer` waits on the hold: then it is kept, to be told at the release.
bool heldBack(Base::UniqueFunction<void()>& answer, const std::string* script) {
    // A null script means a content size, which is held without asking `picks`. On false the
    // answer has not been moved from, and the caller must still run it.
    if (!standingHold || standingHold->released || (script && !standingHold->picks(*script))) return false;
    standingHold->waiting.push_back(std::move(answer));
    ++standingHold->heldCount;
    return true;
}
}  // namespace

WKWebView::MeasurementHold::MeasurementHold(std::function<bool(const std::string& script)> picks) {
    // There is a single slot, and a second hold would destroy the answers waiting in the first.
    if (standingHold) std::abort();  // one hold at a time
    standingHold = std::make_unique<StandingHold>();
    standingHold->picks = std::move(picks);
}

WKWebView::MeasurementHold::~MeasurementHold() {
    // Releasing comes first, or the waiting answers would be destroyed with the hold and never
    // told.
    release();
    standingHold.reset();
}

int WKWebView::MeasurementHold::heldCount() const {
    return standingHold ? standingHold->heldCount : 0;
}

// Each held answer arrives on the main queue, in order, as the browser's would.
void WKWebView::MeasurementHold::release() {
    if (!standingHold) return;
    auto waiting = std::move(standingHold->waiting);
    // Leaves the list empty for certain, so the destructor's release after an explicit one posts
    // nothing twice.
    standingHold->waiting.clear();
    standingHold->released = true;
    // The token counts a released answer as work until its block is gone, so workInFlight does not
    // drop to zero between release and delivery.
    for (auto& answer : waiting)
        Dispatch::DispatchQueue::main().async(
            [answer = std::move(answer), token = std::make_shared<WebWorkToken>()]() mutable { answer(); });
}

namespace {
// One setting for all web views. While true, an element focused by a script alone brings up no
// keyboard.
bool keyboardNeedsTap = true;
}  // namespace

void WKWebView::setKeyboardRequiresUserInteraction(bool required) {
    keyboardNeedsTap = required;
}
bool WKWebView::keyboardRequiresUserInteraction() {
    return keyboardNeedsTap;
}

void WKWebView::addInputAccessoryView(std::shared_ptr<UIKit::UIView> toolbar) {
    // Null is ignored and leaves the earlier toolbar in place.
    if (toolbar) m_accessory = std::move(toolbar);
}

bool WKWebView::canBecomeFirstResponder() const {
    // The keyboard needs an element being edited in the page, so an app cannot take the focus for
    // a page that has none.
    return m_pageEditing && window() != nullptr;
}

bool WKWebView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // Holds the view alive through the responder callbacks, which may drop its last other owner.
    auto keep = sharedView();
    UIKit::Keyboard::beginFocusTransfer();
    if (!UIView::becomeFirstResponder()) {
        // The transfer begun above must be closed on this way out too.
        UIKit::Keyboard::endFocusTransfer();
        return false;
    }
    // The accessory is set before attaching, so it is already in place when the keyboard takes
    // this input.
    setInputAccessoryView(customInputAccessoryView());
    keyboardAttach();
    UIKit::Keyboard::endFocusTransfer();
    return true;
}

// Works for both directions. When the app ends editing, m_pageEditing is still true, so it is
// cleared and the page is told to blur. When the page ended it, pageEditingDidChange has already
// cleared the flag and the page is not told again.
bool WKWebView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = sharedView();
    if (!UIView::resignFirstResponder()) return false;
    keyboardDetach();
    // Editing ended on the app's side: the page's element lets the focus go too.
    if (std::exchange(m_pageEditing, false) && m_page) m_page->blurEditing();
    return true;
}

bool WKWebView::textInputShouldChange(UIKit::NSRange, const std::string& replacement) {
    // Typed text goes to the page, which keeps its own; the range is not used, and the false below
    // tells the keyboard that the view changes nothing itself.
    if (m_page && m_pageEditing) {
        m_page->insertText(replacement);
        pictureMayHaveChanged();
    }
    return false;
}

void WKWebView::pageEditingDidChange(bool editing, bool userIsInteracting) {
    auto keep = sharedView();
    // Stored before the focus moves, because canBecomeFirstResponder and resignFirstResponder both
    // read it.
    m_pageEditing = editing;
    if (editing) {
        if (userIsInteracting || !keyboardNeedsTap) becomeFirstResponder();
    } else if (isFirstResponder()) {
        resignFirstResponder();
    }
}

// Covers loads (at most one per view), scripts, PDFs, pictures, taps and released answers. An
// answer waiting in a hold is not counted, since its token was given back before it got there.
int WKWebView::workInFlight() {
    return webWorkInFlight;
}
int WKWebView::liveViewCount() {
    return liveWebViews;
}

WKNavigationDelegate::~WKNavigationDelegate() = default;
void WKNavigationDelegate::webViewDecidePolicyFor(WKWebView&, const WKNavigationAction&,
                                                  PolicyDecision decisionHandler) {
    // A delegate that does not override this still has to decide, or the navigation would hang.
    decisionHandler(WKNavigationActionPolicy::allow);
}
void WKNavigationDelegate::webViewDidFinish(WKWebView&) {}
void WKNavigationDelegate::webViewDidFail(WKWebView&, const Base::Error&) {}

WKUIDelegate::~WKUIDelegate() = default;
void WKUIDelegate::webViewCreateWebViewWith(WKWebView&, const WKNavigationAction&) {}
void WKUIDelegate::webViewRunJavaScriptAlertPanel(WKWebView&, const std::string&, const WKFrameInfo&,
                                                  AlertCompletion completionHandler) {
    // Dismisses the alert at once, so the page is not left waiting for a panel nobody shows.
    completionHandler();
}

WKWebView::WKWebView(UIKit::CGRect frame, WKWebViewConfiguration configuration)
    : UIView(frame), m_configuration(std::move(configuration)) {
    ++liveWebViews;
    // The member is passed, not the parameter, which has been moved from by now.
    auto page = WebEngine::shared()->createPage(m_configuration, *this);
    if (page) {
        m_page = std::move(page.value());
        // Also fills m_toldViewport, without which shownAreaMayHaveChanged does nothing.
        tellViewport(shownArea());
    } else {
        // Set exactly when there is no page; the methods that find m_page null dereference it
        // unchecked.
        m_engineError = page.error();
    }
}

// Marks one script as unfinished for its view. Its destructor lowers the count, so a script whose
// answer is dropped does not block snapshots for good. The view is held weakly, as the token may
// outlive it.
struct WKWebView::ScriptToken {
    std::weak_ptr<UIView> view;
    explicit ScriptToken(std::weak_ptr<UIView> v) : view(std::move(v)) {}
    ~ScriptToken() {
        if (auto self = std::static_pointer_cast<WKWebView>(view.lock())) self->scriptEnded();
    }
    ScriptToken(const ScriptToken&) = delete;
    ScriptToken& operator=(const ScriptToken&) = delete;
};

void WKWebView::scriptEnded() {
    --m_scriptsInFlight;
    answerSnapshotsIfDrawn();
}

bool WKWebView::isDrawnAsItStands() const {
    // No picture will ever come here, so waiting for one would keep snapshots unanswered.
    if (!m_page || !m_page->drawsPictures()) return true;
    return !m_loading && m_scriptsInFlight == 0 && !m_pictureInFlight && !m_pictureStale;
}

void WKWebView::answerSnapshotsIfDrawn() {
    if (m_snapshotWaiters.empty() || !isDrawnAsItStands()) return;
    // Taken out of the member before being posted, so a waiter is answered once even if this runs
    // again.
    auto waiters = std::move(m_snapshotWaiters);
    m_snapshotWaiters.clear();
    for (auto& waiter : waiters)
        Dispatch::DispatchQueue::main().async(
            [waiter = std::move(waiter), picture = m_picture]() mutable { waiter(picture); });
}

// The waiter is queued first, then a fresh picture is asked for where one is needed. If that
// starts a capture the waiter stays until it is done; otherwise it is answered with the picture at
// hand, which may be null.
void WKWebView::takeSnapshot(SnapshotCompletion completion) {
    m_snapshotWaiters.push_back(std::move(completion));
    // Moved in its window without a scroll (a view above it laid out anew): the part now seen.
    if (window()) shownAreaMayHaveChanged();
    if (!m_picture) pictureMayHaveChanged();
    answerSnapshotsIfDrawn();
}

// The page goes first: nothing it still has in flight may reach this view.
WKWebView::~WKWebView() {
    // The follower list holds a plain pointer to this view, so it must be taken off before the
    // view goes.
    followScrolls(false);
    // Gone while it still had the keyboard (its window went with it).
    if (UIKit::Keyboard::activeInput() == static_cast<UIKit::UITextInput*>(this)) keyboardDetach();
    m_page.reset();
    // A load cut off by destruction would otherwise stay in the global count.
    if (m_loading) --webWorkInFlight;
    --liveWebViews;
    // Snapshots still waiting are answered with the last picture, possibly null, rather than
    // dropped.
    for (auto& waiter : m_snapshotWaiters)
        Dispatch::DispatchQueue::main().async(
            [waiter = std::move(waiter), picture = m_picture]() mutable { waiter(picture); });
}

void WKWebView::endLoad() {
    // The flag guards the count, so a second end of the same load lowers nothing.
    if (m_loading) --webWorkInFlight;
    m_loading = false;
}

void WKWebView::readShownText() {
    std::weak_ptr<UIView> weakSelf = sharedView();
    evaluateJavaScript(
        "document.body ? document.body.innerText : ''",
        Base::weakCallback<WKWebView>(weakSelf, [](WKWebView& self, Base::Expected<JSValue, Base::Error> r) {
            // A failed script leaves the earlier text standing.
            if (r) self.m_shownText = r->stringValue();
        }));
}

std::vector<std::string> WKWebView::debugAttributes() const {
    auto attributes = UIView::debugAttributes();
    if (m_shownText) {
        // Lines as a person reads them, one " / " between, blank lines dropped.
        std::string text;
        // A break is only noted here and written before the next character: "a\n\nb\n" becomes "a
        // / b", with nothing added at the start or end.
        bool lineBreak = false;
        for (char c : *m_shownText) {
            if (c == '\n') {
                lineBreak = !text.empty();
                continue;
            }
            if (lineBreak) text += " / ";
            lineBreak = false;
            text += c;
        }
        attributes.push_back("text=\"" + text + "\"");
    }
    return attributes;
}

UIKit::UIScrollView& WKWebView::scrollView() {
    placeScrollView();
    return *m_scrollView;
}

void WKWebView::placeScrollView() {
    if (!m_scrollView) {
        m_scrollView = UIKit::UIView::make<UIKit::UIScrollView>(bounds());
        // Sizes measured before the scroll view existed were kept only in the fields, so they are
        // handed over now.
        m_scrollView->setContentSize({m_contentWidth, m_contentHeight});
    }
    // Adding waits until the view has a shared owner; layout, frame and window changes come
    // through here again.
    if (m_scrollView->superview() != this && sharedView()) addSubview(m_scrollView);
    const UIKit::CGRect whole{0, 0, bounds().width(), bounds().height()};
    if (m_scrollView->frame() != whole) m_scrollView->setFrame(whole);
}

void WKWebView::layoutSubviews() {
    UIView::layoutSubviews();
    placeScrollView();
}

// The document follows the scroll view: the page is scrolled there and
// pictured again.
void WKWebView::documentScrollDidChange() {
    if (!m_page || !m_scrollView) return;
    const UIKit::CGPoint offset = m_scrollView->contentOffset();
    // Stops repeats, and also the echo of the reset to the top made when a load starts.
    if (offset == m_toldScroll) return;
    m_toldScroll = offset;
    m_page->setDocumentScroll(offset.x, offset.y);
    pictureMayHaveChanged();
}

void WKWebView::setFrame(const UIKit::CGRect& frame) {
    // Read before the base class changes the bounds, for the comparison below.
    const UIKit::CGSize before = bounds().size;
    UIView::setFrame(frame);
    placeScrollView();
    // A new size means a new layout and picture; a mere move matters only if another part comes
    // into sight.
    if (before.width != frame.width() || before.height != frame.height()) {
        tellViewport(shownArea());
        pictureMayHaveChanged();
    } else {
        shownAreaMayHaveChanged();
    }
}

void WKWebView::didMoveToWindow() {
    UIView::didMoveToWindow();
    placeScrollView();
    // Scrolls are followed only while in a window, where they can change what is seen.
    followScrolls(window() != nullptr);
    if (window()) tellAppearance();
    tellViewport(shownArea());
    pictureMayHaveChanged();
}

void WKWebView::followScrolls(bool follow) {
    // Keeps adding and removing in pairs.
    if (follow == m_followsScrolls) return;
    m_followsScrolls = follow;
    if (follow)
        UIKit::UIScrollView::addScrollFollower(this);
    else
        UIKit::UIScrollView::removeScrollFollower(this);
}

void WKWebView::anyScrollViewDidScroll(UIKit::UIScrollView& scrollView) {
    // The view's own scroll view moves the document inside the page; one that holds this view
    // moves the view itself. Other scroll views are ignored.
    if (&scrollView == m_scrollView.get()) return documentScrollDidChange();
    if (isDescendant(&scrollView)) shownAreaMayHaveChanged();
}

// Cuts the bounds by the window and by each clipping view above, in this view's coordinates. A
// view 3000 tall placed at y -500 in a window 800 tall is seen from 500 to 1300. Null when out of
// any window.
UIKit::CGRect WKWebView::seenPart() const {
    UIKit::CGRect seen = bounds();
    const UIKit::UIView* const shownIn = window();
    for (const UIKit::UIView* above = superview(); above && !seen.isNull(); above = above->superview())
        if (above == shownIn || above->clipsToBounds())
            seen = seen.intersection(above->convert(above->bounds(), this));
    return shownIn ? seen : UIKit::CGRect::null();
}

UIKit::CGRect WKWebView::shownArea() const {
    const UIKit::CGRect whole = bounds();
    const auto* shownIn = window();
    // Out of any window, as tall as the screen: where it will be seen is not known yet.
    const double tallest = shownIn ? shownIn->bounds().height() : UIKit::UIScreen::main().bounds().height();
    // A view no taller than the window is covered whole. Past this line the height exceeds
    // `tallest`, which std::clamp below needs for its upper limit not to fall under zero.
    if (whole.height() <= tallest || tallest < 1) return whole;
    const UIKit::CGRect seen = seenPart();
    // With 3000 in height and 800 as tallest, sight starting at 500 gives 500 to 1300, while sight
    // starting at 2600 is held back to 2200 so that the area ends at the bottom edge.
    const double top =
        seen.isNull() ? 0 : std::clamp(seen.minY() - whole.minY(), 0.0, whole.height() - tallest);
    return {whole.minX(), whole.minY() + top, whole.width(), tallest};
}

void WKWebView::tellViewport(const UIKit::CGRect& area) {
    if (!m_page) return;
    // The size is sent only when it differs, while the top below is sent on each call, as none
    // when the area covers the whole view.
    if (!m_toldViewport || m_toldViewport->width() != area.width() ||
        m_toldViewport->height() != area.height())
        m_page->setViewportSize(area.width(), area.height());
    const bool whole = area.height() >= bounds().height();
    m_page->setViewportTop(whole ? std::nullopt : std::optional<double>(area.minY() - bounds().minY()));
    m_toldViewport = area;
}

void WKWebView::shownAreaMayHaveChanged() {
    if (!m_page || !m_toldViewport) return;
    const UIKit::CGRect area = shownArea();
    if (area == *m_toldViewport) return;
    // A window's sight still inside the part the viewport covers: the picture stands.
    if (area.size == m_toldViewport->size) {
        // Say the viewport covers 500 to 1300 and a clipping view now shows 900 to 1200: the area
        // would move, but what is seen is already pictured, so nothing is done.
        const UIKit::CGRect seen = seenPart();
        if (seen.isNull() || seen.isEmpty() || m_toldViewport->contains(seen)) return;
    }
    tellViewport(area);
    pictureMayHaveChanged();
}

void WKWebView::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIView::traitCollectionDidChange(previous);
    // Traits change for other reasons too; only a changed appearance costs a new picture.
    const auto told = m_toldAppearance;
    tellAppearance();
    if (m_toldAppearance != told) pictureMayHaveChanged();
}

void WKWebView::tellAppearance() {
    const WebPage::Appearance appearance{
        .prefersDark = traitCollection().userInterfaceStyle == UIKit::UIUserInterfaceStyle::dark,
        .drawsBackground = isOpaque()};
    if (!m_page || m_toldAppearance == appearance) return;
    m_toldAppearance = appearance;
    m_page->setAppearance(appearance);
}

void WKWebView::pictureMayHaveChanged() {
    // Nothing is captured before the first finished load, during a load or out of a window;
    // finishing a load and entering a window both call this again.
    if (!m_page || !m_page->drawsPictures() || !m_shownPage || m_loading || !window()) return;
    if (m_pictureInFlight) {
        // However many changes come during a capture, they leave one mark, and one more capture
        // follows.
        m_pictureStale = true;
        return;
    }
    takePicture();
}

void WKWebView::takePicture() {
    // Made clear or moved since the page was last told, say: it is pictured as the view is now.
    tellAppearance();
    tellViewport(shownArea());
    // Filled by tellViewport just above; callers have made sure there is a page.
    const UIKit::CGRect area = *m_toldViewport;
    // Leaves before the in-flight mark is set, as no answer would come to clear it, and keeps a
    // zero out of the division below.
    if (area.width() < 1 || area.height() < 1) return;
    const bool whole = area.height() >= bounds().height();
    // A very large window is pictured at fewer pixels rather than not at all.
    constexpr double maximumPixels = 16e6;
    // Pixels are width times height times scale squared. An area of 8000 by 8000 gives the root of
    // 16e6/64e6, so 0.5; one of 1000 by 1000 would allow 4 and keeps the screen's scale if that is
    // lower.
    const double scale =
        std::min(UIKit::UIScreen::main().scale(), std::sqrt(maximumPixels / (area.width() * area.height())));
    m_pictureInFlight = true;
    // Cleared as the capture begins, since it shows the changes made so far.
    m_pictureStale = false;
    std::weak_ptr<UIView> weakSelf = sharedView();
    m_page->capturePicture(
        scale,
        counted(Base::weakCallback<WKWebView>(
            weakSelf, [area, whole](WKWebView& self, Base::Expected<PagePicture, Base::Error> picture) {
                // Cleared first, or the call to pictureMayHaveChanged below would only set the
                // stale mark again.
                self.m_pictureInFlight = false;
                // A failed or unreadable capture leaves the earlier picture in place.
                if (picture) {
                    if (auto image = UIKit::imageWithData(picture->png)) {
                        self.m_picture = std::move(image);
                        // Placed at the top the page reports for the capture, not the one asked
                        // for. No part means the picture fills the bounds.
                        self.m_picturePart = whole ? std::nullopt
                                                   : std::optional<UIKit::CGRect>(UIKit::CGRect(
                                                         area.minX(), self.bounds().minY() + picture->top,
                                                         area.width(), area.height()));
                    }
                }
                // A newer capture starts before snapshots are looked at, so they wait for it.
                if (self.m_pictureStale) self.pictureMayHaveChanged();
                self.answerSnapshotsIfDrawn();
            })));
}

void WKWebView::renderContent(UIKit::CGContext& context) const {
    UIView::renderContent(context);
    const UIKit::CGRect rect = bounds();
    if (m_picture) return context.draw(*m_picture, m_picturePart.value_or(rect));
    // An engine that makes pictures shows no text in their place while the first is on its way.
    if (!m_page || m_page->drawsPictures()) return;
    // An engine that draws nothing: the page's text as a page shows it by
    // default, dark on a white ground inside an 8-pixel margin.
    const auto html = m_page->drawnHTML();
    if (!html) return;
    auto text = UIKit::attributedStringFromHTML(*html);
    if (!text || text->length() == 0) return;
    context.saveGState();
    context.clip(rect);
    context.setFillColor(UIKit::UIColor::white());
    context.fill(rect);
    context.setFillColor(UIKit::UIColor::black());
    context.drawText(*text, rect.insetBy(8, 8));
    context.restoreGState();
}

void WKWebView::loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL) {
    // A load started over a running one shares its count, since endLoad lowers it only once.
    if (!m_loading) ++webWorkInFlight;
    m_loading = true;
    // A new document starts at its top.
    m_toldScroll = {};
    // Because m_toldScroll is already reset, the scroll this causes is not passed on to the
    // document being left.
    if (m_scrollView) m_scrollView->setContentOffset({0, 0});
    if (!m_page) return failWithoutPage();
    // Told before the load, so the new document starts out in the right appearance.
    if (window()) tellAppearance();
    m_page->loadHTMLString(html, baseURL);
}

void WKWebView::load(const std::string& url) {
    if (!m_loading) ++webWorkInFlight;
    m_loading = true;
    // A new document starts at its top.
    m_toldScroll = {};
    if (m_scrollView) m_scrollView->setContentOffset({0, 0});
    // Comes after the count is raised: the failure it posts ends the load and lowers it again.
    if (!m_page) return failWithoutPage();
    if (window()) tellAppearance();
    m_page->loadRequest(url);
}

void WKWebView::evaluateJavaScript(const std::string& script, EvaluateCompletion completion) {
    if (!m_page) {
        // The error also comes from the queue, so the completion does not run inside this call.
        Dispatch::DispatchQueue::main().async(
            [completion = std::move(completion), error = *m_engineError]() mutable {
                completion(Base::makeUnexpected(error));
            });
        return;
    }
    // What the script changed is drawn once it has run.
    std::weak_ptr<UIView> weakSelf = sharedView();
    ++m_scriptsInFlight;
    m_page->evaluateJavaScript(
        script, counted([weakSelf, script, completion = std::move(completion),
                         token = std::make_unique<ScriptToken>(weakSelf)](
                            Base::Expected<JSValue, Base::Error> result) mutable {
            // The whole answer is packed as one callable so that a hold can keep it; the script
            // token goes along, and snapshots wait for a held script as well.
            Base::UniqueFunction<void()> answer = [weakSelf, completion = std::move(completion),
                                                   token = std::move(token),
                                                   result = std::move(result)]() mutable {
                completion(std::move(result));
                if (auto self = std::static_pointer_cast<WKWebView>(weakSelf.lock()))
                    self->pictureMayHaveChanged();
                // Given back last: the picture asked for above is then already in flight when
                // scriptEnded looks at the snapshots, which would otherwise get the look from
                // before the script.
                token.reset();
            };
            if (!heldBack(answer, &script)) answer();
        }));
}

void WKWebView::createPDF(const PDFPaper& paper, PDFCompletion completion) {
    if (!m_page) {
        Dispatch::DispatchQueue::main().async(
            [completion = std::move(completion), error = *m_engineError]() mutable {
                completion(Base::makeUnexpected(error));
            });
        return;
    }
    // Counted as work, but snapshots do not wait for it.
    m_page->createPDF(paper, counted(std::move(completion)));
}

void WKWebView::tap(UIKit::CGPoint point) {
    if (!m_page) return;
    // A tap is work in flight until the page has taken it: what it starts
    // is asked of the view only then.
    m_page->dispatchTap(point.x, point.y,
                        [token = std::make_unique<WebWorkToken>()]() mutable { token.reset(); });
    pictureMayHaveChanged();
}

UIKit::CGSize WKWebView::contentSize() const {
    return UIKit::CGSize{m_contentWidth, m_contentHeight};
}

void WKWebView::failWithoutPage() {
    // The failure arrives after the load call has returned, and not at all if the view is gone by
    // then.
    std::weak_ptr<UIView> weakSelf = sharedView();
    Dispatch::DispatchQueue::main().async(Base::weakCallback<WKWebView>(
        weakSelf, [](WKWebView& self) { self.pageDidFailNavigation(*self.m_engineError); }));
}

void WKWebView::pageDecidePolicy(const WKNavigationAction& action, PolicyDecision decision) {
    // The delegate may drop the view's last owner; this keeps it alive until the call ends, as in
    // the methods below that begin alike.
    auto keep = sharedView();
    if (auto d = m_navigationDelegate.lock()) {
        d->webViewDecidePolicyFor(*this, action, std::move(decision));
    } else {
        decision(WKNavigationActionPolicy::allow);
    }
}

void WKWebView::pageDidFinishNavigation() {
    auto keep = sharedView();
    // The order matters. The load must be over before a picture can start, the picture must start
    // before snapshots are checked, and the delegate comes last because it may begin another load,
    // which endLoad would then end.
    endLoad();
    m_shownPage = true;
    pictureMayHaveChanged();
    answerSnapshotsIfDrawn();
    if (auto d = m_navigationDelegate.lock()) d->webViewDidFinish(*this);
}

void WKWebView::pageDidFailNavigation(const Base::Error& error) {
    auto keep = sharedView();
    // No picture is asked for and m_shownPage stays as it was, so the last picture goes on being
    // shown.
    endLoad();
    answerSnapshotsIfDrawn();
    if (auto d = m_navigationDelegate.lock()) d->webViewDidFail(*this, error);
}

// The delegate hears of the cut-short load as the platform tells it; the
// view is loading still.
void WKWebView::pageDidAbandonNavigation(const Base::Error& error) {
    auto keep = sharedView();
    // endLoad is left out: the count and m_loading now stand for the load that took over.
    if (auto d = m_navigationDelegate.lock()) d->webViewDidFail(*this, error);
}

void WKWebView::pageDidReceiveScriptMessage(const WKScriptMessage& message) {
    auto keep = sharedView();
    // Looked up when the message comes; a name without a handler is ignored.
    const auto& handlers = m_configuration.userContentController->handlers();
    if (auto it = handlers.find(message.name); it != handlers.end())
        it->second->userContentControllerDidReceive(message);
}

void WKWebView::pageRequestsNewWindow(const WKNavigationAction& action) {
    auto keep = sharedView();
    if (auto d = m_uiDelegate.lock()) d->webViewCreateWebViewWith(*this, action);
}

void WKWebView::pageRunJavaScriptAlert(const std::string& message, const WKFrameInfo& frame,
                                       AlertCompletion completion) {
    auto keep = sharedView();
    if (auto d = m_uiDelegate.lock())
        return d->webViewRunJavaScriptAlertPanel(*this, message, frame, std::move(completion));
    // Without a delegate the alert counts as dismissed at once, so the page can go on.
    completion();
}

void WKWebView::pageContentSizeDidChange(double width, double height) {
    if (!standingHold || standingHold->released) return contentSizeMeasured(width, height);
    // Sizes join the same queue as held scripts, so the release tells them in the order they came.
    Base::UniqueFunction<void()> told = Base::weakCallback<WKWebView>(
        std::weak_ptr<UIView>(sharedView()),
        [width, height](WKWebView& self) { self.contentSizeMeasured(width, height); });
    heldBack(told, nullptr);
}

void WKWebView::contentSizeMeasured(double width, double height) {
    // An unchanged size is passed over except during a load, when the observer must hear of the
    // new document even if it is as large as the last.
    if (width == m_contentWidth && height == m_contentHeight && !m_loading) return;
    m_contentWidth = width;
    m_contentHeight = height;
    // Updated before the observer runs, so an observer that reads the scroll view finds the new
    // size.
    if (m_scrollView) m_scrollView->setContentSize({width, height});
    pictureMayHaveChanged();
    if (m_contentSizeObserver) m_contentSizeObserver(contentSize());
}

void WKWebView::pageStartSchemeTask(const std::string& scheme, std::shared_ptr<WKURLSchemeTask> task) {
    auto keep = sharedView();
    if (auto it = m_configuration.urlSchemeHandlers.find(scheme);
        it != m_configuration.urlSchemeHandlers.end()) {
        it->second->startURLSchemeTask(*this, std::move(task));
    } else {
        // The task is failed so that its request ends instead of waiting for an answer.
        task->didFailWithError(Base::makeError<WebEngineError>("no handler for the scheme " + scheme));
    }
}

void WKWebView::pageStopSchemeTask(const std::string& scheme, const std::shared_ptr<WKURLSchemeTask>& task) {
    auto keep = sharedView();
    // A scheme without a handler needs no stop, as its task was failed at the start.
    if (auto it = m_configuration.urlSchemeHandlers.find(scheme);
        it != m_configuration.urlSchemeHandlers.end()) {
        it->second->stopURLSchemeTask(*this, task);
    }
}

}  // namespace WebKit
