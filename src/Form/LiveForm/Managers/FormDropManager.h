#pragma once
// What a field cell does with items dragged onto it: whether the field's
// kind takes them, and, on a drop, the first item that fits loaded off the
// main queue and handed to the cell's delegate as the field's value (a
// picture, a recording, a movie or a file; a contact card's name, address,
// phone number or e-mail address). It keeps nothing: every operation is
// static. A field shown disabled or read-only takes no drop, and no file
// over 52,428,800 bytes is read.

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/NameElements.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class FormCellDelegate;

class FormDropManager {
public:
    template <typename... Value>
    using Completion = std::function<void(const FieldViewModel&, const Value&...)>;

    // The type identifiers the field's kind takes, in the order tried.
    static std::vector<std::string> dropIdentifiers(const FieldViewModel& viewModel);
    static bool canHandle(const UIKit::UIDropSession& session, const FieldViewModel& viewModel);
    // Loads the fitting item and hands it to the delegate on the main queue.
    static void dropInteraction(UIKit::UIDropInteraction* interaction,
                                const std::shared_ptr<UIKit::UIDropSession>& session,
                                std::shared_ptr<FormCellDelegate> delegate, const FieldViewModel& viewModel);

    // One per kind; each completion runs at most once, on the main queue.
    static void parseImage(UIKit::UIDropInteraction* interatcion, const UIKit::UIDropSession& session,
                           const FieldViewModel& viewModel, Completion<MediaMetaData> completion);
    static void parseFile(UIKit::UIDropInteraction* interatcion, const UIKit::UIDropSession& session,
                          const FieldViewModel& viewModel, Completion<MediaMetaData> completion);
    static void parseAudio(UIKit::UIDropInteraction* interatcion, const UIKit::UIDropSession& session,
                           const FieldViewModel& viewModel,
                           Completion<MediaMetaData, RecordLimit> completion);
    static void parseVideo(UIKit::UIDropInteraction* interatcion, const UIKit::UIDropSession& session,
                           const FieldViewModel& viewModel,
                           Completion<MediaMetaData, RecordLimit> completion);
    static void parseAddress(UIKit::UIDropInteraction* interatcion, const UIKit::UIDropSession& session,
                             const FieldViewModel& viewModel,
                             Completion<RIRavaRodidirov::AddressElements> completion);
    static void parseName(UIKit::UIDropInteraction* interatcion, const UIKit::UIDropSession& session,
                          const FieldViewModel& viewModel, Completion<NameElements> completion);
    static void parsePhoneNumber(UIKit::UIDropInteraction* interatcion, const UIKit::UIDropSession& session,
                                 const FieldViewModel& viewModel,
                                 Completion<std::optional<RIRavaRodidirov::Choice>, std::string> completion);
    static void parseEmail(UIKit::UIDropInteraction* interatcion, const UIKit::UIDropSession& session,
                           const FieldViewModel& viewModel, Completion<std::string> completion);
};

}  // namespace plexora
