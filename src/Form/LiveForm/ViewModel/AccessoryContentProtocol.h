#pragma once
// The keyboard shortcuts of a text-like field: its own contents (computed
// once from the core field), the values offered from a scanned card, and the
// filtered list the bar shows.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

using AccessoryContents = std::vector<KeyboardAccessoryContent>;

class AccessoryContentProtocol {
public:
    virtual ~AccessoryContentProtocol();
    virtual const AccessoryContents& accessoryContents() const = 0;
    virtual void setAccessoryContents(AccessoryContents contents) = 0;
    virtual const AccessoryContents& cardScannerAccessoryContents() const = 0;
    virtual void setCardScannerAccessoryContents(AccessoryContents contents) = 0;

    // The field's own contents, then the card-scanner contents that pass the
    // adopter's filter (the value the field already holds is left out).
    AccessoryContents filteredAccessoryContents() const;
    bool shouldShowAccessory() const { return !filteredAccessoryContents().empty(); }

    // Number keys, the scanner, then contacts and map, by the field's kind.
    static AccessoryContents accessoryContents(const RIRavaRodidirov::FieldProtocol& field);
    static AccessoryContents helpingAccessoryContents(const RIRavaRodidirov::FieldProtocol& field);
    // The scanner content of a field's input options, or none.
    static std::optional<KeyboardAccessoryContent> accessoryContent(
        const RIRavaRodidirov::UserInputProperties& properties);

protected:
    virtual bool keepsCardScannerContent(const KeyboardAccessoryContent& content) const = 0;
};

// The two lists stored by the adopter. A field's own contents depend only on
// its kind and input settings, so fields with the same ones share one list.
class StoredAccessoryContents : public AccessoryContentProtocol {
public:
    const AccessoryContents& accessoryContents() const override;
    void setAccessoryContents(AccessoryContents contents) override;
    const AccessoryContents& cardScannerAccessoryContents() const override { return m_cardScannerAccessoryContents; }
    void setCardScannerAccessoryContents(AccessoryContents contents) override {
        m_cardScannerAccessoryContents = std::move(contents);
    }
    using AccessoryContentProtocol::accessoryContents;

protected:
    // Takes the field's own contents, shared with every field that has the same.
    void adoptOwnAccessoryContents(const RIRavaRodidirov::FieldProtocol& field);

    std::shared_ptr<const AccessoryContents> m_accessoryContents;  // null while empty
    AccessoryContents m_cardScannerAccessoryContents;
};

// Keyboard content hints of the text cells, in the platform's order.
enum class TextContentType : unsigned char {
    name, namePrefix, middleName, nameSuffix, streetAddressLine1, streetAddressLine2, addressCity,
    addressState, countryName, postalCode, telephoneNumber, emailAddress, url,
};
// The platform content type constant of the same position.
std::string_view uiTextContentType(TextContentType type);

}  // namespace plexora
