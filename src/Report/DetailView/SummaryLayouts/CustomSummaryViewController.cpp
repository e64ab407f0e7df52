/*
 * Shows one record's summary document under an optional page caption, with a spinner while it
 * loads and a text if it fails. Loading the view starts the request; the answer goes to
 * showDocument, which loads a PDF directly and sends anything else through the sanitizer first,
 * and both paths end in addSummaryView. As delegate of the summary view, the controller also
 * learns when loading has finished and which link was tapped. Callbacks hold the controller
 * weakly, so an answer that arrives after the page is gone does nothing.
 */
#include "Report/DetailView/SummaryLayouts/CustomSummaryViewController.h"

#include "Extensions/UIView+Layout.h"
#include "Html/View/HtmlSanitizer.h"
#include "OpenUrl/KQApplication/KQApplication.h"
#include "OpenUrl/TaskScreens/OpenURLTaskScreens.h"
#include "Report/DetailView/DetailViewDataSource.h"
#include "Report/DetailView/DetailViewPresenter.h"
#include "Report/DetailView/SummaryLayouts/CustomSummaryDataSource.h"
#include "Report/QuickView/QuickViewInteractor.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/URL.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

CustomSummaryViewController::CustomSummaryViewController(std::shared_ptr<CustomSummaryDataSource> dataSource,
                                                         bool showPageNumber)
    : m_showPageNumber(showPageNumber),
      m_dataSource(std::move(dataSource)),
      m_pageLabel(CustomSummary::ViewFactory::pageLabel()),
      m_customSummary(CustomSummary::make()),
      m_activityIndicator(std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::medium)) {}

CustomSummaryViewController::~CustomSummaryViewController() = default;

// Gathers what a page needs from the detail screen. Null means that there is no report or that it
// has no custom summary, so callers must check the result.
std::shared_ptr<CustomSummaryViewController> CustomSummaryViewController::forRecord(
    const DetailViewDataSource& detail, const RR::Reports::Record& record,
    const std::shared_ptr<DetailViewPresenterProtocol>& presenter, bool showPageNumber) {
    const auto& report = detail.report();
    if (!report || !report->meta.hasCustomSummary) return nullptr;
    std::shared_ptr<CustomSummaryStore> store;
    // Only the concrete DetailViewPresenter leads to the shared store. With a null or different
    // presenter the store stays empty, and the data source makes one that no other page shares.
    if (auto* detailPresenter = dynamic_cast<DetailViewPresenter*>(presenter.get())) {
        if (const auto& interactor = detailPresenter->interactor()) store = interactor->customSummaryStore();
    }
    auto dataSource = std::make_shared<CustomSummaryDataSource>(record, *report, detail.records(),
                                                                detail.totalRecordsCount(), std::move(store));
    // Must be set before the view loads, because setupViews reads the caption only once.
    dataSource->setTotalCountFailed(detail.totalCountFailed());
    return UIViewController::make<CustomSummaryViewController>(std::move(dataSource), showPageNumber);
}

const std::optional<RR::Reports::Record>& CustomSummaryViewController::record() const {
    return m_dataSource->record();
}

std::string CustomSummaryViewController::className() const {
    return "CustomSummaryViewController";
}

void CustomSummaryViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setupViews();
}

void CustomSummaryViewController::setupViews() {
    // Set before the request starts, so that the end of loading and taps on links find a receiver.
    m_customSummary->setDelegate(sharedAs<CustomSummaryViewController>());
    auto& root = *view();
    // Stopping the spinner is then enough to hide it, which is all that showFailure and
    // didFinishLoading do with it.
    m_activityIndicator->setHidesWhenStopped(true);
    root.addSubview(m_activityIndicator);
    centerToSuperView(*m_activityIndicator);
    // The label enters the view tree only under this flag. setupSummaryViewConstraints tests the
    // same flag before it pins anything to the label, and the two must agree.
    if (m_showPageNumber) {
        root.addSubview(m_pageLabel);
        m_pageLabel->setText(m_dataSource->pageString());
        m_pageLabel->setAccessibilityIdentifier("Custom Summary Page Number");
        m_pageLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        const auto safe = root.safeAreaLayoutGuide();
        activateConstraints({horizontalEdgesEqual(*m_pageLabel, *safe),
                             {m_pageLabel->topAnchor().constraintEqualTo(safe->topAnchor()),
                              m_pageLabel->heightAnchor().constraintEqualToConstant(pageLabelHeight)}});
    }
    // Started before the request, so it already runs when a cached document comes back at once.
    m_activityIndicator->startAnimating();
    // The document is handled on the main queue because showDocument changes views. A failed
    // download skips that step and goes to showFailure.
    m_dataSource->retrieveSummaryHTML()
        .done(Dispatch::DispatchQueue::main(),
              Base::weakCallback<CustomSummaryViewController>(
                  weakController(), [](CustomSummaryViewController& self,
                                       const Foundation::Data& document) { self.showDocument(document); }))
        .catch_(Base::weakCallback<CustomSummaryViewController>(
            weakController(),
            [](CustomSummaryViewController& self, const Base::Error& error) { self.showFailure(error); }));
}

// The document is the server's rendering of author and record content: it
// reaches the web view only through the purifier.
void CustomSummaryViewController::showDocument(const Foundation::Data& document) {
    // The kind is judged from the data itself, not from a name or a declared type. A PDF is loaded
    // as file data and needs no sanitizer, which works on text.
    if (CustomSummary::isPDF(document)) {
        m_customSummary->loadFileData(document);
        return addSummaryView();
    }
    // Made for the first document that is not a PDF and kept as a member, because it must outlive
    // the asynchronous call and its callback uses it again.
    if (!m_sanitizer) m_sanitizer = HtmlSanitizer::make();
    const auto& hidden = m_sanitizer->sanitizerWebView();
    // Index 0 puts the sanitizer's web view behind everything else, below the spinner and the
    // caption.
    view()->insertSubview(hidden, 0);
    fillSuperView(*hidden);
    m_sanitizer->sanitize(document.toString(),
                          Base::weakCallback<CustomSummaryViewController>(
                              weakController(), [](CustomSummaryViewController& self,
                                                   Base::Expected<SanitizedHTML, Base::Error> result) {
                                  // Removed before the result is checked, so a failed run leaves
                                  // no helper view behind either.
                                  self.m_sanitizer->sanitizerWebView()->removeFromSuperview();
                                  // On failure the unsanitized text is dropped and the error shown
                                  // in its place; only the sanitizer's output is passed to
                                  // loadDocument.
                                  if (!result) return self.showFailure(result.error());
                                  self.m_customSummary->loadDocument(*result);
                                  self.addSummaryView();
                              }));
}

// Called once the content has been handed over, so until then the page shows just the spinner and
// any caption. The web view must be in the tree before it is constrained against the root view.
void CustomSummaryViewController::addSummaryView() {
    const auto& webView = m_customSummary->wkWebView();
    view()->addSubview(webView);
    setupSummaryViewConstraints(*webView);
}

void CustomSummaryViewController::setupSummaryViewConstraints(UIView& summaryView) {
    auto& root = *view();
    summaryView.setTranslatesAutoresizingMaskIntoConstraints(false);
    // Without a caption the document fills the whole view. With one, it starts at the caption's
    // lower edge, takes the caption's width, which is that of the safe area, and runs down to the
    // bottom of the root view, past the safe area.
    if (!m_showPageNumber) return fillSuperView(summaryView);
    activateConstraints({horizontalEdgesEqual(summaryView, *m_pageLabel),
                         {summaryView.topAnchor().constraintEqualTo(m_pageLabel->bottomAnchor()),
                          summaryView.bottomAnchor().constraintEqualTo(root.bottomAnchor())}});
}

void CustomSummaryViewController::showFailure(const Base::Error& error) {
    // didFinishLoading does not come when there is nothing to load, so the spinner has to be
    // stopped here as well.
    m_activityIndicator->stopAnimating();
    // The label is built on the first failure and kept; a later one only replaces its text below.
    if (!m_failureLabel) {
        m_failureLabel = std::make_shared<UILabel>();
        // Zero means no limit, so a long message wraps and is not cut off.
        m_failureLabel->setNumberOfLines(0);
        m_failureLabel->setTextAlignment(NSTextAlignment::center);
        m_failureLabel->setTextColor(UIColor::secondaryLabel());
        m_failureLabel->setFont(UIFont::systemFont(15));
        m_failureLabel->setAccessibilityIdentifier("Custom Summary Failure");
        view()->addSubview(m_failureLabel);
        m_failureLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        const auto safe = view()->safeAreaLayoutGuide();
        activateConstraints({horizontalEdgesEqual(*m_failureLabel, *safe, 20),
                             {m_failureLabel->centerYAnchor().constraintEqualTo(view()->centerYAnchor())}});
    }
    m_failureLabel->setText(error->localizedDescription());
}

// The spinner runs until the content has loaded, not just until the data arrives, so it also
// covers the time spent on sanitizing.
void CustomSummaryViewController::didFinishLoading() {
    m_activityIndicator->stopAnimating();
}

// A tapped link opens as one in any of the record's values does: the
// platform's own pages inside the application, the rest outside it.
void CustomSummaryViewController::openLink(const std::string& url) {
    const auto parsed = Foundation::URL::make(url);
    // Text that does not parse as a URL is ignored, and the tap has no effect.
    if (!parsed) return;
    // The application object gets this controller along with the URL. When there is no such
    // object, the link goes straight to the system.
    if (auto application = KQApplication::shared())
        application->handleUniversalUrl(*parsed, sharedController());
    else
        OpenURLTaskScreens::handleSystemOpenURL(parsed->absoluteString());
}

}  // namespace plexora
