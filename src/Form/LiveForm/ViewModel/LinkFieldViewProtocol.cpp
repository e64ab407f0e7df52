/*
 * Builds the address, title and link name sub-fields of a link field and answers which of them
 * show. The shared functions reach the sub-fields through virtual accessors, so an adopter may
 * store them as it likes. StoredLinkSubFields keeps them as members, filled by makeLinkSubFields.
 */
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"

#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "RIRavaRodidirov/Form/URLUtil.h"

namespace plexora {

LinkFieldViewProtocol::~LinkFieldViewProtocol() = default;

std::vector<TextSubFieldViewModel> LinkFieldViewProtocol::subFields() const {
    // The address is in the list even when empty, so the result holds one to three sub-fields.
    // They are copies: changing them leaves the field's own sub-fields as they were.
    std::vector<TextSubFieldViewModel> out{urlSubField()};
    if (shouldShowTitleField()) out.push_back(titleSubField());
    if (shouldShowLinkNameField()) out.push_back(linkNameSubField());
    return out;
}

std::optional<SubFieldViewModel> LinkFieldViewProtocol::getSubViewModel(SubFieldViewType type) const {
    // Visibility plays no part here: a hidden title or link name is still returned, and a type
    // outside these three gives nullopt.
    switch (type) {
        case SubFieldViewType::url: return urlSubField();
        case SubFieldViewType::urlLinkName: return linkNameSubField();
        case SubFieldViewType::urlTitle: return titleSubField();
        default: return std::nullopt;
    }
}

std::string LinkFieldViewProtocol::getFormatURL() const {
    // Title goes before link name here, unlike in SubFieldSet, and both are passed even when
    // hidden.
    return RIRavaRodidirov::URLUtil::url(RIRavaRodidirov::URLUtil::URLElements{
        urlSubField().fieldValue, titleSubField().fieldValue, linkNameSubField().fieldValue});
}

std::string LinkFieldViewProtocol::urlCellReuseIdentifier(const std::string& baseIdentifier) const {
    // The count alone picks the cell: address plus title and address plus link name both give
    // "double".
    switch (subFields().size()) {
        case 3: return baseIdentifier + "triple";
        case 2: return baseIdentifier + "double";
        default: return baseIdentifier + "single";
    }
}

LinkFieldViewProtocol::SubFieldSet LinkFieldViewProtocol::makeSubFields(
    const std::string& fieldLinkName, const std::string& url, const std::string& linkName, const std::string& title,
    bool titleRequired, bool linkNameRequired, bool disabled, RIRavaRodidirov::DescriptionType descriptionType,
    const std::string& descriptionValue) {
    // Set once from the address passed in, while shouldShowTitleField reads the current address.
    // With an empty url, a required title starts hidden.
    bool showTitle = titleRequired && !url.empty();
    bool showLinkName = linkNameRequired && !url.empty();
    return SubFieldSet{
        TextSubFieldViewModel(SubFieldViewType::url, viewModelText("form.label.url"), fieldLinkName + "_url",
                              {.isDisabled = disabled}, url, descriptionType, descriptionValue),
        TextSubFieldViewModel(SubFieldViewType::urlLinkName, viewModelText("form.urlfield.label.linkname"),
                              fieldLinkName + "_urlLinkName",
                              {.isHidden = !showLinkName, .shouldShow = showLinkName, .isDisabled = disabled},
                              linkName, descriptionType, descriptionValue),
        TextSubFieldViewModel(SubFieldViewType::urlTitle, viewModelText("ui.label.title"),
                              fieldLinkName + "_urlTitle",
                              {.isHidden = !showTitle, .shouldShow = showTitle, .isDisabled = disabled},
                              title, descriptionType, descriptionValue),
    };
}

void StoredLinkSubFields::makeLinkSubFields(const std::string& fieldLinkName, const std::string& url,
                                            const std::string& linkName, const std::string& title, bool disabled,
                                            RIRavaRodidirov::DescriptionType descriptionType,
                                            const std::string& descriptionValue) {
    // The two flags come from the members; left at their false defaults, title and link name are
    // made hidden.
    auto set = makeSubFields(fieldLinkName, url, linkName, title, titleRequired, linkNameRequired, disabled,
                             descriptionType, descriptionValue);
    urlField = std::move(set.url);
    linkNameField = std::move(set.linkName);
    titleField = std::move(set.title);
}

}  // namespace plexora
