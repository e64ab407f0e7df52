#pragma once
// A field given by a web address with an optional title and link name (URL
// fields, images given by URL).

#include <optional>
#include <string>

#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"

namespace plexora {

class LinkFieldViewProtocol {
public:
    virtual ~LinkFieldViewProtocol();
    virtual const TextSubFieldViewModel& urlSubField() const = 0;
    virtual TextSubFieldViewModel& urlSubField() = 0;
    virtual const TextSubFieldViewModel& linkNameSubField() const = 0;
    virtual TextSubFieldViewModel& linkNameSubField() = 0;
    virtual const TextSubFieldViewModel& titleSubField() const = 0;
    virtual TextSubFieldViewModel& titleSubField() = 0;
    virtual bool isTitleFieldRequired() const = 0;
    virtual bool isLinkNameFieldRequired() const = 0;

    bool shouldShowTitleField() const { return isTitleFieldRequired() && !urlSubField().fieldValue.empty(); }
    bool shouldShowLinkNameField() const { return isLinkNameFieldRequired() && !urlSubField().fieldValue.empty(); }
    // The address, then the title and the link name when shown.
    std::vector<TextSubFieldViewModel> subFields() const;
    std::optional<SubFieldViewModel> getSubViewModel(SubFieldViewType type) const;
    // The value as the core stores a link.
    std::string getFormatURL() const;
    // The cell identifier by the number of shown sub-fields ("single", "double", "triple").
    std::string urlCellReuseIdentifier(const std::string& baseIdentifier) const;

    // The three sub-fields of a link field named after its link name; the
    // title and link name are shown only when asked for and an address is set.
    struct SubFieldSet {
        TextSubFieldViewModel url;
        TextSubFieldViewModel linkName;
        TextSubFieldViewModel title;
    };
    static SubFieldSet makeSubFields(const std::string& fieldLinkName, const std::string& url,
                                     const std::string& linkName, const std::string& title, bool titleRequired,
                                     bool linkNameRequired, bool disabled,
                                     RIRavaRodidirov::DescriptionType descriptionType,
                                     const std::string& descriptionValue);
};

}  // namespace plexora
