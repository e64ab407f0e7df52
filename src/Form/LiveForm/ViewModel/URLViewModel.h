#pragma once
// A URL field: the web address with its link name and title.

#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class URLViewModel final : public ClonableViewModel<URLViewModel>,
                           public StoredLinkSubFields,
                           public StoredAccessoryContents {
public:
    explicit URLViewModel(const RIRavaRodidirov::UrlField& field);

    RIRavaRodidirov::UserInputProperties userInputProperties;

    double estimatedHeight(FormViewMode mode) const override;
    // The address of the row's stored link (or the stored text when it is not a link).
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;

protected:
    bool keepsCardScannerContent(const KeyboardAccessoryContent& content) const override;
};

}  // namespace plexora
