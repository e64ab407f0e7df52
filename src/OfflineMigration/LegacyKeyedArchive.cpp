/*
 * Converts between LegacyValue trees and keyed archives, property lists whose "$objects" table
 * holds the values and whose members refer to each other by table index. Reading starts at the
 * entry for the key in "$top" and recurses through Decoder: object checks what is already decoded,
 * decode handles plain entries, typed handles entries that name a class, and member reads a
 * model's fields. One running total of decoded bytes spans that whole recursion. Writing goes
 * through Encoder, which gives out table slots as it walks the value; its table may be taken only
 * after the last reference is made.
 */
#include "OfflineMigration/LegacyKeyedArchive.h"

#include "Foundation/PropertyListSerialization.h"

#include <limits>
#include <map>
#include <set>

namespace plexora {

using Foundation::PropertyListValue;

std::string LegacyArchiveError::localizedDescription() const {
    return "Unreadable keyed archive: " + m_detail;
}

namespace {

// Bounds the recursion, and with it the call stack. The root has depth 0 and each step into a
// list, dictionary or model field adds one, so depth 256 still decodes and 257 is refused.
constexpr std::size_t maxDepth = 256;
// Decoder accepts an NSValue only with this tag and Encoder writes the same one, so both sides
// change together or ranges no longer survive a round trip.
constexpr std::int64_t rangeSpecial = 4;

// What an archive of `size` bytes may decode to, copies of shared values
// included: a multiple of its bytes (a value takes some tens of bytes
// decoded, a few in a binary list) over a floor for the smallest archives.
constexpr std::uint64_t decodedByteBudget(std::size_t size) {
    // An archive of 1,000 bytes may decode to 1,048,576 + 64,000 = 1,112,576 bytes. The 64-bit
    // factors keep the product from wrapping where size_t is 32 bits wide.
    return (std::uint64_t{1} << 20) + std::uint64_t{64} * size;
}

Base::Error fail(const std::string& detail) {
    return Base::makeError<LegacyArchiveError>(detail);
}

// A reference is a dictionary with "CF$UID" as its one entry. Negative numbers are refused before
// the cast, which would turn -1 into a huge index. The upper bound is not checked here, so callers
// must compare the result with the table size.
std::optional<std::size_t> uidOf(const PropertyListValue& value) {
    const auto* dict = value.asDictionary();
    if (!dict || dict->size() != 1) return std::nullopt;
    const auto* uid = dict->find("CF$UID");
    if (!uid || !uid->asInteger() || *uid->asInteger() < 0) return std::nullopt;
    return static_cast<std::size_t>(*uid->asInteger());
}

// The inverse of uidOf: index 3 becomes {"CF$UID": 3}.
PropertyListValue uid(std::size_t index) {
    return PropertyListValue(
        PropertyListValue::Dictionary{{"CF$UID", PropertyListValue(static_cast<std::int64_t>(index))}});
}

// Each archived object is decoded once; a value reached again by another
// reference is a copy of the first decoding. Copies are what a small archive
// can multiply (every array listing the next one twice), so every decoded
// byte, copies included, counts against a budget set by the archive's size.
class Decoder {
public:
    Decoder(const PropertyListValue::Array& objects, std::uint64_t budget)
        : m_objects(objects), m_budget(budget), m_decoded(objects.size()) {}

    // Passes depth on unchanged; whoever steps into a nested value adds the one.
    Base::Expected<LegacyValue, Base::Error> reference(const PropertyListValue& ref, std::size_t depth) {
        auto index = uidOf(ref);
        if (!index) return Base::makeUnexpected(fail("a member is not a reference"));
        return object(*index, depth);
    }

    // Looks for a model first, then for a finished plain value, and decodes only when neither
    // exists. Both checks on depth and index come before any table access.
    Base::Expected<LegacyValue, Base::Error> object(std::size_t index, std::size_t depth) {
        if (depth > maxDepth) return Base::makeUnexpected(fail("objects nested too deeply"));
        if (index >= m_objects.size()) return Base::makeUnexpected(fail("reference past the object table"));
        // Must come before the state check: a model's slot stays at decoding for good, so a second
        // reference to it would otherwise be reported as containing itself. Models are shared and
        // not copied, hence the flat charge.
        if (auto done = m_made.find(index); done != m_made.end()) {
            if (!charge(valueCost)) return Base::makeUnexpected(overBudget());
            // A model whose members are still being read is an ancestor of this reference. If
            // model 1 holds model 2 and 2 points back to 1, a strong pointer here would make the
            // two own each other and never be freed.
            if (m_inProgress.count(index)) return LegacyValue(std::weak_ptr<KQObject>(done->second));
            return LegacyValue(done->second);
        }
        // The reference stays valid through the recursion below because m_decoded gets its full
        // size in the constructor and never grows.
        auto& decoded = m_decoded[index];
        if (decoded.state == State::done) {
            // A copy repeats everything below the value, so it is charged the cost of the whole
            // subtree.
            if (!charge(decoded.cost)) return Base::makeUnexpected(overBudget());
            return decoded.value;
        }
        // Lists and dictionaries are held by value and cannot contain themselves: list 5 with an
        // item referring to 5 would recurse without end.
        if (decoded.state == State::decoding)
            return Base::makeUnexpected(fail("object " + std::to_string(index) + " contains itself"));
        decoded.state = State::decoding;
        const std::uint64_t before = m_spent;
        auto value = decode(index, depth);
        // Errors travel through every caller up to LegacyKeyedArchive::decode, so a slot left at
        // decoding or a half-filled model is not looked at again.
        if (!value) return value;
        // A model object is kept in m_made; only plain values are copied,
        // and the copy kept here counts as one more.
        if (value.value().object()) return value;
        // The difference covers the value and all that was charged beneath it. With V for
        // valueCost, the text "ab" costs V + 2 and is charged twice, once for its kept copy; a
        // list holding just that text then costs V + 2(V + 2) = 3V + 4, and is itself charged a
        // second time below.
        const std::uint64_t cost = m_spent - before;
        if (!charge(cost)) return Base::makeUnexpected(overBudget());
        m_decoded[index] = Decoded{State::done, cost, value.value()};
        return value;
    }

private:
    enum class State : std::uint8_t { unseen, decoding, done };
    struct Decoded {
        State state = State::unseen;
        std::uint64_t cost = 0;
        LegacyValue value;
    };
    // What one decoded value costs beyond its bytes.
    static constexpr std::uint64_t valueCost = sizeof(LegacyValue);

    // Compares by subtraction because m_spent + amount could wrap; the first test keeps the
    // subtraction from wrapping in turn. With a budget of 100 and 90 spent, 20 is refused since 90
    // > 80, and the total stays at 90.
    bool charge(std::uint64_t amount) {
        if (amount > m_budget || m_spent > m_budget - amount) return false;
        m_spent += amount;
        return true;
    }
    static Base::Error overBudget() { return fail("the archive expands past its size budget"); }

    Base::Expected<LegacyValue, Base::Error> decode(std::size_t index, std::size_t depth) {
        const auto& entry = m_objects[index];
        std::uint64_t bytes = 0;
        if (const auto* text = entry.asString()) bytes = text->size();
        if (const auto* data = entry.asData()) bytes = data->count();
        // Charged before the text or bytes are copied, so an oversized value is refused without
        // being built.
        if (!charge(valueCost + bytes)) return Base::makeUnexpected(overBudget());
        // Only slot 0 stands for null, and this test has to precede the general text case; "$null"
        // in any other slot is ordinary text.
        if (index == 0 && entry.asString() && *entry.asString() == "$null") return LegacyValue();
        if (const auto* text = entry.asString()) return LegacyValue(*text);
        if (const auto* flag = entry.asBool()) return LegacyValue(*flag);
        if (const auto* integer = entry.asInteger()) return LegacyValue(*integer);
        if (const auto* real = entry.asReal()) return LegacyValue(*real);
        if (const auto* data = entry.asData()) return LegacyValue(*data);
        if (const auto* date = entry.asDate()) return LegacyValue(*date);
        const auto* dict = entry.asDictionary();
        if (!dict)
            return Base::makeUnexpected(
                fail("object " + std::to_string(index) + " is not an archived object"));
        const auto* classRef = dict->find("$class");
        auto classIndex = classRef ? uidOf(*classRef) : std::nullopt;
        // The class index comes straight from the archive, so it needs its own range check before
        // the table is read.
        if (!classIndex || *classIndex >= m_objects.size() || !m_objects[*classIndex].asDictionary()) {
            return Base::makeUnexpected(fail("object " + std::to_string(index) + " names no class"));
        }
        const auto* className = m_objects[*classIndex].asDictionary()->find("$classname");
        if (!className || !className->asString())
            return Base::makeUnexpected(fail("a class entry has no name"));
        return typed(index, *className->asString(), *dict, depth);
    }

    // Foundation classes become plain values; every other name is looked up as a model class.
    Base::Expected<LegacyValue, Base::Error> typed(std::size_t index, const std::string& name,
                                                   const PropertyListValue::Dictionary& dict,
                                                   std::size_t depth) {
        if (name == "NSArray" || name == "NSMutableArray") {
            const auto* items = dict.find("NS.objects");
            if (!items || !items->asArray()) return Base::makeUnexpected(fail("a list without its items"));
            LegacyArray list;
            for (const auto& item : *items->asArray()) {
                auto value = reference(item, depth + 1);
                if (!value) return value;
                list.push_back(std::move(value).value());
            }
            return LegacyValue(std::move(list));
        }
        if (name == "NSDictionary" || name == "NSMutableDictionary") {
            const auto* keys = dict.find("NS.keys");
            const auto* values = dict.find("NS.objects");
            // Keys and values match by position: keys [2, 3] with objects [4, 5] pair 2 with 4 and
            // 3 with 5. Unequal lengths would make the loop read past the shorter list.
            if (!keys || !values || !keys->asArray() || !values->asArray() ||
                keys->asArray()->size() != values->asArray()->size()) {
                return Base::makeUnexpected(fail("a dictionary whose keys and values do not pair"));
            }
            LegacyDictionary out;
            for (std::size_t i = 0; i < keys->asArray()->size(); ++i) {
                auto key = reference((*keys->asArray())[i], depth + 1);
                if (!key) return key;
                const auto* text = std::get_if<std::string>(&key.value().storage);
                if (!text) return Base::makeUnexpected(fail("a dictionary key is not text"));
                auto value = reference((*values->asArray())[i], depth + 1);
                if (!value) return value;
                // When a key text occurs twice, the later value replaces the earlier one.
                out[*text] = std::move(value).value();
            }
            return LegacyValue(std::move(out));
        }
        if (name == "NSString" || name == "NSMutableString") {
            const auto* text = dict.find("NS.string");
            if (!text || !text->asString())
                return Base::makeUnexpected(fail("a text object without its text"));
            return LegacyValue(*text->asString());
        }
        if (name == "NSData" || name == "NSMutableData") {
            const auto* bytes = dict.find("NS.data");
            if (!bytes || !bytes->asData())
                return Base::makeUnexpected(fail("a data object without its bytes"));
            return LegacyValue(*bytes->asData());
        }
        if (name == "NSDate") {
            const auto* time = dict.find("NS.time");
            if (!time || !(time->asReal() || time->asInteger()))
                return Base::makeUnexpected(fail("a date without its time"));
            // Whole seconds may be stored as an integer, so both number forms are accepted.
            const double seconds = time->asReal() ? *time->asReal() : static_cast<double>(*time->asInteger());
            return LegacyValue(Foundation::Date::fromReferenceDate(seconds));
        }
        if (name == "NSValue") {
            const auto* special = dict.find("NS.special");
            const auto* location = dict.find("NS.rangeval.location");
            const auto* length = dict.find("NS.rangeval.length");
            if (!special || !special->asInteger() || *special->asInteger() != rangeSpecial || !location ||
                !location->asInteger() || !length || !length->asInteger()) {
                return Base::makeUnexpected(fail("a value object that is not a range"));
            }
            // The signed integers are reinterpreted as unsigned, undoing the cast Encoder makes
            // when it writes a range.
            return LegacyValue(LegacyRange{static_cast<std::uint64_t>(*location->asInteger()),
                                           static_cast<std::uint64_t>(*length->asInteger())});
        }
        auto made = KQObject::make(name);
        // An unknown class does not fail the archive. A placeholder carrying the class name takes
        // its place, its members are not decoded, and later references share it like any model.
        if (!made) {
            std::shared_ptr<KQObject> foreign = std::make_shared<LegacyForeignObject>(name);
            m_made[index] = foreign;
            return LegacyValue(foreign);
        }
        // Registered before its members are read, so that a reference back from one of them finds
        // this model instead of decoding it again.
        m_made[index] = made;
        m_inProgress.insert(index);
        for (const auto& entry : made->archiveKeys()) {
            const auto* stored = dict.find(entry.key);
            // A key the archive lacks leaves the member as make created it; archive entries the
            // model does not list are ignored.
            if (!stored) continue;
            auto value = member(entry, *stored, depth);
            if (!value) return value;
            if (!made->setMember(entry.key, std::move(value).value())) {
                return Base::makeUnexpected(fail(name + "." + entry.key + " holds a value of another class"));
            }
        }
        // From here on a reference to this model gets a strong pointer, as it is no longer an
        // ancestor of what is being read.
        m_inProgress.erase(index);
        return LegacyValue(made);
    }

    Base::Expected<LegacyValue, Base::Error> member(const LegacyKey& entry, const PropertyListValue& stored,
                                                    std::size_t depth) {
        // Scalars are stored in place; some writers box them as references.
        const PropertyListValue* boxed = &stored;
        // An index outside the table leaves the reference itself in place, which matches no scalar
        // form and ends in the error after the switch.
        if (auto index = uidOf(stored); index && *index < m_objects.size()) boxed = &m_objects[*index];
        const PropertyListValue& scalar = *boxed;
        switch (entry.kind) {
            case LegacyKind::Bool:
                if (const auto* b = scalar.asBool()) return LegacyValue(*b);
                // Integers serve as flags too: 0 is false and any other number, such as 5, is
                // true.
                if (const auto* i = scalar.asInteger()) return LegacyValue(*i != 0);
                break;
            case LegacyKind::Int:
                if (const auto* i = scalar.asInteger()) return LegacyValue(*i);
                if (const auto* b = scalar.asBool()) return LegacyValue(static_cast<std::int64_t>(*b));
                break;
            case LegacyKind::UInt:
                // A negative number is refused here; the cast would otherwise turn it into a very
                // large count.
                if (const auto* i = scalar.asInteger(); i && *i >= 0)
                    return LegacyValue(static_cast<std::uint64_t>(*i));
                break;
            case LegacyKind::Double:
                if (const auto* r = scalar.asReal()) return LegacyValue(*r);
                if (const auto* i = scalar.asInteger()) return LegacyValue(static_cast<double>(*i));
                break;
            default:
                // Uses the stored reference and not the unboxed entry, because only the lookup by
                // index applies sharing, cycle checks and the budget.
                return reference(stored, depth + 1);
        }
        return Base::makeUnexpected(fail(entry.key + " is not a number"));
    }

    // Held by reference, so the parsed property list must outlive the decoder.
    const PropertyListValue::Array& m_objects;
    const std::uint64_t m_budget;
    std::uint64_t m_spent = 0;
    std::vector<Decoded> m_decoded;
    std::map<std::size_t, std::shared_ptr<KQObject>> m_made;
    // Indexes of the models whose members are being read right now; it decides between weak and
    // strong pointers in object.
    std::set<std::size_t> m_inProgress;
};

// Builds the object table. Models are written once and shared by address, while each plain value
// gets an entry of its own, even when equal to an earlier one.
class Encoder {
public:
    std::size_t reference(const LegacyValue& value) {
        // Slot 0 always holds the null marker, so null needs no new entry.
        if (value.isNull()) return 0;
        if (auto object = value.object()) return encodeObject(*object);
        return std::visit(
            [&](const auto& v) -> std::size_t {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, bool> ||
                              std::is_same_v<V, std::int64_t> || std::is_same_v<V, double> ||
                              std::is_same_v<V, Foundation::Data>) {
                    return add(PropertyListValue(v));
                } else if constexpr (std::is_same_v<V, std::uint64_t>) {
                    return add(PropertyListValue(static_cast<std::int64_t>(v)));
                } else if constexpr (std::is_same_v<V, Foundation::Date>) {
                    return add(object("NSDate", {"NSDate", "NSObject"},
                                      {{"NS.time", PropertyListValue(v.timeIntervalSinceReferenceDate())}}));
                } else if constexpr (std::is_same_v<V, LegacyRange>) {
                    return add(object(
                        "NSValue", {"NSValue", "NSObject"},
                        {{"NS.special", PropertyListValue(rangeSpecial)},
                         {"NS.rangeval.location", PropertyListValue(static_cast<std::int64_t>(v.location))},
                         {"NS.rangeval.length", PropertyListValue(static_cast<std::int64_t>(v.length))}}));
                } else if constexpr (std::is_same_v<V, LegacyArray>) {
                    // The slot is reserved before the items are written, so a container comes
                    // ahead of its contents. For ["a", "b"] in a fresh encoder the list takes slot
                    // 1, the texts 2 and 3, and the class entry 4.
                    const auto slot = add(PropertyListValue());
                    PropertyListValue::Array items;
                    for (const auto& item : v) items.push_back(uid(reference(item)));
                    // Building the entry may append a class entry and move the table in memory.
                    // Assignment evaluates its right side first, so the slot is looked up only
                    // after that; a reference taken earlier could dangle.
                    m_objects[slot] = object("NSMutableArray", {"NSMutableArray", "NSArray", "NSObject"},
                                             {{"NS.objects", PropertyListValue(std::move(items))}});
                    return slot;
                } else if constexpr (std::is_same_v<V, LegacyDictionary>) {
                    const auto slot = add(PropertyListValue());
                    PropertyListValue::Array keys;
                    PropertyListValue::Array values;
                    for (const auto& [key, item] : v) {
                        // Each pass adds one key and one value, which keeps the two lists parallel
                        // as the decoder requires.
                        keys.push_back(uid(add(PropertyListValue(key))));
                        values.push_back(uid(reference(item)));
                    }
                    m_objects[slot] =
                        object("NSMutableDictionary", {"NSMutableDictionary", "NSDictionary", "NSObject"},
                               {{"NS.keys", PropertyListValue(std::move(keys))},
                                {"NS.objects", PropertyListValue(std::move(values))}});
                    return slot;
                } else {
                    // A stored alternative with no branch above is written as null.
                    return 0;
                }
            },
            value.storage);
    }

    // Moves the table out, so the encoder is of no further use and indexes handed out before refer
    // to the returned array.
    PropertyListValue::Array take() { return std::move(m_objects); }

private:
    std::size_t add(PropertyListValue value) {
        m_objects.push_back(std::move(value));
        return m_objects.size() - 1;
    }

    // One entry per class name, reused by all its instances; the chain passed on the first call is
    // the one that gets written.
    std::size_t classEntry(const std::string& name, const std::vector<std::string>& chain) {
        if (auto found = m_classes.find(name); found != m_classes.end()) return found->second;
        PropertyListValue::Array classes;
        for (const auto& c : chain) classes.emplace_back(c);
        const auto index = add(PropertyListValue(PropertyListValue::Dictionary{
            {"$classname", PropertyListValue(name)}, {"$classes", PropertyListValue(std::move(classes))}}));
        m_classes[name] = index;
        return index;
    }

    PropertyListValue object(const std::string& name, const std::vector<std::string>& chain,
                             PropertyListValue::Dictionary members) {
        members.set("$class", uid(classEntry(name, chain)));
        return PropertyListValue(std::move(members));
    }

    // Identity is the object's address, so two members that point to the same model yield one slot
    // and are shared again after decoding. The models must stay alive until encoding ends, or an
    // address could be reused.
    std::size_t encodeObject(const KQObject& model) {
        if (auto found = m_done.find(&model); found != m_done.end()) return found->second;
        const auto slot = add(PropertyListValue());
        // Noted before the members are walked: a member that leads back to this model then gets
        // its slot number instead of recursing forever.
        m_done[&model] = slot;
        PropertyListValue::Dictionary members;
        for (const auto& entry : model.archiveKeys()) {
            const auto* value = model.member(entry.key);
            // Unset members are left out, and the decoder skips keys it does not find.
            if (!value) continue;
            // Numbers and flags are written in place, the rest as references. The held alternative
            // must match the kind the model declares for the key, since std::get throws on a
            // mismatch.
            switch (entry.kind) {
                case LegacyKind::Bool:
                    members.set(entry.key, PropertyListValue(std::get<bool>(value->storage)));
                    break;
                case LegacyKind::Int:
                    members.set(entry.key, PropertyListValue(std::get<std::int64_t>(value->storage)));
                    break;
                case LegacyKind::UInt:
                    members.set(entry.key, PropertyListValue(static_cast<std::int64_t>(
                                              std::get<std::uint64_t>(value->storage))));
                    break;
                case LegacyKind::Double:
                    members.set(entry.key, PropertyListValue(std::get<double>(value->storage)));
                    break;
                default:
                    members.set(entry.key, uid(reference(*value)));
                    break;
            }
        }
        m_objects[slot] = object(model.archiveClassName(), model.archiveClassChain(), std::move(members));
        return slot;
    }

    // The marker has to be the first entry: reference returns 0 for null, and the decoder reads
    // null from slot 0 alone.
    PropertyListValue::Array m_objects{PropertyListValue("$null")};
    std::map<std::string, std::size_t> m_classes;
    std::map<const KQObject*, std::size_t> m_done;
};

}  // namespace

Base::Expected<LegacyValue, Base::Error> LegacyKeyedArchive::decode(const Foundation::Data& data,
                                                                    const std::string& key) {
    auto plist = Foundation::PropertyListSerialization::propertyList(data);
    if (!plist) return Base::makeUnexpected(plist.error());
    const auto* root = plist.value().asDictionary();
    const auto* objects = root ? root->find("$objects") : nullptr;
    const auto* top = root ? root->find("$top") : nullptr;
    // Checked up front because the code below dereferences both parts.
    if (!objects || !objects->asArray() || !top || !top->asDictionary()) {
        return Base::makeUnexpected(fail("not a keyed archive"));
    }
    const auto* ref = top->asDictionary()->find(key);
    // A missing key is not an error; the result is null, the same as for a stored null.
    if (!ref) return LegacyValue();
    // The budget follows the size of the raw data, not the number of table entries, which the
    // archive could fill with references to one another.
    Decoder decoder(*objects->asArray(), decodedByteBudget(data.count()));
    return decoder.reference(*ref, 0);
}

Base::Expected<Foundation::Data, Base::Error> LegacyKeyedArchive::encode(const LegacyValue& value,
                                                                         const std::string& key) {
    Encoder encoder;
    // Runs before the archive is assembled, as it fills the table and yields the index "$top"
    // needs. For the text "hi" under key "k" the table is ["$null", "hi"] and "$top" is {"k":
    // {"CF$UID": 1}}.
    const auto root = encoder.reference(value);
    PropertyListValue::Dictionary archive;
    archive.set("$archiver", PropertyListValue("NSKeyedArchiver"));
    archive.set("$version", PropertyListValue(std::int64_t{100000}));
    archive.set("$top", PropertyListValue(PropertyListValue::Dictionary{{key, uid(root)}}));
    archive.set("$objects", PropertyListValue(encoder.take()));
    return Foundation::PropertyListSerialization::data(PropertyListValue(std::move(archive)));
}

}  // namespace plexora
