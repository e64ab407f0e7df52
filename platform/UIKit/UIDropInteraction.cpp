/*
 * Covers the receiving side of a drop: type matching, item providers that hand over data or files,
 * and delivery to a view's interactions. A provider keeps its registrations in order, and both
 * load methods pick the first that conforms to the requested type, then call the handler on a
 * global queue. Delivery climbs the superviews until an interaction with a living delegate decides
 * the outcome.
 */
#include "UIKit/UIDropInteraction.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/FileManager.h"
#include "UIKit/UIView.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <utility>

namespace UIKit {

// Climbs from the type towards its parents, so the relation runs one way: "public.heic" conforms
// to kUTTypeImage, but not the reverse. A type without a row in the table conforms only to itself.
bool UTTypeConformsTo(const std::string& type, const std::string& conformsTo) {
    if (type == conformsTo) return true;
    // The child → parent edges of the kinds the stand-in knows.
    static const std::pair<const char*, const char*> parents[] = {
        {kUTTypeJPEG, kUTTypeImage},           {kUTTypePNG, kUTTypeImage},
        {"public.heic", kUTTypeImage},         {kUTTypeMPEG4, kUTTypeMovie},
        {kUTTypeQuickTimeMovie, kUTTypeMovie}, {kUTTypeVideo, kUTTypeMovie},
        {kUTTypeMPEG4Audio, kUTTypeAudio},     {"public.mp3", kUTTypeAudio},
        {"com.apple.m4a-audio", kUTTypeAudio},
    };
    for (const auto& [child, parent] : parents)
        if (type == child) return UTTypeConformsTo(parent, conformsTo);
    return false;
}

NSItemProvider::NSItemProvider() = default;
NSItemProvider::~NSItemProvider() = default;

void NSItemProvider::registerData(std::string typeIdentifier, Foundation::Data data,
                                  std::string suggestedName) {
    // Copied here because the next line moves the identifier away.
    m_types.push_back(typeIdentifier);
    m_registrations.push_back({std::move(typeIdentifier), std::move(data), std::move(suggestedName)});
}

void NSItemProvider::registerFile(std::string typeIdentifier, std::string path) {
    m_types.push_back(typeIdentifier);
    // A path that is not empty is what marks a registration as a file; the load methods test for
    // it.
    m_registrations.push_back({std::move(typeIdentifier), {}, {}, std::move(path)});
}

bool NSItemProvider::hasItemConformingToTypeIdentifier(const std::string& typeIdentifier) const {
    return find(typeIdentifier) != nullptr;
}

// Registration order is the order of preference: if a JPEG and then a PNG are registered, a
// request for kUTTypeImage gets the JPEG. The pointer leads into the vector, so a later
// registration can invalidate it.
const NSItemProvider::Registration* NSItemProvider::find(const std::string& typeIdentifier) const {
    for (const auto& registration : m_registrations)
        if (UTTypeConformsTo(registration.type, typeIdentifier)) return &registration;
    return nullptr;
}

void NSItemProvider::loadFileRepresentationForTypeIdentifier(const std::string& typeIdentifier,
                                                             FileHandler handler) const {
    const Registration* found = find(typeIdentifier);
    std::optional<Registration> copy;
    // The block runs later, when the provider may have changed or gone, so it takes its own copy
    // instead of the pointer.
    if (found) copy = *found;
    Dispatch::DispatchQueue::global().async([copy = std::move(copy), handler = std::move(handler)] {
        if (!copy) {
            handler(std::nullopt, Base::makeError<Base::GenericError>("No item of that type"));
            return;
        }
        // A registered file is passed on under its own path, without a copy, and is not deleted
        // afterwards.
        if (!copy->path.empty()) {
            handler(copy->path, nullptr);
            return;
        }
        // Shared by all providers in the process. With the process id it gives each load its own
        // folder, such as "Drop-412-1", so items with the same suggested name do not collide.
        static std::atomic<int> serial{0};
        const std::filesystem::path folder =
            std::filesystem::path(Foundation::FileManager::defaultManager().temporaryDirectory()) /
            ("Drop-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const auto path = folder / (copy->name.empty() ? std::string("item") : copy->name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the handler opens the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(copy->data.bytes()), std::streamsize(copy->data.count()));
        handler(path.string(), nullptr);
        // The file lasts only as long as the handler call; a handler that needs it later must copy
        // or move it before returning.
        std::filesystem::remove_all(folder, error);
    });
}

void NSItemProvider::loadDataRepresentationForTypeIdentifier(const std::string& typeIdentifier,
                                                             DataHandler handler) const {
    const Registration* found = find(typeIdentifier);
    std::optional<Foundation::Data> data;
    // Contents are fetched on the calling thread, including the read of a registered file; only
    // the handler call is queued. With no match, data stays empty and the handler receives the
    // error.
    if (found)
        data = found->path.empty() ? found->data
                                   : Foundation::FileManager::defaultManager().contents(found->path);
    Dispatch::DispatchQueue::global().async([data = std::move(data), handler = std::move(handler)] {
        if (data)
            handler(data, nullptr);
        else
            handler(std::nullopt, Base::makeError<Base::GenericError>("No item of that type"));
    });
}

// One item matching one of the types is enough. Items without a provider are passed over, and an
// empty type list gives false.
bool UIDropSession::hasItemsConformingToTypeIdentifiers(const std::vector<std::string>& types) const {
    return std::any_of(m_items.begin(), m_items.end(), [&](const UIDragItem& item) {
        return item.itemProvider && std::any_of(types.begin(), types.end(), [&](const std::string& type) {
                   return item.itemProvider->hasItemConformingToTypeIdentifier(type);
               });
    });
}

UIDropInteractionDelegate::~UIDropInteractionDelegate() = default;

UIDropInteraction::UIDropInteraction(std::weak_ptr<UIDropInteractionDelegate> delegate)
    : m_delegate(std::move(delegate)) {}
UIDropInteraction::~UIDropInteraction() = default;

namespace {
// Its address identifies the list among a view's associated objects.
const char kDropInteractionsKey = 0;
using DropInteractions = std::vector<std::shared_ptr<UIDropInteraction>>;
}  // namespace

void UIDropInteraction::add(UIView& view, std::shared_ptr<UIDropInteraction> interaction) {
    auto list = view.associated<DropInteractions>(&kDropInteractionsKey);
    if (!list) {
        list = std::make_shared<DropInteractions>();
        view.setAssociatedObject(&kDropInteractionsKey, list);
    }
    interaction->m_view = &view;
    list->push_back(std::move(interaction));
}

std::vector<std::shared_ptr<UIDropInteraction>> UIDropInteraction::interactions(const UIView& view) {
    auto list = view.associated<DropInteractions>(&kDropInteractionsKey);
    return list ? *list : DropInteractions{};
}

// Delegates that are gone are skipped, but the first living one settles the matter: if it refuses,
// a default proposal is returned and no superview is asked.
UIDropProposal UIDropInteraction::deliver(UIView& view, const std::shared_ptr<UIDropSession>& session) {
    for (UIView* target = &view; target; target = target->superview()) {
        for (const auto& interaction : interactions(*target)) {
            auto delegate = interaction->delegate();
            if (!delegate) continue;
            if (!delegate->dropInteractionCanHandle(*interaction, *session)) return {};
            const UIDropProposal proposal = delegate->dropInteractionSessionDidUpdate(*interaction, *session);
            // Only copy and move carry out the drop; with another operation the proposal is
            // returned and nothing is performed. The delegate gets the shared pointer, so it can
            // keep the session beyond this call.
            if (proposal.operation == UIDropOperation::copy || proposal.operation == UIDropOperation::move)
                delegate->dropInteractionPerformDrop(*interaction, session);
            return proposal;
        }
    }
    return {};
}

}  // namespace UIKit
