#pragma once
// The report side of the AR viewer: a report presenter answers the viewer's
// questions for the model file and the model's saved tags and details from
// the AR value the viewer was opened with (its user info under "arData"),
// and unpacks downloaded model archives for the core's AR cache.

#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ReportService.h"

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace RIRavaRodidirov {
struct ARModel;
}

namespace plexora {

// The viewer as its delegate sees it; the AR area's viewer adopts this.
class ARViewerContext {
public:
    virtual ~ARViewerContext();
    using UserInfo = std::map<std::string, std::any>;
    virtual const std::optional<UserInfo>& userInfo() const = 0;
};

class ARViewControllerDelegate {
public:
    using AssetCompletion = std::function<void(RIRavaRodidirov::Result<Foundation::Data>)>;
    using DetailsCompletion = std::function<void(RIRavaRodidirov::Result<RIRavaRodidirov::Reports::ARDetails>)>;
    using MarkersCompletion = std::function<void(RIRavaRodidirov::Result<std::vector<std::string>>)>;

    virtual ~ARViewControllerDelegate();
    virtual void arViewControllerDidSelectModel(ARViewerContext& viewer, const RIRavaRodidirov::ARModel& model,
                                                bool withAnnotation);
    virtual void arViewControllerDownloadAssetForModel(ARViewerContext& viewer, const RIRavaRodidirov::ARModel& model,
                                                       AssetCompletion completion) = 0;
    virtual void arViewControllerDownloadMarkers(ARViewerContext& viewer, MarkersCompletion completion) = 0;
    virtual void arViewControllerDetailsForModel(ARViewerContext& viewer, const RIRavaRodidirov::ARModel& model,
                                                 DetailsCompletion completion) = 0;
};

class ReportARPresenter : public RIRavaRodidirov::ARCacherDelegate, public ARViewControllerDelegate {
public:
    static constexpr const char* arDataKey = "arData";

    void arViewControllerDownloadAssetForModel(ARViewerContext& viewer, const RIRavaRodidirov::ARModel& model,
                                               AssetCompletion completion) override;
    // Report screens never show model sets: markers are never answered.
    void arViewControllerDownloadMarkers(ARViewerContext& viewer, MarkersCompletion completion) override;
    void arViewControllerDetailsForModel(ARViewerContext& viewer, const RIRavaRodidirov::ARModel& model,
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
