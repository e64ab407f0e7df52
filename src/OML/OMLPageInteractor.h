#pragma once
// The markup page's data side: the page component and its request
// descriptor, the last page received, and every call to the core's page
// service (the page, cached first when caching is on, then from the server,
// compared by checksum; external data; fresh markup of related elements;
// page functions; element images). Answers reach the presenter on the main
// queue.

#include "OML/OMLPageProtocols.h"

#include "OMLKit/Page.h"
#include "OMLKit/XMLNode.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plexora {

class OMLPageInteractor final : public OMLPageInteractorInputProtocol,
                                public std::enable_shared_from_this<OMLPageInteractor> {
public:
    // A page past either limit ends in a markup error instead of a stall:
    // its elements (every tag counts) and how deep they nest. At the element
    // limit a page takes some 50 MB to open.
    static constexpr std::size_t maximumMarkupElements = 20'000;
    static constexpr std::size_t maximumMarkupDepth = 512;
    // What a page past either limit ends in; none for a page within both.
    static std::optional<OMLKit::MarkupError> markupSizeFault(std::string_view markup);

    explicit OMLPageInteractor(RIRavaRodidirov::Component component);
    ~OMLPageInteractor() override;

    void setPresenter(std::weak_ptr<OMLPageInteractorOutputProtocol> presenter) {
        m_presenter = std::move(presenter);
    }

    // --- OMLPageInteractorInputProtocol ----------------------------------------------
    void fetchPage(bool shouldCache, bool shouldFetchFromCache) override;
    void fetchExternalData() override;
    void fetchUpdatedOML(const OMLKit::FormRelationship* formRelationship,
                         const OMLKit::ScriptRelationship* scriptRelationship) override;
    void executeFunction(const OMLKit::PageActionProperties& action) override;
    void downloadImage(const std::string& urlString, ImageCompletion completionHandler) override;
    void downloadImage(ForFileName, const std::string& fileName, ImageCompletion completionHandler) override;
    // AR data of the page's viewers, from the core's page service; answers on the main queue.
    void getARSetDetails(
        const std::string& arSetIds,
        RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::ARSet>> completion) override;
    void getARMarkerDetails(
        const std::string& arSetIds, const std::vector<RIRavaRodidirov::ARSet>& arSets,
        std::shared_ptr<RIRavaRodidirov::ARCacherDelegate> cacherDelegate,
        RIRavaRodidirov::CompletionHandler<std::map<std::string, Foundation::Data>> completion) override;
    void getARModelAssets(const std::string& filePath, const std::string& modelFileUrl,
                          std::shared_ptr<RIRavaRodidirov::ARCacherDelegate> cacherDelegate,
                          RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) override;

    const RIRavaRodidirov::Component& component() const override { return m_component; }
    const RIRavaRodidirov::Reports::PageInfo& pageInfo() const override { return m_pageInfo; }
    const std::shared_ptr<const OMLKit::Page>& page() const override { return m_page; }
    bool isCardLayout() const override { return m_isCardLayout; }
    const std::optional<std::vector<std::string>>& externalDataIds() const override {
        return m_externalDataIds;
    }
    std::vector<OMLKit::FormRelationship> formRelationships() const override;
    std::vector<OMLKit::ScriptRelationship> scriptRelationships() const override;

    const std::optional<std::string>& cachePageCheckSum() const { return m_cachePageCheckSum; }

private:
    void setPage(std::shared_ptr<const OMLKit::Page> page);
    void fetchFromServer(bool shouldCacheResponse);
    void cacheFetched(RIRavaRodidirov::Result<OMLKit::Page> result);
    void serverFetched(RIRavaRodidirov::Result<OMLKit::Page> result);

    std::weak_ptr<OMLPageInteractorOutputProtocol> m_presenter;
    RIRavaRodidirov::Component m_component;
    RIRavaRodidirov::Reports::PageInfo m_pageInfo;
    bool m_isCardLayout = false;
    std::optional<std::string> m_cachePageCheckSum;
    std::shared_ptr<const OMLKit::Page> m_page;
    std::optional<std::vector<std::string>> m_externalDataIds;
};

}  // namespace plexora
