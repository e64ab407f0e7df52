#pragma once
// The report side of the AR viewer: a report presenter answers the viewer's
// questions for the model file and the model's saved tags and details from
// the AR value the viewer was opened with (its user info under "arData"),
// and unpacks downloaded model archives for the core's AR cache.

#include "Form/AugmentedReality/ARView/ARViewController.h"

#include "RIRavaRodidirov/ReportService.h"

#include <functional>
#include <optional>
#include <string>

namespace plexora {

class ReportARPresenter : public RIRavaRodidirov::ARCacherDelegate, public ARViewControllerDelegate {
public:
    static constexpr const char* arDataKey = "arData";

    void arViewControllerDownloadAssetForModel(ARViewController& viewer,
                                               const RIRavaRodidirov::ARModel& model,
                                               DataCompletion completion) override;
    // Report screens never show model sets: markers are never answered.
    void arViewControllerDownloadMarkers(ARViewController& viewer, MarkersCompletion completion) override;
    void arViewControllerDetailsForModel(ARViewController& viewer, const RIRavaRodidirov::ARModel& model,
                                         DetailsCompletion completion) override;

    Base::Expected<Base::Unit, Base::Error> unzipFile(const std::string& archive, const std::string& destination,
                                                      bool overwrite,
                                                      const std::optional<std::string>& password) override;

    // The ZIP extractor: the checked one unless a test stands another in.
    using Extractor = std::function<Base::Expected<Base::Unit, Base::Error>(
        const std::string& archive, const std::string& destination, bool overwrite,
        const std::optional<std::string>& password)>;
    static Extractor zipExtractor;

protected:
    // The presenter itself as the AR cache's delegate for the download.
    virtual std::shared_ptr<RIRavaRodidirov::ARCacherDelegate> arCacher() = 0;
};

}  // namespace plexora
