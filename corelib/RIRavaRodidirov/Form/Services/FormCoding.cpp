#include "RIRavaRodidirov/Form/Services/FormCoding.h"

#include "Promise/Promise.h"

#include <atomic>
#include <map>
#include <mutex>

namespace RIRavaRodidirov {

namespace {

constexpr std::string_view magic = "PLXFORM1:";

struct Snapshots {
    std::mutex mutex;
    std::map<std::uint64_t, FormEncoderItem> items;
    std::optional<FormEncoderItem> store;
    std::uint64_t next = 1;
};

Snapshots& snapshots() {
    static auto* shared = new Snapshots();
    return *shared;
}

std::optional<std::uint64_t> snapshotId(const Bytes& data) {
    const std::string text(data.begin(), data.end());
    if (text.size() <= magic.size() || text.compare(0, magic.size(), magic) != 0) return std::nullopt;
    std::uint64_t id = 0;
    for (char c : text.substr(magic.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return id;
}

FormDecoderItem decoderItem(const FormEncoderItem& item) {
    return FormDecoderItem{item.form, item.form};
}

Base::Error codingError(std::string message) {
    return Base::makeError<FormCodingError>(std::move(message));
}

}  // namespace

FormEncoder::FormEncoder(FormEncoderItem item) : m_item(std::move(item)) {}

Base::Expected<Bytes, Base::Error> FormEncoder::encodedData() const {
    auto& shared = snapshots();
    std::lock_guard lock(shared.mutex);
    const auto id = shared.next++;
    shared.items.emplace(id, m_item);
    const std::string text = std::string(magic) + std::to_string(id);
    return Bytes(text.begin(), text.end());
}

Base::Expected<bool, Base::Error> FormEncoder::storeInStore() const {
    auto& shared = snapshots();
    std::lock_guard lock(shared.mutex);
    shared.store = m_item;
    return true;
}

Base::Expected<Promises::Promise<FormDecoderItem>, Base::Error> FormDecoder::decode(const Bytes& data) const {
    const auto id = snapshotId(data);
    if (!id) return Base::makeUnexpected(codingError("The data is not an encoded form."));
    auto& shared = snapshots();
    std::lock_guard lock(shared.mutex);
    const auto found = shared.items.find(*id);
    if (found == shared.items.end())
        return Base::makeUnexpected(codingError("The encoded form is no longer held."));
    return Promises::Promise<FormDecoderItem>::value(decoderItem(found->second));
}

Base::Expected<Promises::Promise<FormDecoderItem>, Base::Error> FormDecoder::decodeFromStore() const {
    auto& shared = snapshots();
    std::lock_guard lock(shared.mutex);
    if (!shared.store) return Promises::Promise<FormDecoderItem>::error(codingError("No form is stored."));
    return Promises::Promise<FormDecoderItem>::value(decoderItem(*shared.store));
}

Base::Expected<bool, Base::Error> FormDecoder::removeFromStore() const {
    auto& shared = snapshots();
    std::lock_guard lock(shared.mutex);
    shared.store.reset();
    return true;
}

bool FormDecoder::storeHoldsForm() {
    auto& shared = snapshots();
    std::lock_guard lock(shared.mutex);
    return shared.store.has_value();
}

}  // namespace RIRavaRodidirov
