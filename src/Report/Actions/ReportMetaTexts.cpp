/*
 * Turns message kinds, menu items and custom-action texts into the words a person reads. A kind is
 * first mapped to two keys, the report's own and the localised default; the report's text wins
 * where it has one, and numbers then go in by token replacement. Delete and duplicate questions
 * take the same path, with the singular or plural kind picked from the record count. The
 * custom-action helpers work on the text they are given and do not look at the report's texts.
 */
#include "Report/Actions/ReportMetaTexts.h"

#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

// The count flag matters only for the report's own text; a default text gets its number wherever
// it holds "%d".
struct MessageKeys {
    const char* reportKey;
    const char* defaultKey;
    bool carriesCount;
};

MessageKeys keysOf(ReportMessage message) {
    switch (message) {
        case ReportMessage::deleteOneConfirmation:
            return {"kq.viewlive.deleteselrecconf", "recordlisting.bulkdelete.confirmation", false};
        case ReportMessage::deleteManyConfirmation:
            return {"kq.viewlive.deleteselrecsconf", "recordlisting.bulkdelete.confirmationplural", true};
        case ReportMessage::duplicateOneConfirmation:
            return {"kq.viewlive.dupselrecconf", "recordlisting.bulkduplicate.confirmation", false};
        case ReportMessage::duplicateManyConfirmation:
            return {"kq.viewlive.dupselrecsconf", "recordlisting.bulkduplicate.confirmationplural", true};
        case ReportMessage::recordDeleted:
            return {"kq.alertmsg.recdeleted", "recordsummary.delete.successmessage", false};
        case ReportMessage::recordsDeleted:
            return {"kq.alertmsg.recordsdeleted", "recordlisting.bulkdelete.successmessage", true};
        case ReportMessage::recordDuplicated:
            return {"kq.viewlive.duplicatemsg", "recordsummary.duplicate.successmessage", false};
        case ReportMessage::recordsDuplicated:
            return {"kq.viewlive.recsduplicated", "recordlisting.bulkduplicate.successmessage", true};
        case ReportMessage::offlineDownload:
            return {"kq.mobile.offline.download", "report.download.report.multiple", true};
        case ReportMessage::offlineDownloadSingular:
            return {"kq.mobile.offline.download.singular", "report.download.report.single", true};
        case ReportMessage::offlinePreparing:
            return {"kq.mobile.offline.prepare", "report.label.offlinedownload.preparing", true};
        case ReportMessage::offlinePreparingPlural:
            return {"kq.mobile.offline.prepare.plural", "report.label.offlinedownload.preparing.plural",
                    true};
        case ReportMessage::exportAllRecords:
            return {"kq.viewlive.exportallrecords", "recordlisting.label.export.allrecords", false};
        case ReportMessage::exportSelectedRecords:
            return {"kq.mobile.export.selectedrecords", "recordlisting.label.export.selectedrecords", false};
    }
    // Reached only by a value without a case above. A new kind needs its case there, or its text
    // is looked up under empty keys.
    return {"", "", false};
}

// The search resumes behind the inserted text, so a replacement that itself holds the token is not
// replaced again. The token must not be empty: an empty one is found at every position and the
// loop would not end.
void replaceAll(std::string& text, const std::string& token, const std::string& by) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
        text.replace(at, token.size(), by);
}

}  // namespace

std::string displayString(const RR::Reports::ReportMeta& meta, ReportMessage message, std::size_t count) {
    const auto keys = keysOf(message);
    auto own = meta.texts.find(keys.reportKey);
    // An own text that is present but empty counts as missing, so the default is shown instead of
    // a blank message.
    if (own == meta.texts.end() || own->second.empty()) {
        // The plural defaults carry the count as a format; never show it raw.
        std::string text = KQLocalizedString(keys.defaultKey);
        replaceAll(text, "%d", std::to_string(count));
        return text;
    }
    std::string text = own->second;
    // With a count of 3, "Delete {0} records?" becomes "Delete 3 records?"; for a kind without a
    // count the token is simply removed.
    replaceAll(text, "{0}", keys.carriesCount ? std::to_string(count) : std::string());
    return text;
}

std::string offlineDownloadingText(const RR::Reports::ReportMeta& meta, int downloaded, int total) {
    auto own = meta.texts.find("kq.mobile.offline.downloading");
    if (own != meta.texts.end()) {
        std::string text = own->second;
        replaceAll(text, "{0}", std::to_string(downloaded));
        replaceAll(text, "{1}", std::to_string(total));
        return text;
    }
    // "%d of %d": the first number, then the second.
    std::string text = KQLocalizedString("offline.downloading.of");
    // The order of these two steps decides which number lands where. For 3 of 10, "%d of %d"
    // becomes "3 of %d" and then "3 of 10"; the second search finds the remaining token because
    // digits never form one.
    if (auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(downloaded));
    if (auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(total));
    return text;
}

std::optional<std::string> confirmationMessage(const RR::Reports::MenuItem& item, std::size_t recordCount,
                                               const RR::Reports::ChildReport& report) {
    using Kind = RR::Reports::MenuItem::Kind;
    // A count of 0 takes the singular wording, like 1.
    const bool many = recordCount > 1;
    switch (item.kind) {
        case Kind::export_: {
            auto own = report.meta.texts.find("kq.viewlive.exportdata");
            if (own != report.meta.texts.end()) return own->second;
            return KQLocalizedString("recordlisting.label.exportrecords");
        }
        case Kind::delete_:
            return displayString(
                report.meta,
                many ? ReportMessage::deleteManyConfirmation : ReportMessage::deleteOneConfirmation,
                recordCount);
        case Kind::duplicate:
            return displayString(
                report.meta,
                many ? ReportMessage::duplicateManyConfirmation : ReportMessage::duplicateOneConfirmation,
                recordCount);
        default:
            return std::nullopt;
    }
}

// Scans from left to right and appends to a separate result, so a value that contains "${" is not
// expanded in turn. With Item holding "Box" and no column X, "Send ${Item} to ${X}" becomes "Send
// Box to ${X}".
std::string fillRecordPlaceholders(const std::string& text, const RR::Reports::Record& record) {
    // Whole "${name}" tokens are replaced, so multi-byte text around them is
    // copied unchanged.
    std::string filled;
    std::size_t from = 0;
    while (true) {
        const auto open = text.find("${", from);
        const auto close = open == std::string::npos ? std::string::npos : text.find('}', open + 2);
        // No further complete token: the rest, including an unclosed "${", is copied as it stands.
        if (close == std::string::npos) {
            filled.append(text, from, std::string::npos);
            return filled;
        }
        filled.append(text, from, open - from);
        const std::string name = text.substr(open + 2, close - open - 2);
        if (const auto* value = record.recordValue(name)) {
            filled += value->value.string(value->column, RR::ReportViewType::listing, record.recordID);
        } else {
            // An unknown name is put back with its "${" and "}", hence the length up to and
            // including the closing brace.
            filled.append(text, open, close + 1 - open);
        }
        from = close + 1;
    }
}

// Goes through the values in the record's own order. One that is empty or only blanks is passed
// over, but the text returned is not trimmed.
std::string recordName(const RR::Reports::Record& record) {
    for (const auto& value : record.values) {
        auto text = value.value.string(value.column, RR::ReportViewType::listing, record.recordID);
        if (text.find_first_not_of(" \t\r\n") != std::string::npos) return text;
    }
    return {};
}

std::string fillRecordCount(const std::string& text, std::size_t count) {
    std::string filled = text;
    replaceAll(filled, "${kq-recordcount}", std::to_string(count));
    return filled;
}

}  // namespace plexora
