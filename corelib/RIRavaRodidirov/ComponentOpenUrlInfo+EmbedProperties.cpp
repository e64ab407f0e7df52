/*
 * Builds the open-URL info of an embedded component in two steps: the query texts are copied
 * first, then a success URL, if there is one, is parsed into the follow-up task.
 */
#include "RIRavaRodidirov/Component.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Plexora.h"

namespace RIRavaRodidirov {

ComponentOpenUrlInfo::ComponentOpenUrlInfo(const OMLKit::EmbedProperties& embedProperties,
                                           const ComponentProtocol& component)
    : queryString(embedProperties.paramString()),
      encodedQueryString(embedProperties.nonDecodedParamString()) {
    const auto& form = embedProperties.formEmbedProperties();
    // Without a success URL the next task stays empty, but both query texts are already set.
    if (!form.successURL) return;
    const auto application = Application::minimal(component.workSpaceName(), component.appLinkName());
    const auto details = SDKManager::shared().serverURLDetails();
    const std::string window = form.successURLWindow.value_or("new window");
    // The first server URL detail is used, or an empty string when the list is empty.
    nextUrltask = OpenUrlParser(*form.successURL, window, application, details.empty() ? std::string() : details.front(),
                                std::nullopt, std::nullopt, false, std::nullopt)
                      .parse();
}

}  // namespace RIRavaRodidirov
