/*
 * Answers an augmented-reality viewer's requests for a model's file and for its tags and details,
 * and unpacks archives for it. The ARData travels in the viewer's userInfo under arDataKey, and
 * the callbacks read it back from the viewer they are handed, so the presenter need not remember
 * which viewer shows what. A failed download reaches the completion as an error, whereas missing
 * or failed details become an empty result.
 */
#include "Report/ReportLoading/ReportARPresenter.h"

#include "Report/ReportEnums.h"
#include "Report/ReportLoading/ReportServicePromises.h"
#include "Utilities/ZipArchiveExtractor.h"

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Foundation/Data.h"
#include "Promise/Promise.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::ARData;
using RR::Reports::ARDetails;

namespace {

// The pointer form of any_cast gives null for another type instead of throwing, and it matches
// only a value stored as exactly ARData. Absent user info, an absent key and a wrong type
// therefore all end as none. The result is a copy, independent of the viewer's map.
std::optional<ARData> arDataOf(const ARViewController& viewer) {
    const auto& info = viewer.userInfo();
    if (!info) return std::nullopt;
    auto entry = info->find(ReportARPresenter::arDataKey);
    if (entry == info->end()) return std::nullopt;
    if (const auto* data = std::any_cast<ARData>(&entry->second)) return *data;
    return std::nullopt;
}

// The service's tags and details as the viewer takes them.
ARModelTagsAndDetails viewerDetails(const ARDetails& saved) {
    ARModelTagsAndDetails details;
    for (const auto& tag : saved.tags) details.tags.push_back({.id = tag.identifier, .text = tag.text});
    // Stays unset when the service sent no details, which keeps that case apart from an empty
    // description.
    if (saved.modelDetails) details.modelDetails = RR::ARModelDetails{saved.modelDetails->description};
    return details;
}

}  // namespace

// The checked extractor; tests may stand another in.
ReportARPresenter::Extractor ReportARPresenter::zipExtractor =
    [](const std::string& archive, const std::string& destination, bool overwrite,
       const std::optional<std::string>& password) {
        return ZipArchiveExtractor::unzip(archive, destination, overwrite, password);
    };

// The model argument is unused; what to download comes from the viewer. Without a completion no
// download is started, as nobody would receive the data. The handlers capture only the completion,
// by value, so they do not depend on the presenter still being there when the download ends.
void ReportARPresenter::arViewControllerDownloadAssetForModel(ARViewController& viewer, const RR::ARModel&,
                                                              DataCompletion completion) {
    auto value = arDataOf(viewer);
    if (!value) {
        if (completion)
            completion(RR::Result<Foundation::Data>{
                Base::makeUnexpected(ReportUIError::make(ReportUIError::Code::invalidState))});
        return;
    }
    if (!completion) return;
    ReportServicePromises::downloadARModel(*value, arCacher())
        .then([completion](const Foundation::Data& data) { completion(RR::Result<Foundation::Data>(data)); })
        .catch_([completion](const Base::Error& error) {
            completion(RR::Result<Foundation::Data>{Base::makeUnexpected(error)});
        });
}

void ReportARPresenter::arViewControllerDownloadMarkers(ARViewController&, MarkersCompletion) {}

void ReportARPresenter::arViewControllerDetailsForModel(ARViewController& viewer, const RR::ARModel&,
                                                        DetailsCompletion completion) {
    if (!completion) return;
    auto value = arDataOf(viewer);
    // With both flags false there is nothing to fetch, so the empty answer is given at once
    // without a service call; one true flag is enough to ask the service.
    if (!value || (!value->hasAnnotation && !value->hasModelDetails)) {
        completion(RR::Result<ARModelTagsAndDetails>(ARModelTagsAndDetails{}));
        return;
    }
    RR::KQReportService::shared()->fetchARDetails(*value, [completion](RR::Result<ARDetails> result) {
        // An error is deliberately not passed on: the viewer receives empty tags and details, the
        // same answer as for a model that has none.
        completion(RR::Result<ARModelTagsAndDetails>(result ? viewerDetails(result.value())
                                                            : ARModelTagsAndDetails{}));
    });
}

// The extractor is a replaceable static shared by the presenters, so it may be empty; that is
// reported as an error result instead of being called.
Base::Expected<Base::Unit, Base::Error> ReportARPresenter::unzipFile(const std::string& archive,
                                                                     const std::string& destination, bool overwrite,
                                                                     const std::optional<std::string>& password) {
    if (!zipExtractor)
        return Base::makeUnexpected(Base::makeError<Base::GenericError>("No ZIP extractor is installed"));
    return zipExtractor(archive, destination, overwrite, password);
}

}  // namespace plexora
