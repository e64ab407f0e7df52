/*
 * Encodes a form item to bytes or to a single file, and decodes either one back into a form paired
 * with its starting copy. FormEncoder and FormDecoder share no object; they meet only in the path
 * that storePath builds, so a later save replaces the earlier one. Failures come back in the outer
 * Expected, except an empty store, which is reported through a rejected promise.
 */
#include "RIRavaRodidirov/Form/Services/FormCoding.h"

#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Promise/Promise.h"

namespace RIRavaRodidirov {

namespace {

// The store is one file in the application's support folder, so a form
// saved by one run of the process is there for the next.
std::string storePath() {
    return Foundation::FileManager::defaultManager().applicationSupportDirectory() +
           "/FormStore/SavedForm.json";
}

// The same form fills both slots, so a form just read back equals the one it is compared against.
// The item's link names and client data are not carried over.
FormDecoderItem decoderItem(const FormEncoderItem& item) {
    return FormDecoderItem{item.form, item.form};
}

Base::Error codingError(std::string message) {
    return Base::makeError<FormCodingError>(std::move(message));
}

// An Expected can carry an empty error, so the pointer is tested before it is asked for a text.
std::string describe(const Base::Error& error) {
    return error ? error->localizedDescription() : std::string("unknown error");
}

// The view borrows the bytes without copying them, so `data` must outlive the call.
Base::Expected<FormEncoderItem, Base::Error> decodeBytes(const Bytes& data) {
    return FormEncoderItem::decode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

// Moves an unreadable saved form out of the store's way under a name of its
// own, so the next save works and nothing is lost.
std::string keepAside(const std::string& path) {
    // Dropping the last 5 characters removes ".json", so the path must end in it. If
    // "SavedForm.unreadable-1.json" is taken, n becomes 2 and that name is tried. A failed move
    // ends the search rather than trying further names.
    const auto& files = Foundation::FileManager::defaultManager();
    for (int n = 1; n < 1000; ++n) {
        const std::string aside =
            path.substr(0, path.size() - 5) + ".unreadable-" + std::to_string(n) + ".json";
        if (files.fileExists(aside, nullptr)) continue;
        if (files.moveItem(path, aside)) return aside;
        break;
    }
    // Reached when the move failed or all 999 names are taken. The file is still at its old place,
    // so the message built from this result names where it really is.
    return path;
}

}  // namespace

FormEncoder::FormEncoder(FormEncoderItem item) : m_item(std::move(item)) {}

Base::Expected<Bytes, Base::Error> FormEncoder::encodedData() const {
    const std::string text = m_item.encoded();
    return Bytes(text.begin(), text.end());
}

Base::Expected<bool, Base::Error> FormEncoder::storeInStore() const {
    const std::string path = storePath();
    const auto& files = Foundation::FileManager::defaultManager();
    // Cuts at the last slash, leaving the "FormStore" folder, which has to exist before the file
    // can be written.
    const std::string folder = path.substr(0, path.rfind('/'));
    if (auto made = files.createDirectory(folder); !made) return Base::makeUnexpected(made.error());
    const std::string text = m_item.encoded();
    auto written =
        files.writeAtomically(path, Foundation::Data(std::vector<std::uint8_t>(text.begin(), text.end())));
    if (!written) return Base::makeUnexpected(written.error());
    return true;
}

Base::Expected<Promises::Promise<FormDecoderItem>, Base::Error> FormDecoder::decode(const Bytes& data) const {
    auto item = decodeBytes(data);
    if (!item)
        return Base::makeUnexpected(
            codingError("The data is not an encoded form: " + describe(item.error())));
    return Promises::Promise<FormDecoderItem>::value(decoderItem(*item));
}

Base::Expected<Promises::Promise<FormDecoderItem>, Base::Error> FormDecoder::decodeFromStore() const {
    const std::string path = storePath();
    const auto& files = Foundation::FileManager::defaultManager();
    if (!files.fileExists(path, nullptr))
        return Promises::Promise<FormDecoderItem>::error(codingError("No form is stored."));
    const auto contents = files.contents(path);
    // A file that cannot be opened gets an error of its own here, so it takes the same road as one
    // with bad content: moved aside, then reported.
    auto item = contents ? decodeBytes(contents->vector())
                         : Base::Expected<FormEncoderItem, Base::Error>(
                               Base::makeUnexpected(codingError("it cannot be opened")));
    if (!item) {
        const std::string aside = keepAside(path);
        return Base::makeUnexpected(codingError("The saved form cannot be read (" + describe(item.error()) +
                                                "); it is kept at " + aside + "."));
    }
    return Promises::Promise<FormDecoderItem>::value(decoderItem(*item));
}

Base::Expected<bool, Base::Error> FormDecoder::removeFromStore() const {
    const std::string path = storePath();
    const auto& files = Foundation::FileManager::defaultManager();
    // An empty store counts as success, so removing twice does no harm.
    if (!files.fileExists(path, nullptr)) return true;
    if (auto removed = files.removeItem(path); !removed) return Base::makeUnexpected(removed.error());
    return true;
}

// Tests only that the file exists; decodeFromStore can still fail on its content.
bool FormDecoder::storeHoldsForm() {
    return Foundation::FileManager::defaultManager().fileExists(storePath(), nullptr);
}

}  // namespace RIRavaRodidirov
