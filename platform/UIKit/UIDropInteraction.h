#pragma once
// Drag and drop onto a view: the item providers a drop carries (each offers
// its content under type identifiers, loaded later on a background queue),
// the session that holds them, and the interaction a view puts on itself to
// be asked whether it takes a drop and to receive it. A view keeps its drop
// interactions; the interaction holds its delegate weakly.

#include "Base/Error.h"
#include "Foundation/Data.h"
#include "UIKit/UTType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UIView;

bool UTTypeConformsTo(const std::string& type, const std::string& conformsTo);

class NSItemProvider {
public:
    // The file's path; it exists only until the handler returns.
    using FileHandler = std::function<void(const std::optional<std::string>& path, const Base::Error& error)>;
    using DataHandler =
        std::function<void(const std::optional<Foundation::Data>& data, const Base::Error& error)>;

    NSItemProvider();
    ~NSItemProvider();

    // Offers bytes under a type, each registration in order of preference.
    void registerData(std::string typeIdentifier, Foundation::Data data, std::string suggestedName = {});
    // Offers a file on disk under a type; its loads hand out the file itself.
    void registerFile(std::string typeIdentifier, std::string path);
    const std::vector<std::string>& registeredTypeIdentifiers() const { return m_types; }
    bool hasItemConformingToTypeIdentifier(const std::string& typeIdentifier) const;

    // The first registration conforming to the type, copied into a file
    // named after the suggested name in a folder of its own, handed to the
    // handler on a background queue and removed once it returns.
    void loadFileRepresentationForTypeIdentifier(const std::string& typeIdentifier,
                                                 FileHandler handler) const;
    // Its bytes, on a background queue.
    void loadDataRepresentationForTypeIdentifier(const std::string& typeIdentifier,
                                                 DataHandler handler) const;

private:
    struct Registration {
        std::string type;
        Foundation::Data data;
        std::string name;
        std::string path;  // a file registration's
    };
    const Registration* find(const std::string& typeIdentifier) const;

    std::vector<std::string> m_types;
    std::vector<Registration> m_registrations;
};

struct UIDragItem {
    std::shared_ptr<NSItemProvider> itemProvider;
};

class UIDropSession {
public:
    explicit UIDropSession(std::vector<UIDragItem> items) : m_items(std::move(items)) {}
    const std::vector<UIDragItem>& items() const { return m_items; }
    // True when an item conforms to one of the types.
    bool hasItemsConformingToTypeIdentifiers(const std::vector<std::string>& types) const;

private:
    std::vector<UIDragItem> m_items;
};

enum class UIDropOperation : unsigned char { cancel = 0, forbidden = 1, copy = 2, move = 3 };

struct UIDropProposal {
    UIDropOperation operation = UIDropOperation::cancel;
};

class UIDropInteraction;

class UIDropInteractionDelegate {
public:
    virtual ~UIDropInteractionDelegate();
    virtual bool dropInteractionCanHandle(UIDropInteraction& interaction, const UIDropSession& session) = 0;
    virtual UIDropProposal dropInteractionSessionDidUpdate(UIDropInteraction& interaction,
                                                           const UIDropSession& session) = 0;
    virtual void dropInteractionPerformDrop(UIDropInteraction& interaction,
                                            const std::shared_ptr<UIDropSession>& session) = 0;
};

class UIDropInteraction {
public:
    explicit UIDropInteraction(std::weak_ptr<UIDropInteractionDelegate> delegate);
    ~UIDropInteraction();
    std::shared_ptr<UIDropInteractionDelegate> delegate() const { return m_delegate.lock(); }
    // The view it was added to; none before.
    UIView* view() const { return m_view; }

    // Keeps the interaction on the view.
    static void add(UIView& view, std::shared_ptr<UIDropInteraction> interaction);
    static std::vector<std::shared_ptr<UIDropInteraction>> interactions(const UIView& view);

    // What the system does with a drop over the view: the nearest view up
    // from it with an interaction is asked whether it takes the session and
    // which operation it proposes, and receives it on copy or move. The
    // proposal made; cancel when no view takes it.
    static UIDropProposal deliver(UIView& view, const std::shared_ptr<UIDropSession>& session);

private:
    std::weak_ptr<UIDropInteractionDelegate> m_delegate;
    UIView* m_view = nullptr;
};

}  // namespace UIKit
