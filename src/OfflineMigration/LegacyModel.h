#pragma once
// The plain model classes of the older offline store, kept so that a host can
// read such a store and migrate its records. Each object holds its archived
// members by key ("_appOwner", …); typed getters are named after the key
// without its underscore, and setMember writes any member by key, checking
// its kind.

#include "OfflineMigration/LegacyModelKeys.h"

#include "Foundation/Data.h"
#include "Foundation/Date.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plexora {

class KQObject;

struct LegacyRange {
    std::uint64_t location = 0;
    std::uint64_t length = 0;
    bool operator==(const LegacyRange&) const = default;
};

// A member's value: nothing, a number (bool, signed, unsigned, real), text,
// bytes, a date, a range, a list, a dictionary with text keys, or an object.
// A reference back to an object that contains it is held weakly.
struct LegacyValue;
using LegacyArray = std::vector<LegacyValue>;
using LegacyDictionary = std::map<std::string, LegacyValue>;
struct LegacyValue {
    using Storage = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string,
                                 Foundation::Data, Foundation::Date, LegacyRange, LegacyArray,
                                 LegacyDictionary, std::shared_ptr<KQObject>, std::weak_ptr<KQObject>>;
    Storage storage;

    LegacyValue() = default;
    template <class T>
    LegacyValue(T value) : storage(std::move(value)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(storage); }
    // The object, strong or weak; null otherwise.
    std::shared_ptr<KQObject> object() const;
    // Equal object graphs (objects compared member by member).
    bool operator==(const LegacyValue& other) const;
};

enum class LegacyKind {
    Bool,
    Int,
    UInt,
    Double,
    Number,
    Text,
    Dict,
    Array,
    Date,
    Data,
    Range,
    Object,
    Any,
    Location
};

struct LegacyKey {
    LegacyKind kind;
    std::string key;
    // The declared class of an object member; empty for other kinds.
    std::string className;
};

class KQObject {
public:
    virtual ~KQObject();
    // The class name stored in archives.
    virtual const char* archiveClassName() const = 0;
    // This class's members, superclass members first.
    virtual const std::vector<LegacyKey>& archiveKeys() const = 0;
    // The class and its superclasses up to the root, most derived first.
    virtual std::vector<std::string> archiveClassChain() const;
    bool isKindOf(const std::string& className) const;

    const std::map<std::string, LegacyValue>& storage() const { return m_storage; }
    // False when the key is not a member or the value is of another kind.
    bool setMember(const std::string& key, LegacyValue value);
    const LegacyValue* member(const std::string& key) const;
    bool sameGraph(const KQObject& other) const;

    // Makes an empty object of an archived class; null for a class the
    // library does not have.
    static std::shared_ptr<KQObject> make(const std::string& className);

protected:
    bool readBool(const char* key) const;
    std::int64_t readInt(const char* key) const;
    std::uint64_t readUInt(const char* key) const;
    double readDouble(const char* key) const;
    std::optional<double> readNumber(const char* key) const;
    std::optional<std::string> readText(const char* key) const;
    std::optional<LegacyDictionary> readDict(const char* key) const;
    std::optional<LegacyArray> readArray(const char* key) const;
    std::optional<Foundation::Date> readDate(const char* key) const;
    std::optional<Foundation::Data> readData(const char* key) const;
    LegacyRange readRange(const char* key) const;
    std::shared_ptr<KQObject> readObject(const char* key) const;
    LegacyValue readAny(const char* key) const;
    template <class T>
    std::shared_ptr<T> readObjectAs(const char* key) const {
        return std::dynamic_pointer_cast<T>(readObject(key));
    }

private:
    std::map<std::string, LegacyValue> m_storage;
};

// An object of a class the library does not have (a location, a column
// list): kept with its class name, its members not read.
class LegacyForeignObject final : public KQObject {
public:
    explicit LegacyForeignObject(std::string className) : m_className(std::move(className)) {}
    const char* archiveClassName() const override { return m_className.c_str(); }
    const std::vector<LegacyKey>& archiveKeys() const override;
    std::vector<std::string> archiveClassChain() const override { return {m_className, "NSObject"}; }

private:
    std::string m_className;
};

#define PLX_LEGACY_RET_Bool(t) bool
#define PLX_LEGACY_RET_Int(t) std::int64_t
#define PLX_LEGACY_RET_UInt(t) std::uint64_t
#define PLX_LEGACY_RET_Double(t) double
#define PLX_LEGACY_RET_Number(t) std::optional<double>
#define PLX_LEGACY_RET_Text(t) std::optional<std::string>
#define PLX_LEGACY_RET_Dict(t) std::optional<LegacyDictionary>
#define PLX_LEGACY_RET_Array(t) std::optional<LegacyArray>
#define PLX_LEGACY_RET_Date(t) std::optional<Foundation::Date>
#define PLX_LEGACY_RET_Data(t) std::optional<Foundation::Data>
#define PLX_LEGACY_RET_Range(t) LegacyRange
#define PLX_LEGACY_RET_Object(t) std::shared_ptr<t>
#define PLX_LEGACY_RET_Any(t) LegacyValue
#define PLX_LEGACY_RET_Location(t) LegacyValue
#define PLX_LEGACY_GETTER_DECL(kind, name, type) PLX_LEGACY_RET_##kind(type) name() const;

class KQComponent;
class KQForm;
class KQField;
class KQFieldArray;
class KQButton;
class KQButtonArray;
class KQRecord;
class KQRecordArray;
class KQChoice;
class KQChoiceArray;
class KQRecordValue;
class KQRecordValueArray;
class KQAddress;
class KQMName;
class KQMPhoneNumber;

#define PLX_LEGACY_CLASS(Class, Base, KEYS, ...)                     \
    class Class : public Base {                                      \
    public:                                                          \
        Class();                                                     \
        ~Class() override;                                           \
        const char* archiveClassName() const override;               \
        const std::vector<LegacyKey>& archiveKeys() const override;  \
        std::vector<std::string> archiveClassChain() const override; \
        KEYS(PLX_LEGACY_GETTER_DECL)                                 \
        __VA_ARGS__                                                  \
    };

PLX_LEGACY_CLASS(KQComponent, KQObject, PLX_KQCOMPONENT_KEYS,
                 KQComponent(const std::string& linkname, const std::string& appLinkname,
                             const std::string& appOwner);)
PLX_LEGACY_CLASS(KQForm, KQComponent, PLX_KQFORM_KEYS, )
PLX_LEGACY_CLASS(KQGeoFence, KQObject, PLX_KQGEOFENCE_KEYS, )
PLX_LEGACY_CLASS(KQField, KQObject, PLX_KQFIELD_KEYS, )
PLX_LEGACY_CLASS(KQFieldArray, KQObject, PLX_KQFIELDARRAY_KEYS,
                 std::vector<std::shared_ptr<KQField>> items() const;)
PLX_LEGACY_CLASS(KQButton, KQObject, PLX_KQBUTTON_KEYS, )
PLX_LEGACY_CLASS(KQButtonArray, KQObject, PLX_KQBUTTONARRAY_KEYS,
                 std::vector<std::shared_ptr<KQButton>> items() const;)
PLX_LEGACY_CLASS(KQRecord, KQObject, PLX_KQRECORD_KEYS, )
PLX_LEGACY_CLASS(KQRecordArray, KQObject, PLX_KQRECORDARRAY_KEYS,
                 std::vector<std::shared_ptr<KQRecord>> items() const;
                 void append(std::shared_ptr<KQRecord> record);)
PLX_LEGACY_CLASS(KQChoice, KQRecord, PLX_KQCHOICE_KEYS, )
PLX_LEGACY_CLASS(KQChoiceArray, KQObject, PLX_KQCHOICEARRAY_KEYS,
                 std::vector<std::shared_ptr<KQChoice>> items() const;)
PLX_LEGACY_CLASS(KQRecordValue, KQObject, PLX_KQRECORDVALUE_KEYS, std::optional<std::string> getValue() const;
                 std::shared_ptr<KQChoice> getChoiceValue() const;
                 std::shared_ptr<KQChoiceArray> getChoiceValues() const;)
PLX_LEGACY_CLASS(KQRecordValueArray, KQObject, PLX_KQRECORDVALUEARRAY_KEYS,
                 std::vector<std::shared_ptr<KQRecordValue>> items() const;
                 void append(std::shared_ptr<KQRecordValue> value);)
PLX_LEGACY_CLASS(KQAddress, KQObject, PLX_KQADDRESS_KEYS, )
PLX_LEGACY_CLASS(KQMName, KQObject, PLX_KQMNAME_KEYS, )
PLX_LEGACY_CLASS(KQMPhoneNumber, KQObject, PLX_KQMPHONENUMBER_KEYS, )
PLX_LEGACY_CLASS(KQSingleRecordSummaryParameters, KQObject, PLX_KQSINGLERECORDSUMMARYPARAMETERS_KEYS, )
PLX_LEGACY_CLASS(RecordSummaryChildViewParameters, KQObject, PLX_RECORDSUMMARYCHILDVIEWPARAMETERS_KEYS, )

#undef PLX_LEGACY_CLASS

}  // namespace plexora
