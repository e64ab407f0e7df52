#pragma once
// A URL field: the web address with its link name and title.

#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"

namespace RIRavaRodidirov {
class UrlField;
}

namespace plexora {

class URLViewModel final : public ClonableViewModel<URLViewModel>,
                           public LinkFieldViewProtocol,
                           public StoredAccessoryContents {
public:
    explicit URLViewModel(const RIRavaRodidirov::UrlField& field);

    RIRavaRodidirov::UserInputProperties userInputProperties;
    bool titleRequired = false;
    bool linkNameRequired = false;
    TextSubFieldViewModel urlField;
    TextSubFieldViewModel linkNameField;
    TextSubFieldViewModel titleField;

    const TextSubFieldViewModel& urlSubField() const override { return urlField; }
    TextSubFieldViewModel& urlSubField() override { return urlField; }
    const TextSubFieldViewModel& linkNameSubField() const override { return linkNameField; }
    TextSubFieldViewModel& linkNameSubField() override { return linkNameField; }
    const TextSubFieldViewModel& titleSubField() const override { return titleField; }
    TextSubFieldViewModel& titleSubField() override { return titleField; }
    bool isTitleFieldRequired() const override { return titleRequired; }
    bool isLinkNameFieldRequired() const override { return linkNameRequired; }
    // Always the address sub-field.
    const TextSubFieldViewModel& primaryViewModel() const { return urlField; }

    double estimatedHeight(FormViewMode mode) const override;
    // The address of the row's stored link (or the stored text when it is not a link).
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;

protected:
    bool keepsCardScannerContent(const KeyboardAccessoryContent& content) const override;
};

}  // namespace plexora
