#pragma once
// The roles between the markup page's presenter and its interactor.

#include "OML/ARViewerProtocol.h"

#include "OMLKit/Page.h"
#include "OMLKit/XMLNode.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/PageService.h"

#include "Base/Error.h"
#include "Base/UniqueFunction.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class OMLPageInteractorInputProtocol : public ARViewerProtocol {
public:
    using ImageCompletion = std::function<void(RIRavaRodidirov::Result<std::vector<std::uint8_t>>)>;
    struct ForFileName {};

    ~OMLPageInteractorInputProtocol() override;
    // Results arrive through the output protocol.
    virtual void fetchPage(bool shouldCache, bool shouldFetchFromCache) = 0;
    virtual void fetchExternalData() = 0;
    // Fresh markup for the elements either relationship names.
    virtual void fetchUpdatedOML(const OMLKit::FormRelationship* formRelationship,
                                 const OMLKit::ScriptRelationship* scriptRelationship) = 0;
    virtual void executeFunction(const OMLKit::PageActionProperties& action) = 0;
    virtual void downloadImage(const std::string& urlString, ImageCompletion completionHandler) = 0;
    virtual void downloadImage(ForFileName, const std::string& fileName,
                               ImageCompletion completionHandler) = 0;

    virtual const RIRavaRodidirov::Component& component() const = 0;
    virtual const RIRavaRodidirov::Reports::PageInfo& pageInfo() const = 0;
    // One page, shared with the views drawn from it.
    virtual const std::shared_ptr<const OMLKit::Page>& page() const = 0;
    virtual bool isCardLayout() const = 0;
    virtual const std::optional<std::vector<std::string>>& externalDataIds() const = 0;
    // Empty without a page or relationships.
    virtual std::vector<OMLKit::FormRelationship> formRelationships() const = 0;
    virtual std::vector<OMLKit::ScriptRelationship> scriptRelationships() const = 0;
};

class OMLPageInteractorOutputProtocol {
public:
    virtual ~OMLPageInteractorOutputProtocol();
    virtual void renderPageUI(std::shared_ptr<const OMLKit::Page> page, bool isFromCache) = 0;
    virtual void pageFetched(const Base::Error& error) = 0;
    virtual void externalDataFetched(const std::map<std::string, std::string>& data) = 0;
    // External data that failed or got no answer in time: each waiting text says so.
    virtual void externalDataFailed(const Base::Error& error) = 0;
    virtual void updatedOMLFetched(const std::map<std::string, OMLKit::XMLNode>& nodes) = 0;
    virtual void functionExecuted(const RIRavaRodidirov::ExecuteFuctionResult& result) = 0;
    // A page function that failed or got no answer in time: said on the
    // loader, which then goes.
    virtual void functionFailed(const Base::Error& error) = 0;
    // The application the page belongs to.
    virtual std::optional<RIRavaRodidirov::Application> parentApplicationValue() const = 0;
    virtual void execute(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) = 0;
    // The page's own load tasks (no person asked for them).
    virtual void executeTasks(const OMLKit::Page& page) = 0;
    virtual void setPageDisplayName(std::optional<std::string> name) = 0;
    virtual void setIdOfARViewerToActivate(std::optional<std::string> id) = 0;
    // The page screen's refreshing strip and action loader.
    virtual void hideSyncBar() = 0;
    virtual void hideActionLoader(Base::UniqueFunction<void()> completion) = 0;
};

}  // namespace plexora
