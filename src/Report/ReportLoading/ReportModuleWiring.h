#pragma once
// What a report module's builder hands its presenter beside the module's own
// parts: the embedding page element (the module's delegate), its embed
// properties and the enclosing screen's open-URL router, answered as the
// shared report presenter asks for them.

#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "OMLKit/EmbedProperties.h"

#include <memory>
#include <optional>
#include <utility>

namespace plexora {

class ReportParentRouter;
struct ReportModuleArguments;
class URLRouterProtocol;

class ReportModuleWiring : public virtual ReportPresenterProtocol {
public:
    ~ReportModuleWiring() override;

    void setDelegate(std::weak_ptr<ReportModuleDelegate> delegate) { m_delegate = std::move(delegate); }
    void setEmbedProperties(std::optional<OMLKit::EmbedProperties> properties) {
        m_embedProperties = std::move(properties);
    }
    // The enclosing screen's open-URL router: the parent of the report's tasks.
    void setParentRouter(std::weak_ptr<URLRouterProtocol> router);
    // All three as the module's builder was given them.
    void wire(const ReportModuleArguments& arguments);

    std::shared_ptr<ReportRouterProtocol> parentRouter() const override;
    const OMLKit::EmbedProperties* embedProperties() const override {
        return m_embedProperties ? &*m_embedProperties : nullptr;
    }
    std::shared_ptr<ReportModuleUpdateDelegate> delegate() const override;
    // The delegate as the builder gave it.
    std::shared_ptr<ReportModuleDelegate> moduleDelegate() const { return m_delegate.lock(); }

protected:
    const std::weak_ptr<URLRouterProtocol>& parentURLRouter() const { return m_parentRouter; }

private:
    std::weak_ptr<ReportModuleDelegate> m_delegate;
    std::optional<OMLKit::EmbedProperties> m_embedProperties;
    std::weak_ptr<URLRouterProtocol> m_parentRouter;
    // Weak inside: the enclosing screen's router is not the report's to keep.
    std::shared_ptr<ReportParentRouter> m_parentReportRouter;
};

}  // namespace plexora
