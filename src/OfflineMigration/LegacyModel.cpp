/*
 * Keeps each object's members in one map, m_storage, and builds typed access around it. The key
 * lists of LegacyModelKeys.h are expanded twice per class here, into the table that archiveKeys
 * returns and into the getter bodies. Writes go through setMember, which looks the key up in that
 * table and checks the value's kind; getters read through member. make turns a class name into an
 * empty object that setMember can fill, so a graph can be built from names and keys alone.
 * Equality walks whole graphs and remembers visited pairs, which lets it end on cycles.
 */
#include "OfflineMigration/LegacyModel.h"

#include <functional>
#include <set>

namespace plexora {

namespace {

// A bool, a signed or unsigned integer or a real, as a real; none otherwise.
std::optional<double> legacyNumber(const LegacyValue::Storage& storage) {
    return std::visit(
        [](const auto& v) -> std::optional<double> {
            using V = std::decay_t<decltype(v)>;
            // The visitor is compiled for every alternative, so this test must be if constexpr: a
            // string or a list has no cast to double. Integers beyond 2^53 in size may be rounded.
            if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::int64_t> ||
                          std::is_same_v<V, std::uint64_t> || std::is_same_v<V, double>) {
                return static_cast<double>(v);
            } else {
                return std::nullopt;
            }
        },
        storage);
}

// Requires the exact variant alternative, without conversion: an Int member refuses a uint64_t 5,
// and a Double member refuses an int64_t 5. Number is the one kind that takes several numeric
// types. Null fits every kind because setMember uses it to clear a member.
bool kindAccepts(const LegacyKey& entry, const LegacyValue& value) {
    const auto& s = value.storage;
    if (value.isNull()) return true;
    switch (entry.kind) {
        case LegacyKind::Bool:
            return std::holds_alternative<bool>(s);
        case LegacyKind::Int:
            return std::holds_alternative<std::int64_t>(s);
        case LegacyKind::UInt:
            return std::holds_alternative<std::uint64_t>(s);
        case LegacyKind::Double:
            return std::holds_alternative<double>(s);
        case LegacyKind::Number:
            return legacyNumber(s).has_value();
        case LegacyKind::Text:
            return std::holds_alternative<std::string>(s);
        case LegacyKind::Dict:
            return std::holds_alternative<LegacyDictionary>(s);
        case LegacyKind::Array:
            return std::holds_alternative<LegacyArray>(s);
        case LegacyKind::Date:
            return std::holds_alternative<Foundation::Date>(s);
        case LegacyKind::Data:
            return std::holds_alternative<Foundation::Data>(s);
        case LegacyKind::Range:
            return std::holds_alternative<LegacyRange>(s);
        // The class is matched by name along the archived class chain, so a KQChoice fits a member
        // declared KQRecord, but a KQRecord does not fit one declared KQChoice. An empty strong
        // pointer or an expired weak one yields no object and is refused.
        case LegacyKind::Object: {
            auto object = value.object();
            return object && object->isKindOf(entry.className);
        }
        case LegacyKind::Any:
        case LegacyKind::Location:
            return true;
    }
    return false;
}

// Compares two graphs; pairs already being compared count as equal so that
// back references end.
bool sameValue(const LegacyValue& a, const LegacyValue& b,
               std::set<std::pair<const KQObject*, const KQObject*>>& seen);

// Equal means the same class name and the same keys with equal values, whatever the addresses. The
// pair is recorded before its members are visited: when a form's field points back to the form,
// the same pair turns up again and the walk stops there instead of recursing without end.
bool sameObject(const KQObject* a, const KQObject* b,
                std::set<std::pair<const KQObject*, const KQObject*>>& seen) {
    if (!a || !b) return a == b;
    // The earlier visit may be finished rather than in progress. True is still right then, since a
    // finished pair that differed has already made the whole comparison false.
    if (!seen.insert({a, b}).second) return true;
    // One side becomes a std::string so that the text is compared; two const char pointers would
    // compare addresses.
    if (std::string(a->archiveClassName()) != b->archiveClassName()) return false;
    if (a->storage().size() != b->storage().size()) return false;
    for (const auto& [key, value] : a->storage()) {
        const auto* other = b->member(key);
        if (!other || !sameValue(value, *other, seen)) return false;
    }
    return true;
}

// Objects are settled first, so a strong and a weak reference to equal objects compare equal
// although their variant indexes differ. Other values must hold the same alternative: int64_t 1
// equals neither uint64_t 1 nor 1.0.
bool sameValue(const LegacyValue& a, const LegacyValue& b,
               std::set<std::pair<const KQObject*, const KQObject*>>& seen) {
    auto objectA = a.object();
    auto objectB = b.object();
    if (objectA || objectB) return sameObject(objectA.get(), objectB.get(), seen);
    if (a.storage.index() != b.storage.index()) return false;
    if (const auto* list = std::get_if<LegacyArray>(&a.storage)) {
        const auto& other = std::get<LegacyArray>(b.storage);
        if (list->size() != other.size()) return false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!sameValue((*list)[i], other[i], seen)) return false;
        }
        return true;
    }
    if (const auto* dict = std::get_if<LegacyDictionary>(&a.storage)) {
        const auto& other = std::get<LegacyDictionary>(b.storage);
        if (dict->size() != other.size()) return false;
        for (const auto& [key, value] : *dict) {
            auto it = other.find(key);
            if (it == other.end() || !sameValue(value, it->second, seen)) return false;
        }
        return true;
    }
    return std::visit(
        [&](const auto& x) -> bool {
            using V = std::decay_t<decltype(x)>;
            // Only an empty strong pointer or an expired weak one gets this far, and it equals
            // nothing. The branch is also needed to compile, since std::weak_ptr has no
            // operator==.
            if constexpr (std::is_same_v<V, std::weak_ptr<KQObject>> ||
                          std::is_same_v<V, std::shared_ptr<KQObject>>) {
                return false;
            } else {
                return x == std::get<V>(b.storage);
            }
        },
        a.storage);
}

}  // namespace

// The result owns a share, so a weakly held object stays alive while the caller keeps the pointer.
// Once its last owner is gone, the weak form gives null.
std::shared_ptr<KQObject> LegacyValue::object() const {
    if (const auto* strong = std::get_if<std::shared_ptr<KQObject>>(&storage)) return *strong;
    if (const auto* weak = std::get_if<std::weak_ptr<KQObject>>(&storage)) return weak->lock();
    return nullptr;
}

bool LegacyValue::operator==(const LegacyValue& other) const {
    std::set<std::pair<const KQObject*, const KQObject*>> seen;
    return sameValue(*this, other, seen);
}

KQObject::~KQObject() = default;

std::vector<std::string> KQObject::archiveClassChain() const {
    return {archiveClassName(), "NSObject"};
}

// Matches by name, not by C++ type: the chain of a KQForm is KQForm, KQComponent, NSObject, and
// each of these names gives true.
bool KQObject::isKindOf(const std::string& className) const {
    for (const auto& name : archiveClassChain()) {
        if (name == className) return true;
    }
    return false;
}

// The key must be in archiveKeys, superclass members included, and the kind must fit; on false the
// object is unchanged. For "_latitude" on a KQComponent a string returns false, while a double is
// stored and replaces an earlier value.
bool KQObject::setMember(const std::string& key, LegacyValue value) {
    for (const auto& entry : archiveKeys()) {
        if (entry.key != key) continue;
        if (!kindAccepts(entry, value)) return false;
        // Null is never stored as a member, so an unset member is simply an absent key and
        // sameObject can compare sizes. Clearing a member that was not set also returns true.
        if (value.isNull()) {
            m_storage.erase(key);
        } else {
            m_storage[key] = std::move(value);
        }
        return true;
    }
    return false;
}

// The pointer leads into m_storage and holds until that key is cleared or the object dies. A later
// setMember on the same key changes the value behind it.
const LegacyValue* KQObject::member(const std::string& key) const {
    auto it = m_storage.find(key);
    return it == m_storage.end() ? nullptr : &it->second;
}

bool KQObject::sameGraph(const KQObject& other) const {
    std::set<std::pair<const KQObject*, const KQObject*>> seen;
    return sameObject(this, &other, seen);
}

namespace {

// Copies the member out when it holds exactly T. An absent member and one of another type both
// give none, so the readers' defaults cover both.
template <class T>
std::optional<T> stored(const KQObject& object, const char* key) {
    const auto* value = object.member(key);
    if (!value) return std::nullopt;
    if (const auto* typed = std::get_if<T>(&value->storage)) return *typed;
    return std::nullopt;
}

}  // namespace

// This and the next three readers give false or 0 for an unset member, just as for a stored false
// or 0; member() tells the two apart.
bool KQObject::readBool(const char* key) const {
    return stored<bool>(*this, key).value_or(false);
}
std::int64_t KQObject::readInt(const char* key) const {
    return stored<std::int64_t>(*this, key).value_or(0);
}
std::uint64_t KQObject::readUInt(const char* key) const {
    return stored<std::uint64_t>(*this, key).value_or(0);
}
double KQObject::readDouble(const char* key) const {
    return stored<double>(*this, key).value_or(0);
}

// Unlike readInt and readDouble, this takes any numeric alternative and leaves an unset member as
// none: int64_t 90 gives 90.0.
std::optional<double> KQObject::readNumber(const char* key) const {
    const auto* value = member(key);
    return value ? legacyNumber(value->storage) : std::nullopt;
}

std::optional<std::string> KQObject::readText(const char* key) const {
    return stored<std::string>(*this, key);
}
std::optional<LegacyDictionary> KQObject::readDict(const char* key) const {
    return stored<LegacyDictionary>(*this, key);
}
std::optional<LegacyArray> KQObject::readArray(const char* key) const {
    return stored<LegacyArray>(*this, key);
}
std::optional<Foundation::Date> KQObject::readDate(const char* key) const {
    return stored<Foundation::Date>(*this, key);
}
std::optional<Foundation::Data> KQObject::readData(const char* key) const {
    return stored<Foundation::Data>(*this, key);
}
LegacyRange KQObject::readRange(const char* key) const {
    return stored<LegacyRange>(*this, key).value_or(LegacyRange{});
}

// Null covers both an unset member and a weak reference whose target is gone. readObjectAs adds a
// C++ cast, which gives null when the type does not fit.
std::shared_ptr<KQObject> KQObject::readObject(const char* key) const {
    const auto* value = member(key);
    return value ? value->object() : nullptr;
}

LegacyValue KQObject::readAny(const char* key) const {
    const auto* value = member(key);
    return value ? *value : LegacyValue();
}

// With an empty table setMember refuses each key, so a foreign object stays without members, and
// two of them compare equal when their class names match.
const std::vector<LegacyKey>& LegacyForeignObject::archiveKeys() const {
    static const std::vector<LegacyKey> none;
    return none;
}

// Maps a kind to its reader by token pasting; only Object uses t, to choose the cast. A new kind
// needs an entry here, in the class name macros below, in the PLX_LEGACY_RET_ macros, in
// LegacyKind and in kindAccepts.
#define PLX_LEGACY_GET_Bool(t, key) readBool(key)
#define PLX_LEGACY_GET_Int(t, key) readInt(key)
#define PLX_LEGACY_GET_UInt(t, key) readUInt(key)
#define PLX_LEGACY_GET_Double(t, key) readDouble(key)
#define PLX_LEGACY_GET_Number(t, key) readNumber(key)
#define PLX_LEGACY_GET_Text(t, key) readText(key)
#define PLX_LEGACY_GET_Dict(t, key) readDict(key)
#define PLX_LEGACY_GET_Array(t, key) readArray(key)
#define PLX_LEGACY_GET_Date(t, key) readDate(key)
#define PLX_LEGACY_GET_Data(t, key) readData(key)
#define PLX_LEGACY_GET_Range(t, key) readRange(key)
#define PLX_LEGACY_GET_Object(t, key) readObjectAs<t>(key)
#define PLX_LEGACY_GET_Any(t, key) readAny(key)
#define PLX_LEGACY_GET_Location(t, key) readAny(key)

#define PLX_LEGACY_CLASSNAME_Object(t) #t
#define PLX_LEGACY_CLASSNAME_OTHER(t) ""
#define PLX_LEGACY_CLASSNAME_Bool(t) ""
#define PLX_LEGACY_CLASSNAME_Int(t) ""
#define PLX_LEGACY_CLASSNAME_UInt(t) ""
#define PLX_LEGACY_CLASSNAME_Double(t) ""
#define PLX_LEGACY_CLASSNAME_Number(t) ""
#define PLX_LEGACY_CLASSNAME_Text(t) ""
#define PLX_LEGACY_CLASSNAME_Dict(t) ""
#define PLX_LEGACY_CLASSNAME_Array(t) ""
#define PLX_LEGACY_CLASSNAME_Date(t) ""
#define PLX_LEGACY_CLASSNAME_Data(t) ""
#define PLX_LEGACY_CLASSNAME_Range(t) ""
#define PLX_LEGACY_CLASSNAME_Any(t) ""
#define PLX_LEGACY_CLASSNAME_Location(t) ""

// X(Object, fields, KQFieldArray) becomes {LegacyKind::Object, "_fields", "KQFieldArray"} and a
// comma, so that entries can follow one another and hand-written ones can come after them.
#define PLX_LEGACY_KEY_SPEC(kind, name, type) \
    {LegacyKind::kind, "_" #name, PLX_LEGACY_CLASSNAME_##kind(type)},

// The key table is built once, on first use, with the base's keys ahead of the class's own;
// KQObject is skipped because its archiveKeys is pure virtual. The chain ends with a literal
// NSObject because KQObject's own version asks the virtual archiveClassName and would list the
// class twice. Base must match the base given to PLX_LEGACY_CLASS in the header.
#define PLX_LEGACY_DEFINE(Class, Base, KEYS, ...)                                       \
    Class::Class() = default;                                                           \
    Class::~Class() = default;                                                          \
    const char* Class::archiveClassName() const {                                       \
        return #Class;                                                                  \
    }                                                                                   \
    const std::vector<LegacyKey>& Class::archiveKeys() const {                          \
        static const std::vector<LegacyKey> keys = [this] {                             \
            std::vector<LegacyKey> all;                                                 \
            if constexpr (!std::is_same_v<Base, KQObject>) all = Base::archiveKeys();   \
            const std::vector<LegacyKey> own = {KEYS(PLX_LEGACY_KEY_SPEC) __VA_ARGS__}; \
            all.insert(all.end(), own.begin(), own.end());                              \
            return all;                                                                 \
        }();                                                                            \
        return keys;                                                                    \
    }                                                                                   \
    std::vector<std::string> Class::archiveClassChain() const {                         \
        std::vector<std::string> chain = {#Class};                                      \
        if constexpr (std::is_same_v<Base, KQObject>) {                                 \
            chain.push_back("NSObject");                                                \
        } else {                                                                        \
            auto rest = Base::archiveClassChain();                                      \
            chain.insert(chain.end(), rest.begin(), rest.end());                        \
        }                                                                               \
        return chain;                                                                   \
    }

// The lists pass no class, so it comes from PLX_LEGACY_CURRENT, which must be defined around each
// expansion. Under KQComponent, X(Text, appOwner, _) yields the getter KQComponent::appOwner(),
// which returns readText("_appOwner").
#define PLX_LEGACY_GETTER_DEF(kind, name, type)                    \
    PLX_LEGACY_RET_##kind(type) PLX_LEGACY_CURRENT::name() const { \
        return PLX_LEGACY_GET_##kind(type, "_" #name);             \
    }

PLX_LEGACY_DEFINE(KQComponent, KQObject, PLX_KQCOMPONENT_KEYS)
PLX_LEGACY_DEFINE(KQForm, KQComponent, PLX_KQFORM_KEYS)
PLX_LEGACY_DEFINE(KQGeoFence, KQObject, PLX_KQGEOFENCE_KEYS)
PLX_LEGACY_DEFINE(KQField, KQObject, PLX_KQFIELD_KEYS)
PLX_LEGACY_DEFINE(KQFieldArray, KQObject, PLX_KQFIELDARRAY_KEYS)
PLX_LEGACY_DEFINE(KQButton, KQObject, PLX_KQBUTTON_KEYS)
PLX_LEGACY_DEFINE(KQButtonArray, KQObject, PLX_KQBUTTONARRAY_KEYS)
PLX_LEGACY_DEFINE(KQRecord, KQObject, PLX_KQRECORD_KEYS)
PLX_LEGACY_DEFINE(KQRecordArray, KQObject, PLX_KQRECORDARRAY_KEYS)
PLX_LEGACY_DEFINE(KQChoice, KQRecord, PLX_KQCHOICE_KEYS)
PLX_LEGACY_DEFINE(KQChoiceArray, KQObject, PLX_KQCHOICEARRAY_KEYS)
// The one member archived under its own name, without an underscore.
PLX_LEGACY_DEFINE(KQRecordValue, KQObject, PLX_KQRECORDVALUE_KEYS, {LegacyKind::Text, "fileValueKey", ""})
PLX_LEGACY_DEFINE(KQRecordValueArray, KQObject, PLX_KQRECORDVALUEARRAY_KEYS)
PLX_LEGACY_DEFINE(KQAddress, KQObject, PLX_KQADDRESS_KEYS)
PLX_LEGACY_DEFINE(KQMName, KQObject, PLX_KQMNAME_KEYS)
PLX_LEGACY_DEFINE(KQMPhoneNumber, KQObject, PLX_KQMPHONENUMBER_KEYS)
PLX_LEGACY_DEFINE(KQSingleRecordSummaryParameters, KQObject, PLX_KQSINGLERECORDSUMMARYPARAMETERS_KEYS)
PLX_LEGACY_DEFINE(RecordSummaryChildViewParameters, KQObject, PLX_RECORDSUMMARYCHILDVIEWPARAMETERS_KEYS)

#define PLX_LEGACY_CURRENT KQComponent
PLX_KQCOMPONENT_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQForm
PLX_KQFORM_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQGeoFence
PLX_KQGEOFENCE_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQField
PLX_KQFIELD_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQFieldArray
PLX_KQFIELDARRAY_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQButton
PLX_KQBUTTON_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQButtonArray
PLX_KQBUTTONARRAY_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQRecord
PLX_KQRECORD_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQRecordArray
PLX_KQRECORDARRAY_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQChoice
PLX_KQCHOICE_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQChoiceArray
PLX_KQCHOICEARRAY_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQRecordValue
PLX_KQRECORDVALUE_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQRecordValueArray
PLX_KQRECORDVALUEARRAY_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQAddress
PLX_KQADDRESS_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQMName
PLX_KQMNAME_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQMPhoneNumber
PLX_KQMPHONENUMBER_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT KQSingleRecordSummaryParameters
PLX_KQSINGLERECORDSUMMARYPARAMETERS_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT
#define PLX_LEGACY_CURRENT RecordSummaryChildViewParameters
PLX_RECORDSUMMARYCHILDVIEWPARAMETERS_KEYS(PLX_LEGACY_GETTER_DEF)
#undef PLX_LEGACY_CURRENT

KQComponent::KQComponent(const std::string& linkname, const std::string& appLinkname,
                         const std::string& appOwner) {
    // setMember calls the virtual archiveKeys. During this constructor that resolves to
    // KQComponent's own table, which holds these three keys.
    setMember("_componentLinkName", LegacyValue(linkname));
    setMember("_appLinkName", LegacyValue(appLinkname));
    setMember("_appOwner", LegacyValue(appOwner));
}

namespace {

// Entries that are null, not objects, expired or of another class are skipped, so the result can
// be shorter than the array and its indexes need not match. Order is kept.
template <class T>
std::vector<std::shared_ptr<T>> itemsOf(const std::optional<LegacyArray>& array) {
    std::vector<std::shared_ptr<T>> items;
    if (!array) return items;
    for (const auto& value : *array) {
        if (auto item = std::dynamic_pointer_cast<T>(value.object())) items.push_back(std::move(item));
    }
    return items;
}

// Works on a copy of the list and stores it back whole, so each append costs time in proportion to
// the length. An unset array starts as an empty list.
template <class T>
void appendTo(KQObject& list, std::optional<LegacyArray> array, std::shared_ptr<T> item) {
    auto items = array.value_or(LegacyArray{});
    // The cast to the base pointer picks the strong alternative. A pointer to a derived class
    // would convert equally well to the weak one, and the call would not compile.
    items.emplace_back(std::shared_ptr<KQObject>(std::move(item)));
    list.setMember("_array", LegacyValue(std::move(items)));
}

}  // namespace

std::vector<std::shared_ptr<KQField>> KQFieldArray::items() const {
    return itemsOf<KQField>(array());
}
std::vector<std::shared_ptr<KQButton>> KQButtonArray::items() const {
    return itemsOf<KQButton>(array());
}
std::vector<std::shared_ptr<KQRecord>> KQRecordArray::items() const {
    return itemsOf<KQRecord>(array());
}
void KQRecordArray::append(std::shared_ptr<KQRecord> record) {
    appendTo(*this, array(), std::move(record));
}
std::vector<std::shared_ptr<KQChoice>> KQChoiceArray::items() const {
    return itemsOf<KQChoice>(array());
}
std::vector<std::shared_ptr<KQRecordValue>> KQRecordValueArray::items() const {
    return itemsOf<KQRecordValue>(array());
}
void KQRecordValueArray::append(std::shared_ptr<KQRecordValue> value) {
    appendTo(*this, array(), std::move(value));
}

std::optional<std::string> KQRecordValue::getValue() const {
    return value();
}
std::shared_ptr<KQChoice> KQRecordValue::getChoiceValue() const {
    return choiceValue();
}
std::shared_ptr<KQChoiceArray> KQRecordValue::getChoiceValues() const {
    return choiceValues();
}

// Each name must equal what that class's archiveClassName returns, and the match is exact,
// including case. A model class left out of this table gives null here even when the rest of it is
// generated. Each successful call makes a new object with no members set.
std::shared_ptr<KQObject> KQObject::make(const std::string& className) {
    static const std::map<std::string, std::function<std::shared_ptr<KQObject>()>> factories = {
        {"KQComponent", [] { return std::make_shared<KQComponent>(); }},
        {"KQForm", [] { return std::make_shared<KQForm>(); }},
        {"KQGeoFence", [] { return std::make_shared<KQGeoFence>(); }},
        {"KQField", [] { return std::make_shared<KQField>(); }},
        {"KQFieldArray", [] { return std::make_shared<KQFieldArray>(); }},
        {"KQButton", [] { return std::make_shared<KQButton>(); }},
        {"KQButtonArray", [] { return std::make_shared<KQButtonArray>(); }},
        {"KQRecord", [] { return std::make_shared<KQRecord>(); }},
        {"KQRecordArray", [] { return std::make_shared<KQRecordArray>(); }},
        {"KQChoice", [] { return std::make_shared<KQChoice>(); }},
        {"KQChoiceArray", [] { return std::make_shared<KQChoiceArray>(); }},
        {"KQRecordValue", [] { return std::make_shared<KQRecordValue>(); }},
        {"KQRecordValueArray", [] { return std::make_shared<KQRecordValueArray>(); }},
        {"KQAddress", [] { return std::make_shared<KQAddress>(); }},
        {"KQMName", [] { return std::make_shared<KQMName>(); }},
        {"KQMPhoneNumber", [] { return std::make_shared<KQMPhoneNumber>(); }},
        {"KQSingleRecordSummaryParameters",
         [] { return std::make_shared<KQSingleRecordSummaryParameters>(); }},
        {"RecordSummaryChildViewParameters",
         [] { return std::make_shared<RecordSummaryChildViewParameters>(); }},
    };
    auto it = factories.find(className);
    return it == factories.end() ? nullptr : it->second();
}

}  // namespace plexora
