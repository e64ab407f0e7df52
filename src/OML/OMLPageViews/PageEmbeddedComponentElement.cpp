#include "OML/OMLPageViews/PageEmbeddedComponentElement.h"

#include "SectionList/Utils/ApplicationUtil.h"

#include "OMLKit/NSXMLParser.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

std::string PageEmbeddedComponentFields::identifier() const {
    return pageElementIdentifier(markupId, componentId);
}

RR::Application PageEmbeddedComponentFields::application(const RR::ComponentProtocol* parentComponent) const {
    std::string linkName = appLinkName.value_or("");
    if (linkName.empty() && parentComponent) linkName = parentComponent->appLinkName();
    const auto* page = dynamic_cast<const RR::Component*>(parentComponent);
    return RR::Application::minimal(page ? page->application().appOwnerName : "", linkName);
}

RR::ComponentInfo PageEmbeddedComponentFields::componentInfo(
    const RR::ComponentProtocol* parentComponent) const {
    const auto app = application(parentComponent);
    auto environmentInfo = ApplicationUtil::environmentInfoForTopMostApplication();
    if (environmentInfo) {
        switch (environment) {
            case OMLKit::PageComponentEnvironment::development:
                environmentInfo->environment = RR::Environment::development;
                break;
            case OMLKit::PageComponentEnvironment::production:
                environmentInfo->environment = RR::Environment::production;
                break;
            case OMLKit::PageComponentEnvironment::stage:
                environmentInfo->environment = RR::Environment::stage;
                break;
            case OMLKit::PageComponentEnvironment::current:
                break;
        }
    }
    RR::ComponentInfo info;
    info.applinkName = app.appLinkName;
    info.appOwner = app.appOwnerName;
    info.componentLinkName = componentLinkName.value_or("");
    info.kind = RR::ComponentInfo::Kind::pageComponent;
    info.predictedComponentType = predictedType;
    info.isToRetainQuery = false;
    info.environmentInfo = environmentInfo;
    // The element's query reaches the component through its embed properties only.
    return info;
}

OMLKit::EmbedProperties PageEmbeddedComponentFields::embedProperties() const {
    return PageComponentView::embedPropertiesFromQuery(queryString);
}

std::optional<OMLKit::ComponentHeightProperty> PageEmbeddedComponentFields::heightProperty() const {
    if (!height) return std::nullopt;
    return OMLKit::ComponentHeightProperty::fixed(*height);
}

namespace {

template <typename Model>
PageEmbeddedComponentFields fieldsOf(const Model& model, RR::PredictedComponentType type) {
    return PageEmbeddedComponentFields{
        model.markupId,    model.componentId, model.appLinkName, model.componentLinkName,
        model.queryString, model.height,      model.environment, type};
}

std::weak_ptr<URLRouterProtocol> pageRouterOf(const std::weak_ptr<PageDelegate>& delegate) {
    auto page = delegate.lock();
    return page ? page->pageRouter() : nullptr;
}

const RR::ComponentProtocol* pageComponentOf(const std::weak_ptr<PageDelegate>& delegate) {
    auto page = delegate.lock();
    return page ? page->pageComponent() : nullptr;
}

}  // namespace

PageEmbeddedComponentFields embeddedComponentFields(const OMLKit::PageReport& report) {
    return fieldsOf(report, RR::PredictedComponentType::report);
}

PageEmbeddedComponentFields embeddedComponentFields(const OMLKit::PageForm& form) {
    return fieldsOf(form, RR::PredictedComponentType::form);
}

PageEmbeddedComponentElement::PageEmbeddedComponentElement(const PageEmbeddedComponentFields& fields,
                                                           std::weak_ptr<PageDelegate> pageDelegate,
                                                           bool isSingleComponent)
    : PageComponentView(fields.componentInfo(pageComponentOf(pageDelegate)), fields.embedProperties(),
                        std::weak_ptr<PageComponentDelegate>(pageDelegate.lock()), pageRouterOf(pageDelegate),
                        fields.heightProperty(), isSingleComponent, 0),
      m_relationship(std::move(pageDelegate)) {}

PageEmbeddedComponentElement::~PageEmbeddedComponentElement() = default;

void PageEmbeddedComponentElement::didMoveToSuperview() {
    PageComponentView::didMoveToSuperview();
    m_relationship.viewMoved(*this);
}

void PageEmbeddedComponentElement::observeRelationship(const Foundation::Notification& notification) {
    m_relationship.follow(*this, notification);
}

bool PageEmbeddedComponentElement::takeNewMarkup(const OMLKit::PageNode& node) {
    if (!take(node)) return false;
    setComponentInfo(fields().componentInfo(pageComponentOf(m_relationship.weakPage())));
    setDelegate(std::weak_ptr<PageComponentDelegate>(pageDelegate()));
    setEmbedProperties(fields().embedProperties());
    configure();
    return true;
}

}  // namespace plexora
