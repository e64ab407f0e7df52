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

// The three sub-fields and two flags, stored by the adopter.
class StoredLinkSubFields : public LinkFieldViewProtocol {
public:
    TextSubFieldViewModel urlField;
    TextSubFieldViewModel linkNameField;
    TextSubFieldViewModel titleField;
    bool titleRequired = false;
    bool linkNameRequired = false;

    const TextSubFieldViewModel& urlSubField() const override { return urlField; }
    TextSubFieldViewModel& urlSubField() override { return urlField; }
    const TextSubFieldViewModel& linkNameSubField() const override { return linkNameField; }
    TextSubFieldViewModel& linkNameSubField() override { return linkNameField; }
    const TextSubFieldViewModel& titleSubField() const override { return titleField; }
    TextSubFieldViewModel& titleSubField() override { return titleField; }
    bool isTitleFieldRequired() const override { return titleRequired; }
    bool isLinkNameFieldRequired() const override { return linkNameRequired; }
    // The address sub-field, whatever is shown.
    const TextSubFieldViewModel& primaryViewModel() const { return urlField; }

protected:
    // Makes the three sub-fields of a link field named after its link name.
    void makeLinkSubFields(const std::string& fieldLinkName, const std::string& url, const std::string& linkName,
                           const std::string& title, bool disabled, RIRavaRodidirov::DescriptionType descriptionType,
                           const std::string& descriptionValue);
};

}  // namespace plexora
