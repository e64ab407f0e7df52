#pragma once
// What an AR viewer element asks of its page: the AR sets, markers and
// models of the page's application. The page's interactor answers, from the
// core's page service; answers arrive on the main queue. Unanswered by
// default.

#include "Foundation/Forward.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/Services.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plexora {

// AR viewer elements: sets, markers and models of the page's application.
class ARViewerProtocol {
public:
    virtual ~ARViewerProtocol();
    virtual void getARSetDetails(
        const std::string& arSetIds,
        RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::ARSet>> completion);
    virtual void getARMarkerDetails(
        const std::string& arSetIds, const std::vector<RIRavaRodidirov::ARSet>& arSets,
        std::shared_ptr<RIRavaRodidirov::ARCacherDelegate> cacherDelegate,
        RIRavaRodidirov::CompletionHandler<std::map<std::string, Foundation::Data>> completion);
    virtual void getARModelAssets(const std::string& filePath, const std::string& modelFileUrl,
                                  std::shared_ptr<RIRavaRodidirov::ARCacherDelegate> cacherDelegate,
                                  RIRavaRodidirov::CompletionHandler<Foundation::Data> completion);
};

}  // namespace plexora
