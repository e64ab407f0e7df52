/*
 * Archives object graphs as nested property-list records and rebuilds them. While an object
 * encodes itself, m_current points at its own frame, which then becomes a record with $class,
 * $values and $objects in the parent's frame; encodedData wraps the top frame with a name and
 * version. Reading mirrors this: forReadingFrom checks the wrapper, and decodeObjectValue points
 * m_values and m_objects at a record while the factory registered for its class runs. Classes must
 * be registered before their objects are decoded. Both sides keep only the first error.
 */
#include "Foundation/KeyedArchiver.h"

#include "Foundation/PropertyListSerialization.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Foundation {

namespace {

using Dictionary = PropertyListValue::Dictionary;

// forReadingFrom compares this and kVersion exactly, so changing either makes existing archives
// unreadable.
constexpr const char* kArchiverName = "PlexoraKeyedArchive";
constexpr std::int64_t kVersion = 1;
constexpr int kMaxArchiveDepth = 256;

Base::Error archiveError(ArchiveError::Kind kind, std::string detail) {
    return Base::makeError<ArchiveError>(kind, std::move(detail));
}

// Guards the map that classes() returns; hold it for each access.
std::mutex g_classesMutex;
std::map<std::string, KeyedUnarchiver::Factory>& classes() {
    // Made on first use and never freed, so registrations from static initializers work in any
    // order and the map stays valid during exit.
    static auto* factories = new std::map<std::string, KeyedUnarchiver::Factory>();
    return *factories;
}

// The top record passes a null class name. Empty parts are left out, which the reader takes as
// having no such values or objects.
PropertyListValue objectRecord(const std::string* className, Dictionary values, Dictionary objects) {
    Dictionary record;
    if (className) record.set("$class", *className);
    if (!values.empty()) record.set("$values", std::move(values));
    if (!objects.empty()) record.set("$objects", std::move(objects));
    return record;
}

}  // namespace

std::string ArchiveError::localizedDescription() const {
    switch (m_kind) {
        case Kind::corrupt: return "The archive is damaged: " + m_detail;
        case Kind::wrongClass: return "The archive holds an object of an unexpected class: " + m_detail;
        case Kind::unknownClass: return "The archive names a class that cannot be decoded: " + m_detail;
        case Kind::missingValue: return "The archive has no value for " + m_detail;
        case Kind::cycle: return "The object graph has a cycle: " + m_detail;
        case Kind::invalidValue: return "The value cannot be archived: " + m_detail;
    }
    return m_detail;
}

Archivable::~Archivable() = default;

struct KeyedArchiver::Frame {
    Dictionary values;
    Dictionary objects;
};

KeyedArchiver::KeyedArchiver() : m_top(std::make_unique<Frame>()), m_current(m_top.get()) {}
// Defined here, where Frame is complete, as unique_ptr needs to delete it.
KeyedArchiver::~KeyedArchiver() = default;

void KeyedArchiver::encode(const PropertyListValue& value, const std::string& key) {
    // Null leaves no entry, so the key later reads as absent.
    if (value.isNull()) return;
    m_current->values.set(key, value);
}

void KeyedArchiver::encodeObject(const Archivable* object, const std::string& key) {
    if (!object) return;
    // m_stack holds the objects now being encoded, outermost first, so only an object inside
    // itself is a cycle. One object referenced from two siblings is simply written as two records.
    if (std::find(m_stack.begin(), m_stack.end(), object) != m_stack.end()) {
        if (!m_error) m_error = archiveError(ArchiveError::Kind::cycle, object->archiveClassName() + " under \"" + key + "\"");
        return;
    }
    m_stack.push_back(object);
    Frame frame;
    Frame* saved = m_current;
    m_current = &frame;
    object->encode(*this);
    // m_current must be back on the parent before the record is stored below, and must not keep
    // pointing at the local frame.
    m_current = saved;
    m_stack.pop_back();
    std::string className = object->archiveClassName();
    m_current->objects.set(key, objectRecord(&className, std::move(frame.values), std::move(frame.objects)));
}

void KeyedArchiver::encodeObjectList(const std::vector<const Archivable*>& objects, const std::string& key) {
    // Each element is encoded under a scratch key, then gathered in order.
    Dictionary scratch;
    // Sets the frame's earlier objects aside, so that clear() does not drop them and an object
    // already stored under "item" survives.
    std::swap(scratch, m_current->objects);
    PropertyListValue::Array records;
    for (const Archivable* object : objects) {
        // Null elements leave no gap: three pointers with one null give two records.
        if (!object) continue;
        encodeObject(object, "item");
        if (auto* record = m_current->objects.find("item")) records.push_back(std::move(*record));
        m_current->objects.clear();
    }
    std::swap(scratch, m_current->objects);
    m_current->objects.set(key, std::move(records));
}

Base::Expected<Data, Base::Error> KeyedArchiver::encodedData() {
    if (m_error) return Base::makeUnexpected(m_error);
    Dictionary archive;
    archive.set("$archiver", kArchiverName);
    archive.set("$version", kVersion);
    // Copies of the top frame go in, so the archiver keeps its contents after the call.
    archive.set("$top", objectRecord(nullptr, m_top->values, m_top->objects));
    auto data = PropertyListSerialization::data(PropertyListValue(std::move(archive)));
    if (!data) return Base::makeUnexpected(archiveError(ArchiveError::Kind::invalidValue, data.error()->localizedDescription()));
    return data;
}

Base::Expected<Data, Base::Error> KeyedArchiver::archivedData(const Archivable& rootObject) {
    KeyedArchiver archiver;
    archiver.encodeObject(&rootObject, rootKey);
    return archiver.encodedData();
}

void KeyedUnarchiver::registerClass(const std::string& className, Factory factory) {
    std::lock_guard lock(g_classesMutex);
    classes()[className] = std::move(factory);
}

// The record lives on the heap because m_values and m_objects point into it: when the unarchiver
// is moved, the record stays where it is and the copied pointers remain valid.
KeyedUnarchiver::KeyedUnarchiver(PropertyListValue top) : m_archive(std::make_unique<PropertyListValue>(std::move(top))) {
    const PropertyListValue* values = (*m_archive)["$values"];
    const PropertyListValue* objects = (*m_archive)["$objects"];
    m_values = values ? values->asDictionary() : nullptr;
    m_objects = objects ? objects->asDictionary() : nullptr;
}

KeyedUnarchiver::KeyedUnarchiver(KeyedUnarchiver&&) noexcept = default;
KeyedUnarchiver& KeyedUnarchiver::operator=(KeyedUnarchiver&&) noexcept = default;
KeyedUnarchiver::~KeyedUnarchiver() = default;

namespace {

// Null when the record is well formed; else why not.
std::optional<std::string> checkRecord(const PropertyListValue& record, bool needsClass) {
    if (!record.isDictionary()) return std::string("an object record is not a dictionary");
    const PropertyListValue* className = record["$class"];
    // The top record has no class, so forReadingFrom passes false; object records need one to find
    // their factory.
    if (needsClass && (!className || !className->isString())) return std::string("an object record has no class");
    const PropertyListValue* values = record["$values"];
    const PropertyListValue* objects = record["$objects"];
    if ((values && !values->isDictionary()) || (objects && !objects->isDictionary()))
        return std::string("an object record is malformed");
    return std::nullopt;
}

}  // namespace

Base::Expected<KeyedUnarchiver, Base::Error> KeyedUnarchiver::forReadingFrom(const Data& data) {
    auto plist = PropertyListSerialization::propertyList(data);
    if (!plist) return Base::makeUnexpected(archiveError(ArchiveError::Kind::corrupt, plist.error()->localizedDescription()));
    const PropertyListValue* archiver = (*plist)["$archiver"];
    const PropertyListValue* version = (*plist)["$version"];
    const PropertyListValue* top = (*plist)["$top"];
    if (!archiver || archiver->asString() == nullptr || *archiver->asString() != kArchiverName)
        return Base::makeUnexpected(archiveError(ArchiveError::Kind::corrupt, "not a keyed archive"));
    if (!version || !version->asInteger() || *version->asInteger() != kVersion)
        return Base::makeUnexpected(archiveError(ArchiveError::Kind::corrupt, "unsupported archive version"));
    if (!top) return Base::makeUnexpected(archiveError(ArchiveError::Kind::corrupt, "no top-level record"));
    if (auto why = checkRecord(*top, false)) return Base::makeUnexpected(archiveError(ArchiveError::Kind::corrupt, *why));
    return KeyedUnarchiver(*top);
}

bool KeyedUnarchiver::containsValue(const std::string& key) const {
    return (m_values && m_values->contains(key)) || (m_objects && m_objects->contains(key));
}

std::optional<PropertyListValue> KeyedUnarchiver::decode(const std::string& key) const {
    const PropertyListValue* value = m_values ? m_values->find(key) : nullptr;
    if (!value) return std::nullopt;
    return *value;
}

// A missing value and one that is not a boolean both read as false; containsValue tells a missing
// key from a stored false.
bool KeyedUnarchiver::decodeBool(const std::string& key) const {
    auto value = decode(key);
    const bool* b = value ? value->asBool() : nullptr;
    return b && *b;
}

std::int64_t KeyedUnarchiver::decodeInteger(const std::string& key) const {
    auto value = decode(key);
    return value ? value->integerValue().value_or(0) : 0;
}

double KeyedUnarchiver::decodeDouble(const std::string& key) const {
    auto value = decode(key);
    return value ? value->numberValue().value_or(0) : 0;
}

std::optional<std::string> KeyedUnarchiver::decodeString(const std::string& key) const {
    auto value = decode(key);
    if (!value || !value->isString()) return std::nullopt;
    return *value->asString();
}

std::optional<Data> KeyedUnarchiver::decodeData(const std::string& key) const {
    auto value = decode(key);
    if (!value || !value->isData()) return std::nullopt;
    return *value->asData();
}

std::shared_ptr<Archivable> KeyedUnarchiver::decodeObject(const std::string& key) {
    const PropertyListValue* record = m_objects ? m_objects->find(key) : nullptr;
    // An absent key gives null without an error; a record that cannot be decoded gives null with
    // m_error set.
    if (!record) return nullptr;
    return decodeObjectValue(*record, key);
}

std::vector<std::shared_ptr<Archivable>> KeyedUnarchiver::decodeObjectList(const std::string& key) {
    std::vector<std::shared_ptr<Archivable>> out;
    const PropertyListValue* list = m_objects ? m_objects->find(key) : nullptr;
    if (!list) return out;
    if (!list->isArray()) {
        failWithError(archiveError(ArchiveError::Kind::corrupt, "\"" + key + "\" is not a list of objects"));
        return out;
    }
    for (const auto& record : *list->asArray()) {
        auto object = decodeObjectValue(record, key);
        // One failed element empties the whole result, so a caller does not mistake part of the
        // list for all of it.
        if (!object) return {};
        out.push_back(std::move(object));
    }
    return out;
}

std::shared_ptr<Archivable> KeyedUnarchiver::decodeObjectValue(const PropertyListValue& record, const std::string& key) {
    if (m_error) return nullptr;
    if (auto why = checkRecord(record, true)) {
        failWithError(archiveError(ArchiveError::Kind::corrupt, *why + " (\"" + key + "\")"));
        return nullptr;
    }
    // m_depth counts the factories now running, so 256 objects may nest and the 257th is refused
    // before its factory adds to the call stack.
    if (m_depth >= kMaxArchiveDepth) {
        failWithError(archiveError(ArchiveError::Kind::corrupt, "objects nested too deep"));
        return nullptr;
    }
    const std::string& className = *record["$class"]->asString();
    Factory factory;
    {
        // The lock covers only the copying of the factory. A factory may decode nested objects and
        // come back here, and locking a std::mutex twice on one thread is undefined.
        std::lock_guard lock(g_classesMutex);
        auto it = classes().find(className);
        if (it != classes().end()) factory = it->second;
    }
    if (!factory) {
        failWithError(archiveError(ArchiveError::Kind::unknownClass, className));
        return nullptr;
    }
    // Saved so that, after the factory, the caller's remaining keys are read from its own record
    // again. Nested calls save their own, so these locals act as a stack.
    const Dictionary* savedValues = m_values;
    const Dictionary* savedObjects = m_objects;
    const PropertyListValue* values = record["$values"];
    const PropertyListValue* objects = record["$objects"];
    m_values = values ? values->asDictionary() : nullptr;
    m_objects = objects ? objects->asDictionary() : nullptr;
    ++m_depth;
    std::shared_ptr<Archivable> object = factory(*this);
    --m_depth;
    m_values = savedValues;
    m_objects = savedObjects;
    // A failure inside the factory, nested ones included, discards the object it returned.
    if (m_error) return nullptr;
    // A null without a recorded error becomes an error here, so it is not taken for an absent key.
    if (!object) failWithError(archiveError(ArchiveError::Kind::corrupt, "a " + className + " could not be decoded"));
    return object;
}

void KeyedUnarchiver::failWithError(Base::Error error) {
    if (!m_error) m_error = std::move(error);
}

// Only builds the error; passing it to failWithError is up to the caller.
Base::Error KeyedUnarchiver::wrongClass(const std::string& key, const std::string& found) {
    return archiveError(ArchiveError::Kind::wrongClass, found + " under \"" + key + "\"");
}

Base::Error KeyedUnarchiver::missing(const std::string& key) {
    return archiveError(ArchiveError::Kind::missingValue, "\"" + key + "\"");
}

}  // namespace Foundation
