/*
 * Works out which shortcut keys a field offers above the keyboard, and stores them. The static
 * builders derive the list from the core field in a fixed order: number keys, scanner, then
 * contacts and map. adoptOwnAccessoryContents runs them and keeps the result in a process-wide
 * table, so fields with equal lists hold one copy. filteredAccessoryContents later joins that list
 * with the scanned-card values the adopter keeps.
 */
#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"

#include "Form/LiveForm/ViewModel/NumberInput.h"

#include <array>
#include <map>
#include <mutex>

#include "Base/RememberedCast.h"
#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

using namespace RIRavaRodidirov;
using ContentType = KeyboardAccessoryContentType;

namespace {
KeyboardAccessoryContent content(ContentType type) { return KeyboardAccessoryContent{{}, {}, type, {}}; }
}  // namespace

std::optional<KeyboardAccessoryContentType> keyboardAccessoryContentType(int raw) {
    // The range is checked before the cast, so -1 and 11 give none instead of an enum value
    // outside 0 to 10.
    if (raw < 0 || raw > 10) return std::nullopt;
    return static_cast<KeyboardAccessoryContentType>(raw);
}

AccessoryContentProtocol::~AccessoryContentProtocol() = default;

AccessoryContents AccessoryContentProtocol::filteredAccessoryContents() const {
    AccessoryContents out = accessoryContents();
    for (const auto& scanned : cardScannerAccessoryContents())
        if (keepsCardScannerContent(scanned)) out.push_back(scanned);
    return out;
}

AccessoryContents AccessoryContentProtocol::accessoryContents(const FieldProtocol& field) {
    AccessoryContents out;
    switch (field.fieldType()) {
        case FieldType::decimal:
        case FieldType::percentage:
        case FieldType::currency: {
            // The separator the field's format writes, which its raw value turns
            // back into "."; a percentage is always plain.
            bool decimalComma = false;
            // A field that is not a NumericFieldBase keeps the dot. A currency field whose format
            // writes 1,5 gets the comma key, then minus.
            if (auto numeric = Base::rememberedCast<const NumericFieldBase>(&field);
                numeric && field.fieldType() != FieldType::percentage)
                decimalComma = NumberFormatStyle::of(numeric->numberFormat).decimalSeparator == ",";
            out.push_back(content(decimalComma ? ContentType::comma : ContentType::dot));
            out.push_back(content(ContentType::minus));
            break;
        }
        case FieldType::number:
            out.push_back(content(ContentType::minus));
            break;
        default:
            break;
    }
    // The scanner depends on the field's input options, not its kind, so it can follow number keys
    // or stand alone: a number field with scannerType 2 gives minus, then qr.
    if (auto input = Base::rememberedCast<const UserInputPropertiesProtocol>(&field))
        if (auto scanner = accessoryContent(input->userInputProperties())) out.push_back(*scanner);
    for (auto& helping : helpingAccessoryContents(field)) out.push_back(std::move(helping));
    return out;
}

AccessoryContents AccessoryContentProtocol::helpingAccessoryContents(const FieldProtocol& field) {
    switch (field.fieldType()) {
        case FieldType::email:
        case FieldType::phoneNumber:
        case FieldType::name:
            return {content(ContentType::contacts)};
        case FieldType::address: {
            AccessoryContents out{content(ContentType::contacts)};
            if (auto address = Base::rememberedCast<const AddressField>(&field); address && address->showMap)
                out.push_back(content(ContentType::maps));
            return out;
        }
        default:
            return {};
    }
}

std::optional<KeyboardAccessoryContent> AccessoryContentProtocol::accessoryContent(
    const UserInputProperties& properties) {
    switch (properties.scannerType) {
        case 1: return content(ContentType::bar);
        case 2: return content(ContentType::qr);
        case 3: return content(ContentType::qrBar);
        default: return std::nullopt;
    }
}

const AccessoryContents& StoredAccessoryContents::accessoryContents() const {
    // The result is a reference, so the null state needs an empty list that outlives the call.
    static const AccessoryContents none;
    return m_accessoryContents ? *m_accessoryContents : none;
}

// Swaps the pointer and leaves the old list as it was, since other fields may share it.
void StoredAccessoryContents::setAccessoryContents(AccessoryContents contents) {
    if (contents.empty())
        m_accessoryContents.reset();
    else
        m_accessoryContents = std::make_shared<const AccessoryContents>(std::move(contents));
}

void StoredAccessoryContents::adoptOwnAccessoryContents(const FieldProtocol& field) {
    AccessoryContents own = AccessoryContentProtocol::accessoryContents(field);
    if (own.empty()) {
        m_accessoryContents.reset();
        return;
    }
    // A field's own contents are bare kinds (no text, image or value), so
    // their kinds name the list. View models are built on more than one queue.
    std::string kinds;
    // One character per kind, in list order: minus then qr makes a two-character key, and the same
    // kinds in another order would name another list.
    for (const auto& content : own) kinds += static_cast<char>(content.type);
    // Both statics are allocated once and never destroyed, so they stay usable while the process
    // exits. The table's own pointers keep each list alive after its last field is gone.
    static auto& lock = *new std::mutex();
    static auto& lists = *new std::map<std::string, std::shared_ptr<const AccessoryContents>>();
    std::lock_guard guard(lock);
    // A new key yields a null entry, which the first field fills with its list; later fields with
    // that key drop theirs and take the stored one. The lock covers both lookup and fill.
    auto& shared = lists[kinds];
    if (!shared) shared = std::make_shared<const AccessoryContents>(std::move(own));
    m_accessoryContents = shared;
}

std::string_view uiTextContentType(TextContentType type) {
    static constexpr std::array<std::string_view, 13> kNames{
        "UITextContentTypeName", "UITextContentTypeNamePrefix", "UITextContentTypeMiddleName",
        "UITextContentTypeNameSuffix", "UITextContentTypeStreetAddressLine1", "UITextContentTypeStreetAddressLine2",
        "UITextContentTypeAddressCity", "UITextContentTypeAddressState", "UITextContentTypeCountryName",
        "UITextContentTypePostalCode", "UITextContentTypeTelephoneNumber", "UITextContentTypeEmailAddress",
        "UITextContentTypeURL"};
    // The enumerator's number is the index, with no range check: name is 0 and url is 12. The
    // array and the enum must keep the same order and length.
    return kNames[static_cast<std::size_t>(type)];
}

}  // namespace plexora
