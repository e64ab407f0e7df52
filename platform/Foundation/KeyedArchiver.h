#pragma once
// Keyed archives of object trees, for saved screen state and offline stores.
// An object takes part by deriving from Archivable: it names its class, writes
// its state with encode(value, key) and is rebuilt by the factory registered
// for that class name. The archive is an XML property list:
//   { "$archiver": "PlexoraKeyedArchive", "$version": 1, "$top": object }
// where an object is { "$class": name, "$values": {...}, "$objects": {...} }.
// Object graphs are trees: an object reached twice is stored twice, a cycle
// is an error. Reading never crashes on a bad archive: the failure is an error.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/PropertyListValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Foundation {

class KeyedArchiver;
class KeyedUnarchiver;

class ArchiveError final : public Base::ErrorBase {
public:
    enum class Kind { corrupt, wrongClass, unknownClass, missingValue, cycle, invalidValue };
    ArchiveError(Kind kind, std::string detail) : m_kind(kind), m_detail(std::move(detail)) {}
    Kind kind() const { return m_kind; }
    std::string localizedDescription() const override;

private:
    Kind m_kind;
    std::string m_detail;
};

class Archivable {
public:
    virtual ~Archivable();
    virtual std::string archiveClassName() const = 0;
    virtual void encode(KeyedArchiver& coder) const = 0;
};

class KeyedArchiver {
public:
    KeyedArchiver();
    ~KeyedArchiver();
    KeyedArchiver(const KeyedArchiver&) = delete;
    KeyedArchiver& operator=(const KeyedArchiver&) = delete;

    // A null value stores nothing.
    void encode(const PropertyListValue& value, const std::string& key);
    void encodeObject(const Archivable* object, const std::string& key);
    void encodeObject(const std::shared_ptr<const Archivable>& object, const std::string& key) {
        encodeObject(object.get(), key);
    }
    template <typename T>
    void encodeObjects(const std::vector<std::shared_ptr<T>>& objects, const std::string& key) {
        std::vector<const Archivable*> raw;
        raw.reserve(objects.size());
        for (const auto& o : objects) raw.push_back(o.get());
        encodeObjectList(raw, key);
    }
    void encodeObjectList(const std::vector<const Archivable*>& objects, const std::string& key);

    // The archive of everything encoded at the top level; an encoding fault
    // (a cycle) is reported here.
    Base::Expected<Data, Base::Error> encodedData();
    static Base::Expected<Data, Base::Error> archivedData(const Archivable& rootObject);
    // The key archivedData stores the root under.
    static constexpr const char* rootKey = "root";

private:
    struct Frame;
    std::unique_ptr<Frame> m_top;
    Frame* m_current;
    std::vector<const Archivable*> m_stack;
    Base::Error m_error;
};

class KeyedUnarchiver {
public:
    using Factory = std::function<std::shared_ptr<Archivable>(KeyedUnarchiver&)>;

    // Registers the factory for a class name; a factory may return null or
    // call failWithError to reject its state.
    static void registerClass(const std::string& className, Factory factory);
    template <typename T>
    static void registerClass(const std::string& className) {
        registerClass(className, [](KeyedUnarchiver& coder) -> std::shared_ptr<Archivable> { return T::decode(coder); });
    }

    static Base::Expected<KeyedUnarchiver, Base::Error> forReadingFrom(const Data& data);
    // The root written by archivedData, checked to be a T.
    template <typename T>
    static Base::Expected<std::shared_ptr<T>, Base::Error> unarchivedObject(const Data& data) {
        auto coder = forReadingFrom(data);
        if (!coder) return Base::makeUnexpected(coder.error());
        auto object = coder->template decodeObjectOfClass<T>(KeyedArchiver::rootKey);
        if (coder->error()) return Base::makeUnexpected(coder->error());
        if (!object) return Base::makeUnexpected(missing(KeyedArchiver::rootKey));
        return object;
    }

    KeyedUnarchiver(KeyedUnarchiver&&) noexcept;
    KeyedUnarchiver& operator=(KeyedUnarchiver&&) noexcept;
    ~KeyedUnarchiver();

    bool containsValue(const std::string& key) const;
    std::optional<PropertyListValue> decode(const std::string& key) const;
    // Missing or mistyped values give false / 0 / null, as the platform does.
    bool decodeBool(const std::string& key) const;
    std::int64_t decodeInteger(const std::string& key) const;
    double decodeDouble(const std::string& key) const;
    std::optional<std::string> decodeString(const std::string& key) const;
    std::optional<Data> decodeData(const std::string& key) const;

    // Null when absent; a stored object of another class records a
    // wrongClass error and gives null.
    std::shared_ptr<Archivable> decodeObject(const std::string& key);
    template <typename T>
    std::shared_ptr<T> decodeObjectOfClass(const std::string& key) {
        auto object = decodeObject(key);
        if (!object) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (!typed) failWithError(wrongClass(key, object->archiveClassName()));
        return typed;
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> decodeObjectsOfClass(const std::string& key) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& object : decodeObjectList(key)) {
            auto typed = std::dynamic_pointer_cast<T>(object);
            if (!typed) {
                failWithError(wrongClass(key, object ? object->archiveClassName() : std::string("null")));
                return {};
            }
            out.push_back(std::move(typed));
        }
        return out;
    }
    std::vector<std::shared_ptr<Archivable>> decodeObjectList(const std::string& key);

    // The first failure stays; later ones are dropped.
    void failWithError(Base::Error error);
    const Base::Error& error() const { return m_error; }

private:
    explicit KeyedUnarchiver(PropertyListValue top);
    static Base::Error wrongClass(const std::string& key, const std::string& found);
    static Base::Error missing(const std::string& key);
    std::shared_ptr<Archivable> decodeObjectValue(const PropertyListValue& value, const std::string& key);

    std::unique_ptr<PropertyListValue> m_archive;
    const PropertyListValue::Dictionary* m_values = nullptr;
    const PropertyListValue::Dictionary* m_objects = nullptr;
    int m_depth = 0;
    Base::Error m_error;
};

using NSKeyedArchiver = KeyedArchiver;
using NSKeyedUnarchiver = KeyedUnarchiver;

}  // namespace Foundation
