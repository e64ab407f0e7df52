/*
 * Turns a text view's link event into a delegate call, an address sheet or an opened URL.
 * textViewShouldInteractWith passes the shown text to text(), which settles the column and the
 * value under the tapped range, then answers address links by gesture or hands over to
 * shouldHandle(). A false result means the event ends here; true leaves it to the platform. The
 * delegate, value view and cell are held weakly, so they are locked at the moment of use and may
 * be gone by then.
 */
#include "Report/DetailView/DetailViewCell/DetailViewCellURLHandler.h"

#include "Extensions/UIDevice+Idiom.h"
#include "OpenUrl/KQApplication/KQApplication.h"
#include "OpenUrl/TaskScreens/OpenURLTaskScreens.h"
#include "Report/ReportUtilities.h"
#include "Utilities/SystemUtilities.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/Column.h"

#include "Foundation/StringUtils.h"
#include "Foundation/URL.h"
#include "Foundation/URLComponents.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using UIKit::UITextItemInteraction;

namespace {

bool isCRMColumn(const RR::Column& column) {
    return RR::rawValue(column.type) == RR::crmColumnType;
}

bool isMapsLink(const Foundation::URL& url) {
    return url.host() == ReportUtilities::platformMapsHost;
}

}  // namespace

DetailViewCellURLHandler::DetailViewCellURLHandler(std::optional<RecordValue> value,
                                                   std::optional<Record> record,
                                                   std::weak_ptr<DetailViewCellDelegate> delegate)
    : m_value(std::move(value)), m_record(std::move(record)), m_delegate(std::move(delegate)) {}

DetailViewCellURLHandler::~DetailViewCellURLHandler() = default;

std::optional<std::string> DetailViewCellURLHandler::queryItem(const std::string& url,
                                                               const std::string& name) {
    auto components = Foundation::URLComponents::make(url);
    if (!components) return std::nullopt;
    auto items = components->queryItems();
    if (!items) return std::nullopt;
    // The first match decides: with "linkName=a&linkName=b" the answer is "a", and later
    // duplicates are not looked at.
    for (const auto& item : *items)
        if (item.name == name) return item.value;
    return std::nullopt;
}

bool DetailViewCellURLHandler::textViewShouldInteractWith(UIKit::UITextView& textView, const std::string& url,
                                                          Foundation::NSRange characterRange,
                                                          UITextItemInteraction interaction) {
    return text(textView.text(), url, characterRange, interaction);
}

bool DetailViewCellURLHandler::text(const std::string& text, const std::string& url,
                                    Foundation::NSRange range, UITextItemInteraction interaction) {
    // With neither a value nor a record there is no column to judge the link by, so the platform
    // keeps it.
    if (!m_record && !m_value) return true;
    std::optional<RecordValue> found = m_value;
    // The row's own value wins; the record is searched by the link's "linkName" only for a row
    // that has none.
    if (!found && m_record) {
        if (auto name = queryItem(url, "linkName")) {
            if (const auto* value = m_record->recordValue(*name)) found = *value;
        }
    }
    // Without a column the null pointers switch off the CRM, linked-record, decrypt and address
    // branches of shouldHandle(), which leaves just the general opening of the URL.
    if (!found) return shouldHandle(url, nullptr, nullptr);

    Value value = found->value;
    if (const auto* list = value.get<RR::Reports::NestedValues>()) {
        // Of several values, the one whose text was tapped.
        if (auto tapped = Foundation::Strings::substring(text, range)) {
            for (const auto& item : list->items) {
                // Items are compared by their listing text, so two items that read the same
                // resolve to the first. If none matches, value stays the whole list, and an
                // address sheet then finds no single address to show.
                if (item.string(found->column, RR::ReportViewType::listing, std::nullopt) == *tapped) {
                    value = item;
                    break;
                }
            }
        }
    }
    const auto parsed = Foundation::URL::make(url);
    // Tested before the link's form and the gesture, so a CRM column's link leads to the summary
    // even when it is a maps link or was long-pressed.
    if (isCRMColumn(found->column)) return shouldHandle(url, &*found, &value);
    if (parsed && parsed->scheme() == "linked-record") return shouldHandle(url, &*found, &value);
    // Address links are settled before the general gesture test below, because a long press here
    // has a sheet of its own instead of the platform's menu.
    if (parsed && isMapsLink(*parsed)) {
        switch (interaction) {
            case UITextItemInteraction::invokeDefaultAction:
                showNormalChoicesForAddressValue(value);
                return false;
            case UITextItemInteraction::presentActions:
                showDetailChoicesForAddressValue(value);
                return false;
            case UITextItemInteraction::preview:
                return true;
        }
    }
    // A long press or a preview of any other link is the platform's.
    if (interaction != UITextItemInteraction::invokeDefaultAction) return true;
    return shouldHandle(url, &*found, &value);
}

// Returns true only when the delegate is gone; the other paths return false, including those where
// the link could not be used and nothing happens.
bool DetailViewCellURLHandler::shouldHandle(const std::string& url, const RecordValue* recordValue,
                                            const Value* value) {
    auto delegate = m_delegate.lock();
    if (!delegate) return true;
    const auto parsed = Foundation::URL::make(url);
    if (recordValue && isCRMColumn(recordValue->column)) {
        if (parsed) delegate->showSummaryForCrmWithURL(*parsed);
        return false;
    }
    // An unparsable URL has no scheme, so it matches neither comparison below and ends at the
    // parse check further down.
    const auto scheme = parsed ? parsed->scheme() : std::nullopt;
    if (scheme == "linked-record" && recordValue) {
        auto recordID = queryItem(url, "recId");
        // A missing or empty "recId" opens nothing, yet the link still counts as handled, since
        // its scheme has meaning only inside the application.
        if (recordID && !recordID->empty()) delegate->openLinkedRecord(*recordID, recordValue->column);
        return false;
    }
    if (scheme == "decrypt" && recordValue) {
        // The temporary from lock() lives until the call returns, so the raw cell pointer stays
        // valid during decryptValue; it is null when the row no longer exists.
        delegate->decryptValue(m_cell.lock().get(), recordValue->column);
        return false;
    }
    // text() answers address links itself once it has found a value, so this branch serves direct
    // callers of shouldHandle().
    if (parsed && isMapsLink(*parsed) && value) {
        showNormalChoicesForAddressValue(*value);
        return false;
    }
    if (!parsed) return false;
    // Links to the platform's own pages open inside the application; without
    // a host's application object the link takes the road a universal link
    // takes when no screen handles it: mail and telephone ask first, a file,
    // script or unknown address never leaves.
    if (auto application = KQApplication::shared())
        application->handleUniversalUrl(*parsed, delegate->presentingController());
    else
        OpenURLTaskScreens::handleSystemOpenURL(parsed->absoluteString());
    return false;
}

void DetailViewCellURLHandler::showNormalChoicesForAddressValue(const Value& value) {
    showAddressChoices(value, false);
}

void DetailViewCellURLHandler::showDetailChoicesForAddressValue(const Value& value) {
    showAddressChoices(value, true);
}

void DetailViewCellURLHandler::showAddressChoices(const Value& value, bool detailed) {
    const auto* address = value.get<RR::Reports::AddressValue>();
    auto delegate = m_delegate.lock();
    auto anchor = m_valueView.lock();
    // The sheet needs an address to build links from, a delegate to present it and a view to point
    // at; if one is missing, nothing is shown.
    if (!address || !delegate || !anchor) return;
    // The link is moved into the returned closure because the action runs after this function has
    // returned. It is parsed on the tap, and a link that does not parse opens nothing.
    auto openLink = [](std::string link) {
        return [link = std::move(link)](UIKit::UIAlertAction&) {
            if (auto url = Foundation::URL::make(link)) UIKit::UIApplication::shared().open(*url);
        };
    };
    using UIKit::UIAlertAction;
    using UIKit::UIAlertActionStyle;
    std::vector<std::shared_ptr<UIAlertAction>> actions{
        UIAlertAction::make(KQLocalizedString("maps.openinmaps.message"), UIAlertActionStyle::default_,
                            openLink(ReportUtilities::appleMapsLink(*address))),
        UIAlertAction::make(KQLocalizedString("maps.openingmaps.message"), UIAlertActionStyle::default_,
                            openLink(ReportUtilities::googleMapsLink(*address))),
    };
    // The detailed sheet adds a copy action and, below, the address text as the alert's message.
    // The text is captured by copy, so it does not depend on the value still existing when the
    // action runs.
    if (detailed) {
        actions.push_back(UIAlertAction::make(
            KQLocalizedString("ui.label.copy"), UIAlertActionStyle::default_,
            [text = address->displayText](UIAlertAction&) { SystemUtilities().copy(text); }));
    }
    actions.push_back(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel));
    // An iPad gets a centred alert and other devices an action sheet; the anchor's bounds are in
    // the anchor's own coordinates, which is why the view is passed along with them.
    delegate->showAlert(
        std::nullopt, detailed ? std::optional<std::string>(address->displayText) : std::nullopt,
        std::move(actions),
        isPadIdiom() ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet,
        anchor->bounds(), *anchor);
}

}  // namespace plexora
