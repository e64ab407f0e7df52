#pragma once
// A media or AR field's request to the manager of its kind, as a value: the
// field (its kind picks the manager), what was asked of it, where it was
// tapped, and the one delegate the manager answers. The form and the row
// editor ask the router with the same value, so a new media kind is one case
// of the router's switch instead of a method per kind on every side.

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <variant>

namespace plexora {

class FormMediaManagerDelegate;
enum class MediaInputType : unsigned char;
enum class MediaOutputType : unsigned char;
enum class AROutputType : unsigned char;

// The managers a media request can reach, one per kind that has one.
enum class MediaManagerKind : unsigned char { image, file, signature, audio, video, ar };

struct MediaRequest {
    // A tap on the field itself: its kind's sheet of inputs or actions.
    struct Sheet {
        bool operator==(const Sheet&) const = default;
    };
    // The sheet, one input of an empty field (camera, files, …), one action
    // on a media value shown (view, remove, edit), or one on an AR model.
    using Action = std::variant<Sheet, MediaInputType, MediaOutputType, AROutputType>;

    FieldViewModel field;
    Action action = Sheet{};
    std::shared_ptr<UIKit::UIView> referenceView;
    std::weak_ptr<FormMediaManagerDelegate> delegate;

    // Whether the field's kind has a manager offering the action: every
    // media kind and AR show a sheet; image, file and video fields take
    // inputs; media values take media actions and AR models AR actions.
    bool opensManager() const;
    // The manager of the field's kind; none for kinds without one.
    std::optional<MediaManagerKind> managerKind() const;
};

}  // namespace plexora
