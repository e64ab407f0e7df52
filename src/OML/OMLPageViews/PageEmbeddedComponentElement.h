#pragma once
// What the report and form elements of a page share: an embedded component
// view tied to the page, which turns the element's markup into component
// information and reloads it when the page's relationship notification
// brings new markup (or shows and hides its loader).

#include "Html/PageComponentView.h"
#include "OML/OMLPageViews/PageRelationshipObserver.h"
#include "OML/PageDelegate.h"

#include "Foundation/Forward.h"
#include "OMLKit/NSXMLParser.h"
#include "OMLKit/Page.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// The element fields an embedded report or form reads.
struct PageEmbeddedComponentFields {
    std::optional<std::string> markupId;
    std::string componentId;
    std::optional<std::string> appLinkName;
    std::optional<std::string> componentLinkName;
    std::optional<std::string> queryString;
    std::optional<double> height;
    OMLKit::PageComponentEnvironment environment = OMLKit::PageComponentEnvironment::current;
    RIRavaRodidirov::PredictedComponentType predictedType = RIRavaRodidirov::PredictedComponentType::report;

    // The markup id when it is not empty, else the component id.
    std::string identifier() const;
    // The element's application: its own link name, else the page's, with the page's owner.
    RIRavaRodidirov::Application application(const RIRavaRodidirov::ComponentProtocol* parentComponent) const;
    RIRavaRodidirov::ComponentInfo componentInfo(
        const RIRavaRodidirov::ComponentProtocol* parentComponent) const;
    OMLKit::EmbedProperties embedProperties() const;
    std::optional<OMLKit::ComponentHeightProperty> heightProperty() const;
};

PageEmbeddedComponentFields embeddedComponentFields(const OMLKit::PageReport& report);
PageEmbeddedComponentFields embeddedComponentFields(const OMLKit::PageForm& form);

class PageEmbeddedComponentElement : public PageComponentView {
public:
    ~PageEmbeddedComponentElement() override;

    std::shared_ptr<PageDelegate> pageDelegate() const { return m_relationship.page(); }
    std::string identifier() const { return fields().identifier(); }
    const std::optional<std::string>& addedRelationshipObserverName() const { return m_relationship.name(); }
    void observeRelationship(const Foundation::Notification& notification);

    void didMoveToSuperview() override;

protected:
    PageEmbeddedComponentElement(const PageEmbeddedComponentFields& fields,
                                 std::weak_ptr<PageDelegate> pageDelegate, bool isSingleComponent);
    virtual const PageEmbeddedComponentFields& fields() const = 0;
    // Takes the element parsed from new markup; false when it is not of this element's kind.
    virtual bool take(const OMLKit::PageNode& node) = 0;

private:
    friend class PageRelationshipObserver;
    // Loader switches only change what shows; new markup reloads the component.
    bool takeNewMarkup(const OMLKit::PageNode& node);

    PageRelationshipObserver m_relationship;
};

}  // namespace plexora
