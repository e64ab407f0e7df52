#pragma once
// The values a field holds, the value a row of a sub-form keeps per field
// (FieldValue), and the value handed to and read from a field (InputValues).

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "RIRavaRodidirov/Form/ChoiceList.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace RIRavaRodidirov {

struct TextFieldValue {
    std::string value;
    bool operator==(const TextFieldValue&) const = default;
};

struct DecisionFieldValue {
    bool value = false;
    bool operator==(const DecisionFieldValue&) const = default;
};

struct SingleSelectChoiceFieldValue {
    ChoiceList choices;
    std::optional<Choice> selectedChoice;
    std::vector<Choice> modifiedChoices;
    bool existingChoicesCleared = false;
    bool operator==(const SingleSelectChoiceFieldValue&) const = default;
};

struct MultiSelectChoiceFieldValue {
    ChoiceList choices;
    std::vector<Choice> selectedChoices;
    std::vector<Choice> modifiedChoices;
    bool existingChoicesCleared = false;
    bool operator==(const MultiSelectChoiceFieldValue&) const = default;
};

// What every stored media value offers: its bytes when on the device, the
// file name when known and where the server keeps it.
struct MediaFieldValueProtocol {
    std::optional<Bytes> fileData;
    std::optional<std::string> fileName;
    std::optional<std::string> sourcePath;
    bool operator==(const MediaFieldValueProtocol&) const = default;
};

struct MediaFieldValue : MediaFieldValueProtocol {
    bool operator==(const MediaFieldValue&) const = default;
};

struct ImageFieldValue : MediaFieldValueProtocol {
    std::optional<Bytes> thumbnailData;
    // The drawing laid over the image, uploaded with it.
    std::optional<std::map<std::string, std::string>> annotationInfo;
    // Set for an edit of an image given by its link: the link's title and
    // link-name texts, the address being the source path.
    std::optional<std::string> title;
    std::optional<std::string> link;
    bool operator==(const ImageFieldValue&) const = default;
};

struct CRMFieldValue {
    std::string displayText;
    std::string id;
    std::vector<Choice> keyvaluePairs;
    ModuleType moduleType = ModuleType::leads;
    bool operator==(const CRMFieldValue&) const = default;
};

// A point of an AR scene.
struct ARPosition {
    double x = 0, y = 0, z = 0;
    bool operator==(const ARPosition&) const = default;
};

// What the library says about a model beside its tags; the camera position
// the model was last looked at from, when saved.
struct ARModelDetails {
    std::string description;
    std::optional<ARPosition> cameraPosition;
    bool operator==(const ARModelDetails&) const = default;
};

struct ARModel {
    std::string id;
    std::string name;
    // The model file's path: the key under which ARCacher keeps the file.
    std::string fileURL;
    std::string thumbnailFilePath;
    std::optional<ARModelDetails> details;
    // The marker images the model stands on, when it has any.
    std::vector<std::string> markerFilePaths;
    bool operator==(const ARModel&) const = default;
    const std::string& modelPath() const { return fileURL; }
};

struct ARTagGeometry {
    ARPosition position;
    bool operator==(const ARTagGeometry&) const = default;
};

struct ARTagCamera {
    ARPosition position;
    bool operator==(const ARTagCamera&) const = default;
};

// One annotation of a model: where it sits (x, y, z), its number as text
// (title), its text, and the camera position it was placed from. Two tags
// are the same tag when their identifiers are equal.
struct ARTag {
    std::string id;
    std::string text;
    double x = 0, y = 0, z = 0;
    std::string title;
    ARTagCamera camera;
    bool operator==(const ARTag&) const = default;

    // A new tag with an identifier no other tag has.
    static ARTag make(const ARTagGeometry& geometry, std::string title, std::string text, ARTagCamera camera);
    ARTagGeometry geometry() const { return {{x, y, z}}; }
    void setGeometry(const ARTagGeometry& geometry) {
        x = geometry.position.x;
        y = geometry.position.y;
        z = geometry.position.z;
    }
};

struct ARSet {
    std::string name;
    std::vector<ARModel> models;
    std::string id;
    std::string type;
    bool operator==(const ARSet&) const = default;
};

// What the field itself brings to the model library: sets listed before the
// fetched ones, or, when saturated, the only sets on offer.
struct ARSaturation {
    double value = 1.0;
    bool isSaturated = false;
    std::vector<ARSet> sets;
    bool operator==(const ARSaturation&) const = default;
};

struct ARFieldValue {
    std::optional<ARModel> model;
    std::vector<ARTag> annotation;
    ARSaturation saturation;
    bool operator==(const ARFieldValue&) const = default;
};

// One field's value as a sub-form row stores it.
using FieldValue = std::variant<TextFieldValue, DecisionFieldValue, SingleSelectChoiceFieldValue,
                                MultiSelectChoiceFieldValue, MediaFieldValue, ImageFieldValue,
                                CRMFieldValue, ARFieldValue>;

// A row's values keyed by path.
using FieldValueDictionary = std::unordered_map<FieldAccessPath, FieldValue>;

// The media view of a value, or null when it is not a media value.
const MediaFieldValueProtocol* mediaValue(const FieldValue& value);

// Kind 7: a link as the address, its title and its link name.
struct LinkInputValue {
    std::string url;
    std::string title;
    std::string linkName;
    bool operator==(const LinkInputValue&) const = default;
};

// Kind 8: a phone number with its calling code.
struct PhoneInputValue {
    std::string callingCode;
    std::string number;
    bool operator==(const PhoneInputValue&) const = default;
};

// Kind 6: the values of a composite field's sub-fields, in sub-field order.
struct CompositeInputValue {
    std::vector<std::pair<std::string, FieldValue>> subFieldValues;
    bool operator==(const CompositeInputValue&) const = default;
};

// Kind 11: no value.
struct NoInputValue {
    bool operator==(const NoInputValue&) const = default;
};

// A field value handed to or read from a field. The kind number is the
// alternative's index: 0 text, 1 Bool, 2 single select, 3 multi select,
// 4 media, 5 image, 6 composite, 7 link, 8 phone, 9 CRM (optional), 10 AR,
// 11 no value.
class InputValues {
public:
    using Storage = std::variant<TextFieldValue, DecisionFieldValue, SingleSelectChoiceFieldValue,
                                 MultiSelectChoiceFieldValue, MediaFieldValue, ImageFieldValue,
                                 CompositeInputValue, LinkInputValue, PhoneInputValue,
                                 std::optional<CRMFieldValue>, ARFieldValue, NoInputValue>;

    InputValues() : m_storage(NoInputValue{}) {}
    template <typename T, typename = std::enable_if_t<std::is_constructible_v<Storage, T&&> &&
                                                      !std::is_same_v<std::decay_t<T>, InputValues>>>
    InputValues(T&& value) : m_storage(std::forward<T>(value)) {}

    static InputValues none() { return InputValues(); }
    int kind() const { return static_cast<int>(m_storage.index()); }
    bool isNone() const { return std::holds_alternative<NoInputValue>(m_storage); }
    template <typename T>
    const T* as() const { return std::get_if<T>(&m_storage); }
    const Storage& storage() const { return m_storage; }

    // The value as a sub-form row stores it, or none (composite values and
    // no value). A phone becomes its code followed by the number, a link its
    // stored text.
    static std::optional<FieldValue> getFieldValue(const InputValues& value);

    bool operator==(const InputValues&) const = default;

private:
    Storage m_storage;
};

}  // namespace RIRavaRodidirov
