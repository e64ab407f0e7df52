/*
 * Loads a markup page and what belongs to it, and reports to a weakly held presenter. A fetch may
 * ask the cache and the server together; each answer is checked for size, parsed, brought to the
 * main queue and stored with setPage before the presenter hears of it. The checksum of the cached
 * copy lets the server's answer skip a second drawing of the same page. Later requests for
 * external data, changed elements, functions and images all use the page info made in the
 * constructor. The page callbacks hold the interactor weakly, so an answer that arrives after it
 * has gone is dropped.
 */
#include "OML/OMLPageInteractor.h"

#include "OML/OMLPageExtensions.h"
#include "OML/OMLPageNotifications.h"
#include "OML/OMLPageViews/PageModel+ExternalData.h"
#include "Utilities/SDKApphandler.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/HTMLParser.h"
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Services.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"
#include "Foundation/NotificationCenter.h"
#include "OMLKit/NSXMLParser.h"

#include <set>

namespace plexora {

namespace RR = RIRavaRodidirov;

OMLPageInteractorInputProtocol::~OMLPageInteractorInputProtocol() = default;
OMLPageInteractorOutputProtocol::~OMLPageInteractorOutputProtocol() = default;

namespace {

// Puts a comma before each remaining group of three digits: for "5000" at i = 1 three digits
// remain, giving "5,000". The check on i keeps "100" from becoming ",100".
std::string groupedNumber(std::size_t value) {
    const auto digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

// The service's markup as a page: unparsable markup, or a page past the
// size or depth it can show, is an error that says where and what.
bool isBlankMarkup(const std::string& markup) {
    // Empty text counts as blank too, as the search then finds nothing.
    return markup.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Checks in order: the service's own error, the size limits, then the parse. An error from the
// service is passed on unchanged, while a failed parse is reworded for the person.
RR::Result<OMLKit::Page> markupPage(RR::Result<RR::PageMarkup> result) {
    if (!result) return Base::makeUnexpected(result.error());
    // This must come before the parser, so that markup past the limits is never handed to it.
    if (auto fault = OMLPageInteractor::markupSizeFault(result->markup))
        return Base::makeUnexpected(Base::makeError<OMLKit::MarkupError>(std::move(*fault)));
    auto page = OMLKit::NSXMLParser::parsePage(result->markup);
    if (!page && isBlankMarkup(result->markup)) {
        // An empty answer is told in the person's words; the parser's go to the log.
        RR::printOnDebug("OMLPageInteractor: " + page.error()->localizedDescription());
        using RR::PlexoraError::CommonError;
        return Base::makeUnexpected(
            Base::makeError<CommonError>(CommonError::Case::data, CommonError::invalidInputDetail,
                                         KQLocalizedString("recordlisting.nodataavailable")));
    }
    if (!page) {
        // The parser's words (line, element) go to the log; the person is
        // told the page cannot be shown.
        RR::printOnDebug("OMLPageInteractor: " + page.error()->localizedDescription());
        using RR::PlexoraError::CommonError;
        return Base::makeUnexpected(Base::makeError<CommonError>(CommonError::Case::data,
                                                                 CommonError::invalidInputDetail,
                                                                 KQLocalizedString("page.markup.damaged")));
    }
    // The checksum comes with the service's answer and not from the markup, so it has to be copied
    // over here; serverFetched compares it with the cached one.
    page->checkSum = result->checkSum;
    return std::move(*page);
}

// Runs on the main queue while the interactor lives.
template <class T>
auto onMainForInteractor(std::weak_ptr<OMLPageInteractor> weak, void (OMLPageInteractor::*method)(T)) {
    // The callable can be run on any queue. It moves the value into a block for the main queue,
    // where the method is called on an interactor that is still alive.
    return [weak = std::move(weak), method](T value) mutable {
        Dispatch::DispatchQueue::main().async(
            Base::weakCallback(weak, [method, value = std::move(value)](OMLPageInteractor& self) mutable {
                ((self).*method)(std::move(value));
            }));
    };
}

// An element listed twice is notified twice.
void postRelationshipAction(const std::vector<OMLKit::RelationshipElements>& elements,
                            const PageNotificationActionType& action) {
    for (const auto& element : elements) postRelationshipNotification(element.id, action);
}

}  // namespace

// Counts the markup's elements and how deep they nest in one pass over the
// text, before anything is parsed, so a page past the limits costs no more
// than reading it. Comments, declarations and quoted attribute values are
// skipped; what is not well formed is left for the parser to name.
std::optional<OMLKit::MarkupError> OMLPageInteractor::markupSizeFault(std::string_view markup) {
    // For "<a><b/></a>" the opening tag makes elements 1 and depth 1, "<b/>" makes elements 2 and
    // leaves the depth alone, and the closing tag brings the depth back to 0.
    std::size_t elements = 0, depth = 0;
    for (std::size_t at = markup.find('<'); at != std::string_view::npos; at = markup.find('<', at)) {
        if (markup.compare(at, 4, "<!--") == 0) {
            // The search starts behind the four opening characters, so the dashes that open a
            // comment cannot also close it.
            const auto end = markup.find("-->", at + 4);
            // A comment that never ends moves the position to the end of the text, where the next
            // search finds nothing and the scan stops.
            at = end == std::string_view::npos ? markup.size() : end + 3;
            continue;
        }
        if (at + 1 < markup.size() && (markup[at + 1] == '!' || markup[at + 1] == '?')) {
            const auto end = markup.find('>', at + 2);
            at = end == std::string_view::npos ? markup.size() : end + 1;
            continue;
        }
        const bool closing = at + 1 < markup.size() && markup[at + 1] == '/';
        // The position is that of the tag's closing bracket, which is why the character before it
        // shows whether the element closes itself.
        const std::size_t end = RIRavaRodidirov::markupTagEnd(markup, at);
        if (closing) {
            // The depth is unsigned, so a stray closing tag at depth 0 would otherwise wrap to a
            // huge number and trip the limit at the next opening tag.
            if (depth > 0) --depth;
        } else if (end >= markup.size() || markup[end - 1] != '/') {
            ++elements;
            // A page nested exactly to the limit passes; one level more is the fault. Elements
            // that close themselves never reach this test.
            if (++depth > maximumMarkupDepth) {
                return OMLKit::MarkupError("", "the page nests its elements more than " +
                                                   groupedNumber(maximumMarkupDepth) +
                                                   " deep, more than it can show");
            }
        } else {
            ++elements;
        }
        // Elements that close themselves count here as well, and a page with exactly the maximum
        // still passes.
        if (elements > maximumMarkupElements) {
            return OMLKit::MarkupError("", "the page has more than " + groupedNumber(maximumMarkupElements) +
                                               " elements, more than it can show");
        }
        // Continues from the end of the tag, so a "<" inside a quoted attribute value is not taken
        // for a new element.
        at = end;
    }
    return std::nullopt;
}

// The page info is made from the member, as the argument has already been moved from. The
// component must therefore stay declared before the page info in the class.
OMLPageInteractor::OMLPageInteractor(RR::Component component)
    : m_component(std::move(component)), m_pageInfo(RR::Reports::pageInfo(m_component)) {}

OMLPageInteractor::~OMLPageInteractor() = default;

// Keeps the page and the values derived from it in step, so the page should be replaced only
// through here. Ids are gathered row by row in page order. Without a page the id list is unset,
// whereas a page with no external data has an empty list.
void OMLPageInteractor::setPage(std::shared_ptr<const OMLKit::Page> page) {
    m_page = std::move(page);
    if (m_page) {
        std::vector<std::string> ids;
        for (const auto& row : m_page->rows) {
            const auto rowIds = externalDataFetchIds(row);
            ids.insert(ids.end(), rowIds.begin(), rowIds.end());
        }
        m_externalDataIds = std::move(ids);
        m_isCardLayout = m_page->isCardLayout;
    } else {
        m_externalDataIds.reset();
        m_isCardLayout = false;
    }
}

// Returns a copy, which stays valid when a later answer replaces the page.
std::vector<OMLKit::FormRelationship> OMLPageInteractor::formRelationships() const {
    if (!m_page || !m_page->relationships) return {};
    return m_page->relationships->formRelationships;
}

std::vector<OMLKit::ScriptRelationship> OMLPageInteractor::scriptRelationships() const {
    if (!m_page || !m_page->relationships) return {};
    return m_page->relationships->scriptRelationships;
}

// Chooses between three paths: a query goes to the server alone, both flags together ask cache and
// server, and anything else goes to the server alone with caching as asked.
void OMLPageInteractor::fetchPage(bool shouldCache, bool shouldFetchFromCache) {
    // A page opened with a query is neither read from nor written to the cache.
    const bool hasQuery = m_pageInfo.openUrlInfo && m_pageInfo.openUrlInfo->queryString;
    if (hasQuery) {
        // A checksum left from an earlier cached copy could match the new answer, and
        // serverFetched would then skip the drawing.
        m_cachePageCheckSum.reset();
        fetchFromServer(false);
        return;
    }
    if (shouldFetchFromCache && shouldCache) {
        RR::KQPageAPIService::shared()->fetchPageFromCache(
            m_pageInfo,
            RR::guarded<RR::PageMarkup>([weak = weak_from_this()](RR::Result<RR::PageMarkup> result) mutable {
                onMainForInteractor<RR::Result<OMLKit::Page>>(
                    weak, &OMLPageInteractor::cacheFetched)(markupPage(std::move(result)));
            }));
        // The server is asked without waiting for the cache, so the cached copy can be shown while
        // the newer one is on its way.
        fetchFromServer(true);
        return;
    }
    m_cachePageCheckSum.reset();
    fetchFromServer(shouldCache);
}

// Tells the application handler about the start and then about the finish or failure of the
// request. The link name is captured by itself, so the outcome is reported even if the interactor
// has gone.
void OMLPageInteractor::fetchFromServer(bool shouldCacheResponse) {
    AppHandler::shared().pageFetchWillStart(m_pageInfo.linkName);
    RR::KQPageAPIService::shared()->fetchPage(
        m_pageInfo, shouldCacheResponse,
        RR::guarded<RR::PageMarkup>([weak = weak_from_this(),
                                     page = m_pageInfo.linkName](RR::Result<RR::PageMarkup> result) mutable {
            // This must be read before the result is moved below. It concerns the request only: a
            // page that arrives but cannot be parsed still counts as finished here.
            if (result) {
                AppHandler::shared().pageFetchDidFinish(page);
            } else {
                AppHandler::shared().pageFetchDidFail(page);
            }
            onMainForInteractor<RR::Result<OMLKit::Page>>(
                weak, &OMLPageInteractor::serverFetched)(markupPage(std::move(result)));
        }));
}

void OMLPageInteractor::cacheFetched(RR::Result<OMLKit::Page> result) {
    // A cache miss or a damaged copy is passed over in silence, because the server request started
    // alongside it reports its own outcome.
    if (!result) return;
    auto page = std::make_shared<const OMLKit::Page>(std::move(*result));
    setPage(page);
    // Remembered for serverFetched. If the cached page has no checksum, the server's answer is
    // drawn in any case.
    m_cachePageCheckSum = page->checkSum;
    if (auto presenter = m_presenter.lock()) {
        presenter->setPageDisplayName(page->displayName);
        presenter->setIdOfARViewerToActivate(page->idOfARViewerToActivate);
        // The flag marks the page as the cached copy; serverFetched passes false. The page is
        // moved last because the calls above still read it.
        presenter->renderPageUI(std::move(page), true);
    }
}

void OMLPageInteractor::serverFetched(RR::Result<OMLKit::Page> result) {
    auto presenter = m_presenter.lock();
    // The stored page is left alone on failure, so a cached copy that was already shown stays the
    // current page.
    if (!result) {
        if (presenter) {
            presenter->hideSyncBar();
            presenter->pageFetched(result.error());
        }
        return;
    }
    auto page = std::make_shared<const OMLKit::Page>(std::move(*result));
    // Stored before the presenter is looked at, so the interactor's state is current even when
    // nobody is listening.
    setPage(page);
    if (!presenter) return;
    // Both checksums must be present; two missing ones do not count as equal, and the page is then
    // drawn.
    if (page->checkSum && m_cachePageCheckSum && *page->checkSum == *m_cachePageCheckSum) {
        // The cached copy on screen is current: only its tasks run.
        presenter->executeTasks(*page);
        presenter->hideSyncBar();
        return;
    }
    presenter->setPageDisplayName(page->displayName);
    presenter->setIdOfARViewerToActivate(page->idOfARViewerToActivate);
    presenter->renderPageUI(std::move(page), false);
}

// Works from the ids setPage gathered, so it does nothing before a page has arrived. The presenter
// is not called when there is nothing to fetch.
void OMLPageInteractor::fetchExternalData() {
    if (!m_externalDataIds || m_externalDataIds->empty()) return;
    RR::KQPageAPIService::shared()->fetchExternalData(
        *m_externalDataIds, m_pageInfo,
        RR::guarded<std::map<std::string, std::string>>(
            [weak = weak_from_this()](RR::Result<std::map<std::string, std::string>> result) mutable {
                Dispatch::DispatchQueue::main().async([weak, result = std::move(result)] {
                    // Interactor and presenter are looked up only once the block runs on the main
                    // queue, so either may have gone in the meantime.
                    auto self = weak.lock();
                    auto presenter = self ? self->m_presenter.lock() : nullptr;
                    if (!presenter) return;
                    if (result) return presenter->externalDataFetched(*result);
                    // The waiting texts stop waiting, and say why.
                    presenter->externalDataFailed(result.error());
                });
            }));
}

// Either relationship may be null. The set asks for each id once: a form with a and b and a script
// with b and c request a, b and c.
void OMLPageInteractor::fetchUpdatedOML(const OMLKit::FormRelationship* formRelationship,
                                        const OMLKit::ScriptRelationship* scriptRelationship) {
    std::set<std::string> ids;
    if (formRelationship)
        for (const auto& element : formRelationship->elements) ids.insert(element.id);
    if (scriptRelationship)
        for (const auto& element : scriptRelationship->elements) ids.insert(element.id);
    if (ids.empty()) return;
    // The elements are copied because the answer comes later, when the relationships behind the
    // pointers may no longer exist.
    std::vector<OMLKit::RelationshipElements> related;
    if (formRelationship) related = formRelationship->elements;
    if (scriptRelationship)
        related.insert(related.end(), scriptRelationship->elements.begin(),
                       scriptRelationship->elements.end());
    RR::KQPageAPIService::shared()->fetchUpdatedOML(
        {ids.begin(), ids.end()}, m_pageInfo,
        RR::guarded<std::map<std::string, std::string>>(
            [weak = weak_from_this(),
             related = std::move(related)](RR::Result<std::map<std::string, std::string>> result) mutable {
                Dispatch::DispatchQueue::main().async([weak, related = std::move(related),
                                                       result = std::move(result)] {
                    auto self = weak.lock();
                    auto presenter = self ? self->m_presenter.lock() : nullptr;
                    if (!presenter) return;
                    // On failure the presenter is not called; each related element is told to hide
                    // its loader instead.
                    if (!result)
                        return postRelationshipAction(related, PageNotificationActionType::hideLoader());
                    std::map<std::string, OMLKit::XMLNode> nodes;
                    for (const auto& [id, markup] : *result) {
                        auto node = OMLKit::XMLNode::node(markup);
                        if (node) {
                            nodes.emplace(id, std::move(*node));
                        } else {
                            // Markup that does not parse leaves the element as it was.
                            RR::printOnDebug("OMLPageInteractor: the markup of \"" + id +
                                             "\" does not parse: " + node.error()->localizedDescription());
                            postRelationshipNotification(id, PageNotificationActionType::hideLoader());
                        }
                    }
                    // Gets only the elements whose markup parsed, so the map may be empty.
                    presenter->updatedOMLFetched(nodes);
                });
            }));
}

// The function's name comes from the action's "function" setting or its URL. A failure goes
// straight to the presenter, while a success first has the action's loader hidden.
void OMLPageInteractor::executeFunction(const OMLKit::PageActionProperties& action) {
    RR::KQPageAPIService::shared()->executeFunction(
        pageFunctionName(action), m_pageInfo,
        RR::guarded<RR::ExecuteFuctionResult>([weak = weak_from_this()](
                                                  RR::Result<RR::ExecuteFuctionResult> result) mutable {
            Dispatch::DispatchQueue::main().async([weak, result = std::move(result)]() mutable {
                auto self = weak.lock();
                auto presenter = self ? self->m_presenter.lock() : nullptr;
                if (!presenter) return;
                if (!result) return presenter->functionFailed(result.error());
                std::weak_ptr<OMLPageInteractorOutputProtocol> weakPresenter = presenter;
                // The outcome is delivered from the callback given to hideActionLoader, so it
                // follows the loader. The presenter is captured weakly, since it may hold this
                // callback itself.
                presenter->hideActionLoader(Base::weakCallback(
                    weakPresenter, [outcome = std::move(*result)](OMLPageInteractorOutputProtocol& output) {
                        output.functionExecuted(outcome);
                    }));
            });
        }));
}

// Uses the component's workspace and application rather than the page info. The interactor is not
// captured, so the handler is called even after the interactor has gone.
void OMLPageInteractor::downloadImage(const std::string& urlString, ImageCompletion completionHandler) {
    RR::KQAPIService::shared().downloadImage(
        urlString, m_component.workSpaceName(), m_component.appLinkName(),
        [completionHandler = std::move(completionHandler)](RR::Result<std::vector<std::uint8_t>> result) {
            // The handler may be empty; the result is then dropped.
            if (completionHandler) completionHandler(std::move(result));
        });
}

// The unnamed tag argument tells this overload apart from the one for URLs, as both take a string
// and a handler. The file is looked up through the page's info.
void OMLPageInteractor::downloadImage(ForFileName, const std::string& fileName,
                                      ImageCompletion completionHandler) {
    RR::KQPageAPIService::shared()->downloadPageImage(
        fileName, m_pageInfo,
        RR::guarded<std::vector<std::uint8_t>>(
            [completionHandler = std::move(completionHandler)](RR::Result<std::vector<std::uint8_t>> result) {
                if (completionHandler) completionHandler(std::move(result));
            }));
}

namespace {

// A core answer handed to the element on the main queue, once, or the
// time-out when none comes.
template <class T>
RR::CompletionHandler<T> onMainQueue(RR::CompletionHandler<T> completion) {
    return RR::guarded(std::move(completion));
}

}  // namespace

// Success and failure both reach the completion as the service gave them; nothing is stored here.
void OMLPageInteractor::getARSetDetails(const std::string& arSetIds,
                                        RR::CompletionHandler<std::vector<RR::ARSet>> completion) {
    RR::KQPageAPIService::shared()->fetchARSetDetails(arSetIds, m_pageInfo,
                                                      onMainQueue(std::move(completion)));
}

// Takes the sets in the form getARSetDetails hands back, and answers with data keyed by text.
void OMLPageInteractor::getARMarkerDetails(
    const std::string& arSetIds, const std::vector<RR::ARSet>& arSets,
    std::shared_ptr<RR::ARCacherDelegate> cacherDelegate,
    RR::CompletionHandler<std::map<std::string, Foundation::Data>> completion) {
    RR::KQPageAPIService::shared()->downloadARMarkerDetails(
        arSetIds, arSets, m_pageInfo, std::move(cacherDelegate), onMainQueue(std::move(completion)));
}

void OMLPageInteractor::getARModelAssets(const std::string& filePath, const std::string& modelFileUrl,
                                         std::shared_ptr<RR::ARCacherDelegate> cacherDelegate,
                                         RR::CompletionHandler<Foundation::Data> completion) {
    RR::KQPageAPIService::shared()->downloadARModelAssets(
        filePath, modelFileUrl, m_pageInfo, std::move(cacherDelegate), onMainQueue(std::move(completion)));
}

}  // namespace plexora
