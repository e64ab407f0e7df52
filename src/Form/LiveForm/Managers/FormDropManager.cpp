/*
 * Turns a drag-and-drop session into a value for one form field. The dragged data passes through
 * three stages: a loader picks one item and fetches it as a file or a contact card, a parse step
 * turns that into the field's kind of value, and deliver moves the result to the main queue.
 * dropInteraction chooses the parse step from the field's type and wraps the cell delegate in its
 * completion. The field travels with the load through each callback, so nothing is kept between
 * drops. A drop that cannot be used ends silently, without calling the completion.
 */
#include "Form/LiveForm/Managers/FormDropManager.h"

#include "Form/Cells/FormCellMediaDelegate.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Managers/FormMediaFunctions.h"
#include "Form/LiveForm/Managers/ManagerSupport.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/ContactElements.h"
#include "Form/LiveForm/ViewModel/FileStringParser.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "AVFoundation/AVAsset.h"
#include "Contacts/CNContactVCardSerialization.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/FileManager.h"
#include "Foundation/URL.h"
#include "UIKit/UIDropInteraction.h"
#include "UIKit/UIImage.h"

#include <filesystem>

namespace plexora {

using RIRavaRodidirov::FieldType;
using UIKit::NSItemProvider;
using UIKit::UIDropSession;

namespace {

// The provider is held by shared pointer, so the chosen item can be used without the session it
// came from.
struct DropItem {
    std::shared_ptr<NSItemProvider> provider;
    std::string identifier;
};

// The first item that offers one of the identifiers, each tried in order on
// an item before the next item: a drop delivers one item at most.
std::optional<DropItem> firstItem(const UIDropSession& session, const std::vector<std::string>& identifiers) {
    // Item order wins over identifier order. With identifiers {image, PDF} and a drag of a PDF
    // followed by a picture, the PDF is returned, because both identifiers are tried on it before
    // the picture is looked at.
    for (const auto& item : session.items()) {
        if (!item.itemProvider) continue;
        for (const auto& identifier : identifiers)
            if (item.itemProvider->hasItemConformingToTypeIdentifier(identifier))
                return DropItem{item.itemProvider, identifier};
    }
    return std::nullopt;
}

// Hands a parsed result to the completion on the main queue. The completion, the field and the
// values are captured by copy, because the load callback that calls this has usually returned, and
// its locals are gone, by the time the queued block runs. An empty completion queues nothing.
template <typename... Value>
void deliver(const FormDropManager::Completion<Value...>& completion, const FieldViewModel& viewModel,
             Value... value) {
    if (!completion) return;
    Dispatch::DispatchQueue::main().async(
        [completion, viewModel, value...] { completion(viewModel, value...); });
}

// Which preview droppedFile makes: one from the file's own bytes, one from a movie frame, or none
// at all.
enum class DropPreview : unsigned char { picture, videoFrame, none };

// A dropped file as the field's file: its size read before a byte is, its
// name and extension from the file's name, a low-quality JPEG preview of a
// picture or of the movie's first shown frame. None for a file that cannot
// be read or is over the file limit.
std::optional<MediaMetaData> droppedFile(const std::string& path, DropPreview preview) {
    std::error_code error;
    // The error_code form reports a missing or unreadable file through error instead of throwing.
    // A file of exactly the limit passes; one byte more is refused before its contents are loaded.
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > std::uintmax_t(kFileFieldSizeLimit)) return std::nullopt;
    auto bytes = Foundation::FileManager::defaultManager().contents(path);
    // The size is checked again on the bytes actually loaded, since the file could have changed
    // after its size was asked for.
    if (!bytes || bytes->count() > std::size_t(kFileFieldSizeLimit)) return std::nullopt;
    std::optional<RIRavaRodidirov::Bytes> previewData;
    if (preview == DropPreview::picture) {
        previewData = MediaMetaData::jpegThumbnail(bytes->vector());
    } else if (preview == DropPreview::videoFrame) {
        // The frame is taken from the path, not from the loaded bytes. A movie without a usable
        // frame is still accepted, with no preview.
        if (auto frame = FormVideoManager::imageForVideo(path)) previewData = jpegPreview(*frame);
    }
    const auto url = Foundation::URL::fileURLWithPath(path);
    const std::string last = url.lastPathComponent();
    // When the parser finds no name, the whole last path component serves as the name; when it
    // finds no extension, the extension is empty. The bytes are moved, not copied, as they can run
    // to the full file limit.
    return MediaMetaData(
        FileStringParser::fileName(last).value_or(last), FileStringParser::fileExtension(last).value_or(""),
        std::move(bytes->mutableVector()), std::move(previewData), mediaType(url.absoluteString()));
}

// Common loader of the picture, file, audio and video drops. It returns at once; read runs later,
// and only if the provider produced a path. A missing field or an item that does not fit ends it
// without a callback.
void loadFile(const UIDropSession& session, const std::vector<std::string>& identifiers,
              const FieldViewModel& viewModel,
              std::function<void(const std::string& path, const FieldViewModel& viewModel)> read) {
    if (!viewModel) return;
    const auto item = firstItem(session, identifiers);
    if (!item) return;
    // read is called inside the handler and has to finish with the path there: the item provider
    // removes its temporary copy once the handler returns. This is why the parse steps read the
    // file first and only then queue the delivery.
    item->provider->loadFileRepresentationForTypeIdentifier(
        item->identifier, [viewModel, read](const std::optional<std::string>& path, const Base::Error&) {
            if (path) read(*path, viewModel);
        });
}

// Counterpart of loadFile for contact cards, used by the name, address, phone and e-mail drops. It
// asks for the data in memory instead of a file, since the card is parsed straight from its bytes.
void loadContact(
    const UIDropSession& session, const FieldViewModel& viewModel,
    std::function<void(const Contacts::CNContact& contact, const FieldViewModel& viewModel)> read) {
    if (!viewModel) return;
    const auto item = firstItem(session, {UIKit::kUTTypeVCard});
    if (!item) return;
    item->provider->loadDataRepresentationForTypeIdentifier(
        item->identifier, [viewModel, read](const std::optional<Foundation::Data>& data, const Base::Error&) {
            if (!data) return;
            const auto contacts = Contacts::CNContactVCardSerialization::contactsWithData(data->vector());
            // A card file can hold several contacts; the first one fills the field and the others
            // are ignored. Data that does not parse, or parses to no contact, ends the drop.
            if (contacts && !contacts->empty()) read(contacts->front(), viewModel);
        });
}

}  // namespace

// An empty list means the field takes no drops. canHandle uses the list to accept a drag, and
// parseFile and parseVideo use it again to choose the item, so a type added here for those two
// kinds is both offered and loaded. The other parse steps name their identifier themselves and
// must be kept in step with this list.
std::vector<std::string> FormDropManager::dropIdentifiers(const FieldViewModel& viewModel) {
    using namespace UIKit;
    if (!viewModel) return {};
    switch (viewModel->fieldType()) {
        case FieldType::email:
        case FieldType::phoneNumber:
        case FieldType::name:
        case FieldType::address:
            return {kUTTypeVCard};
        case FieldType::image:
            return {kUTTypeImage};
        case FieldType::fileUpload:
            // The order decides which representation is loaded when an item offers several: a
            // picture that also offers a file URL is loaded as a picture, because the image
            // identifier comes first.
            return {kUTTypeImage, kUTTypeVCard, kUTTypeMovie,  kUTTypeVideo,
                    kUTTypePDF,   kUTTypeAudio, kUTTypeFileURL};
        case FieldType::audio:
            return {kUTTypeAudio};
        case FieldType::video:
            return {kUTTypeMovie, kUTTypeVideo};
        default:
            return {};
    }
}

bool FormDropManager::canHandle(const UIDropSession& session, const FieldViewModel& viewModel) {
    // A field the person may not change takes nothing.
    if (!viewModel || viewModel->shouldDisableDisplay()) return false;
    // Fields of a kind without identifiers are turned away here, before the session is asked about
    // its items.
    const auto identifiers = dropIdentifiers(viewModel);
    if (identifiers.empty() || session.items().empty()) return false;
    return session.hasItemsConformingToTypeIdentifiers(identifiers);
}

// Carries out the drop. The session is read only during this call, to pick the item, while the
// delegate is captured by shared pointer and so stays alive until the load has ended. The disabled
// check is repeated here, so the rule holds even if canHandle was not asked first.
void FormDropManager::dropInteraction(UIKit::UIDropInteraction* interaction,
                                      const std::shared_ptr<UIDropSession>& session,
                                      std::shared_ptr<FormCellDelegate> delegate,
                                      const FieldViewModel& viewModel) {
    if (!viewModel || !session || viewModel->shouldDisableDisplay()) return;
    // Shared ending of the four media kinds. Pictures and files pass no length; audio and video
    // pass the one their parse step worked out. A field that is not a media field yields a null
    // typed pointer and the drop is discarded.
    auto media = [delegate](const FieldViewModel& field, const MediaMetaData& file,
                            const std::optional<RecordLimit>& length) {
        const auto* typed = field.as<MediaFieldViewModelProtocol>();
        if (typed && delegate) delegate->dropMedia(file, length, std::nullopt, *typed);
    };
    switch (viewModel->fieldType()) {
        case FieldType::email:
            return parseEmail(interaction, *session, viewModel,
                              [delegate](const FieldViewModel& field, const std::string& email) {
                                  // The field is narrowed to the type the delegate expects when
                                  // the value arrives. The pointer refers into field, so it is
                                  // used only within this call.
                                  const auto* typed = field.as<SingleLineViewModel>();
                                  if (typed && delegate) delegate->dropEmail(email, *typed);
                              });
        case FieldType::phoneNumber:
            return parsePhoneNumber(interaction, *session, viewModel,
                                    [delegate](const FieldViewModel& field,
                                               const std::optional<RIRavaRodidirov::Choice>& callingCode,
                                               const std::string& number) {
                                        const auto* typed = field.as<PhoneNumberViewModel>();
                                        if (typed && delegate)
                                            delegate->dropPhoneNumber(number, callingCode, *typed);
                                    });
        case FieldType::name:
            return parseName(interaction, *session, viewModel,
                             [delegate](const FieldViewModel& field, const NameElements& name) {
                                 const auto* typed = field.as<NameViewModel>();
                                 if (typed && delegate) delegate->dropName(name, *typed);
                             });
        case FieldType::address:
            return parseAddress(
                interaction, *session, viewModel,
                [delegate](const FieldViewModel& field, const RIRavaRodidirov::AddressElements& address) {
                    const auto* typed = field.as<AddressViewModel>();
                    if (typed && delegate) delegate->dropAddress(address, *typed);
                });
        case FieldType::image:
            return parseImage(interaction, *session, viewModel,
                              [media](const FieldViewModel& field, const MediaMetaData& file) {
                                  media(field, file, std::nullopt);
                              });
        case FieldType::fileUpload:
            return parseFile(interaction, *session, viewModel,
                             [media](const FieldViewModel& field, const MediaMetaData& file) {
                                 media(field, file, std::nullopt);
                             });
        case FieldType::audio:
            return parseAudio(interaction, *session, viewModel,
                              [media](const FieldViewModel& field, const MediaMetaData& file,
                                      const RecordLimit& length) { media(field, file, length); });
        case FieldType::video:
            return parseVideo(interaction, *session, viewModel,
                              [media](const FieldViewModel& field, const MediaMetaData& file,
                                      const RecordLimit& length) { media(field, file, length); });
        default:
            return;
    }
}

void FormDropManager::parseImage(UIKit::UIDropInteraction*, const UIDropSession& session,
                                 const FieldViewModel& viewModel, Completion<MediaMetaData> completion) {
    loadFile(session, {UIKit::kUTTypeImage}, viewModel,
             [completion](const std::string& path, const FieldViewModel& field) {
                 if (auto file = droppedFile(path, DropPreview::picture)) deliver(completion, field, *file);
             });
}

void FormDropManager::parseFile(UIKit::UIDropInteraction*, const UIDropSession& session,
                                const FieldViewModel& viewModel, Completion<MediaMetaData> completion) {
    // The identifiers come from the field itself, so a file field accepts its full list. A missing
    // field gives an empty list, and loadFile then stops.
    loadFile(session, dropIdentifiers(viewModel), viewModel,
             [completion](const std::string& path, const FieldViewModel& field) {
                 // The picture preview is asked for whatever the file's type, so a PDF or a sound
                 // goes through the same thumbnail step as a photo.
                 if (auto file = droppedFile(path, DropPreview::picture)) deliver(completion, field, *file);
             });
}

void FormDropManager::parseAudio(UIKit::UIDropInteraction*, const UIDropSession& session,
                                 const FieldViewModel& viewModel,
                                 Completion<MediaMetaData, RecordLimit> completion) {
    loadFile(session, {UIKit::kUTTypeAudio}, viewModel,
             [completion](const std::string& path, const FieldViewModel& field) {
                 auto file = droppedFile(path, DropPreview::none);
                 if (!file) return;
                 // Sound no player reads still arrives, with no length.
                 const auto seconds = file->data ? AVFoundation::duration(*file->data) : std::nullopt;
                 // A duration that RecordLimit cannot represent is treated like an unreadable one:
                 // the sound is delivered with a default RecordLimit.
                 const auto length = seconds ? RecordLimit::fromDuration(*seconds) : std::nullopt;
                 deliver(completion, field, *file, length.value_or(RecordLimit{}));
             });
}

void FormDropManager::parseVideo(UIKit::UIDropInteraction*, const UIDropSession& session,
                                 const FieldViewModel& viewModel,
                                 Completion<MediaMetaData, RecordLimit> completion) {
    loadFile(session, dropIdentifiers(viewModel), viewModel,
             [completion](const std::string& path, const FieldViewModel& field) {
                 // A movie whose length cannot be read is not taken: the
                 // field's limit could not be held to it.
                 const auto seconds = AVFoundation::duration(path);
                 // The length is settled from the path before droppedFile loads the movie, so a
                 // movie that is refused here never has its bytes read into memory.
                 const auto length = seconds ? RecordLimit::fromDuration(*seconds) : std::nullopt;
                 if (!length) return;
                 if (auto file = droppedFile(path, DropPreview::videoFrame))
                     deliver(completion, field, *file, *length);
             });
}

void FormDropManager::parseAddress(UIKit::UIDropInteraction*, const UIDropSession& session,
                                   const FieldViewModel& viewModel,
                                   Completion<RIRavaRodidirov::AddressElements> completion) {
    loadContact(session, viewModel,
                [completion](const Contacts::CNContact& contact, const FieldViewModel& field) {
                    // A contact without a usable address delivers nothing, which leaves the field
                    // as it was.
                    if (auto address = addressElements(contact)) deliver(completion, field, *address);
                });
}

void FormDropManager::parseName(UIKit::UIDropInteraction*, const UIDropSession& session,
                                const FieldViewModel& viewModel, Completion<NameElements> completion) {
    loadContact(session, viewModel,
                [completion](const Contacts::CNContact& contact, const FieldViewModel& field) {
                    // Unlike the other contact drops there is no check here: whatever name
                    // elements the contact gives are delivered.
                    deliver(completion, field, nameElements(contact));
                });
}

void FormDropManager::parsePhoneNumber(
    UIKit::UIDropInteraction*, const UIDropSession& session, const FieldViewModel& viewModel,
    Completion<std::optional<RIRavaRodidirov::Choice>, std::string> completion) {
    loadContact(session, viewModel,
                [completion](const Contacts::CNContact& contact, const FieldViewModel& field) {
                    // The field is passed along because splitting the number depends on it: a
                    // phone field can already show a calling code, which is then taken out of the
                    // number.
                    if (auto parsed = FormContactsManager::firstPhoneNumber(contact, field))
                        deliver(completion, field, parsed->callingCode, parsed->phoneNumber);
                });
}

void FormDropManager::parseEmail(UIKit::UIDropInteraction*, const UIDropSession& session,
                                 const FieldViewModel& viewModel, Completion<std::string> completion) {
    loadContact(session, viewModel,
                [completion](const Contacts::CNContact& contact, const FieldViewModel& field) {
                    // Only the first address counts. If it is empty the drop ends, even when the
                    // contact has a second one.
                    if (contact.emailAddresses.empty() || contact.emailAddresses.front().value.empty())
                        return;
                    deliver(completion, field, contact.emailAddresses.front().value);
                });
}

}  // namespace plexora
