#include "Form/LiveForm/ViewModel/URLViewModel.h"

#include <algorithm>

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/URLUtil.h"

namespace plexora {

URLViewModel::URLViewModel(const RIRavaRodidirov::UrlField& field)
    : ClonableViewModel(FieldBaseViewModel(field)),
      userInputProperties(field.inputProperties) {
    titleRequired = field.isTitleFieldRequired;
    linkNameRequired = field.isLinkNameFieldRequired;
    makeLinkSubFields(fieldBase.linkName, field.urlText, field.linkNameText, field.titleText, false,
                      field.description().type, field.description().text);
    adoptOwnAccessoryContents(field);
}

double URLViewModel::estimatedHeight(FormViewMode mode) const {
    double height = urlField.estimatedHeight(mode);
    if (shouldShowTitleField()) height += titleField.estimatedHeight(mode);
    if (shouldShowLinkNameField()) height += linkNameField.estimatedHeight(mode);
    if (fieldBase.error) height += 20;
    return std::max(height, 30.0);
}

std::optional<std::string> URLViewModel::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                     const std::string& entryId,
                                                     const std::string& subFormLinkName) const {
    auto text = rowTextValue(values, rowPath(subFormLinkName, entryId, fieldBase.linkName));
    if (!text) return std::nullopt;
    if (auto elements = RIRavaRodidirov::URLUtil::url(*text)) return elements->url;
    return text;
}

bool URLViewModel::keepsCardScannerContent(const KeyboardAccessoryContent& content) const {
    return !(content.type == KeyboardAccessoryContentType::text && content.text == urlField.fieldValue);
}

}  // namespace plexora
